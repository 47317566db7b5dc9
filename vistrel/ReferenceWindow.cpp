#include "vistrel/ReferenceWindow.h"

#include <algorithm>

namespace vistrel {

std::optional<Rect> referenceWindowRect(const WindowStack& stack, WindowId lupe) {
    const auto& windows = stack.topFirst;
    auto start = windows.begin();
    if (stack.active) {
        start = std::find_if(windows.begin(), windows.end(),
                             [&](const StackedWindow& w) { return w.id == *stack.active; });
        if (start == windows.end()) start = windows.begin();
    }
    for (auto it = start; it != windows.end(); ++it)
        if (it->id != lupe && it->visible && !it->dock && !it->rect.empty()) return it->rect;
    return std::nullopt;
}

} // namespace vistrel
