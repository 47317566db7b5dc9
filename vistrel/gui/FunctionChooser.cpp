#include "vistrel/gui/FunctionChooser.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>

#include <climits>

#include "vistrel/NamedPositions.h"
#include "vistrel/Operations.h"
#include "vistrel/gui/MessageReporter.h"

namespace vistrel {
namespace {

enum Page { kPageNone, kPageSwitch, kPageShape, kPageNumber, kPagePosition };

Page pageOf(OptionKind kind) {
    switch (kind) {
    case kOptionSwitch: return kPageSwitch;
    case kOptionShape: return kPageShape;
    case kOptionSet:
    case kOptionAdjust: return kPageNumber;
    case kOptionPosition: return kPagePosition;
    case kOptionNone: break;
    }
    return kPageNone;
}

} // namespace

FunctionChooser::FunctionChooser(QWidget* parent) : QWidget(parent) {
    function_ = new QComboBox(this);
    for (const FunctionInfo& f : functionTable()) function_->addItem(uiText(f.caption), f.code);
    option_ = new QStackedWidget(this);
    option_->addWidget(new QLabel(QStringLiteral("(なし)"), this));
    switchValue_ = new QComboBox(this);
    for (std::int32_t v : {kSwitchOn, kSwitchOff, kSwitchToggle})
        switchValue_->addItem(uiText(optionCaption({0x107, v})), v);
    option_->addWidget(switchValue_);
    shapeValue_ = new QComboBox(this);
    shapeValue_->addItem(QStringLiteral("四角形"), 0);
    shapeValue_->addItem(QStringLiteral("円形"), 1);
    option_->addWidget(shapeValue_);
    number_ = new QSpinBox(this);
    number_->setRange(INT_MIN, INT_MAX);
    option_->addWidget(number_);
    position_ = new QComboBox(this);
    for (const NamedPosition& p : namedPositions()) position_->addItem(uiText(p.caption), p.value);
    option_->addWidget(position_);
    description_ = new QLabel(this);
    description_->setWordWrap(true);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("機能"), function_);
    form->addRow(QStringLiteral("値"), option_);
    form->addRow(description_);

    connect(function_, &QComboBox::currentIndexChanged, this, [this] { functionChosen(); });
    for (QComboBox* box : {switchValue_, shapeValue_, position_})
        connect(box, &QComboBox::currentIndexChanged, this, &FunctionChooser::changed);
    connect(number_, &QSpinBox::valueChanged, this, &FunctionChooser::changed);
    functionChosen();
}

void FunctionChooser::functionChosen() {
    const FunctionInfo& f = functionByCode(function_->currentData().toInt());
    option_->setCurrentIndex(pageOf(f.kind()));
    if (f.operation() == kOpLineColorSet) number_->setDisplayIntegerBase(16);
    else number_->setDisplayIntegerBase(10);
    description_->setText(uiText(f.description));
    emit changed();
}

void FunctionChooser::setCall(const FunctionCall& call) {
    const int row = function_->findData(functionByCode(call.code).code);
    function_->setCurrentIndex(row < 0 ? function_->count() - 1 : row);
    switch (pageOf(functionByCode(call.code).kind())) {
    case kPageSwitch: switchValue_->setCurrentIndex(std::max(0, switchValue_->findData(call.value))); break;
    case kPageShape: shapeValue_->setCurrentIndex(call.value == 1 ? 1 : 0); break;
    case kPageNumber: number_->setValue(call.value); break;
    case kPagePosition: position_->setCurrentIndex(std::max(0, position_->findData(call.value))); break;
    case kPageNone: break;
    }
}

FunctionCall FunctionChooser::call() const {
    const FunctionInfo& f = functionByCode(function_->currentData().toInt());
    switch (pageOf(f.kind())) {
    case kPageSwitch: return {f.code, switchValue_->currentData().toInt()};
    case kPageShape: return {f.code, shapeValue_->currentData().toInt()};
    case kPageNumber: return {f.code, number_->value()};
    case kPagePosition: return {f.code, position_->currentData().toInt()};
    case kPageNone: break;
    }
    return {f.code, 0};
}

} // namespace vistrel
