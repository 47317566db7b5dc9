// Plane compression: the exact run/literal decisions, both forms, and damaged input.
#include "kelo/document/KeloCompList.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>

namespace kelo {
namespace {

// The encoder written out step by step: at each position count the following
// equal bytes; ten or more make a run of that many plus one, otherwise one
// literal and the next position is examined on its own.
void referenceEncode(const Plane& plane, std::vector<KeloRun>& runs, Plane& literals) {
    runs.clear();
    literals.clear();
    std::size_t i = 0;
    while (i < plane.size()) {
        std::size_t k = 0;
        while (i + 1 + k < plane.size() && plane[i + 1 + k] == plane[i]) ++k;
        if (k >= 10) {
            runs.push_back({std::uint32_t(literals.size()), std::uint32_t(k + 1), plane[i]});
            i += k + 1;
        } else {
            literals.push_back(plane[i]);
            ++i;
        }
    }
}

Plane bytes(std::initializer_list<std::pair<int, int>> pieces) {  // (value, count) pairs
    Plane p;
    for (auto [v, n] : pieces) p.insert(p.end(), std::size_t(n), std::uint8_t(v));
    return p;
}

struct EdgeCase {
    const char* what;
    Plane plane;
    std::vector<KeloRun> runs;
    std::size_t literals;
};

TEST(KeloCompList, EdgeCasesGiveTheExpectedRunsAndLiterals) {
    const std::vector<EdgeCase> cases = {
        {"empty plane", {}, {}, 0},
        {"11 equal bytes are one run", bytes({{7, 11}}), {{0, 11, 7}}, 0},
        {"10 equal bytes are ten literals", bytes({{7, 10}}), {}, 10},
        {"run then one literal", bytes({{7, 11}, {3, 1}}), {{0, 11, 7}}, 1},
        {"plane ending in a run", bytes({{1, 1}, {2, 1}, {9, 20}}), {{2, 20, 9}}, 2},
        {"two runs at one position", bytes({{4, 12}, {5, 11}}), {{0, 12, 4}, {0, 11, 5}}, 0},
        {"ten, then eleven of another", bytes({{1, 10}, {2, 11}, {1, 3}}), {{10, 11, 2}}, 13},
        {"single byte", bytes({{200, 1}}), {}, 1},
    };
    for (const auto& c : cases) {
        CKeloCompList list;
        ASSERT_TRUE(list.compress(c.plane.data(), c.plane.size())) << c.what;
        EXPECT_EQ(list.runs(), c.runs) << c.what;
        EXPECT_EQ(list.literalCount(), c.literals) << c.what;

        std::vector<std::uint8_t> block;
        ASSERT_TRUE(list.compressToMemory(c.plane.data(), c.plane.size(), block)) << c.what;
        EXPECT_EQ(block.size(), 12 + 9 * c.runs.size() + c.literals) << c.what;
        Plane back;
        ASSERT_TRUE(decompressPlane(block, back)) << c.what;
        EXPECT_EQ(back, c.plane) << c.what;
    }
}

TEST(KeloCompList, RunBeforeLiteralZeroInTheFileForm) {
    const Plane plane = bytes({{7, 11}, {3, 1}});
    CKeloCompList list;
    ASSERT_TRUE(list.compress(plane.data(), plane.size()));
    std::vector<std::uint8_t> form;
    list.appendFileForm(form);
    const std::vector<std::uint8_t> expected = {1, 0, 0, 0, 0, 0, 0, 0, 11, 0, 0, 0, 7, 1, 0, 0, 0, 3};
    EXPECT_EQ(form, expected);
    Plane out(plane.size(), 0xEE);
    std::size_t consumed = 0;
    ASSERT_EQ(decompressFileForm(form.data(), form.size(), out.data(), out.size(), &consumed), DecodeResult::Ok);
    EXPECT_EQ(consumed, form.size());
    EXPECT_EQ(out, plane);
}

// Mixed content exercising the fast scanners at every offset: stretches of
// lengths around the threshold, long flats, noise, placed across window edges.
Plane mixedPlane(std::uint32_t seed, std::size_t size) {
    std::mt19937 rng(seed);
    Plane p;
    while (p.size() < size) {
        const int kind = int(rng() % 4);
        const std::uint8_t v = std::uint8_t(rng() % 4);
        std::size_t n;
        if (kind == 0) n = 9 + rng() % 4;        // 9..12 around the threshold
        else if (kind == 1) n = 1 + rng() % 3;   // short
        else if (kind == 2) n = 50 + rng() % 150; // long flat
        else n = 1 + rng() % 70;
        if (kind == 3)
            for (std::size_t i = 0; i < n; ++i) p.push_back(std::uint8_t(rng() % 3));
        else
            p.insert(p.end(), n, v);
    }
    p.resize(size);
    return p;
}

TEST(KeloCompList, MatchesTheStepByStepEncoderOnMixedPlanes) {
    CKeloCompList list;  // reused across planes, as the writer does
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        const Plane plane = mixedPlane(seed, 1 + (seed * 7919) % 3000);
        std::vector<KeloRun> runs;
        Plane literals;
        referenceEncode(plane, runs, literals);
        ASSERT_TRUE(list.compress(plane.data(), plane.size()));
        ASSERT_EQ(list.runs(), runs) << "seed " << seed;
        ASSERT_EQ(list.literalCount(), literals.size()) << "seed " << seed;
        ASSERT_TRUE(std::equal(literals.begin(), literals.end(), list.literals().begin())) << "seed " << seed;

        std::vector<std::uint8_t> form;
        list.appendFileForm(form);
        Plane out(plane.size());
        ASSERT_EQ(decompressFileForm(form.data(), form.size(), out.data(), out.size()), DecodeResult::Ok);
        ASSERT_EQ(out, plane) << "seed " << seed;
    }
}

// A memory block built by hand: plane size, runs, literals.
std::vector<std::uint8_t> block(std::uint32_t planeSize, std::vector<KeloRun> runs, Plane literals) {
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    u32(planeSize);
    u32(std::uint32_t(runs.size()));
    for (auto& r : runs) {
        u32(r.position);
        u32(r.length);
        b.push_back(r.value);
    }
    u32(std::uint32_t(literals.size()));
    b.insert(b.end(), literals.begin(), literals.end());
    return b;
}

TEST(KeloCompList, DamagedBlocksAreDecodedAsStoredWithinThePlane) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
        Plane expected;  // plane of 8 bytes that started as 0xEE
    };
    const std::uint8_t E = 0xEE;
    const std::vector<Case> cases = {
        {"run longer than the plane", block(8, {{1, 0xFFFFFFFFu, 5}}, {9, 9}), {9, 5, 5, 5, 5, 5, 5, 5}},
        {"literals beyond the end", block(8, {}, Plane(20, 3)), Plane(8, 3)},
        {"run ending exactly at the end, literal after it", block(8, {{1, 7, 4}}, {1, 2}), {1, 4, 4, 4, 4, 4, 4, 4}},
        {"short plane keeps its tail", block(8, {{0, 3, 1}}, {2}), {1, 1, 1, 2, E, E, E, E}},
        {"nothing stored", block(8, {}, {}), Plane(8, E)},
        {"run behind the literal index stops the runs",
         block(8, {{2, 2, 1}, {1, 2, 4}, {3, 1, 6}}, {7, 7, 7}), {7, 7, 1, 1, 7, E, E, E}},
        {"run past the literal count is never reached", block(8, {{5, 2, 1}}, {7, 7}), {7, 7, E, E, E, E, E, E}},
        {"zero-length run", block(8, {{1, 0, 9}, {1, 2, 3}}, {5, 6}), {5, 3, 3, 6, E, E, E, E}},
    };
    for (const auto& c : cases) {
        Plane guarded(8 + 16, E);
        EXPECT_TRUE(decompressPlaneInto(c.data.data(), c.data.size(), guarded.data(), 8)) << c.what;
        EXPECT_EQ(Plane(guarded.begin(), guarded.begin() + 8), c.expected) << c.what;
        EXPECT_EQ(Plane(guarded.begin() + 8, guarded.end()), Plane(16, E)) << c.what << ": wrote past the end";

        Plane fresh;  // a plane made by decompressing: zeros where nothing reaches
        ASSERT_TRUE(decompressPlane(c.data, fresh)) << c.what;
        Plane zeros = c.expected;
        std::replace(zeros.begin(), zeros.end(), E, std::uint8_t(0));
        EXPECT_EQ(fresh, zeros) << c.what;
    }
}

