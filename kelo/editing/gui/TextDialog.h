#pragma once
// The text tool's dialog "文字列描画": the text, its font and the fill
// colour, kept in section "Dialog\String" of the settings store.
#include "kelo/editing/selection/TextRenderer.h"

class QWidget;

namespace kelo {

class SettingsStore;

// Shows the dialog with the stored choices (defaults without a store); on OK
// the choices are stored and given in `style`. False when cancelled.
bool runTextDialog(QWidget* parent, SettingsStore* store, TextStyle& style);

} // namespace kelo
