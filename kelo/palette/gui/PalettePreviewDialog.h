#pragma once
// The base of the palette dialogs with a preview: the palette is copied when
// the dialog opens; "ﾌﾟﾚﾋﾞｭｰ(&P)" restores the copy and applies the current
// values, OK restores, records and applies, Cancel restores.
#include "kelo/document/palette/Palette.h"

#include <QDialog>

class QBoxLayout;

namespace kelo {

class PaletteOperations;

class PalettePreviewDialog : public QDialog {
    Q_OBJECT
public:
    PalettePreviewDialog(PaletteOperations& ops, const QString& title, QWidget* parent);

    void preview();
    void accept() override;
    void reject() override;

protected:
    // Applies the dialog's values to the range walk (recording its kind when asked).
    virtual void apply(bool record) = 0;
    // The layout the subclass fills; the buttons sit below it.
    QBoxLayout* body() const { return body_; }

    PaletteOperations& ops_;

private:
    Palette saved_;
    QBoxLayout* body_;
};

} // namespace kelo
