#include "kelo/editing/gui/PrivateClipboard.h"

#include "kelo/base/PrivateClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kelo {

bool putPrivateRecord(std::string_view block) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kPrivateClipboardMime), QByteArray(block.data(), qsizetype(block.size())));
    clipboard->setMimeData(data);
    return true;
}

std::optional<std::string> takePrivateRecord() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return std::nullopt;
    const QMimeData* data = clipboard->mimeData();
    const QString type = QString::fromLatin1(kPrivateClipboardMime);
    if (!data || !data->hasFormat(type)) return std::nullopt;
    const QByteArray bytes = data->data(type);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace kelo
