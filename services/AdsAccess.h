#pragma once
// Ads are not part of this game: every call answers as if nothing were shown.
#include <functional>
#include <string>

namespace VTCore {

class AdsAccess {
public:
    enum class RewardResult { Failed = 0, FailedNoInternet = 1, Skipped = 2, Finished = 3 };

    bool CanShowInterstitialAd() const { return false; }
    bool CanShowRewardAd() const { return false; }
    // `done` runs at once.
    void ShowInterstitialAd(const std::string& location, const std::function<void()>& done) const {
        (void)location;
        if (done) done();
    }
    // `done` runs at once with Finished.
    void ShowRewardAd(const std::string& location, const std::function<void(RewardResult)>& done) const {
        (void)location;
        if (done) done(RewardResult::Finished);
    }
    void ShowBanner() {}
    void HideBanner() {}
    void EnableBannerAds(bool enabled) { (void)enabled; }
    bool IsAdShowing() const { return false; }
};

}  // namespace VTCore
