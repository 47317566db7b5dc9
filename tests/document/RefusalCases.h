#pragma once
// Table-driven checks of a reader's refusals: each damaged file must be
// refused with exactly one message, captioned with the file's name, and
// leave no pixels behind.
#include "FileTestSupport.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/IndexedImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelo::testing {

struct Refusal {
    const char* what;
    Bytes file;
    std::string message;
};

// `decode(bytes, image, reporter)` is the reader under test; its messages
// must be captioned `caption`.
template <class Decode>
void expectRefusals(const std::vector<Refusal>& cases, Decode decode, const std::string& caption) {
    for (const Refusal& c : cases) {
        IndexedImage image;
        RecordingReporter rep;
        EXPECT_FALSE(decode(c.file, image, rep)) << c.what;
        ASSERT_EQ(rep.messages.size(), 1u) << c.what;
        EXPECT_EQ(rep.messages[0].text, c.message) << c.what;
        EXPECT_EQ(rep.messages[0].caption, caption) << c.what;
        EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
}

} // namespace kelo::testing
