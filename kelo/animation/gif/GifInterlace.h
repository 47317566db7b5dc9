#pragma once
// Row order of interlaced GIF images: stored rows go to display rows 0, 8,
// 16, … (pass 1), 4, 12, … (pass 2), 2, 6, … (pass 3), 1, 3, … (pass 4).
#include <cstddef>
#include <cstdint>

namespace kelo::gif {

// Stored order → display order, in place: `rows` holds width × height bytes
// (memory beyond one row and a table of the rows is not needed).
void deinterlace(std::uint8_t* rows, std::size_t width, std::size_t height);
// Display order → stored order, from `display` into `stored`.
void interlace(const std::uint8_t* display, std::uint8_t* stored, std::size_t width, std::size_t height);

} // namespace kelo::gif
