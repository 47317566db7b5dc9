#include "vistrel/gui/TrayIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace vistrel {

QIcon vistrelIcon() {
    QIcon icon;
    for (int size : {16, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal u = size / 16.0;
        p.setPen(QPen(QColor(40, 40, 40), 1.6 * u));
        p.setBrush(QColor(170, 215, 255));
        p.drawEllipse(QRectF(1.5 * u, 1.5 * u, 9 * u, 9 * u));
        p.setPen(QPen(QColor(120, 70, 20), 2.6 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.5 * u, 9.5 * u), QPointF(14.5 * u, 14.5 * u));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

TrayIcon::TrayIcon(std::function<bool(MenuSlot)> bindsMenu, QObject* parent)
    : QObject(parent), bindsMenu_(std::move(bindsMenu)) {
    icon_.setIcon(vistrelIcon());
    icon_.setToolTip(QStringLiteral("Vistrel"));
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger: clicked(MenuSlot::TrayLeft, false); break;
        case QSystemTrayIcon::DoubleClick: clicked(MenuSlot::TrayLeft, true); break;
        case QSystemTrayIcon::Context: clicked(MenuSlot::TrayRight, false); break;
        default: break;
        }
    });
}

TrayIcon::~TrayIcon() { remove(); }

void TrayIcon::show() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        std::fprintf(stderr, "vistrel: the desktop has no notification area; the tray icon is not shown\n");
    icon_.show();  // it appears if a notification area comes later
}

void TrayIcon::remove() { icon_.hide(); }

void TrayIcon::clicked(MenuSlot slot, bool doubleClick) {
    clicks_.pressed();
    act(doubleClick ? clicks_.doubleClicked() : clicks_.released(bindsMenu_(slot)), slot);
}

void TrayIcon::act(TrayClicks::Action action, MenuSlot slot) {
    switch (action) {
    case TrayClicks::Action::None: break;
    case TrayClicks::Action::Wait:
        QTimer::singleShot(QApplication::doubleClickInterval(), this, [this, slot] { act(clicks_.waitEnded(), slot); });
        break;
    case TrayClicks::Action::Show: emit menuRequested(slot); break;
    case TrayClicks::Action::RunDefault: emit defaultRequested(slot); break;
    }
}

} // namespace vistrel
