/*
 * Feeds the economy managers on a timer so that the HUD has changes to show, and opens the
 * progress popup with a made-up offer. Start prepares the resource and the countdown, then starts
 * the endless Feed routine, which calls PayOut after each wait. A manager that is absent is passed
 * over, so the scene may hold just some of them.
 */
#include "kit/ui/HudDemo.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/ExperienceManager.h"
#include "kit/economy/ResourcesManager.h"
#include "kit/economy/ScoreManager.h"
#include "kit/economy/SimpleBank.h"
#include "kit/ui/PopUpProgressReward.h"
#include "kit/ui/TimerWidget.h"

namespace VTUserInterface {

void HudDemo::Start() {
    VTGameplay::ResourcesManager* resources = VTGameplay::ResourcesManager::Instance();
    if (resources && !resources->IsRegistered(RESOURCE)) resources->RegisterResource(RESOURCE);
    engine::World* world = engine::World::Current();
    if (auto* timer = world ? world->FindObjectOfType<TimerWidget>() : nullptr) timer->StartCountDown(120.0f);
    StartRoutine(Feed());
}

engine::Routine HudDemo::Feed() {
    while (true) {
        // Waits before paying, so the first pay-out comes one interval after Start; the interval
        // is read again on each round.
        co_await engine::WaitForSeconds(m_interval);
        PayOut();
    }
}

void HudDemo::PayOut() {
    if (auto* bank = VTGameplay::SimpleBank::Instance()) bank->AddMoney(250, "demo");
    if (auto* resources = VTGameplay::ResourcesManager::Instance(); resources && resources->IsRegistered(RESOURCE))
        resources->Add(RESOURCE, 40);
    if (auto* score = VTGameplay::ScoreManager::Instance()) score->AddScore(15);
    if (auto* xp = VTGameplay::ExperienceManager::Instance()) xp->GiveXP(30);
}

void HudDemo::OpenProgressReward() {
    auto* popup = VTCore::UI::PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::PATH, nullptr);
    if (!popup) return;
    // The game never queues a look; the demo offers the last one of the catalogue.
    popup->SetOfferSource([]() -> VTGameplay::CosmeticManager::CosmeticPtr {
        auto* m = VTGameplay::CosmeticManager::Instance();
        // Without a manager or any cosmetics this gives null, which the popup's Config reports as
        // PopupNotShown.
        return m && !m->GetAllCosmetics().empty() ? m->GetAllCosmetics().back() : nullptr;
    });
    // The source has to be set by now, because Config asks it for the offer.
    popup->Config(1);
    // Shows a full bar whatever the stored progress: the text gets 100, the bar fill 1 and the
    // cover fill 0.
    popup->item()->UpdateDisplay(100.0f);
    popup->ProgressFlowComplete(true);
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::HudDemo)
