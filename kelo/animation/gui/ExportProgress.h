#pragma once
// A long export's progress in a modal progress dialog with "キャンセル": it
// shows itself once the work takes longer than half a second, and keeps the
// program's windows painted meanwhile.
#include "kelo/base/Progress.h"

#include <QString>

class QProgressDialog;
class QWidget;

namespace kelo {

class ExportProgress : public Progress {
public:
    ExportProgress(const QString& label, QWidget* parent);
    ~ExportProgress() override;
    bool advance(int done, int total) override;

private:
    QProgressDialog* dialog_;
};

} // namespace kelo
