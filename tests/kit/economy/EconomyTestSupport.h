#pragma once
// Economy tests run over the game's start-up services and a preferences folder of their own. A
// restart writes the store and the preferences file, ends the world (and with it every singleton)
// and starts a fresh one that reads the file again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/Bootstrap.h"
#include "services/CoreAccess.h"
#include "services/CoreUI.h"
#include "services/SaveTestSupport.h"
#include "services/Vostel.h"

namespace econtest {

// A temporary preferences folder, as the save store's own tests use.
using PrefsFolder = savetest::PrefsFolder;

// The services a manager needs: the store with the game's buckets, and a core canvas for popups.
struct Services {
    engine::World world;
    VTCore::CoreAccess* core = nullptr;
    Services() {
        engine::PlayerPrefs::Reload();
        core = VTCore::Bootstrap::InitialiseCoreServices();
        auto ui = std::make_unique<VTCore::CoreUI>();
        ui->Initialise(nullptr);
        core->SetCoreUI(std::move(ui));
    }
    void Frames(int n = 1, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override { run.emplace(); }
    void TearDown() override { run.reset(); }
    // Writes the store and the file, then starts over from what is on disk.
    void Restart() {
        VTCore::Vostel::Save();
        run.reset();
        run.emplace();
    }
    // Ends the run without saving and starts over from what is on disk.
    void Kill() {
        run.reset();
        run.emplace();
    }
    PrefsFolder folder;
    std::optional<Services> run;
};

// Records every raise of an event as text, in order, until it goes out of scope.
template <class... Args>
class Recorder {
public:
    using Format = std::function<std::string(Args...)>;
    Recorder(engine::Event<Args...>& event, std::vector<std::string>& log, Format format) : m_event(event), m_log(log) {
        m_delegate = engine::Delegate<Args...>::FromFunctor(
            this, [this, format](Args... args) { m_log.push_back(format(args...)); });
        m_event.Add(m_delegate);
    }
    ~Recorder() { m_event.Remove(m_delegate); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

private:
    engine::Event<Args...>& m_event;
    std::vector<std::string>& m_log;
    engine::Delegate<Args...> m_delegate;
};

}  // namespace econtest

namespace econtest {
template <class... A, class F>
Recorder<A...> Record(engine::Event<A...>& event, std::vector<std::string>& log, F format) {
    return Recorder<A...>(event, log, typename Recorder<A...>::Format(format));
}
}  // namespace econtest
