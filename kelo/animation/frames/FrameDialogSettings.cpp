#include "kelo/animation/frames/FrameDialogSettings.h"

#include "kelo/base/SettingsTable.h"

namespace kelo {
namespace {

using D = DelayDialogSettings;
const SettingField<D> kDelayFields[] = {{"m_iDelay", &D::m_iDelay}};
const SettingSection<D> kDelay{"Dialog\\AFrmDelay", kDelayFields};

using R = CaptureRightSettings;
const SettingField<R> kRightFields[] = {{"m_iCount", &R::m_iCount}};
const SettingSection<R> kRight{"Dialog\\AFrmSelectRight", kRightFields};

using N = CaptureNearSettings;
const SettingField<N> kNearFields[] = {{"m_iCount", &N::m_iCount}, {"m_iX", &N::m_iX}, {"m_iY", &N::m_iY}};
const SettingSection<N> kNear{"Dialog\\AFrmSelectNear", kNearFields};

template <class T>
void load(SettingsStore* store, const SettingSection<T>& section, T& record) {
    if (store) loadSection(*store, section, record);
}

template <class T>
void save(SettingsStore* store, const SettingSection<T>& section, const T& record) {
    if (store) saveSection(*store, section, record);
}

} // namespace

void loadDelayDialogSettings(SettingsStore* store, DelayDialogSettings& s) { load(store, kDelay, s); }
void saveDelayDialogSettings(SettingsStore* store, const DelayDialogSettings& s) { save(store, kDelay, s); }
void loadCaptureRightSettings(SettingsStore* store, CaptureRightSettings& s) { load(store, kRight, s); }
void saveCaptureRightSettings(SettingsStore* store, const CaptureRightSettings& s) { save(store, kRight, s); }
void loadCaptureNearSettings(SettingsStore* store, CaptureNearSettings& s) { load(store, kNear, s); }
void saveCaptureNearSettings(SettingsStore* store, const CaptureNearSettings& s) { save(store, kNear, s); }

} // namespace kelo
