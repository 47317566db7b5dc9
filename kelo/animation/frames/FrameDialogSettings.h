#pragma once
// The values the frame window's small dialogs keep in the settings store:
// the delay dialog ("Dialog\AFrmDelay") and the two continuous captures
// ("Dialog\AFrmSelectRight", "Dialog\AFrmSelectNear"). Field names are the
// stored key names.
#include <cstdint>

namespace kelo {

class SettingsStore;

struct DelayDialogSettings {
    std::int32_t m_iDelay = 60;
};

struct CaptureRightSettings {
    std::int32_t m_iCount = 10;
};

struct CaptureNearSettings {
    std::int32_t m_iCount = 10;
    std::int32_t m_iX = 16;
    std::int32_t m_iY = 0;
};

// Each read uses the current values as defaults. A null store reads and
// writes nothing.
void loadDelayDialogSettings(SettingsStore* store, DelayDialogSettings& settings);
void saveDelayDialogSettings(SettingsStore* store, const DelayDialogSettings& settings);
void loadCaptureRightSettings(SettingsStore* store, CaptureRightSettings& settings);
void saveCaptureRightSettings(SettingsStore* store, const CaptureRightSettings& settings);
void loadCaptureNearSettings(SettingsStore* store, CaptureNearSettings& settings);
void saveCaptureNearSettings(SettingsStore* store, const CaptureNearSettings& settings);

} // namespace kelo
