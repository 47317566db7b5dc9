#include "kelo/shell/gui/QtReporter.h"

#include <QMessageBox>

namespace kelo {
namespace {
QMessageBox::Icon toIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void QtReporter::message(std::string_view text, std::string_view caption, MessageIcon icon) {
    QMessageBox box(toIcon(icon), qs(caption.empty() ? std::string_view("KELO") : caption), qs(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

Answer QtReporter::question(std::string_view text, std::string_view caption, bool withCancel, MessageIcon icon) {
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) buttons |= QMessageBox::Cancel;
    QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Question : toIcon(icon),
                    qs(caption.empty() ? std::string_view("KELO") : caption), qs(text), buttons, parent_);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

void QtReporter::status(std::string_view text) {
    if (statusBar_) statusBar_->showMessage(qs(text));
}

} // namespace kelo
