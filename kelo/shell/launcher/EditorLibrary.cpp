#include "kelo/shell/launcher/EditorLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <sys/stat.h>

namespace kelo {
namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string programPath() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    return std::string(buffer, std::size_t(n));
}

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

std::string editorLibraryBeside(const std::string& program) { return folderOf(program) + "/" + kEditorLibraryName; }

std::string editorLibraryInstalled(const std::string& program) {
    return folderOf(program) + "/../lib/kelo/" + kEditorLibraryName;
}

EditorEntry loadEditor(std::string& error) {
    const std::string program = programPath();
    std::string path = editorLibraryBeside(program);
    if (!isFile(path)) path = editorLibraryInstalled(program);
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        error = "cannot load the editor (" + std::string(why ? why : path) + ")";
        return nullptr;
    }
    auto entry = reinterpret_cast<EditorEntry>(::dlsym(library, "kelo_editor_main"));
    if (!entry) error = "the editor library has no entry: " + path;
    return entry;
}

} // namespace kelo
