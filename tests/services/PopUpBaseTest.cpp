/*
 * Drives popups from template to destruction: opening on the core canvas, counting, closing with
 * or without an outro, the back key and input blocking. Templates sit under an inactive holder,
 * and ShowPopup puts a copy on the canvas that the fixture's core UI supplies. Most effects of
 * closing take a frame to settle, so the tests step the world between an action and the count they
 * check. The count of open popups is shared by all popup types.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "services/Bootstrap.h"
#include "services/CoreAccess.h"
#include "services/CoreEvents.h"
#include "services/CoreInputController.h"
#include "services/CoreUI.h"
#include "services/PopUpInfo.h"
#include "services/UIAnimator.h"
#include "services/Vostel.h"

using VTCore::CoreEvents;
using VTCore::UI::PopUpBase;
using VTCore::UI::PopUpInfo;

namespace popup_test {

// Refuses the back key. It also serves as a second popup type, for the missing component and for
// input blocking by type.
class StubbornPopUp : public PopUpBase {
public:
    bool AllowHardBackButtonPress() override { return false; }
};

class PopUpBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        core = VTCore::Bootstrap::InitialiseCoreServices();
        auto ui = std::make_unique<VTCore::CoreUI>();
        // Null settings are enough for a canvas; the test that needs a configured info template
        // installs a UI of its own.
        ui->Initialise(nullptr);
        core->SetCoreUI(std::move(ui));
    }
    // A template carrying a popup of type T (and optionally an outro), kept under an inactive
    // holder the way loaded resources are.
    template <class T>
    engine::GameObject* Template(const std::string& name, bool withOutro = false) {
        if (!holder) {
            holder = engine::GameObject::Create("Templates");
            holder->SetActive(false);
        }
        engine::GameObject* t = engine::GameObject::Create(name);
        // Parented before the component is added; otherwise the popup would join an active object
        // and the template itself could start up as an open popup.
        t->transform()->SetParent(holder->transform(), false);
        t->AddComponent<T>();
        if (withOutro) {
            t->AddComponent<engine::Animator>();
            // These names match the controller states that GiveOutro adds to the copy later.
            auto* ui = t->AddComponent<VTCore::UI::UIAnimator>();
            ui->AddState("Intro");
            ui->AddState("Outro");
        }
        return t;
    }
    // A controller made in code is not part of what a copy takes over: give it to the copy.
    static void GiveOutro(engine::GameObject* popup) {
        auto controller = std::make_shared<engine::AnimatorController>("popup");
        // The layer comes first because the states below are added to layer index 0.
        controller->AddLayer("Base");
        controller->AddState(0, "Intro", nullptr);  // a state without a clip lasts one second
        controller->AddState(0, "Outro", nullptr);
        popup->GetComponent<engine::Animator>()->SetController(controller);
    }
    void Frames(int n) {
        // Each frame is a tenth of a second, so ten frames cover the one-second outro and twelve
        // leave a margin.
        for (int i = 0; i < n; ++i) world.Step(0.1f);
    }

    engine::World world;
    savetest::PrefsFolder folder;
    // Borrowed pointer; the fixture does not delete it.
    VTCore::CoreAccess* core = nullptr;
    engine::GameObject* holder = nullptr;
};

}  // namespace popup_test

ENGINE_REGISTER_COMPONENT(popup_test::StubbornPopUp)

using namespace popup_test;

TEST_F(PopUpBaseTest, PopupsOpenOnTopOfTheCoreCanvasAndAreCountedUntilDestroyed) {
    engine::GameObject* templ = Template<PopUpBase>("Plain");
    std::vector<PopUpBase*> shown;
    auto onShown = engine::Delegate<PopUpBase*>::FromFunctor(this, [&](PopUpBase* p) { shown.push_back(p); });
    CoreEvents::PopupShown.Add(onShown);
    PopUpBase* a = PopUpBase::ShowPopup<PopUpBase>(templ, nullptr);
    PopUpBase* b = PopUpBase::ShowPopup<PopUpBase>(templ, nullptr);
    CoreEvents::PopupShown.Remove(onShown);
    ASSERT_TRUE(a && b);
    // No frame has run yet, so the shown event must be raised inside ShowPopup, once per popup and
    // in opening order.
    EXPECT_EQ(shown, (std::vector<PopUpBase*>{a, b}));
    engine::Transform* canvas = core->GetCanvas()->transform();
    EXPECT_EQ(a->transform()->parent(), canvas);
    EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), b->transform()) << "the newest is on top";
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
    EXPECT_TRUE(PopUpBase::IsTherePopupActive());

    int closed = 0;
    auto onClosed = engine::Delegate<PopUpBase*>::FromFunctor(this, [&](PopUpBase*) { ++closed; });
    CoreEvents::PopupClosed.Add(onClosed);
    // Bypasses Close on purpose: the count and the closed event must follow the object's
    // destruction, not just the close button.
    engine::Object::Destroy(a->gameObject());  // however the object goes, the popup counts down
    Frames(1);
    CoreEvents::PopupClosed.Remove(onClosed);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
}

TEST_F(PopUpBaseTest, WithoutCanvasOrComponentNothingIsCounted) {
    engine::GameObject* info = Template<PopUpInfo>("Info");
    // The template holds a PopUpInfo, so asking for another popup type finds nothing and must not
    // raise the count.
    EXPECT_EQ(PopUpBase::ShowPopup<StubbornPopUp>(info, nullptr), nullptr) << "no such component";
    // The cast picks the GameObject overload over the one that takes a resource path.
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpBase>(static_cast<engine::GameObject*>(nullptr), nullptr), nullptr);
    engine::LogCapture log;
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpBase>("Prefabs/Popups/NoSuchPopup", nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/Popups/NoSuchPopup"));

    // Without a core UI there is no canvas to hold the copy, so opening fails even though the
    // template is good.
    core->SetCoreUI(nullptr);
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpInfo>(info, nullptr), nullptr) << "no canvas";
    Frames(1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    // Destroying copies that were never initialised does not count down.
    for (auto* p : world.FindObjectsOfType<PopUpBase>(true)) engine::Object::Destroy(p->gameObject());
    Frames(1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpBaseTest, CloseWithoutOutroIsImmediateAndWithOutroWaitsForIt) {
    int plainClosed = 0, animatedClosed = 0;
    PopUpBase* plain = PopUpBase::ShowPopup<PopUpBase>(Template<PopUpBase>("Plain"), [&] { ++plainClosed; });
    PopUpBase* animated =
        PopUpBase::ShowPopup<PopUpBase>(Template<PopUpBase>("Animated", true), [&] { ++animatedClosed; });
    // Must come before Close, since without a controller the copy has no outro state to play.
    GiveOutro(animated->gameObject());
    Frames(1);
    plain->OnClosedPopUpPressed();
    // The callback runs inside the call, while the popup leaves the count only at a later frame.
    EXPECT_EQ(plainClosed, 1) << "same frame";
    animated->Close();
    Frames(1);
    // The plain popup is gone by now, so the one still counted is the animated popup, kept alive
    // by its outro.
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    EXPECT_EQ(animatedClosed, 0) << "the outro plays first";
    Frames(12);  // the outro lasts a second
    EXPECT_EQ(animatedClosed, 1);
    // The closed callback comes first and the object goes a frame later, hence this extra step
    // before the count reads 0.
    Frames(1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpBaseTest, BackKeyClosesOnlyALonePopupThatAllowsIt) {
    engine::GameObject* templ = Template<PopUpBase>("Plain");
    PopUpBase* first = PopUpBase::ShowPopup<PopUpBase>(templ, nullptr);
    PopUpBase::ShowPopup<PopUpBase>(templ, nullptr);
    // With two popups open the key is ignored altogether; it does not close the topmost one.
    CoreEvents::SystemBackPressed.Raise();
    Frames(1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2) << "two open: neither closes";
    // Closing one by hand leaves a single popup, and the same key press then closes it.
    first->Close();
    Frames(1);
    CoreEvents::SystemBackPressed.Raise();
    Frames(1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);

    // This popup is alone, so only its own refusal can keep it open.
    PopUpBase::ShowPopup<StubbornPopUp>(Template<StubbornPopUp>("Stubborn"), nullptr);
    CoreEvents::SystemBackPressed.Raise();
    Frames(1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1) << "refuses the back key";
}

TEST_F(PopUpBaseTest, InputBlockingPopupsSilencePointerQueries) {
    engine::GameObject* blocking = Template<StubbornPopUp>("Blocking");
    auto input = std::make_unique<VTCore::CoreInputController>();
    // The list holds templates, but blocking goes by popup type: a plain PopUpBase opened later
    // does not silence input, a StubbornPopUp does.
    input->SetInputBlockingPopUps({engine::Ref<engine::GameObject>(blocking)});
    core->SetInputController(std::move(input));
    // Input state is static, so it is reset here and again at the end to keep the held button out
    // of other tests.
    engine::Input::Reset();
    // The press is queued and takes effect at the next frame; until then the queries would still
    // report the button as up.
    engine::Input::QueueMouseButton(0, true);
    Frames(1);
    EXPECT_TRUE(core->GetMouseButtonDown(0));
    EXPECT_TRUE(core->GetMouseButton(0));
    // Valid indices stop one below MAX_FINGERS, so the limit itself answers false and does not
    // fail.
    EXPECT_FALSE(core->GetMouseButtonDown(VTCore::CoreInputController::MAX_FINGERS)) << "outside the finger range";

    PopUpBase::ShowPopup<PopUpBase>(Template<PopUpBase>("Other"), nullptr);
    EXPECT_TRUE(core->GetMouseButton(0)) << "a popup of another type does not block";
    StubbornPopUp* p = PopUpBase::ShowPopup<StubbornPopUp>(blocking, nullptr);
    EXPECT_FALSE(core->GetMouseButton(0));
    p->Close();
    // The block ends only once the closed popup is gone, and the button still held down is then
    // reported again.
    Frames(1);
    EXPECT_TRUE(core->GetMouseButton(0));
    engine::Input::Reset();
}

TEST_F(PopUpBaseTest, InformationPopupShowsTheOverrideText) {
    engine::GameObject* templ = Template<PopUpInfo>("Info");
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->transform()->SetParent(templ->transform(), false);
    auto* text = body->AddComponent<engine::Text>();
    text->SetText("default");
    // The reference points at the template's own child, and each copy must be redirected to its
    // own. If it were shared, the override text would be written into the template and the second
    // popup below would no longer show "default".
    templ->GetComponent<PopUpInfo>()->SetBodyText(text);

    auto* settings = engine::GameObject::Create("CoreUI")->AddComponent<VTCore::CoreUIInterface>();
    settings->SetInfoPopUpTemplate(templ);
    auto ui = std::make_unique<VTCore::CoreUI>();
    ui->Initialise(settings);
    // Replaces the UI from SetUp, which had no settings and so no info template.
    core->SetCoreUI(std::move(ui));

    int closed = 0;
    VTCore::Vostel::ShowPopUpInfo([&] { ++closed; }, "No connection");
    // This search skips inactive objects, so the template is left out and just the opened copy is
    // found.
    auto infos = world.FindObjectsOfType<PopUpInfo>();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->bodyText()->text(), "No connection");
    infos[0]->Close();
    EXPECT_EQ(closed, 1);

    VTCore::Vostel::ShowPopUpInfo(nullptr);
    // No frame has passed since Close, so the first popup must already be out of the search
    // although its object may still exist.
    auto again = world.FindObjectsOfType<PopUpInfo>();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0], infos[0]);
    EXPECT_EQ(again[0]->bodyText()->text(), "default") << "an empty override keeps the template's text";
}

TEST_F(PopUpBaseTest, InformationPrefabOpensFromItsPathAndItsButtonCloses) {
    int closed = 0;
    engine::LogCapture log;
    // Opens by resource path, so this covers the shipped prefab and not a template built in code.
    PopUpInfo* info = PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/PopUpInfo", [&] { ++closed; });
    ASSERT_NE(info, nullptr);
    // A prefab can load and still report broken parts, so the log is checked as well as the
    // pointer.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    info->Init("Check your connection");
    ASSERT_NE(info->bodyText(), nullptr);
    EXPECT_EQ(info->bodyText()->text(), "Check your connection");
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    engine::Transform* close = info->transform()->Find("Panel/Close");
    ASSERT_NE(close, nullptr);
    // Goes through the button's wiring in the prefab; calling Close directly would miss a lost
    // link.
    close->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(closed, 1);
    Frames(1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}
