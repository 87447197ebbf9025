/*
 * Checks the process-wide application state: identity, folders, the reachability override, and the
 * pause and quit notices. The second test collects the notices of a listener component and of a
 * quitting handler in one shared list, so their relative order can be compared as a whole.
 * Settings outlive a test, so what is changed here is put back where later tests could notice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/InternetReachability.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class LifecycleListener : public Behaviour {
public:
    void OnApplicationPause(bool paused) override { g_calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { g_calls.push_back("quit"); }
};

// A free function, so that the same pointer can be given to Remove after the test.
void OnQuitting() { g_calls.push_back("quitting"); }

}  // namespace

TEST(ApplicationTest, IdentityAndFolders) {
    EXPECT_EQ(Application::version(), "0.0.1.0");
    EXPECT_EQ(Application::productName(), "Garbage Truck");
    EXPECT_EQ(Application::dataPath(), GT_SOURCE_ASSETS);
    std::string before = Application::persistentDataPath();
    EXPECT_NE(before.find("garbage-truck"), std::string::npos);
    Application::SetPersistentDataPath("/tmp/gt-app-test/");
    // The trailing slash is dropped, so callers can append "/name" to the path.
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/gt-app-test");
    Application::SetPersistentDataPath(before);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Application::ResetInternetReachability();
    EXPECT_EQ(Application::internetReachability(), InternetReachability::Probe()) << "unset: the platform answers";
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::systemLanguage().empty());
}

TEST(ApplicationTest, PauseAndQuitReachActiveBehaviours) {
    g_calls.clear();
    World world;
    GameObject::Create("A")->AddComponent<LifecycleListener>();
    GameObject* off = GameObject::Create("Off");
    off->AddComponent<LifecycleListener>();
    off->SetActive(false);
    Application::quitting.Add(&OnQuitting);

    Application::SetPaused(true);
    // Repeating a state sends nothing: two pauses give one "pause", and the second Quit below adds
    // no entry either.
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::Quit();
    Application::Quit();
    Application::quitting.Remove(&OnQuitting);

    // The quitting handler runs before the components' own notice. The inactive object's listener
    // adds nothing, otherwise "pause", "resume" and "quit" would appear twice.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"pause", "resume", "quitting", "quit"}));
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_TRUE(world.quitRequested());
}
