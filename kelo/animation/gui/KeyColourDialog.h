#pragma once
// Picking the colour key of a frame from the 256 entries of its image's palette.
#include "kelo/document/palette/Palette.h"

#include <QDialog>

namespace kelo {

class KeyColourDialog : public QDialog {
    Q_OBJECT
public:
    KeyColourDialog(const Palette& palette, int index, QWidget* parent = nullptr);
    int index() const { return index_; }
    // A click on an entry chooses it (and closes the dialog with OK).
    void choose(int index);

private:
    class Cells;
    int index_;
};

} // namespace kelo
