#pragma once
// A reporter for save tests: records everything and answers the questions
// in the order given (Yes once the list is used up). Questions with buttons
// of their own captions are recorded with their buttons too.
#include "kelo/base/Reporter.h"

#include <deque>
#include <string>
#include <vector>

namespace kelo::testing {

struct ScriptedReporter : RecordingReporter {
    std::deque<Answer> answers;
    std::vector<std::vector<std::string>> buttons;  // of each choice, in order

    Answer question(std::string_view text, std::string_view caption, bool withCancel, MessageIcon icon) override {
        RecordingReporter::question(text, caption, withCancel, icon);
        if (answers.empty()) return Answer::Yes;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    Answer choice(std::string_view text, std::string_view caption, const std::vector<std::string>& b,
                  MessageIcon icon) override {
        buttons.push_back(b);
        return question(text, caption, b.size() > 2, icon);
    }
};

} // namespace kelo::testing
