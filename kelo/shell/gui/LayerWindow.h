#pragma once
// The layer window "レイヤ管理": the layers top first, each line with its
// visibility mark (a click on it shows or hides the layer), the edit-layer
// mark and the name, and the layer commands in its
// toolbar, menu and context menu.
#include "kelo/document/KelodrawDoc.h"

#include <QWidget>

class QListWidget;
class QToolBar;
class QMenu;
class QActionGroup;

namespace kelo {

class LayerWindow : public QWidget {
    Q_OBJECT
public:
    explicit LayerWindow(QWidget* parent = nullptr);

    // The document of the active image window (null: none); showType is its
    // view's display restriction (0–5).
    void setDocument(const CKelodrawDoc* doc, int showType);
    void refresh();

    int overlapName() const { return overlapName_; }
    void setOverlapName(int value);

    QListWidget* list() const { return list_; }
    // The action of a layer command identifier (for tests and the main menu).
    QAction* action(int commandId) const;

signals:
    void commandTriggered(int commandId);
    void editLayerChosen(int index);
    // A click on a layer's visibility mark (the edit layer stays as it is).
    void visibilityToggled(int index);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void updateEnabled();
    // The width at the left of a line that belongs to the visibility mark.
    int markWidth() const;

    const CKelodrawDoc* doc_ = nullptr;
    int showType_ = 0;
    int overlapName_ = 0;
    QListWidget* list_;
    QToolBar* toolbar_;
    QMenu* menu_;
    QActionGroup* overlapGroup_;
    QList<QPair<int, QAction*>> actions_;
    bool refreshing_ = false;
};

} // namespace kelo
