#pragma once
// Cycles the equipped look through the unlocked ones and shows how many are unlocked ("3/5");
// visible only once the player owns more than one.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "kit/economy/CosmeticData.h"
#include "services/BaseBehaviour.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace VTUserInterface {

class CosmeticButton : public VTCore::Utils::BaseBehaviour {
public:
    static constexpr int MIN_NUM_UNLOCKS = 1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Button hook (the name is the one scenes bind).
    void OnCosmticButtonPressed();
    void UpdateVisuals();
    // Shown only when more than one look is unlocked.
    void CheckIsActive();

    // The unlock events: a new look may make the button worth showing.
    void UnlockManager_Changed(const std::string&);

    std::shared_ptr<const VTGameplay::CosmeticData> activeCosmetic() const { return m_activeCosmeticData; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_cosmeticIcon", m_cosmeticIcon);
        v.Field("m_cosmeticLabel", m_cosmeticLabel);
        v.Field("m_unlockNumDisplay", m_unlockNumDisplay);
        v.Field("m_displayNextItem", m_displayNextItem);
        v.Action("OnCosmticButtonPressed", &CosmeticButton::OnCosmticButtonPressed);
    }

private:
    engine::Ref<engine::Image> m_cosmeticIcon;     // picture of the look shown
    engine::Ref<engine::Text> m_cosmeticLabel;     // kept; not written
    engine::Ref<engine::Text> m_unlockNumDisplay;  // "unlocked/total"
    bool m_displayNextItem = true;                 // show the look a press would equip (else the equipped one)
    std::shared_ptr<const VTGameplay::CosmeticData> m_activeCosmeticData;  // the equipped look
    bool m_subscribed = false;
};

}  // namespace VTUserInterface
