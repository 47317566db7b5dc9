#pragma once
// The main frame's image windows as the animation layer sees them.
#include "kelo/animation/frames/OpenImageWindows.h"

namespace kelo {

class MainFrame;

class ShellImageWindows : public OpenImageWindows {
public:
    explicit ShellImageWindows(MainFrame& frame) : frame_(frame) {}
    std::vector<ImageWindowId> windows() const override;
    CKelodrawDoc* document(ImageWindowId window) const override;
    std::string title(ImageWindowId window) const override;
    bool openFile(const std::string& path) override;
    std::optional<ImageViewport> viewport(ImageWindowId window) const override;
    void scrollImage(ImageWindowId window, int x, int y) override;

private:
    MainFrame& frame_;
};

} // namespace kelo
