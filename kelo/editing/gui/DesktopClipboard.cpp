#include "kelo/editing/gui/DesktopClipboard.h"

#include "kelo/base/PrivateClipboard.h"
#include "kelo/base/Reporter.h"
#include "kelo/editing/clipboard/SelectionClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

#include <cstring>

namespace kelo {
namespace {

QImage imageOf(const ClipboardPicture& p) {
    QImage image(p.width, p.height, QImage::Format_Indexed8);
    if (image.isNull()) return image;
    QList<QRgb> table;
    table.reserve(256);
    for (const PaletteEntry& e : p.palette) table.append(qRgb(e.red, e.green, e.blue));
    image.setColorTable(table);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(image.scanLine(y), &p.indices[std::size_t(y) * p.width], std::size_t(p.width));
    return image;
}

// A decoded picture as plain data: indexed when it has a colour table (or is
// grey levels, the table then being the grey ramp), else true colour.
bool pictureOf(QImage image, ClipboardPicture& out) {
    out = ClipboardPicture{};
    out.width = image.width();
    out.height = image.height();
    const std::size_t w = std::size_t(out.width);
    if (image.format() == QImage::Format_Grayscale8) {
        out.indexed = true;
        for (int i = 0; i < 256; ++i) out.palette[i] = rgb(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i));
    } else if (image.depth() <= 8 && image.colorCount() > 0) {
        image = image.convertToFormat(QImage::Format_Indexed8);
        out.indexed = true;
        const QList<QRgb> table = image.colorTable();
        for (int i = 0; i < table.size() && i < 256; ++i)
            out.palette[i] = rgb(std::uint8_t(qRed(table[i])), std::uint8_t(qGreen(table[i])), std::uint8_t(qBlue(table[i])));
    } else {
        image = image.convertToFormat(QImage::Format_RGB32);
    }
    if (image.isNull()) return false;
    if (out.indexed) {
        if (!allocate(out.indices, w * std::size_t(out.height), "Paste", false)) return false;
        for (int y = 0; y < out.height; ++y) std::memcpy(&out.indices[y * w], image.constScanLine(y), w);
        return true;
    }
    out.colours.resize(w * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (std::size_t x = 0; x < w; ++x) out.colours[y * w + x] = line[x] & 0xFFFFFFu;
    }
    return true;
}

// The picture type to read of what another program offers: PNG first, then
// BMP, then any other picture type Qt can decode.
QString pictureType(const QMimeData& data) {
    const QStringList offered = data.formats();
    for (const char* preferred : {"image/png", "image/bmp", "image/x-bmp"})
        if (offered.contains(QLatin1String(preferred))) return QLatin1String(preferred);
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString& type : offered)
        if (type.startsWith(QLatin1String("image/")) && readable.contains(type.toLatin1())) return type;
    return {};
}

} // namespace

bool putSelectionCopy(const SelectionCopy& copy) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    const QImage image = imageOf(copy.picture);
    if (image.isNull()) return false;
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData(QString::fromLatin1(kPrivateClipboardMime), QByteArray(copy.shape.data(), qsizetype(copy.shape.size())));
    clipboard->setMimeData(data);
    return true;
}

bool putClipboardText(const std::string& utf8) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(QString::fromStdString(utf8));
    return true;
}

PictureTake takeClipboardPicture(ClipboardPicture& out, Reporter& reporter) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return PictureTake::None;
    const QString type = clipboard->ownsClipboard() ? QString() : pictureType(*data);
    if (type.isEmpty()) {
        // A picture of this process (our own copy): as it was put there.
        if (!data->hasImage()) return PictureTake::None;
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!acceptPictureSize(!image.isNull(), image.width(), image.height(), reporter)) return PictureTake::Refused;
        return pictureOf(image, out) ? PictureTake::Taken : PictureTake::Refused;
    }
    QByteArray bytes = data->data(type);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();  // from the header: nothing decoded yet
    if (!acceptPictureSize(size.isValid(), size.width(), size.height(), reporter)) return PictureTake::Refused;
    const QImage image = reader.read();
    if (image.isNull() || image.width() != size.width() || image.height() != size.height()) {
        acceptPictureSize(false, 0, 0, reporter);
        return PictureTake::Refused;
    }
    return pictureOf(image, out) ? PictureTake::Taken : PictureTake::Refused;
}

} // namespace kelo
