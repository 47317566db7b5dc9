#pragma once
// While a reader plug-in reads a picture (in its own process) the editor
// stays responsive: after half a second a progress window says so and can
// cancel the read.
#include "kelo/document/formats/plugins/PluginProcess.h"

class QWidget;

namespace kelo {

// Installs the waiting window into `runner` (shown over `parent`).
void showPluginWaits(PluginRunner& runner, QWidget* parent);

} // namespace kelo
