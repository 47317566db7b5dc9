#pragma once
// The small interface through which the Qt-free core talks to the user:
// message boxes, yes/no questions and the status bar. The GUI implements it
// with real dialogs; batch mode and tests implement it without a window.
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

enum class MessageIcon { Information, Warning, Error };
enum class Answer { Yes, No, Cancel };

class Reporter {
public:
    virtual ~Reporter() = default;
    // A modal message box. Texts are UTF-8.
    virtual void message(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
    // A Yes/No (or Yes/No/Cancel) question.
    virtual Answer question(std::string_view text, std::string_view caption, bool withCancel,
                            MessageIcon icon) = 0;
    // The first pane of the status bar.
    virtual void status(std::string_view text) = 0;
    // A question whose buttons carry their own captions ("GIF形式(&O)", …): two
    // or three of them, answering Yes, No and (the third) Cancel. Reporters
    // without a window answer it as the plain question.
    virtual Answer choice(std::string_view text, std::string_view caption,
                          const std::vector<std::string>& buttons, MessageIcon icon) {
        return question(text, caption, buttons.size() > 2, icon);
    }
};

// Collects everything; answers every question with a preset answer.
// Used by tests and as the base of the batch-mode reporter.
class RecordingReporter : public Reporter {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageIcon icon;
    };
    std::vector<Message> messages;
    std::vector<std::string> questions;
    std::vector<std::string> statuses;
    Answer answer = Answer::Yes;

    void message(std::string_view text, std::string_view caption, MessageIcon icon) override {
        messages.push_back({std::string(text), std::string(caption), icon});
    }
    Answer question(std::string_view text, std::string_view, bool, MessageIcon) override {
        questions.emplace_back(text);
        return answer;
    }
    void status(std::string_view text) override { statuses.emplace_back(text); }
    std::string lastMessage() const { return messages.empty() ? std::string() : messages.back().text; }
};

// A reporter that drops everything (for callers that have nobody to tell).
class SilentReporter : public Reporter {
public:
    void message(std::string_view, std::string_view, MessageIcon) override {}
    Answer question(std::string_view, std::string_view, bool, MessageIcon) override { return Answer::No; }
    void status(std::string_view) override {}
};

} // namespace kelo
