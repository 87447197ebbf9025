/*
 * Gives callers typed saved values, sound, haptics, play tracking and connection checks without
 * handling service pointers or their absence. Saved-value calls go through the private Core helper
 * to CoreAccess, and audio and haptics calls go to their own accesses. The list and dictionary
 * calls are templates with their bodies here, while most other operations are defined in the
 * source file. The class keeps no data of its own, so results depend on what start-up has put into
 * Virovevi.
 */
#pragma once
// The static facade game code calls: one-line operations over the services of Virovevi.
// `bucketKey` is the registered save key; `subKey` ("" = none) is appended to it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/AdsAccess.h"
#include "services/AudioClipReference.h"
#include "services/CoreAccess.h"
#include "services/HapticsManager.h"
#include "services/Virovevi.h"

namespace VTCore {

class Vostel {
public:
    using HapticType = VTHaptics::Haptics::HapticsManager::HapticType;

    // The default is required and comes before the sub-key: GetInt("lives", 5, "easy") falls back
    // to 5. IncrementAndSetInt below instead takes the sub-key second and the amount last.
    static int GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey = "");
    static void SetInt(const std::string& bucketKey, int value, const std::string& subKey = "");
    // Reads the integer (default 0), adds `increment`, stores and returns it.
    static int IncrementAndSetInt(const std::string& bucketKey, const std::string& subKey = "", int increment = 1);
    static float GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey = "");
    static void SetFloat(const std::string& bucketKey, float value, const std::string& subKey = "");
    static bool GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey = "");
    static void SetBool(const std::string& bucketKey, bool value, const std::string& subKey = "");
    static int64_t GetLong(const std::string& bucketKey, int64_t defaultValue, const std::string& subKey = "");
    static void SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey = "");
    // Both trailing parameters are strings, so swapping the default and the sub-key still compiles
    // but addresses a different value.
    static std::string GetString(const std::string& bucketKey, const std::string& defaultValue,
                                 const std::string& subKey = "");
    static void SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey = "");

    // T appears only in the return type, so callers must name it, as in GetList<int>(key). An
    // empty list is also the answer when there is no core, so it does not prove that nothing is
    // stored.
    template <class T>
    static std::vector<T> GetList(const std::string& bucketKey, const std::string& subKey = "") {
        CoreAccess* core = Core();
        return core ? core->GetList<T>(bucketKey, subKey) : std::vector<T>();
    }
    template <class T>
    static void SetList(const std::string& bucketKey, const std::vector<T>& value, const std::string& subKey = "") {
        // Without a core the list is discarded and the caller is not told.
        if (CoreAccess* core = Core()) core->SetList(bucketKey, subKey, value);
    }
    // K and V must be given explicitly, as they cannot be deduced from the arguments.
    template <class K, class V>
    static std::map<K, V> GetDictionary(const std::string& bucketKey, const std::string& subKey = "") {
        CoreAccess* core = Core();
        return core ? core->GetDictionary<K, V>(bucketKey, subKey) : std::map<K, V>();
    }
    // Map is deduced from the argument, so this signature accepts other map types than std::map,
    // although GetDictionary hands back a std::map.
    template <class Map>
    static void SetDictionary(const std::string& bucketKey, const Map& value, const std::string& subKey = "") {
        if (CoreAccess* core = Core()) core->SetDictionary(bucketKey, subKey, value);
    }

    // Writes every changed bucket and flushes the preferences store.
    static void Save();

    // Effects default to channel 2 and music to channel 1, which keeps the two apart when callers
    // name no channel.
    static void PlaySFX(const VTAudio::AudioClipReference& clipRef, int delay = 0, bool force = true,
                        bool looping = false, std::function<void()> callback = nullptr, int channel = 2,
                        float pitch = 1.0f);
    static void PlayMusic(const VTAudio::AudioClipReference& clipRef, int delay = 0, bool force = true,
                          bool looping = false, std::function<void()> callback = nullptr, int channel = 1,
                          float pitch = 1.0f);
    // The default matches PlaySFX and PlayOneShotSFX, so a plain StopSFX() leaves music started on
    // its default channel 1 alone.
    static void StopSFX(int channel = 2);
    static void PlayOneShotSFX(const VTAudio::AudioClipReference& clip, float volume = 1.0f, int channel = 2,
                               float pitch = 1.0f);
    static void SetChannelVolume(int channel, float volume);
    static void SetChannelVolumeInTime(int channel, float volume, float time);

    static void TriggerHaptics(HapticType type);
    static void TriggerHapticsBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                                    HapticType hapticType = HapticType::MEDIUM, bool useRealTime = false);

    static void RecordNewPlay();
    static void ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText = "");
    // The result is available at once; closeCallback is only handed on to the core's connection
    // check.
    static bool CheckCanPlay(std::function<void()> closeCallback = nullptr);
    static bool IsInAirplaneMode();

    // Ads are not part of this game: success and finished run at once, fail never.
    static void ShowRewardAd(const std::string& location, const std::function<void()>& success,
                             const std::function<void()>& fail = nullptr);
    static void ShowInterstitialAd(const std::string& location, const std::function<void()>& finished = nullptr);
    // This and the next two calls have empty bodies, so game code can keep calling them without
    // any effect.
    static void EnableBannerAds(bool enabled) { (void)enabled; }
    static void IncreaseRewardAdOfferedCount() {}
    static void ShowRateUs() {}

private:
    // May return null, and the first such read logs an error, so callers here test the pointer
    // before use. Code that only wants to know whether the core exists should ask
    // Virovevi::HasCore, which does not log.
    static CoreAccess* Core() { return Virovevi::Instance()->Core(); }
};

}  // namespace VTCore
