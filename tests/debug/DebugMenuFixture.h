/*
 * Sets up a world with core services and the debug menu, and lets tests use the menu as a player
 * would. Clicks are queued as mouse input at a widget's screen position and take effect only as
 * frames are stepped, so layout, hit testing and callbacks all run as usual. Tests normally call
 * OpenMenu, then ShowPage, then click widgets found by path or label.
 */
#pragma once
// A world holding the debug menu built in code, on a phone-shaped screen, driven by the pointer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "debug/VostelDebugMenu.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "services/Bootstrap.h"
#include "services/CoreAccess.h"
#include "services/CoreUI.h"

class DebugMenuFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::Screen::SetSize(720, 1280);
        engine::Input::Reset();
        // Preferences and saved logs go to a folder of this test's own.
        char pattern[] = "/tmp/gt-debug-XXXXXX";
        // Fills in the X's of the pattern in place, hence the writable array.
        dataDir = mkdtemp(pattern);
        engine::Application::SetPersistentDataPath(dataDir);
        engine::PlayerPrefs::Reload();
        core = VTCore::Bootstrap::InitialiseCoreServices();
        auto ui = std::make_unique<VTCore::CoreUI>();
        ui->Initialise(nullptr);
        core->SetCoreUI(std::move(ui));
        BeforeMenu();
        menu = VTDebug::DebugMenu::DebugMenuCreatorTool::CreateDebugMenu();
        Step(4);  // pages built, then the delayed activation
    }
    void TearDown() override {
        engine::Input::Reset();
        std::error_code ec;
        // A test may have taken away write access to the folder; without giving it back the
        // removal would fail.
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dataDir, ec);
    }
    // Hook for derived fixtures that need something in place before the menu exists; the core
    // services are already running by then.
    virtual void BeforeMenu() {}

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    engine::Vector2 CentreOf(engine::Transform* t) {
        // The rectangle's centre is in the widget's own coordinates, so it is converted to the
        // screen point the pointer uses.
        auto* rt = t->GetComponent<engine::RectTransform>();
        return engine::RectTransformUtility::LocalPointToScreenPoint(rt, rt->rect().center());
    }
    // A press and release with the mouse (the pointer of a phone's touch).
    void Click(engine::Vector2 at) {
        engine::Input::QueueMousePosition(at);
        engine::Input::QueueMouseButton(0, true);
        // Press and release need a frame each, so that the interface sees the button go down
        // before it comes up.
        Step();
        engine::Input::QueueMouseButton(0, false);
        Step();
    }
    void Click(engine::Transform* t) {
        // A failed assertion leaves only this function; the calling test goes on.
        ASSERT_NE(t, nullptr);
        Click(CentreOf(t));
    }
    engine::Transform* Find(const std::string& path) const { return menu->transform()->Find(path); }
    engine::Transform* PageChild(const std::string& page, const std::string& path) const {
        return Find("Background/MenuContainer/PagesContainer/" + page + "/" + path);
    }
    // The page's widget whose label (child `labelChild`) reads `label`.
    engine::Transform* Widget(const std::string& page, const std::string& label) const;
    void OpenMenu() {
        Click(Find("MenuButton"));
        ASSERT_TRUE(menu->isOpen());
    }
    void ShowPage(const std::string& title) {
        // Pages by clicking, so the panel must already be open. The count stops it after one full
        // round if no page has the title.
        for (size_t i = 0; i < menu->pages().size() && menu->pages()[menu->currentPage()]->name() != title; ++i)
            Click(Find("Background/MenuContainer/NextPage"));
        ASSERT_EQ(menu->pages()[menu->currentPage()]->name(), title);
    }

    engine::World world;
    std::string dataDir;
    VTCore::CoreAccess* core = nullptr;
    VTDebug::DebugMenu::VostelDebugMenu* menu = nullptr;
};
