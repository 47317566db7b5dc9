#pragma once
// "新しいウィンドウへ貼り付け": the palette for a picture that is not indexed,
// chosen from the palette list (built-in, then registered palettes).
#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace kelo {

class PasteNewDialog : public QDialog {
    Q_OBJECT
public:
    PasteNewDialog(const std::vector<std::string>& captions, int selected, QWidget* parent = nullptr);
    int chosen() const;
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};

} // namespace kelo
