// Every popup and HUD widget drawn offscreen at a landscape and a portrait phone size and compared
// with its committed golden picture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "GoldenImage.h"
#include "UiTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UI.h"
#include "kit/ui/PopUpSettings.h"
#include "kit/ui/PopupClearInterstitial.h"

namespace {

struct Size {
    int width, height;
    const char* name;
};

class GoldenPictureTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        if (!window.Open(GetParam().width, GetParam().height))
            GTEST_SKIP() << "No OpenGL ES 3.0 context can be made on this machine; golden pictures skipped";
        services = std::make_unique<uitest::ServicesWorld>();
        // The street's sky behind the HUD.
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
        camera->SetBackgroundColor({0.56f, 0.83f, 1.0f, 1.0f});
    }
    void TearDown() override {
        services.reset();
        window.Close();
    }

    // The game's own canvas: 1280 x 720 reference, matched half way between width and height.
    engine::Canvas* GameCanvas() {
        engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas", 0);
        auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1280, 720});
        scaler->SetMatchWidthOrHeight(0.5f);
        return canvas;
    }
    engine::GameObject* Widget(const std::string& name) {
        engine::GameObject* templ = engine::Resources::Load("Prefabs/Widgets/" + name);
        EXPECT_NE(templ, nullptr) << name;
        if (!templ) return nullptr;
        engine::GameObject* copy = engine::Instantiate(templ);
        copy->transform()->SetParent(GameCanvas()->transform(), false);
        return copy;
    }

    void Expect(const std::string& name, int frames = 40) {
        engine::LogCapture log;
        uitest::Picture shot = window.Shoot(services->world, frames);
        uitest::GoldenResult r = uitest::GoldenWindow::Check(shot, name + "_" + GetParam().name);
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << "an error was logged while drawing " << name;
    }

    uitest::GoldenWindow window;
    std::unique_ptr<uitest::ServicesWorld> services;
};

TEST_P(GoldenPictureTest, SettingsPopup) {
    ASSERT_NE(VTCore::UI::PopUpBase::ShowPopup<VTUserInterface::PopUpSettings>(VTUserInterface::PopUpSettings::PATH,
                                                                                 nullptr),
              nullptr);
    Expect("PopUpSettings");
}

TEST_P(GoldenPictureTest, SettingsPopupWithEffectsOffAndNoHaptics) {
    services->audio->SetSFXEnabled(false);
    services->StartHaptics(false);
    VTCore::UI::PopUpBase::ShowPopup<VTUserInterface::PopUpSettings>(VTUserInterface::PopUpSettings::PATH, nullptr);
    Expect("PopUpSettingsOff");
}

TEST_P(GoldenPictureTest, ClearInterstitialPopup) {
    ASSERT_NE(VTCore::UI::PopUpBase::ShowPopup<VTUserInterface::PopupClearInterstitial>(
                  VTUserInterface::PopupClearInterstitial::PATH, nullptr),
              nullptr);
    Expect("PopupClearInterstitial");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, GoldenPictureTest,
                         ::testing::Values(Size{1280, 720, "landscape"}, Size{720, 1280, "portrait"}),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::string(info.param.name); });

}  // namespace
