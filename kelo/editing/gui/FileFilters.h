#pragma once
// File dialog filters: the editor keeps them in the form
// "description|patterns|description|patterns||" (patterns joined by ";");
// Qt's dialogs take "description (patterns);;…".
#include <QString>

namespace kelo {

QString qtFileFilter(const char* filter);

} // namespace kelo
