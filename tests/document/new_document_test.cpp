#include "kelo/document/NewDocument.h"

#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/base/SettingsStore.h"

#include <gtest/gtest.h>

#include <map>

using namespace kelo;

namespace {

struct MapStore : SettingsStore {
    std::map<std::string, std::int32_t> ints;
    std::int32_t readInt(std::string_view s, std::string_view k, std::int32_t d) override {
        auto it = ints.find(std::string(s) + "/" + std::string(k));
        return it == ints.end() ? d : it->second;
    }
    void writeInt(std::string_view s, std::string_view k, std::int32_t v) override {
        ints[std::string(s) + "/" + std::string(k)] = v;
    }
    std::string readString(std::string_view, std::string_view, std::string_view d) override { return std::string(d); }
    void writeString(std::string_view, std::string_view, std::string_view) override {}
};

TEST(NewDocument, DefaultsMakeA320By240ImageFilledNearBlack) {
    MapStore store;
    const NewFileValues v = loadNewFileValues(&store, kBuiltinPaletteCount);
    EXPECT_EQ(v.width, 320);
    EXPECT_EQ(v.height, 240);
    Palette p;
    ASSERT_TRUE(builtinPalette(v.palette, p));
    auto doc = createNewDocument(v, p);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->width, 320);
    EXPECT_EQ(doc->height, 240);
    EXPECT_EQ(doc->layerCount, 1);
    EXPECT_EQ(doc->layer(0).nameBytes(), "noname000");
    EXPECT_EQ(doc->layer(0).plane, Plane(320 * 240, 0));
    EXPECT_TRUE(doc->modified);
    EXPECT_TRUE(doc->contentValid);
    EXPECT_EQ(doc->transparentIndex, 0);
}

TEST(NewDocument, WhiteBackgroundUsesTheEntryNearestWhite) {
    Palette p;
    ASSERT_TRUE(builtinPalette(kPaletteKelo256, p));
    auto doc = createNewDocument({4, 2, 0, 1}, p);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->layer(0).plane, Plane(8, 255));  // white stands only at 255
}

TEST(NewDocument, StoredValuesAreClampedAndAnUnknownPaletteBecomesZero) {
    MapStore store;
    saveNewFileValues(&store, {0, 5000, 9, 1});
    const NewFileValues v = loadNewFileValues(&store, kBuiltinPaletteCount);
    EXPECT_EQ(v.width, 1);
    EXPECT_EQ(v.height, 4000);
    EXPECT_EQ(v.palette, 0);
    EXPECT_EQ(v.background, 1);
    EXPECT_EQ(clampImageSide(-3), 1);
    EXPECT_EQ(clampImageSide(4001), 4000);
}

} // namespace
