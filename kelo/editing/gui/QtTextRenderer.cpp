#include "kelo/editing/gui/QtTextRenderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace kelo {

QFont QtTextRenderer::font(const TextStyle& style) {
    QFont f(QString::fromStdString(style.face));
    f.setPixelSize(std::max(1, style.height));
    f.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    f.setStrikeOut(style.strikeOut);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferBitmap));
    f.setHintingPreference(QFont::PreferFullHinting);
    if (style.width > 0) {
        // The character width: the font stretched until its average character is that wide.
        const int average = std::max(1, QFontMetrics(f).averageCharWidth());
        f.setStretch(std::clamp(style.width * 100 / average, 1, 4000));
    }
    return f;
}

TextExtent QtTextRenderer::measure(const TextStyle& style, const std::string& line) {
    const QFontMetrics m(font(style));
    return {m.horizontalAdvance(QString::fromStdString(line)), m.height()};
}

void QtTextRenderer::draw(const TextStyle& style, const std::string& line, int x, int y, std::uint8_t* plane,
                          int width, int height) {
    const QFont f = font(style);
    const QFontMetrics m(f);
    const QString text = QString::fromStdString(line);
    // Room for slanted and overhanging glyphs on both sides.
    const int pad = m.height();
    const int w = m.horizontalAdvance(text) + 2 * pad, h = m.height();
    if (w <= 0 || h <= 0) return;
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(pad, m.ascent(), text);
    }
    for (int iy = 0; iy < h; ++iy) {
        const int py = y + iy;
        if (py < 0 || py >= height) continue;
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(iy));
        for (int ix = 0; ix < w; ++ix) {
            const int px = x - pad + ix;
            if (px >= 0 && px < width && qAlpha(row[ix]) >= 128) plane[std::size_t(py) * width + px] = 1;
        }
    }
}

} // namespace kelo
