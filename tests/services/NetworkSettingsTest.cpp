/*
 * Starts the core services from a scene object, then overrides the reported reachability and
 * checks what the offline query and the play check answer. Being offline changes the first answer
 * but must not block play or open a popup.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "services/Bootstrap.h"
#include "services/CoreEvents.h"
#include "services/CoreUIInterface.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/Vostel.h"

using namespace VTCore;
using engine::NetworkReachability;

namespace {

TEST(NetworkSettingsTest, OfflineOnlyWithoutAnyReachableNetworkAndPlayIsNeverRefused) {
    savetest::PrefsFolder folder;
    engine::World world;
    engine::PlayerPrefs::Reload();
    engine::GameObject* go = engine::GameObject::Create("Bootstrap");
    // Kept inactive while the components and the popup template are put in place, so code that
    // runs on activation finds them ready.
    go->SetActive(false);
    go->AddComponent<SaveData::ProjectSaveDataInterface>();
    go->AddComponent<VTAudio::AudioInterface>();
    auto* ui = go->AddComponent<CoreUIInterface>();
    engine::GameObject* forceConnection = engine::GameObject::Create("ForceConnection");
    forceConnection->SetActive(false);
    ui->SetForceConnectionPopUpTemplate(forceConnection);
    go->AddComponent<Bootstrap>();
    go->SetActive(true);
    world.Step(0.02f);

    const struct {
        NetworkReachability reachability;
        bool offline;
    } cases[] = {
        {NetworkReachability::ReachableViaLocalAreaNetwork, false},  // Wi-Fi without carrier data
        {NetworkReachability::ReachableViaCarrierDataNetwork, false},
        {NetworkReachability::NotReachable, true},
    };
    // Order matters: the last case leaves the network unreachable, and the play check below
    // depends on that.
    for (const auto& c : cases) {
        engine::Application::SetInternetReachability(c.reachability);
        EXPECT_EQ(Vostel::IsInAirplaneMode(), c.offline);
    }

    // Offline: the popup template is looked up but nothing is shown, and the callback never runs.
    size_t objectsBefore = world.objects().size();
    int closed = 0, shown = 0;
    auto onShown = engine::Delegate<UI::PopUpBase*>::FromFunctor(&shown, [&](UI::PopUpBase*) { ++shown; });
    CoreEvents::PopupShown.Add(onShown);
    EXPECT_TRUE(Vostel::CheckCanPlay([&] { ++closed; }));
    // Five frames give a popup opened with a delay the chance to appear before the handler is
    // removed.
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    CoreEvents::PopupShown.Remove(onShown);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(world.objects().size(), objectsBefore);
    EXPECT_FALSE(forceConnection->activeSelf());
    // The override is static and would otherwise carry over into later tests.
    engine::Application::ResetInternetReachability();
}

}  // namespace
