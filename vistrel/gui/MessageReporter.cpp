#include "vistrel/gui/MessageReporter.h"

#include <QMessageBox>

namespace vistrel {
namespace {

QMessageBox::Icon boxIcon(kelo::MessageIcon icon) {
    switch (icon) {
    case kelo::MessageIcon::Information: return QMessageBox::Information;
    case kelo::MessageIcon::Warning: return QMessageBox::Warning;
    case kelo::MessageIcon::Error: break;
    }
    return QMessageBox::Critical;
}

} // namespace

QString uiText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void MessageReporter::message(std::string_view text, std::string_view caption, kelo::MessageIcon icon) {
    QMessageBox box(boxIcon(icon), uiText(caption), uiText(text), QMessageBox::Ok, parent_);
    box.exec();
}

kelo::Answer MessageReporter::question(std::string_view text, std::string_view caption, bool withCancel,
                                       kelo::MessageIcon icon) {
    QMessageBox box(boxIcon(icon), uiText(caption), uiText(text),
                    QMessageBox::Yes | QMessageBox::No | (withCancel ? QMessageBox::Cancel : QMessageBox::NoButton),
                    parent_);
    const int answer = box.exec();
    return answer == QMessageBox::Yes ? kelo::Answer::Yes : answer == QMessageBox::No ? kelo::Answer::No : kelo::Answer::Cancel;
}

} // namespace vistrel
