#pragma once
// The history window "履歴" (settings name HstDlg): the entries of the active
// image window's history in two lists, "元に戻す(&U)" (applied, oldest first)
// and "やり直す(&R)" (undone, the next to redo first). A double click on an
// undo line undoes down to and including it; on a redo line, redoes up to and
// including it. The window follows one history at a time (setHistory).
#include "kelo/editing/history/CBackup.h"

#include <QWidget>

class QListWidget;
class QListWidgetItem;

namespace kelo {

class HistoryWindow : public QWidget, private HistoryListener {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 230;
    static constexpr int kDefaultHeight = 320;

    explicit HistoryWindow(QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // Follows `history` (null: no image window); the lists are built anew.
    void setHistory(CBackup* history);
    CBackup* history() const { return history_; }

    QListWidget* undoList() const { return undoList_; }
    QListWidget* redoList() const { return redoList_; }

private:
    void rebuild();
    void undoLineActivated(QListWidgetItem* item);
    void redoLineActivated(QListWidgetItem* item);

    // HistoryListener
    void entryAdded(const HistoryEntry& entry, std::size_t index) override;
    void entryRemoved(std::size_t index) override;
    void entryUndone() override;
    void entryRedone() override;
    void historyCleared() override;
    void historyDestroyed() override;

    CBackup* history_ = nullptr;
    QListWidget* undoList_;
    QListWidget* redoList_;
};

} // namespace kelo