// The decoding steps written out one by one: literal index p from 0 to L,
// before each the runs whose position equals p, every write checked.
void referenceDecode(const std::vector<KeloRun>& runs, const Plane& literals, Plane& out) {
    std::size_t o = 0, r = 0;
    for (std::size_t p = 0; p <= literals.size(); ++p) {
        while (r < runs.size() && runs[r].position == p) {
            for (std::uint32_t k = 0; k < runs[r].length && o + k < out.size(); ++k) out[o + k] = runs[r].value;
            o += runs[r].length;
            ++r;
        }
        if (p < literals.size()) {
            if (o < out.size()) out[o] = literals[p];
            ++o;
        }
    }
}

TEST(KeloCompList, RandomDamagedListsDecodeLikeTheStepByStepDecoder) {
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        const std::size_t size = rng() % 40;
        std::vector<KeloRun> runs(rng() % 6);
        Plane literals(rng() % 30);
        for (auto& l : literals) l = std::uint8_t(rng());
        for (auto& r : runs)
            r = {std::uint32_t(rng() % (literals.size() + 3)), std::uint32_t(rng() % 4 ? rng() % 15 : rng()),
                 std::uint8_t(rng())};
        if (rng() % 2)
            std::sort(runs.begin(), runs.end(), [](const KeloRun& a, const KeloRun& b) { return a.position < b.position; });
        const auto data = block(std::uint32_t(size), runs, literals);

        Plane expected(size + 8, 0xEE);
        referenceDecode(runs, literals, expected);
        Plane got(size + 8, 0xEE);
        ASSERT_TRUE(decompressPlaneInto(data.data(), data.size(), got.data(), size)) << "round " << round;
        ASSERT_EQ(Plane(got.begin(), got.begin() + std::ptrdiff_t(size)),
                  Plane(expected.begin(), expected.begin() + std::ptrdiff_t(size)))
            << "round " << round;
        ASSERT_EQ(Plane(got.begin() + std::ptrdiff_t(size), got.end()), Plane(8, 0xEE)) << "round " << round;
    }
}

