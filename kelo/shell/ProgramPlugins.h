#pragma once
// The reader plug-ins of the running program: one set per process, loaded
// from the folder the option m_SpiDir names and read through the host
// program that comes with the editor.
//
// Where things are: in the build tree the host (kelo-spi-host) lies beside
// the kelo program and the plug-ins built with the editor in plugins/ there
// (not beside the program, where the editor's own libraries are); installed, the
// host is in <prefix>/lib/kelo and the plug-ins in <prefix>/lib/kelo/plugins.
// An empty m_SpiDir means that folder of plug-ins; a value starting with "/"
// is used as it is; any other value is taken inside the program's folder.
#include "kelo/document/formats/plugins/ReaderPlugins.h"

#include <string>

namespace kelo {

std::string programFolder();
std::string spiHostPath();
// The folder of the m_SpiDir value `setting`.
std::string pluginFolderFor(const std::string& setting);

// The program's plug-ins (none until loaded).
ReaderPlugins& programReaderPlugins();

// Loads the plug-ins of the folder for `setting` (again, when called again)
// and makes them the open dispatch's reader for other extensions. Returns
// how many were loaded.
int loadProgramReaderPlugins(const std::string& setting);

} // namespace kelo
