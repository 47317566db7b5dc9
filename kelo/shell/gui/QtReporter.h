#pragma once
// Message boxes, questions and status text for the Qt-free core.
#include "kelo/base/Reporter.h"

#include <QPointer>
#include <QStatusBar>
#include <QWidget>

namespace kelo {

class QtReporter : public Reporter {
public:
    explicit QtReporter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void setStatusBar(QStatusBar* bar) { statusBar_ = bar; }

    void message(std::string_view text, std::string_view caption, MessageIcon icon) override;
    Answer question(std::string_view text, std::string_view caption, bool withCancel, MessageIcon icon) override;
    void status(std::string_view text) override;
    Answer choice(std::string_view text, std::string_view caption, const std::vector<std::string>& buttons,
                  MessageIcon icon) override;

private:
    QPointer<QWidget> parent_;
    QPointer<QStatusBar> statusBar_;
};

inline QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace kelo
