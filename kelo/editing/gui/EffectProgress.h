#pragma once
// Progress of a long effect in a window: after a second a progress dialog
// shows how far the rows have got; the window keeps painting meanwhile
// (events other than input are handled between rows), so it never freezes
// without feedback. The result is the same whether or not the dialog shows.
#include "kelo/editing/effects/EffectPixels.h"

class QWidget;

namespace kelo {

RowProgress windowProgress(QWidget* parent);

} // namespace kelo
