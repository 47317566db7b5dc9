#pragma once
// Closes every message box as it comes up (the tests cannot click) and keeps
// what each one said.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace kelo::test {

class BoxCloser : public QObject {
public:
    BoxCloser() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                box->accept();
            }
        });
        timer_.start(5);
    }
    QStringList shown;

private:
    QTimer timer_;
};

} // namespace kelo::test