TEST(KeloCompList, TruncatedDataIsRefusedAtEveryCut) {
    const Plane plane = mixedPlane(42, 500);
    std::vector<std::uint8_t> full;
    ASSERT_TRUE(compressPlane(plane.data(), plane.size(), full));
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        Plane out;
        EXPECT_FALSE(decompressPlane(full.data(), cut, out)) << "cut " << cut;
        Plane fixed(plane.size());
        EXPECT_EQ(decompressFileForm(full.data() + 4, cut > 4 ? cut - 4 : 0, fixed.data(), fixed.size()),
                  DecodeResult::Truncated)
            << "cut " << cut;
    }
}

TEST(KeloCompList, HugeCountsInAFileAreRefusedBeforeAllocating) {
    RecordingReporter reporter;
    setAllocationReporter(&reporter);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> form;
    };
    const std::vector<Case> cases = {
        {"run count", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"literal count", {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fwrite(c.form.data(), 1, c.form.size(), f);
        std::rewind(f);
        std::uint64_t remaining = c.form.size();
        Plane out(16, 0);
        EXPECT_EQ(decompressFromFile(f, out.data(), out.size(), remaining), DecodeResult::Truncated) << c.what;
        std::fclose(f);
    }
    EXPECT_TRUE(reporter.messages.empty());
    setAllocationReporter(nullptr);
}

TEST(KeloCompList, FileFormThroughAFile) {
    const Plane a = mixedPlane(5, 4000), b = bytes({{1, 100}});
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    CKeloCompList list;
    ASSERT_TRUE(list.compressToFile(f, a.data(), a.size()));
    ASSERT_TRUE(list.compressToFile(f, b.data(), b.size()));
    const long size = std::ftell(f);
    std::rewind(f);
    std::uint64_t remaining = std::uint64_t(size);
    Plane ra(a.size()), rb(b.size());
    EXPECT_EQ(decompressFromFile(f, ra.data(), ra.size(), remaining), DecodeResult::Ok);
    EXPECT_EQ(decompressFromFile(f, rb.data(), rb.size(), remaining), DecodeResult::Ok);
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(ra, a);
    EXPECT_EQ(rb, b);
    std::fclose(f);
}

TEST(KeloCompList, AllocationFailureIsReportedWithItsLabel) {
    RecordingReporter reporter;
    setAllocationReporter(&reporter);
    setAllocationLimit(1000);
    const Plane plane(5000, 1);
    std::vector<std::uint8_t> blockOut;
    EXPECT_FALSE(compressPlane(plane.data(), plane.size(), blockOut));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.lastMessage().find("データを圧縮しながら保存"), std::string::npos);
    setAllocationLimit(0);
    setAllocationReporter(nullptr);
}

} // namespace
} // namespace kelo

