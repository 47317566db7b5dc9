#pragma once
// The loupe's record and its operations, on the interface thread. The window
// itself is the host's: Lupe decides, the host moves, shows and shapes.
//
// Apply hands the whole record to the host, which moves and sizes the window
// without activating it, shows it when the shown flag is set and it is not
// auto-hidden (hides it otherwise), cuts it to a rectangle or an ellipse,
// sets its opacity to 255 − transparency, its click-through from MOUSETRANS
// and its stacking from TOPMOST, and asks for a picture at once.
#include <cstdint>
#include <optional>

#include "vistrel/LupeSettings.h"
#include "vistrel/Monitors.h"
#include "vistrel/Operations.h"
#include "vistrel/SharedLupeState.h"

namespace kelo {
class ProfileFile;
}

namespace vistrel {

class LupeHost {
public:
    virtual ~LupeHost() = default;
    // The window operations of Apply; `shown` is whether the loupe is to be seen.
    virtual void applyWindow(const LupeSettings& s, bool shown) = 0;
    // QUIT: closes the loupe window, which ends the program.
    virtual void closeLupe() = 0;
    // TOP: raises the loupe above the other topmost windows without activating it.
    virtual void raiseLupe() = 0;
    virtual void showDialog(LupeDialog dialog) = 0;
    virtual MonitorLayout monitors() = 0;
    // The reference window of the W_ positions (ReferenceWindow.h); nullopt: none.
    virtual std::optional<Rect> referenceWindow() = 0;
};

class Lupe {
public:
    explicit Lupe(LupeHost& host);

    // Reads section "Lupe" (values out of bounds are corrected and marked dirty).
    void load(const kelo::ProfileFile& ini);
    // Writes the dirty keys (all of them when the file did not exist) and
    // clears the dirty mask.
    void save(kelo::ProfileFile& ini, bool fileExists);

    const LupeSettings& settings() const { return settings_; }
    std::uint32_t dirty() const { return dirty_; }
    SharedLupeState& shared() { return shared_; }

    // Clamps the fields of `mask` and marks them dirty.
    void validate(std::uint32_t mask);
    void apply();
    // Runs operation `code` with `value` (Operations.h). While closing only
    // QUIT runs; an unknown code does nothing. Returns whether it ran.
    bool execute(int code, std::int32_t value);

    bool hidden() const { return shared_.hidden.load(); }
    bool closing() const { return shared_.closing.load(); }
    void beginClosing() { shared_.closing.store(true); }

    // The window was moved (by the user or by following the pointer): the
    // record takes the new corner without marking it dirty.
    void windowMoved(Point topLeft);

    // For tests and the dialogs: replaces the record (then validate/apply as needed).
    void setSettings(const LupeSettings& s);

private:
    void setFlag(std::uint32_t bit, std::int32_t value, bool applyAfter);
    bool executeNumber(int code, std::int32_t value);
    void showAgain();
    void publish() { shared_.publish(settings_); }

    LupeHost& host_;
    LupeSettings settings_;
    std::uint32_t dirty_ = 0;
    SharedLupeState shared_;
};

} // namespace vistrel
