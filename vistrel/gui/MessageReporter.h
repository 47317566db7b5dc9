#pragma once
// Messages and questions of the magnifier's core shown in message boxes.
#include <QWidget>

#include "kelo/base/Reporter.h"

namespace vistrel {

class MessageReporter : public kelo::Reporter {
public:
    explicit MessageReporter(QWidget* parent = nullptr) : parent_(parent) {}
    void message(std::string_view text, std::string_view caption, kelo::MessageIcon icon) override;
    kelo::Answer question(std::string_view text, std::string_view caption, bool withCancel,
                          kelo::MessageIcon icon) override;
    void status(std::string_view) override {}

private:
    QWidget* parent_;
};

// Text of the core (UTF-8, "\r\n" line breaks) for a widget.
QString uiText(std::string_view text);

} // namespace vistrel
