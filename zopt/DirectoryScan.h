#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zopt {

// directory with a '/' appended when it does not end in one.
std::string withTrailingSlash(std::string directory);

// Names of the plain files in directory whose names end in extension (".sp",
// ".bmp"; compared without regard to case), sorted by their bytes. A directory
// that cannot be read gives no names.
std::vector<std::string> imageFilesIn(const std::string& directory, std::string_view extension);

// The file name of path after its last '/', up to its first '.'.
std::string baseName(std::string_view path);

// directory (with '/' appended when missing) + baseName(inputPath) + extension.
std::string outputPathIn(const std::string& directory, std::string_view inputPath, std::string_view extension);

}  // namespace zopt
