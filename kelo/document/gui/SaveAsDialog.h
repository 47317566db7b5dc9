#pragma once
// The save-as dialog (ID_FILE_SAVE_AS): the save types BMP, PNG, GIF,
// icon, native and every file, and below the file list the two check boxes
// "背景色（パレット右クリック）を透過させる(&T)" (the document's colour key flag)
// and "16色で保存する(&H)" (its 16-colour flag), each available for the
// types that use it.
#include <QFileDialog>

#include <optional>
#include <string>

class QCheckBox;

namespace kelo {

struct SaveAsRequest {
    QString suggestion;           // the file name proposed
    int type = 1;                 // the type preselected, 1 … 6
    bool colourKey = false;       // the check boxes' starting states
    bool sixteenColours = false;
    bool confirmOverwrite = false;  // ask before replacing a file (option "enable_save_ok")
};

struct SaveAsAnswer {
    QString path;  // with the type's extension when none was typed
    bool colourKey = false;
    bool sixteenColours = false;
};

class SaveAsDialog : public QFileDialog {
    Q_OBJECT
public:
    SaveAsDialog(const SaveAsRequest& request, QWidget* parent = nullptr);
    // The type now selected, 1 … 6.
    int selectedType() const;
    SaveAsAnswer answer() const;
    QCheckBox* colourKeyBox() const { return colourKey_; }
    QCheckBox* sixteenColoursBox() const { return sixteen_; }

private:
    void typeChanged();

    QCheckBox* colourKey_;
    QCheckBox* sixteen_;
};

// Shows the dialog; nothing when it is cancelled.
std::optional<SaveAsAnswer> askSaveAs(QWidget* parent, const SaveAsRequest& request);

} // namespace kelo
