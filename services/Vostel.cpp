/*
 * Forwards static calls to the core, audio and haptics accesses of the current Virovevi instance,
 * looking the access up again on each such call so that no pointer outlives a reset. When an
 * access is missing, reads return the caller's default and commands do nothing, apart from the one
 * logged error. The two ad calls use no service and go straight to their callbacks.
 */
#include "services/Vostel.h"

#include "services/AudioAccess.h"
#include "services/HapticsAccess.h"
#include "services/UseStatsManager.h"

namespace VTCore {

int Vostel::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) {
    CoreAccess* core = Core();
    // The argument order changes here: callers pass the default before the sub-key, while
    // CoreAccess takes the sub-key first. The other typed getters and setters swap in the same
    // way, and for strings the compiler would not notice a mix-up.
    return core ? core->GetInt(bucketKey, subKey, defaultValue) : defaultValue;
}
void Vostel::SetInt(const std::string& bucketKey, int value, const std::string& subKey) {
    if (CoreAccess* core = Core()) core->SetInt(bucketKey, subKey, value);
}
int Vostel::IncrementAndSetInt(const std::string& bucketKey, const std::string& subKey, int increment) {
    // With 4 stored and an increment of 3, this stores and returns 7. Without a core the read
    // gives 0 and the write is dropped, so the increment itself is returned although nothing was
    // kept. The read and the write are separate calls, not one atomic step.
    int value = GetInt(bucketKey, 0, subKey) + increment;
    SetInt(bucketKey, value, subKey);
    return value;
}
float Vostel::GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey) {
    CoreAccess* core = Core();
    return core ? core->GetFloat(bucketKey, subKey, defaultValue) : defaultValue;
}
void Vostel::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    if (CoreAccess* core = Core()) core->SetFloat(bucketKey, subKey, value);
}
bool Vostel::GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey) {
    CoreAccess* core = Core();
    return core ? core->GetBool(bucketKey, subKey, defaultValue) : defaultValue;
}
void Vostel::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    if (CoreAccess* core = Core()) core->SetBool(bucketKey, subKey, value);
}
int64_t Vostel::GetLong(const std::string& bucketKey, int64_t defaultValue, const std::string& subKey) {
    CoreAccess* core = Core();
    return core ? core->GetLong(bucketKey, subKey, defaultValue) : defaultValue;
}
void Vostel::SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey) {
    if (CoreAccess* core = Core()) core->SetLong(bucketKey, subKey, value);
}
std::string Vostel::GetString(const std::string& bucketKey, const std::string& defaultValue,
                              const std::string& subKey) {
    CoreAccess* core = Core();
    return core ? core->GetString(bucketKey, subKey, defaultValue) : defaultValue;
}
void Vostel::SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey) {
    if (CoreAccess* core = Core()) core->SetString(bucketKey, subKey, value);
}

void Vostel::Save() {
    if (CoreAccess* core = Core()) core->SaveBucketData();
}

void Vostel::PlaySFX(const VTAudio::AudioClipReference& clipRef, int delay, bool force, bool looping,
                     std::function<void()> callback, int channel, float pitch) {
    // Instance never returns null, but Audio can. In that case the callback is dropped without
    // being run, so a caller must not depend on it before start-up has created the audio access.
    if (AudioAccess* a = Virovevi::Instance()->Audio())
        a->PlaySFX(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}
void Vostel::PlayMusic(const VTAudio::AudioClipReference& clipRef, int delay, bool force, bool looping,
                       std::function<void()> callback, int channel, float pitch) {
    if (AudioAccess* a = Virovevi::Instance()->Audio())
        a->PlayMusic(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}
void Vostel::StopSFX(int channel) {
    // Stops whatever uses the given channel, not just sound effects: passing the channel used for
    // music stops the music.
    if (AudioAccess* a = Virovevi::Instance()->Audio()) a->Stop(channel);
}
void Vostel::PlayOneShotSFX(const VTAudio::AudioClipReference& clip, float volume, int channel, float pitch) {
    if (AudioAccess* a = Virovevi::Instance()->Audio()) a->PlayOneShotSFX(clip, volume, channel, pitch);
}
void Vostel::SetChannelVolume(int channel, float volume) {
    if (AudioAccess* a = Virovevi::Instance()->Audio()) a->SetChannelVolume(channel, volume);
}
void Vostel::SetChannelVolumeInTime(int channel, float volume, float time) {
    if (AudioAccess* a = Virovevi::Instance()->Audio()) a->SetChannelVolumeInTime(channel, volume, time);
}

void Vostel::TriggerHaptics(HapticType type) {
    if (HapticsAccess* h = Virovevi::Instance()->Haptics()) h->Trigger(type);
}
void Vostel::TriggerHapticsBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                 bool useRealTime) {
    if (HapticsAccess* h = Virovevi::Instance()->Haptics())
        h->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
}

void Vostel::RecordNewPlay() {
    CoreAccess* core = Core();
    // Both levels are checked, since the core may exist while its statistics manager is null; the
    // play is then not counted.
    if (core && core->GetUseStats()) core->GetUseStats()->RecordANewPlay();
}

void Vostel::ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    if (CoreAccess* core = Core()) core->ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

bool Vostel::CheckCanPlay(std::function<void()> closeCallback) {
    CoreAccess* core = Core();
    // Without a core the answer is true, so play is not blocked, and closeCallback is not called.
    return core ? core->CheckForConnectionToPlay(std::move(closeCallback)) : true;
}

bool Vostel::IsInAirplaneMode() {
    CoreAccess* core = Core();
    // A missing core counts as not being in airplane mode.
    return core && core->IsAirplaneMode();
}

void Vostel::ShowRewardAd(const std::string&, const std::function<void()>& success, const std::function<void()>&) {
    // The callback runs inside this call, before it returns, so the caller must have its own state
    // ready first. The location and the fail callback are ignored, and an empty success is
    // skipped.
    if (success) success();
}

void Vostel::ShowInterstitialAd(const std::string&, const std::function<void()>& finished) {
    // Also synchronous: code after the call runs once finished has returned.
    if (finished) finished();
}

}  // namespace VTCore
