#include "kelo/editing/gui/TextDialog.h"

#include "kelo/editing/selection/TextSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {

bool runTextDialog(QWidget* parent, SettingsStore* store, TextStyle& style) {
    TextStyle t = store ? loadTextSpec(*store) : TextStyle{};
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8("文字列描画"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QPlainTextEdit(&dialog);
    QStringList lines;
    for (const std::string& l : t.lines) lines << QString::fromStdString(l);
    edit->setPlainText(lines.join('\n'));
    layout->addWidget(edit);
    auto* form = new QFormLayout;
    auto* face = new QFontComboBox(&dialog);
    if (!t.face.empty()) face->setCurrentFont(QFont(QString::fromStdString(t.face)));
    form->addRow(QString::fromUtf8("フォント"), face);
    auto spin = [&](int value, int low) {
        auto* s = new QSpinBox(&dialog);
        s->setRange(low, 3999);
        s->setValue(value);
        return s;
    };
    QSpinBox* height = spin(t.height, 1);
    QSpinBox* width = spin(t.width, 0);
    QSpinBox* interval = spin(t.interval, -1000);
    form->addRow(QString::fromUtf8("縦サイズ"), height);
    form->addRow(QString::fromUtf8("横サイズ"), width);
    form->addRow(QString::fromUtf8("行間"), interval);
    layout->addLayout(form);
    auto* styles = new QHBoxLayout;
    auto check = [&](const char* caption, bool on) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), &dialog);
        c->setChecked(on);
        styles->addWidget(c);
        return c;
    };
    QCheckBox* bold = check("太字", t.bold);
    QCheckBox* italic = check("斜体", t.italic);
    QCheckBox* under = check("下線", t.underline);
    QCheckBox* kill = check("取り消し線", t.strikeOut);
    layout->addLayout(styles);
    auto* alignRow = new QHBoxLayout;
    auto* align = new QButtonGroup(&dialog);
    const char* alignCaptions[] = {"左詰め", "中央揃え", "右詰"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(alignCaptions[i]), &dialog);
        align->addButton(r, i);
        alignRow->addWidget(r);
    }
    align->button(t.align)->setChecked(true);
    layout->addLayout(alignRow);
    auto* fill = new QComboBox(&dialog);
    for (const char* c : {"描画色", "背景色", "黒", "白", "なし"}) fill->addItem(QString::fromUtf8(c));
    fill->setCurrentIndex(t.fill);
    auto* fillForm = new QFormLayout;
    fillForm->addRow(QString::fromUtf8("塗りつぶす色"), fill);
    layout->addLayout(fillForm);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return false;

    t.lines.clear();
    for (const QString& l : edit->toPlainText().split('\n')) t.lines.push_back(l.toStdString());
    t.face = face->currentFont().family().toStdString();
    t.height = height->value();
    t.width = width->value();
    t.interval = interval->value();
    t.bold = bold->isChecked();
    t.italic = italic->isChecked();
    t.underline = under->isChecked();
    t.strikeOut = kill->isChecked();
    t.align = align->checkedId();
    t.fill = fill->currentIndex();
    if (store) saveTextSpec(*store, t);
    style = t;
    return true;
}

} // namespace kelo
