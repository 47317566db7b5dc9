// "カスタムフィルタ": the list of at most 32 filters, the 7 × 7 kernel of the
// chosen one with its divisor and addend, the channel check boxes, preview,
// OK (the filters and choices are stored, the chosen filter applied) and cancel.
#include "kelo/base/Reporter.h"
#include "kelo/base/UserStore.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/effects/EffectSettings.h"
#include "kelo/editing/gui/EffectDialogs.h"
#include "kelo/editing/gui/EffectProgress.h"
#include "kelo/editing/gui/FormDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelo {

bool runCustomFilterDialog(QWidget* parent, SettingsStore* store, CKelodrawView& view) {
    MemoryUserStore fallback;
    SettingsStore& settings = store ? *store : fallback;
    CustomFilterSettings v = loadCustomFilters(settings);
    if (v.filters.empty()) v.filters.push_back(newCustomFilter(0));

    FormDialog d(parent, "カスタムフィルタ", true);
    auto* top = new QWidget(&d);
    auto* columns = new QHBoxLayout(top);
    auto* left = new QVBoxLayout;
    auto* list = new QListWidget(top);
    auto* add = new QPushButton(QString::fromUtf8("新規作成(&N)"), top);
    auto* remove = new QPushButton(QString::fromUtf8("削除(&D)"), top);
    left->addWidget(list);
    left->addWidget(add);
    left->addWidget(remove);
    columns->addLayout(left);
    auto* right = new QVBoxLayout;
    auto* name = new QLineEdit(top);
    name->setMaxLength(127);
    right->addWidget(name);
    auto* kernel = new QGridLayout;
    std::array<QSpinBox*, 49> cells{};
    for (int i = 0; i < 49; ++i) {
        cells[std::size_t(i)] = new QSpinBox(top);
        cells[std::size_t(i)]->setRange(-99999, 99999);
        kernel->addWidget(cells[std::size_t(i)], i / 7, i % 7);
    }
    right->addLayout(kernel);
    columns->addLayout(right);
    d.addWidget(top);
    QSpinBox* divisor = d.addInt("除算値(&W)", -99999999, 99999999, 1);
    QSpinBox* addend = d.addInt("加算値(&A)", -99999999, 99999999, 0);
    QCheckBox* checks[3] = {d.addCheck("赤", v.channels[0]), d.addCheck("緑", v.channels[1]),
                            d.addCheck("青", v.channels[2])};

    int current = -1;
    bool loading = false;
    auto showFilter = [&](int index) {
        current = index;
        if (index < 0 || index >= int(v.filters.size())) return;
        loading = true;
        const CustomFilter& f = v.filters[std::size_t(index)];
        name->setText(QString::fromStdString(f.name));
        for (int i = 0; i < 49; ++i) cells[std::size_t(i)]->setValue(f.kernel[std::size_t(i)]);
        divisor->setValue(f.divisor);
        addend->setValue(f.addend);
        loading = false;
    };
    auto storeFields = [&] {
        if (loading || current < 0 || current >= int(v.filters.size())) return;
        CustomFilter& f = v.filters[std::size_t(current)];
        f.name = name->text().toStdString().substr(0, 127);
        for (int i = 0; i < 49; ++i) f.kernel[std::size_t(i)] = cells[std::size_t(i)]->value();
        f.divisor = divisor->value();
        f.addend = addend->value();
        if (QListWidgetItem* item = list->item(current)) item->setText(name->text());
    };
    auto fillList = [&](int select) {
        list->blockSignals(true);
        list->clear();
        for (const CustomFilter& f : v.filters) list->addItem(QString::fromStdString(f.name));
        list->blockSignals(false);
        list->setCurrentRow(select);
        showFilter(select);
    };
    QObject::connect(list, &QListWidget::currentRowChanged, &d, [&](int row) { showFilter(row); });
    QObject::connect(name, &QLineEdit::textEdited, &d, storeFields);
    for (QSpinBox* s : cells) QObject::connect(s, qOverload<int>(&QSpinBox::valueChanged), &d, storeFields);
    QObject::connect(divisor, qOverload<int>(&QSpinBox::valueChanged), &d, storeFields);
    QObject::connect(addend, qOverload<int>(&QSpinBox::valueChanged), &d, storeFields);
    QObject::connect(add, &QPushButton::clicked, &d, [&] {
        if (int(v.filters.size()) >= kMaxCustomFilters) {
            view.reporter().message("これ以上フィルタを作成する事は出来ません", "カスタムフィルタ", MessageIcon::Warning);
            return;
        }
        v.filters.push_back(newCustomFilter(int(v.filters.size())));
        fillList(int(v.filters.size()) - 1);
    });
    QObject::connect(remove, &QPushButton::clicked, &d, [&] {
        if (v.filters.size() <= 1 || current < 0) return;
        v.filters.erase(v.filters.begin() + current);
        fillList(std::min(current, int(v.filters.size()) - 1));
    });
    fillList(std::clamp(v.open, 0, int(v.filters.size()) - 1));

    auto channels = [&] {
        return std::array<bool, 3>{checks[0]->isChecked(), checks[1]->isChecked(), checks[2]->isChecked()};
    };
    EffectPreview preview(view);
    if (!preview.open()) return false;
    d.onPreview = [&] {
        preview.show(customFilterEffect(v.filters[std::size_t(current)], channels()),
                     customFilterStatus(view.reporter(), windowProgress(&d)));
        view.reporter().status("終了しました");
    };
    if (d.exec() != QDialog::Accepted) {
        preview.cancel();
        return false;
    }
    v.channels = channels();
    v.open = current;
    saveCustomFilters(settings, v);
    const CustomFilter chosen = v.filters[std::size_t(current)];
    preview.cancel();
    return applyCustomFilter(view, chosen, v.channels, windowProgress(parent));
}

} // namespace kelo
