/*
 * Boots the game's services in a throwaway engine world and checks what start-up creates, when
 * saves reach the preferences store and how the back key is passed on. GameRun builds the start-up
 * objects, activates them and steps one frame, so two runs over the same PrefsFolder act as two
 * launches of the game. The facade test goes without a Bootstrap object and calls
 * InitialiseCoreServices itself, after first trying a CoreAccess that has nothing behind it.
 * Locale parsing is tested alone, from a table of names.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "services/AudioAccess.h"
#include "services/Bootstrap.h"
#include "services/CoreAccess.h"
#include "services/CoreEvents.h"
#include "services/DeviceSettings.h"
#include "services/HapticsAccess.h"
#include "services/LocalNotificationService.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/UseStatsManager.h"
#include "services/Vostel.h"

using namespace VTCore;

namespace {

// One run of the game's start-up in its own world.
struct GameRun {
    engine::World world;
    Bootstrap* bootstrap = nullptr;
    engine::GameObject* startUp = nullptr;
    GameRun() {
        // Drops values an earlier run left in memory, so this run begins from what is on disk, as
        // a fresh launch would.
        engine::PlayerPrefs::Reload();
        engine::GameObject* go = engine::GameObject::Create("Bootstrap");
        // The object stays inactive while it is put together, so that Bootstrap is activated only
        // once the save and audio components sit beside it.
        go->SetActive(false);
        go->AddComponent<SaveData::ProjectSaveDataInterface>();
        go->AddComponent<VTAudio::AudioInterface>();
        bootstrap = go->AddComponent<Bootstrap>();
        startUp = engine::GameObject::Create("StartUp");
        startUp->SetActive(false);
        go->SetActive(true);
        // One 20 ms frame lets first-frame work finish before a test looks at the services.
        world.Step(0.02f);
    }
};

}  // namespace

TEST(BootstrapTest, StartsEveryServiceAndSavesOnPauseAndQuit) {
    savetest::PrefsFolder folder;
    {
        // The inner braces end this run and its world before the second one starts, while the
        // folder outside them keeps the saved files for both.
        GameRun run;
        Virovevi* v = Virovevi::Instance();
        ASSERT_NE(v->Core(), nullptr);
        ASSERT_NE(v->Audio(), nullptr);
        ASSERT_NE(v->Haptics(), nullptr);
        ASSERT_NE(v->Ads(), nullptr);
        ASSERT_NE(v->GDPR(), nullptr);
        ASSERT_NE(v->CrossPromotion(), nullptr);
        ASSERT_NE(v->Rating(), nullptr);
        EXPECT_NE(v->Core()->GetCanvas(), nullptr);
        EXPECT_EQ(v->Audio()->manager()->channelCount(), 3);
        EXPECT_NE(engine::GameObject::Find("Haptics"), nullptr);
        EXPECT_EQ(v->Core()->GetUseStats()->GetNumberOfBoots(), 1);
        EXPECT_NE(v->Core()->GetSaveDataManager()->GetBucketForKey("simple_bank_money"), nullptr)
            << "the project's buckets";

        // A second copy destroys itself and changes nothing.
        engine::GameObject* copy = engine::GameObject::Create("Copy");
        copy->AddComponent<Bootstrap>();
        // The copy is looked for only after a frame, which gives its destruction time to take
        // effect.
        run.world.Step(0.02f);
        EXPECT_EQ(engine::GameObject::Find("Copy"), nullptr);
        EXPECT_EQ(Bootstrap::instance(), run.bootstrap);

        std::vector<std::string> order;
        auto onPause =
            engine::Delegate<bool>::FromFunctor(&order, [&](bool p) { order.push_back(p ? "pause" : "resume"); });
        CoreEvents::HighPriorityApplicationPause.Add(onPause);
        // The level is 4 before the pause, 5 before the resume and 6 before the quit, so the
        // number read by the next run tells which save it came from: a 4 would mean that nothing
        // after the pause was kept.
        Vostel::SetInt("current_level", 4);
        run.world.BroadcastPause(true);
        // Removed before the resume, so the list holds just "pause". The functor also refers to
        // the local list and must not stay subscribed after it is gone.
        CoreEvents::HighPriorityApplicationPause.Remove(onPause);
        EXPECT_EQ(order, (std::vector<std::string>{"pause"}));
        engine::PlayerPrefs::Reload();  // what is on disk now
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("BUCKET_GAMEPLAYSUBMODULE")) << "saved on pause";

        Vostel::SetInt("current_level", 5);
        run.world.BroadcastPause(false);
        EXPECT_EQ(v->Core()->GetUseStats()->GetNumberOfSessions(), 1);
        Vostel::SetInt("current_level", 6);
        run.world.BroadcastQuit();
    }
    GameRun second;
    EXPECT_EQ(Vostel::GetInt("current_level", 0), 6) << "saved on quit";
    EXPECT_EQ(Virovevi::Instance()->Core()->GetUseStats()->GetNumberOfBoots(), 2);
    // Boots went from 1 to 2 while sessions stayed at 1: the resume in the first run was counted,
    // the new launch was not.
    EXPECT_EQ(Virovevi::Instance()->Core()->GetUseStats()->GetNumberOfSessions(), 1);
}

TEST(BootstrapTest, BackKeyReachesPopupsThroughTheCoreEvent) {
    savetest::PrefsFolder folder;
    GameRun run;
    int backs = 0;
    auto onBack = engine::Delegate<>::FromFunctor(&backs, [&] { ++backs; });
    CoreEvents::SystemBackPressed.Add(onBack);
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    run.world.Step(0.02f);
    // The release comes in a frame of its own, and the count of 1 shows that it raises no second
    // event.
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    run.world.Step(0.02f);
    CoreEvents::SystemBackPressed.Remove(onBack);
    EXPECT_EQ(backs, 1);
}

TEST(FacadeTest, InertAccessesAndDefaultsWithoutAStore) {
    engine::World world;
    savetest::PrefsFolder folder;
    // With no store behind it, a getter hands back the caller's default (3 here) or an empty
    // value, and the calls without an EXPECT merely have to return.
    CoreAccess bare;
    EXPECT_EQ(bare.GetInt("current_level", "", 3), 3);
    bare.SetInt("current_level", "", 9);
    EXPECT_TRUE(bare.GetList<int>("unlocked_items", "").empty());
    EXPECT_EQ(bare.DeviceGetLanguageCode(), "");
    EXPECT_TRUE(bare.CheckForConnectionToPlay(nullptr));
    EXPECT_FALSE(bare.GetMouseButton(0));
    bare.SaveBucketData();

    Bootstrap::InitialiseCoreServices();
    // A missing key counts as 0, so adding 5 gives 5, and the call without an amount adds 1 to
    // make 6.
    EXPECT_EQ(Vostel::IncrementAndSetInt("best_score", "Main", 5), 5);
    EXPECT_EQ(Vostel::IncrementAndSetInt("best_score", "Main"), 6);
    Vostel::SetDictionary("upgrade_afford_cost", std::map<std::string, int>{{"a", 2}});
    EXPECT_EQ((Vostel::GetDictionary<std::string, int>("upgrade_afford_cost").at("a")), 2);

    // No frame is stepped before these counts are checked, so the callbacks must run inside the
    // Show calls themselves. The reward is granted even though CanShowRewardAd reports false
    // below.
    int success = 0, fail = 0, finished = 0;
    Vostel::ShowRewardAd(
        "shop", [&] { ++success; }, [&] { ++fail; });
    Vostel::ShowInterstitialAd("level", [&] { ++finished; });
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    EXPECT_EQ(finished, 1);
    // Starts as Failed so that Finished can only have come from the callback.
    AdsAccess::RewardResult result = AdsAccess::RewardResult::Failed;
    Virovevi::Instance()->Ads()->ShowRewardAd("x", [&](AdsAccess::RewardResult r) { result = r; });
    EXPECT_EQ(result, AdsAccess::RewardResult::Finished);
    EXPECT_FALSE(Virovevi::Instance()->Ads()->CanShowRewardAd());
    EXPECT_FALSE(Virovevi::Instance()->CrossPromotion()->TryShowCrossPromotion("menu"));
    EXPECT_TRUE(Vostel::CheckCanPlay());

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(Vostel::IsInAirplaneMode());
    EXPECT_TRUE(Vostel::CheckCanPlay()) << "play is never refused";
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_FALSE(Vostel::IsInAirplaneMode());

    Virovevi::Instance()->Core()->CreateLocalPushNotification(60000, "Come back", "Bins are full", "daily");
    Virovevi::Instance()->Core()->CreateLocalPushNotification(120000, "Come back", "Still full", "daily");
    ASSERT_EQ(Virovevi::Instance()->Core()->GetLocalNotifications()->pending().size(), 1u) << "same key replaces";

    Vostel::RecordNewPlay();
    EXPECT_EQ(Vostel::GetInt("total_number_of_plays", 0), 1);
}

TEST(DeviceSettingsTest, LocaleNamesSplitIntoLanguageAndRegion) {
    struct Case {
        const char* locale;
        const char* language;
        const char* region;
    } cases[] = {{"de_DE.UTF-8", "de", "DE"},
                 {"pt_BR", "pt", "BR"},
                 {"en", "en", ""},
                 {"C", "", ""},
                 {"sr_RS@latin", "sr", "RS"}};
    for (const auto& c : cases) {
        std::string language, region;
        // For "sr_RS@latin" the language is the part before the underscore and the region the part
        // after it, cut at the "@"; "de_DE.UTF-8" is cut at the dot in the same way. "C" names no
        // language, so both come back empty.
        DeviceSettings::ParseLocale(c.locale, language, region);
        EXPECT_EQ(language, c.language) << c.locale;
        EXPECT_EQ(region, c.region) << c.locale;
    }
}