namespace kelo {
namespace {

// The file writer keeps no copy of the literals: it writes them from the plane
// between the runs. The bytes are those of the buffered form, on planes with
// runs at the start, the end, side by side and none at all.
TEST(KeloCompList, LiteralsWrittenFromThePlaneGiveTheSameFileForm) {
    std::mt19937 rng(3);
    std::vector<Plane> planes = {Plane(), bytes({{7, 11}}), bytes({{1, 3}, {2, 40}, {3, 1}}),
                                 bytes({{4, 20}, {5, 30}, {6, 2}, {6, 12}})};
    for (int k = 0; k < 30; ++k) planes.push_back(mixedPlane(unsigned(k), 1 + rng() % 5000));
    for (const Plane& plane : planes) {
        std::FILE* a = std::tmpfile();
        std::FILE* b = std::tmpfile();
        ASSERT_TRUE(a && b);
        CKeloCompList buffered, direct;
        ASSERT_TRUE(buffered.compress(plane.data(), plane.size()));
        ASSERT_TRUE(buffered.writeFileForm(a));
        ASSERT_TRUE(direct.compressToFile(b, plane.data(), plane.size()));
        EXPECT_EQ(direct.runs(), buffered.runs());
        EXPECT_EQ(direct.literalCount(), buffered.literalCount());
        auto contents = [](std::FILE* f) {
            std::vector<std::uint8_t> out(std::size_t(std::ftell(f)));
            std::rewind(f);
            EXPECT_EQ(std::fread(out.data(), 1, out.size(), f), out.size());
            std::fclose(f);
            return out;
        };
        EXPECT_EQ(contents(b), contents(a)) << plane.size();
    }
}

} // namespace
} // namespace kelo

namespace kelo {
namespace {

// Read from a file, a plane that its runs and literals fill exactly is decoded
// in place (its literals read into its own last bytes); any other goes through
// scratch memory. Both give what the step-by-step decoder gives.
TEST(KeloCompList, PlanesReadFromAFileDecodeLikeTheStepByStepDecoder) {
    std::mt19937 rng(9);
    for (int round = 0; round < 1000; ++round) {
        std::vector<KeloRun> runs(rng() % 6);
        Plane literals(rng() % 30);
        for (auto& l : literals) l = std::uint8_t(rng());
        std::uint64_t filled = literals.size();
        for (auto& r : runs) {
            r = {std::uint32_t(rng() % (literals.size() + 2)), std::uint32_t(rng() % 15), std::uint8_t(rng())};
            filled += r.length;
        }
        if (rng() % 3)
            std::sort(runs.begin(), runs.end(), [](const KeloRun& a, const KeloRun& b) { return a.position < b.position; });
        // Mostly planes their runs and literals fill exactly; some a little longer or shorter.
        const std::size_t size = rng() % 2 ? std::size_t(filled) : std::size_t(rng() % (filled + 5));
        const auto data = block(std::uint32_t(size), runs, literals);

        Plane expected(size, 0xEE);
        referenceDecode(runs, literals, expected);
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fwrite(data.data() + 4, 1, data.size() - 4, f);
        std::rewind(f);
        std::uint64_t remaining = data.size() - 4;
        Plane got(size, 0xEE);
        ASSERT_EQ(decompressFromFile(f, got.data(), got.size(), remaining), DecodeResult::Ok) << "round " << round;
        EXPECT_EQ(remaining, 0u);
        ASSERT_EQ(got, expected) << "round " << round;
        std::fclose(f);
    }
}

} // namespace
} // namespace kelo
