#include "kelo/shell/OpenFile.h"

#include "kelo/shell/RecentFiles.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelo;

namespace {

// A format whose reader makes documentsToRead documents (width 1, 2, …, each
// modified and without a path), or fails when it is 0.
int documentsToRead = 0;
int readCalls = 0;

struct FakeWindows : DocumentWindows {
    std::vector<std::string> open;  // paths already shown
    bool limitReached = false;
    int acceptedWindows = 100;  // windows that can still be had
    std::string activated;
    std::vector<std::unique_ptr<CKelodrawDoc>> added;

    bool activateOpen(const std::string& path) override {
        for (const std::string& p : open)
            if (p == path) {
                activated = path;
                return true;
            }
        return false;
    }
    bool windowLimitReached() override { return limitReached; }
    bool addDocument(std::unique_ptr<CKelodrawDoc> doc) override {
        if (acceptedWindows == 0) return false;
        --acceptedWindows;
        added.push_back(std::move(doc));
        return true;
    }
};

class OpenFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerFileFormat(FileFormat{{".opentest"},
                                      [](const std::string&, OpenResult& result, const OpenOptions&, Reporter&) {
                                          ++readCalls;
                                          for (int i = 0; i < documentsToRead; ++i) {
                                              auto doc = std::make_unique<CKelodrawDoc>();
                                              doc->width = i + 1;
                                              doc->modified = true;
                                              result.documents.push_back(std::move(doc));
                                          }
                                          return documentsToRead > 0;
                                      },
                                      {}});
        documentsToRead = 3;
        readCalls = 0;
        recent.add("/older.kel");
    }
    bool open(const std::string& path = "/pics/sheet.opentest") {
        return openDocumentFile(path, OpenOptions{}, windows, recent, reporter);
    }
    FakeWindows windows;
    RecentFiles recent;
    RecordingReporter reporter;
};

TEST_F(OpenFileTest, FirstDocumentTakesTheNameAndTheOthersFollowAsTheyCame) {
    ASSERT_TRUE(open());
    ASSERT_EQ(windows.added.size(), 3u);
    EXPECT_EQ(windows.added[0]->path, "/pics/sheet.opentest");
    EXPECT_FALSE(windows.added[0]->modified);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(windows.added[i]->width, i + 1);
        EXPECT_EQ(windows.added[i]->path, "");
        EXPECT_TRUE(windows.added[i]->modified);
    }
    EXPECT_EQ(recent.entries(), (std::vector<std::string>{"/pics/sheet.opentest", "/older.kel"}));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(OpenFileTest, AWindowThatCannotBeHadEndsTheDocumentsButTheFileCountsAsOpened) {
    windows.acceptedWindows = 1;
    EXPECT_TRUE(open());
    ASSERT_EQ(windows.added.size(), 1u);
    EXPECT_EQ(windows.added[0]->width, 1);
    EXPECT_EQ(recent.entries().front(), "/pics/sheet.opentest");
}

TEST_F(OpenFileTest, NothingIsReadOrListedWhenTheFileIsNotOpened) {
    struct Case {
        const char* name;
        std::string path;
        bool alreadyOpen, limitReached;
        int documents;
        int reads;
        std::size_t messages;
    };
    const Case cases[] = {
        {"already open", "/pics/sheet.opentest", true, false, 3, 0, 0},
        {"window limit", "/pics/sheet.opentest", false, true, 3, 0, 0},
        {"reader fails", "/pics/sheet.opentest", false, false, 0, 1, 0},
        {"unknown extension", "/pics/sheet.unknownext", false, false, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows = FakeWindows{};
        if (c.alreadyOpen) windows.open = {c.path};
        windows.limitReached = c.limitReached;
        documentsToRead = c.documents;
        readCalls = 0;
        reporter.messages.clear();
        EXPECT_FALSE(open(c.path));
        EXPECT_EQ(readCalls, c.reads);
        EXPECT_TRUE(windows.added.empty());
        EXPECT_EQ(windows.activated, c.alreadyOpen ? c.path : "");
        EXPECT_EQ(recent.entries(), (std::vector<std::string>{"/older.kel"}));
        EXPECT_EQ(reporter.messages.size(), c.messages);
    }
}

} // namespace
