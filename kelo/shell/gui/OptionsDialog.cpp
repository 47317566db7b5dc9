#include "kelo/shell/gui/OptionsDialog.h"

#include "kelo/shell/OptionPages.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kelo {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

QString caption(const OptionItem& item) {
    QString s = text(item.caption);
    if (item.nextStart) s += text(kNextStartNote);
    return s;
}

// 0x00BBGGRR and back.
QColor toColour(std::int32_t v) { return QColor(v & 255, (v >> 8) & 255, (v >> 16) & 255); }
std::int32_t fromColour(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

void showColour(QPushButton* button, std::int32_t value) {
    QPixmap swatch(32, 14);
    swatch.fill(toColour(value));
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
    button->setProperty("colour", value);
}

} // namespace

OptionsDialog::OptionsDialog(Options& options, SettingsStore* store, QWidget* parent)
    : QDialog(parent), options_(options), store_(store) {
    setWindowTitle(text("オプション"));
    setObjectName("OptionDlg");
    pages_ = new QListWidget(this);
    pages_->setObjectName("pages");
    stack_ = new QStackedWidget(this);
    const auto& pages = optionPages();
    for (int i = 0; i < int(pages.size()); ++i) {
        pages_->addItem(text(pages[std::size_t(i)].title));
        stack_->addWidget(buildPage(i));
    }
    pages_->setFixedWidth(pages_->sizeHintForColumn(0) + 24);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(text("閉じる"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);

    auto* body = new QHBoxLayout;
    body->addWidget(pages_);
    body->addWidget(stack_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    refresh();
    const int start = optionStartPage(options_);
    pages_->setCurrentRow(start);
    stack_->setCurrentIndex(start);
    connect(pages_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        stack_->setCurrentIndex(row);
        changed(setOptionPage(options_, row, store_));
    });
    // Large enough for the largest page without scrolling (the plug-in row included).
    QSize largest;
    for (int i = 0; i < stack_->count(); ++i)
        largest = largest.expandedTo(static_cast<QScrollArea*>(stack_->widget(i))->widget()->sizeHint());
    stack_->setMinimumSize(largest + QSize(24, 8));
    setPluginRescan(nullptr);  // the plug-in folder shows once plug-ins can be loaded
}

void OptionsDialog::setPluginRescan(std::function<void()> rescan) {
    rescanPlugins_ = std::move(rescan);
    if (auto it = rows_.find("m_SpiDir"); it != rows_.end()) it->second->setVisible(bool(rescanPlugins_));
}

QWidget* OptionsDialog::control(const char* key) const {
    const auto it = controls_.find(key);
    return it == controls_.end() ? nullptr : it->second;
}

QWidget* OptionsDialog::buildPage(int index) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (const OptionItem& item : optionPages()[std::size_t(index)].items) layout->addWidget(buildControl(item, page));
    layout->addStretch(1);
    // The captions before the fields take one width, so the fields line up.
    int width = 0;
    const auto labels = page->findChildren<QLabel*>("caption");
    for (QLabel* label : labels) width = std::max(width, label->sizeHint().width());
    for (QLabel* label : labels) label->setMinimumWidth(width);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    return scroll;
}

QWidget* OptionsDialog::buildControl(const OptionItem& item, QWidget* page) {
    auto* row = new QWidget(page);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const char* key = item.key;
    QWidget* control = nullptr;
    auto labelled = [&](QWidget* w) {
        auto* label = new QLabel(caption(item), row);
        label->setObjectName("caption");
        label->setBuddy(w);
        line->addWidget(label);
        line->addWidget(w);
    };
    switch (item.kind) {
    case OptionKind::Flag: {
        auto* box = new QCheckBox(caption(item), row);
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) { apply(key, on ? 1 : 0); });
        line->addWidget(box);
        control = box;
        break;
    }
    case OptionKind::Choice: {
        auto* list = new QComboBox(row);
        for (const char* c : item.choices) list->addItem(text(c));
        connect(list, &QComboBox::currentIndexChanged, this, [this, key](int i) {
            if (i >= 0) apply(key, i);
        });
        labelled(list);
        control = list;
        break;
    }
    case OptionKind::Number: {
        auto* spin = new QSpinBox(row);
        spin->setRange(item.minimum, item.maximum);
        if (item.unit) spin->setSuffix(" " + text(item.unit));
        connect(spin, &QSpinBox::valueChanged, this, [this, key](int v) { apply(key, v); });
        labelled(spin);
        control = spin;
        break;
    }
    case OptionKind::Colour: {
        auto* button = new QPushButton(text("変更..."), row);
        const QString title = text(item.caption);
        connect(button, &QPushButton::clicked, this, [this, key, button, title] {
            const QColor c = QColorDialog::getColor(toColour(button->property("colour").toInt()), this, title);
            if (c.isValid()) apply(key, fromColour(c));
        });
        labelled(button);
        control = button;
        break;
    }
    case OptionKind::Folder: {
        auto* field = new QLineEdit(row);
        field->setPlaceholderText(text(kDefaultFolderNote));
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(text(kDefaultFolderNote)) + 24);
        connect(field, &QLineEdit::editingFinished, this, [this, key, field] { applyText(key, field->text()); });
        labelled(field);
        auto* browse = new QPushButton(text("参照..."), row);
        const QString title = text(item.caption);
        connect(browse, &QPushButton::clicked, this, [this, key, field, title] {
            const QString dir = QFileDialog::getExistingDirectory(this, title, field->text());
            if (dir.isEmpty()) return;
            field->setText(dir);
            applyText(key, dir);
        });
        line->addWidget(browse);
        if (std::string_view(key) == "m_SpiDir") {
            rescan_ = new QPushButton(text("再検索(&R)"), row);
            rescan_->setObjectName("rescan");
            connect(rescan_, &QPushButton::clicked, this, [this] {
                if (rescanPlugins_) rescanPlugins_();
            });
            line->addWidget(rescan_);
        }
        control = field;
        break;
    }
    }
    line->addStretch(1);
    control->setObjectName(key);
    controls_[key] = control;
    rows_[key] = row;
    return row;
}

void OptionsDialog::showValue(const OptionItem& item) {
    QWidget* w = control(item.key);
    if (!w) return;
    const QSignalBlocker quiet(w);
    const int v = optionValue(options_, item.key);
    switch (item.kind) {
    case OptionKind::Flag: static_cast<QCheckBox*>(w)->setChecked(v != 0); break;
    case OptionKind::Choice: static_cast<QComboBox*>(w)->setCurrentIndex(v); break;
    case OptionKind::Number: static_cast<QSpinBox*>(w)->setValue(v); break;
    case OptionKind::Colour: showColour(static_cast<QPushButton*>(w), v); break;
    case OptionKind::Folder:
        static_cast<QLineEdit*>(w)->setText(QString::fromStdString(optionText(options_, item.key)));
        break;
    }
}

void OptionsDialog::refresh() {
    for (const OptionPage& page : optionPages())
        for (const OptionItem& item : page.items) showValue(item);
}

void OptionsDialog::apply(const char* key, int value) { changed(setOption(options_, key, value, store_)); }

void OptionsDialog::applyText(const char* key, const QString& value) {
    changed(setOptionText(options_, key, value.toStdString(), store_));
}

void OptionsDialog::changed(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    QStringList list;
    for (const std::string& key : keys) {
        // A value held to its range, or a linked one, is shown as it is now.
        if (const OptionItem* item = findOptionItem(key)) showValue(*item);
        list << QString::fromStdString(key);
    }
    emit optionsChanged(list);
}

} // namespace kelo
