#include "kelo/animation/gui/ExportProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace kelo {

ExportProgress::ExportProgress(const QString& label, QWidget* parent)
    : dialog_(new QProgressDialog(label, QString::fromUtf8("キャンセル"), 0, 1, parent)) {
    dialog_->setWindowTitle(QStringLiteral("KELO"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(500);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setValue(0);
}

ExportProgress::~ExportProgress() { delete dialog_; }

bool ExportProgress::advance(int done, int total) {
    if (dialog_->maximum() != total) dialog_->setMaximum(total);
    dialog_->setValue(done);  // processes events once the dialog is shown
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return !dialog_->wasCanceled();
}

} // namespace kelo
