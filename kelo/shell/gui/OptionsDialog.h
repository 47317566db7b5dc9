#pragma once
// The options dialog (ID_VIEW_OPTION): the pages of kelo/shell/OptionPages.h,
// one control per option. Every change is applied at once: the option is set
// in the record, written to section "Option" of the store and announced with
// optionsChanged; "閉じる" only closes. The page shown last is remembered
// (m_nOptionCurSel).
#include "kelo/base/Options.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <map>
#include <string>

class QListWidget;
class QStackedWidget;
class QPushButton;

namespace kelo {

class SettingsStore;
struct OptionItem;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `store` may be null: the options are then only set in the record.
    OptionsDialog(Options& options, SettingsStore* store, QWidget* parent = nullptr);

    // Shows the plug-in folder (m_SpiDir) with its button "再検索(&R)", which
    // runs `rescan` (the reader plug-ins are loaded again from the folder).
    void setPluginRescan(std::function<void()> rescan);

    // The control that shows a key (a check box, list, number box, colour
    // button or folder field), for tests.
    QWidget* control(const char* key) const;
    QListWidget* pageList() const { return pages_; }
    // Shows the record's values in every control.
    void refresh();

signals:
    // Keys of section "Option" whose values changed (the linked ones included).
    void optionsChanged(const QStringList& keys);

private:
    QWidget* buildPage(int index);
    QWidget* buildControl(const OptionItem& item, QWidget* page);
    void apply(const char* key, int value);
    void applyText(const char* key, const QString& text);
    void changed(const std::vector<std::string>& keys);
    void showValue(const OptionItem& item);

    Options& options_;
    SettingsStore* store_;
    QListWidget* pages_;
    QStackedWidget* stack_;
    std::map<std::string, QWidget*, std::less<>> controls_;
    std::map<std::string, QWidget*, std::less<>> rows_;  // the row of a control (label and buttons)
    QPushButton* rescan_ = nullptr;
    std::function<void()> rescanPlugins_;
};

} // namespace kelo
