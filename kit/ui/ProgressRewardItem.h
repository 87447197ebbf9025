#pragma once
// The look on offer in the progress reward popup: its picture revealed as its bar fills, and the
// percentage reached. A look already at 100% when configured (an offer never taken) is skipped
// and the next one is offered instead.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "kit/economy/CosmeticData.h"
#include "services/BaseBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace VTCore::UI {
class UIAnimator;
}

namespace VTUserInterface {

class PopUpProgressReward;

class ProgressRewardItem : public VTCore::Utils::BaseBehaviour {
public:
    using CosmeticPtr = std::shared_ptr<const VTGameplay::CosmeticData>;

    static constexpr const char* UNLOCKED_ANIM = "Unlocked";
    static constexpr const char* STILL_LOCKED_ANIM = "StillLocked";
    static constexpr float LERP_WAIT = 0.5f;                // seconds, for a fill animation
    static constexpr float HAPTICS_EVERY_X_SECONDS = 0.1f;  // seconds, for a fill animation

    void Config(int levelForOverride, PopUpProgressReward* progressRewardPopup);
    // The look on offer and its stored progress.
    void GetUnlockData();
    // Percentage text (rounded half to even), bar fill p/100, picture cover 1 - p/100.
    void UpdateDisplay(float newPercentage);

    // Where the offer comes from; by default the cosmetic manager's next unlock.
    void SetOfferSource(std::function<CosmeticPtr()> source) { m_offerSource = std::move(source); }
    CosmeticPtr cosmetic() const { return m_cosmeticData; }
    float currentProgress() const { return m_currentProgress; }
    VTCore::UI::UIAnimator* animator() const;

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_displayImage", m_displayImage);
        v.Field("m_fillImageDisplay", m_fillImageDisplay);
        v.Field("m_fillImageBar", m_fillImageBar);
        v.Field("m_progressDisplayText", m_progressDisplayText);
        v.Field("m_uiAnimator", m_uiAnimator);
        v.Field("m_percentageFormat", m_percentageFormat);
        v.Field("m_progressRewardPopup", m_progressRewardPopup);
    }

private:
    engine::Ref<engine::Image> m_displayImage;               // the look's picture; optional
    engine::Ref<engine::Image> m_fillImageDisplay;           // cover over the picture, shrinking as p grows
    engine::Ref<engine::Image> m_fillImageBar;               // the progress bar; optional
    engine::Ref<engine::Text> m_progressDisplayText;         // the percentage
    engine::Ref<VTCore::UI::UIAnimator> m_uiAnimator;        // "Unlocked" / "StillLocked"
    std::string m_percentageFormat = "{0}%";                 // composite format of the percentage
    engine::Ref<PopUpProgressReward> m_progressRewardPopup;  // its popup
    CosmeticPtr m_cosmeticData;                              // the look on offer
    float m_currentProgress = 0.0f;                          // percent
    int m_levelForOverride = 0;                              // level the popup was opened for
    std::function<CosmeticPtr()> m_offerSource;              // null: the cosmetic manager's next unlock
};

}  // namespace VTUserInterface
