#pragma once
// "ﾌﾚｰﾑ情報読み込み結果": every frame of an opened animation file, under its
// pattern, with its image, position, size, layer, whether its image was
// found, and the image's full path.
#include "kelo/animation/frames/AnmOpen.h"

#include <QDialog>

#include <string>
#include <vector>

class QTreeWidget;

namespace kelo {

class LoadResultDialog : public QDialog {
    Q_OBJECT
public:
    LoadResultDialog(const std::vector<AnmLoadRow>& rows, const std::vector<std::string>& patternNames,
                     QWidget* parent = nullptr);
    QTreeWidget* list() const { return list_; }

private:
    QTreeWidget* list_;
};

} // namespace kelo
