#include "kelo/document/gui/SaveAsDialog.h"

#include "kelo/document/FileDispatch.h"
#include "kelo/document/gui/FileDialogFilters.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>

namespace kelo {
namespace {
// The extension a name without one gets, by type (every file: the native one).
const char* const kTypeExtensions[] = {".bmp", ".png", ".gif", ".ico", ".kel", ".kel"};
} // namespace

SaveAsDialog::SaveAsDialog(const SaveAsRequest& request, QWidget* parent) : QFileDialog(parent) {
    setObjectName("SaveAsDialog");
    setWindowTitle(QString::fromUtf8("名前を付けて保存"));
    setOption(QFileDialog::DontUseNativeDialog);  // the check boxes live in its layout
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const QStringList filters = qtFileFilters(saveAsDialogFilters());
    setNameFilters(filters);
    selectNameFilter(filters.value(std::clamp(request.type, 1, 6) - 1));
    selectFile(request.suggestion);

    colourKey_ = new QCheckBox(QString::fromUtf8("背景色（パレット右クリック）を透過させる(&T)"), this);
    colourKey_->setObjectName("colourKey");
    colourKey_->setChecked(request.colourKey);
    sixteen_ = new QCheckBox(QString::fromUtf8("16色で保存する(&H)"), this);
    sixteen_->setObjectName("sixteenColours");
    sixteen_->setChecked(request.sixteenColours);
    auto* boxes = new QWidget(this);
    auto* row = new QHBoxLayout(boxes);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(colourKey_);
    row->addWidget(sixteen_);
    row->addStretch();
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(boxes, grid->rowCount(), 0, 1, -1);
    connect(this, &QFileDialog::filterSelected, this, [this] { typeChanged(); });
    typeChanged();
}

int SaveAsDialog::selectedType() const {
    const int index = int(qtFileFilters(saveAsDialogFilters()).indexOf(selectedNameFilter()));
    return index < 0 ? 6 : index + 1;
}

void SaveAsDialog::typeChanged() {
    const SaveAsBoxes boxes = saveAsBoxes(selectedType());
    colourKey_->setEnabled(boxes.colourKey);
    sixteen_->setEnabled(boxes.sixteenColours);
}

SaveAsAnswer SaveAsDialog::answer() const {
    SaveAsAnswer a;
    const QStringList files = selectedFiles();
    a.path = files.isEmpty() ? QString() : files.front();
    if (!a.path.isEmpty() && fileExtension(a.path.toStdString()).empty())
        a.path += QString::fromLatin1(kTypeExtensions[selectedType() - 1]);
    a.colourKey = colourKey_->isChecked();
    a.sixteenColours = sixteen_->isChecked();
    return a;
}

std::optional<SaveAsAnswer> askSaveAs(QWidget* parent, const SaveAsRequest& request) {
    SaveAsDialog dialog(request, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.answer();
}

} // namespace kelo
