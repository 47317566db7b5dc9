#include "kelo/shell/ProgramPlugins.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace kelo {
namespace {

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool builtHere() { return isFile(programFolder() + "/kelo-spi-host"); }

} // namespace

std::string programFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    const std::string path(buffer, std::size_t(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string spiHostPath() {
    return builtHere() ? programFolder() + "/kelo-spi-host" : programFolder() + "/../lib/kelo/kelo-spi-host";
}

std::string pluginFolderFor(const std::string& setting) {
    // In the build tree the plug-ins have a folder of their own beside the
    // program, so the scan never meets the editor's own libraries.
    const std::string own = builtHere() ? programFolder() + "/plugins" : programFolder() + "/../lib/kelo/plugins";
    return setting.empty() ? own : readerPluginFolder(setting, programFolder());
}

ReaderPlugins& programReaderPlugins() {
    static ReaderPlugins plugins;
    return plugins;
}

int loadProgramReaderPlugins(const std::string& setting) {
    ReaderPlugins& plugins = programReaderPlugins();
    plugins.runner().hostPath = spiHostPath();
    const int count = plugins.load(pluginFolderFor(setting));
    useReaderPlugins(&plugins);
    return count;
}

} // namespace kelo
