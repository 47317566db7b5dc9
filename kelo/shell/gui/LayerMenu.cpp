// The Layer menu and the layer commands.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/editing/LayerCommands.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/LayerPropertiesDialog.h"
#include "kelo/shell/gui/LayerWindow.h"

#include <QAction>
#include <QMenu>

namespace kelo {

void MainFrame::buildLayerMenu(QMenu* layer) {
    struct Item {
        int id;
        const char* name;
    };
    constexpr Item kItems[] = {{ID_LAYER_NEW, "ID_LAYER_NEW"},           {ID_LAYER_DELETE, "ID_LAYER_DELETE"},
                               {ID_LAYER_SWAP_UP, "ID_LAYER_SWAP_UP"},   {ID_LAYER_SWAP_DOWN, "ID_LAYER_SWAP_DOWN"},
                               {ID_LAYER_OVERLAP, "ID_LAYER_OVERLAP"},   {ID_LAYER_SHOW, "ID_LAYER_SHOW"},
                               {ID_LAYER_PROPERTY, "ID_LAYER_PROPERTY"}};
    for (const Item& item : kItems) {
        const int id = item.id;
        QAction* a = commands_.add(item.name, layerCommandText(id), [this, id] { runLayerCommand(id); });
        commands_.enabledWhen(a, [this, id] {
            return layerCommandEnabled(id, activeImage() ? &activeImage()->document() : nullptr);
        });
        if (id == ID_LAYER_SHOW)
            commands_.checkedWhen(a, [this] { return activeImage() && activeImage()->document().edit().visible; });
        layer->addAction(a);
    }
    // The six display restrictions of the active image, as in the layer window.
    QMenu* restrict = layer->addMenu(QString::fromUtf8("表示制限(&V)"));
    const char* const kShowNames[6] = {"ID_MENU_LAYER_SHOW_NOTHING", "ID_MENU_LAYER_SHOW_ONLY",
                                       "ID_MENU_LAYER_UP_ONE",       "ID_MENU_LAYER_DOWN_ONE",
                                       "ID_MENU_LAYER_SHOW_UP",      "ID_MENU_LAYER_SHOW_DOWN"};
    for (int type = 0; type < 6; ++type) {
        const int id = ID_LAYER_SHOW_TYPE_0 + type;
        QAction* a = commands_.add(kShowNames[type], layerCommandText(id), [this, id] { runLayerCommand(id); });
        commands_.enabledWhen(a, [this] { return activeImage() != nullptr; });
        commands_.checkedWhen(a, [this, type] { return activeImage() && activeImage()->showType() == type; });
        restrict->addAction(a);
    }
    // The layer above or below becomes the edit layer (F4 and F5 by default).
    layer->addSeparator();
    const std::pair<const char*, int> steps[] = {{"ID_MENU_LAYER_MOVE_UP", -1}, {"ID_MENU_LAYER_MOVE_DOWN", +1}};
    for (const auto& [name, step] : steps) {
        const int by = step;
        const auto target = [this, by] {
            ImageWindow* image = activeImage();
            const int index = image ? image->document().editLayer + by : -1;
            return image && index >= 0 && index < image->document().layerCount ? index : -1;
        };
        QAction* a = commands_.add(name, by < 0 ? "一つ上のﾚｲﾔを編集(&U)" : "一つ下のﾚｲﾔを編集(&W)", [this, target] {
            const int index = target();
            if (index < 0) return;
            activeImage()->view().setEditLayer(index);
            refreshTools();
        });
        commands_.enabledWhen(a, [target] { return target() >= 0; });
        layer->addAction(a);
    }
}

void MainFrame::runLayerCommand(int commandId, int layer) {
    ImageWindow* image = activeImage();
    if (!image) return;
    CKelodrawDoc& doc = image->document();
    if (!layerCommandEnabled(commandId, &doc)) return;
    // A curve or chain left open belongs to the edit layer as it is now.
    if (commandId < ID_LAYER_SHOW_TYPE_0 || commandId >= ID_LAYER_SHOW_TYPE_0 + 6) image->view().finishOpenWork();
    LayerCommandContext ctx{doc, image->recorder(), reporter_, image->continuousDrawing(),
                            options_.m_bSelectedAreaShare, layerWindow_->overlapName()};
    bool changed = false;
    switch (commandId) {
    case ID_LAYER_NEW: changed = newLayer(ctx); break;
    case ID_LAYER_DELETE: changed = deleteLayer(ctx); break;
    case ID_LAYER_SWAP_UP: changed = swapLayer(ctx, -1); break;
    case ID_LAYER_SWAP_DOWN: changed = swapLayer(ctx, +1); break;
    case ID_LAYER_OVERLAP: changed = mergeDown(ctx); break;
    case ID_LAYER_SHOW: changed = toggleVisible(ctx, layer); break;
    case ID_LAYER_PROPERTY: {
        LayerPropertiesDialog dialog(currentProperties(doc), doc.palette, this);
        if (dialog.exec() != QDialog::Accepted) return;
        applyProperties(ctx, dialog.values());
        changed = true;
        break;
    }
    default:
        if (commandId >= ID_LAYER_SHOW_TYPE_0 && commandId < ID_LAYER_SHOW_TYPE_0 + 6) {
            image->setShowType(commandId - ID_LAYER_SHOW_TYPE_0);
            changed = true;
        }
        break;
    }
    if (changed) image->layersChanged();
    refreshTools();
}

} // namespace kelo
