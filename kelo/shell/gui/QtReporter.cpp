#include "kelo/shell/gui/QtReporter.h"

#include <QMessageBox>
#include <QPushButton>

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

Answer QtReporter::choice(std::string_view text, std::string_view caption, const std::vector<std::string>& buttons,
                          MessageIcon icon) {
    QMessageBox box(toIcon(icon), qs(caption.empty() ? std::string_view("KELO") : caption), qs(text),
                    QMessageBox::NoButton, parent_);
    const QMessageBox::ButtonRole roles[3] = {QMessageBox::YesRole, QMessageBox::NoRole, QMessageBox::RejectRole};
    QList<QAbstractButton*> added;
    for (std::size_t i = 0; i < buttons.size() && i < 3; ++i)
        added.append(box.addButton(qs(buttons[i]), roles[i]));
    if (!added.isEmpty()) box.setDefaultButton(qobject_cast<QPushButton*>(added.front()));
    if (added.size() > 2) box.setEscapeButton(added[2]);
    box.exec();
    const int index = int(added.indexOf(box.clickedButton()));
    return index == 0 ? Answer::Yes : index == 1 ? Answer::No : Answer::Cancel;
}

void QtReporter::status(std::string_view text) {
    if (statusBar_) statusBar_->showMessage(qs(text));
}

} // namespace kelo
