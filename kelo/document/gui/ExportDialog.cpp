#include "kelo/document/gui/ExportDialog.h"

#include "kelo/document/gui/SaveButtons.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelo {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// A group of radio buttons named "<name>0", "<name>1", … with one checked.
QButtonGroup* radioGroup(QWidget* parent, QVBoxLayout* layout, const char* title, const char* name,
                         std::initializer_list<const char*> captions, int checked) {
    auto* box = new QGroupBox(text(title), parent);
    auto* inner = new QVBoxLayout(box);
    auto* group = new QButtonGroup(parent);
    int id = 0;
    for (const char* caption : captions) {
        auto* radio = new QRadioButton(text(caption), box);
        radio->setObjectName(QString::fromLatin1(name) + QString::number(id));
        group->addButton(radio, id);
        inner->addWidget(radio);
        ++id;
    }
    if (QAbstractButton* b = group->button(checked)) b->setChecked(true);
    layout->addWidget(box);
    return group;
}

} // namespace

ExportDialog::ExportDialog(const Kind& kind, const ExportSettings& initial, Export run, QWidget* parent)
    : QDialog(parent), kind_(kind), run_(std::move(run)) {
    setWindowTitle(kind.title);
    setObjectName("ExportDialog");
    auto* layout = new QVBoxLayout(this);
    saveType_ = radioGroup(this, layout, "保存する画像", "saveType",
                           {"全レイヤを重ねた画像を保存(&A)", "編集レイヤのみを保存(&E)", "全可視レイヤを重ねた画像を保存(&V)",
                            "レイヤ毎に連続した番号を付けて保存(&O)"},
                           initial.saveType);
    transparency_ = radioGroup(this, layout, "透過", "transparency",
                               {"透過情報を保存しない(&T)", "レイヤの透過色を透過させる(&G)", "背景色を透過させる(&B)",
                                "編集レイヤ(0,0)の色を透過させる(&0)"},
                               initial.transparency);
    colours_ = radioGroup(this, layout, "色数", "colours", {"256色(&2)", "16色(&1) - 16番以降の色情報は失われます"},
                          initial.colours);
    if (kind.interlace)
        interlace_ = radioGroup(this, layout, "インタレース", "interlace", {"ノンインタレース(&N)", "インタレース(&I)"},
                                initial.interlace);
    addSaveCancel(*this, layout, [this] { save(); });
    askFileName = [this] { return QFileDialog::getSaveFileName(this, kind_.title, QString(), kind_.filter); };
}

ExportSettings ExportDialog::settings() const {
    ExportSettings s;
    s.saveType = saveType_->checkedId() < 0 ? 0 : saveType_->checkedId();
    s.transparency = transparency_->checkedId() < 0 ? 0 : transparency_->checkedId();
    s.colours = colours_->checkedId() < 0 ? 0 : colours_->checkedId();
    s.interlace = interlace_ && interlace_->checkedId() > 0 ? interlace_->checkedId() : 0;
    return s;
}

void ExportDialog::save() {
    const QString path = askFileName ? askFileName() : QString();
    if (path.isEmpty()) return;
    if (run_(path.toStdString(), settings())) accept();
}

bool runExportDialog(QWidget* parent, const ExportDialog::Kind& kind, const ExportSettings& initial,
                     const ExportDialog::Export& run, const std::function<void(const ExportSettings&)>& keep) {
    ExportDialog dialog(kind, initial, run, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    keep(dialog.settings());
    return true;
}

bool runPngExportDialog(QWidget* parent, const CKelodrawDoc& doc, int backgroundIndex, SettingsStore* store,
                        Reporter& reporter) {
    return runExportDialog(
        parent, {text("エクスポート - PNG形式　各種設定"), true, text("PNG形式 (*.png)")}, loadPngExportSettings(store),
        [&](const std::string& path, const ExportSettings& s) { return exportPng(doc, path, s, backgroundIndex, reporter); },
        [&](const ExportSettings& s) { storePngExportSettings(store, s); });
}

} // namespace kelo
