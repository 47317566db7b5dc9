#pragma once
// A pattern: one animation, up to 512 frames in order, with a name, the
// frame list's selection (the selected flags of the frames, the current frame
// and the anchor of range selection) and the animation size, the canvas the
// frames are shown on.
#include "kelo/animation/frames/AnmFrame.h"

#include <string>
#include <vector>

namespace kelo {

class Reporter;

struct AnmPattern {
    std::string name;               // UTF-8
    std::vector<AnmFrame> frames;   // at most kMaxFramesPerPattern
    int current = 0;                // the current frame (0 while there is none)
    int anchor = -1;                // where a range selection starts; -1 = none
    std::int32_t width = 0;         // animation size
    std::int32_t height = 0;

    int frameCount() const { return int(frames.size()); }
    bool full() const { return frames.size() >= std::size_t(kMaxFramesPerPattern); }
    int selectedCount() const;
    std::vector<int> selectedIndices() const;
    // The current frame; null when the pattern has none.
    AnmFrame* currentFrame();
    const AnmFrame* currentFrame() const;

    // ---- selection (indices outside the frames are ignored) ----
    // Only `index` selected; it becomes current and the anchor.
    void selectOnly(int index);
    void selectAll();
    void clearSelection();
    // A click in the frame list: plain selects only the frame; with Control
    // its selection flips; with Shift the frames from the anchor (the current
    // frame when there is none) to the clicked one are selected, the others
    // deselected unless Control is held too. The clicked frame becomes
    // current; it becomes the anchor unless Shift is held.
    void click(int index, bool control, bool shift);

    // ---- changes ----
    // Puts the frame at `index` (clamped to 0 … count) and grows the
    // animation size to hold it. The caller checks the frame limit.
    void insertFrame(int index, AnmFrame frame);
    // Removes every selected frame; the current index is clamped into what
    // remains and, if frames remain, the current frame becomes the only
    // selected one. Returns the number removed.
    int deleteSelected();
    // Grows the animation size to hold the frame at its destination.
    void growSize(const AnmFrame& frame);
};

// After edits that move frames: destinations that are negative on an axis are
// shifted so the smallest becomes 0 (with the message kNegativeShifted), a
// frame reaching past 4000 is moved back to 4000 − its size there (with the
// message kOverMaximum), then the size is the largest destination + frame
// size over all frames (0 × 0 without frames).
void recomputeAnimationSize(AnmPattern& pattern, Reporter& reporter);

// "左・上の余白を詰める": the smallest destination x and y over all frames
// are subtracted from every destination; nothing happens when both are 0.
// True when anything moved (the size is then recomputed).
bool closeUpMargins(AnmPattern& pattern, Reporter& reporter);

} // namespace kelo
