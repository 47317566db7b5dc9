#include "kelo/editing/history/HistoryRecord.h"

namespace kelo {

void registerEditingHistoryKinds(HistoryKindTable& table) { (void)table; }

} // namespace kelo
