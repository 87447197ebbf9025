// Offline earnings the way the game gets them: the start-up component, the scene's upgrade list
// with the shipped records, pauses and quits from the engine, the popup from its resource path,
// and a click on its button through the pointer.
#include "EconomyTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/economy/OfflineEarningsPopUp.h"
#include "kit/economy/ProjectUpgrades.h"
#include "kit/economy/SimpleBank.h"
#include "kit/economy/UpgradeManager.h"
#include "kit/economy/UpgradeSetup.h"
#include "services/AudioInterface.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/Virovevi.h"

using namespace VTGameplay;

namespace {

// One launch of the game, from reading the preferences file to the end of its world. Building a
// second one after the first is destroyed stands for starting the game again, with only the file
// carried over.
struct GameRun {
    engine::World world;
    GameRun() {
        engine::PlayerPrefs::Reload();
        engine::GameObject* boot = engine::GameObject::Create("Bootstrap");
        boot->SetActive(false);
        boot->AddComponent<VTCore::SaveData::ProjectSaveDataInterface>();
        boot->AddComponent<VTAudio::AudioInterface>();
        boot->AddComponent<VTCore::Bootstrap>();
        engine::GameObject* economy = engine::GameObject::Create("Economy");
        economy->SetActive(false);
        economy->AddComponent<UpgradeSetup>()->SetUpgrades(
            {ProjectUpgrades::OFFLINE_EARNINGS, "Data/Upgrades/offline_earnings", 0},
            {{ProjectUpgrades::UPGRADE_EXAMPLE0, "Data/Upgrades/example_0", 0},
             {ProjectUpgrades::UPGRADE_EXAMPLE1, "Data/Upgrades/example_1", 0}});
        // The services are activated before the economy object, whose upgrade setup runs on top of
        // them. Both are assembled while inactive, and two frames then let the start-up work
        // finish before a test looks.
        boot->SetActive(true);
        economy->SetActive(true);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    OfflineEarningsPopUp* Popup() { return world.FindObjectOfType<OfflineEarningsPopUp>(); }
    // Presses and releases the mouse over the centre of `rect`.
    void Click(engine::RectTransform* rect) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre. It is passed on
        // as a pointer position unchanged, which relies on a canvas whose world units are screen
        // pixels.
        engine::Vector3 c[4];
        rect->GetWorldCorners(c);
        engine::Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        engine::Input::QueueMousePosition(centre);
        engine::Input::QueueMouseButton(0, true);
        // Press and release fall in separate frames, so the button sees two distinct changes. The
        // frames after the release let the click and the popup's closing take effect.
        Frames(1);
        engine::Input::QueueMouseButton(0, false);
        Frames(2);
    }
};

// Finds the first rectangle under the root whose object has this name, or returns null when there
// is none.
engine::RectTransform* Child(engine::Component* root, const std::string& name) {
    for (engine::RectTransform* r : root->GetComponentsInChildren<engine::RectTransform>())
        if (r->gameObject()->name() == name) return r;
    return nullptr;
}

}  // namespace

// Follows the money through three launches on one preferences folder with a hand-moved clock. Each
// pause or quit stamps the time, and each resume or start compares it with the present: more than
// a minute away brings up the popup, and only whole minutes are paid.
TEST(OfflineEarningsFlowTest, PauseResumeCollectQuitAndStartAgain) {
    econtest::PrefsFolder folder;
    engine::Screen::SetSize(1280, 720);
    // Still below 2147483647, so the 32-bit stamp is the plain positive number of seconds.
    int64_t now = 1'800'000'000;
    struct ClockOverride {
        explicit ClockOverride(int64_t& now) {
            // The capture refers to the test's own variable, so each later change of now moves the
            // game's clock without setting it again. The destructor puts the clock and input back
            // even when an ASSERT leaves the test early.
            UpgradeManager::SetClock([&now] { return now; });
        }
        ~ClockOverride() {
            UpgradeManager::SetClock(nullptr);
            engine::Input::Reset();
        }
    } clock(now);
    {
        GameRun run;
        EXPECT_EQ(run.Popup(), nullptr) << "a first start has no stamp and earns nothing";
        run.world.BroadcastPause(true);
        // The pause wrote the stamp to disk together with the rest of the store.
        engine::PlayerPrefs::Reload();
        EXPECT_EQ(VTCore::Vostel::GetInt("while_away_time_stamp", 0), UpgradeManager::ToTimeStamp(now));

        now += 60;
        run.world.BroadcastPause(false);
        run.Frames(1);
        EXPECT_EQ(run.Popup(), nullptr) << "a minute exactly is not enough";

        // Pausing again writes a new stamp at the present time. The five hours that follow are 300
        // minutes, cut to the paid limit of 120, and 120 * 10 gives 1200.
        run.world.BroadcastPause(true);
        now += 5 * 3600;
        run.world.BroadcastPause(false);
        run.Frames(2);
        OfflineEarningsPopUp* popup = run.Popup();
        ASSERT_NE(popup, nullptr);
        engine::Canvas* canvas = VTCore::Virovevi::Instance()->Core()->GetCanvas();
        EXPECT_EQ(popup->transform()->parent(), canvas->transform()) << "on the core canvas";
        EXPECT_EQ(popup->Amount(), 1200) << "10 a minute at level 0, for the longest paid absence of 2 hours";
        EXPECT_EQ(Child(popup, "Amount")->GetComponent<engine::Text>()->text(), "$1,200");

        // Time passes while the popup is open, so a SecondsAway of 0 after the click shows that
        // collecting clears the time away.
        now += 20;
        run.Click(Child(popup, "Continue"));
        EXPECT_EQ(run.Popup(), nullptr) << "closed by the click";
        EXPECT_EQ(SimpleBank::Instance()->Money(), 1200);
        EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
        EXPECT_EQ(UpgradeManager::Instance()->SecondsAway(), 0);

        // These 30 seconds tell the quit's stamp from an older one. Counted from the collection,
        // the next start would see 30 + 150 = 180 seconds and pay 30; counted from the quit it
        // sees 150 and pays 20.
        now += 30;
        run.world.BroadcastQuit();
    }
    now += 150;  // two and a half minutes after the quit
    {
        GameRun run;
        EXPECT_EQ(SimpleBank::Instance()->Money(), 1200) << "the payment was saved";
        OfflineEarningsPopUp* popup = run.Popup();
        ASSERT_NE(popup, nullptr) << "a start after more than a minute away offers the earnings";
        EXPECT_EQ(popup->Amount(), 20) << "two whole minutes since the quit";
        popup->OnContinueButtonPressed();
        run.Frames(1);
        EXPECT_EQ(SimpleBank::Instance()->Money(), 1220);
        run.world.BroadcastQuit();
    }
    // The saved stamp now lies an hour ahead, so the time away is negative. It must bring no popup
    // and leave the 1220 untouched.
    now -= 3600;  // the clock turned back an hour
    {
        GameRun run;
        EXPECT_EQ(run.Popup(), nullptr) << "a stamp in the future pays nothing";
        EXPECT_EQ(SimpleBank::Instance()->Money(), 1220);
    }
}
