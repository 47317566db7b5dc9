#pragma once
// The dialogs' type lists (kelo/document/formats/FileFilters.h) as Qt file
// dialog filters: "標準ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)", "全ての画像ﾌｧｲﾙ (*.bmp *.png …)".
#include "kelo/document/formats/FileFilters.h"

#include <QString>
#include <QStringList>

namespace kelo {

// One filter per entry. A description that does not end in its patterns in
// parentheses gets them appended; "*.*" becomes "*" (every file, with or
// without a dot).
QStringList qtFileFilters(const std::vector<FileTypeFilter>& filters);

} // namespace kelo
