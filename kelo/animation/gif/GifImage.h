#pragma once
// In-memory model of one GIF stream: the logical screen with its global
// colour table, and the frames (images) in file order. Colour tables hold
// palette entries (blue, green, red, reserved); an empty table is an absent one.
#include "kelo/document/palette/Palette.h"
#include "kelo/base/Allocation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelo {

class Progress;
class Reporter;

struct CGifFrame {
    int left = 0, top = 0, right = 0, bottom = 0;  // right = left + width, bottom = top + height
    bool sortFlag = false;
    std::vector<PaletteEntry> localTable;  // empty: no local table
    Plane pixels;                          // width × height, display row order
    bool interlaced = false;
    std::uint16_t delay = 0;  // hundredths of a second
    bool transparent = false;
    std::uint8_t transparentIndex = 0;
    std::uint8_t disposal = 0;  // 0–7
    bool userInput = false;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool hasLocalTable() const { return !localTable.empty(); }
};

class CGifImage {
public:
    int version = 0;  // 1 "87a", 2 "89a", 0 not set
    int screenWidth = 0, screenHeight = 0;  // 0, 0: computed when written
    std::uint8_t colourResolution = 0;      // bits 1–8; 0: computed when written
    bool sortFlag = false;
    std::vector<PaletteEntry> globalTable;  // empty: no global table
    std::uint8_t backgroundIndex = 0;
    std::uint8_t aspectRatio = 0;
    std::vector<std::unique_ptr<CGifFrame>> frames;
    std::string comment;  // bytes of the last comment extension read
    std::uint16_t loopCount = 0;

    bool hasGlobalTable() const { return !globalTable.empty(); }
    CGifFrame& addFrame();

    // Parses a whole file. True when at least one frame was read and nothing
    // went wrong; every failure is shown once through the reporter.
    bool Read(const std::string& path, Reporter& reporter);
    // The same on bytes already in memory; `name` stands for the path in messages.
    bool ReadMemory(const std::uint8_t* data, std::size_t size, const std::string& name,
                    Reporter& reporter);

    // Writes the stream. Every table count must be a power of two from 2 to
    // 256, rectangles lie in 0 … 65535 and pixels hold width × height bytes.
    // With `progress`, each frame encoded is one step; a cancel there ends
    // the write without a message and without a file.
    bool Write(const std::string& path, Reporter& reporter, Progress* progress = nullptr) const;
    // Builds the file bytes in memory (messages name `name`).
    bool WriteMemory(std::vector<std::uint8_t>& out, const std::string& name, Reporter& reporter,
                     Progress* progress = nullptr) const;
};

} // namespace kelo
