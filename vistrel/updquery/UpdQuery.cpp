#include "vistrel/updquery/UpdQuery.h"

namespace vistrel::updquery {

int CheckNewVersion(void*, const char*, int, const char*) { return 0; }

} // namespace vistrel::updquery
