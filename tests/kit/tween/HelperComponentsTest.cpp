/*
 * Covers small scene helpers that share little beyond the world: an object pool, timed
 * destruction, event forwarding, screen-dependent camera fitting, component lookup up the
 * hierarchy and cursor hiding. Pool, lookup and aspect checks read results directly after a call,
 * while timed destruction, camera fitting and cursor hiding do their work in world steps. Pooled
 * copies are made from a template, and the component type used for them has to be registered or
 * the copies would lack it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "kit/tween/CameraAutoFit.h"
#include "kit/tween/CameraUtils.h"
#include "kit/tween/EventPropagator.h"
#include "kit/tween/HideCursor.h"
#include "kit/tween/KillMePlease.h"
#include "kit/tween/Pool.h"
#include "kit/tween/SceneObjectExtensions.h"

using namespace engine;
using namespace VTCore::Utils;

namespace {

// The pooled component type.
class Bullet : public Behaviour {
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};

}  // namespace

// Copies carry registered components only.
ENGINE_REGISTER_COMPONENT(Bullet)

namespace {

class HelperComponentsTest : public ::testing::Test {
protected:
    World world;
};

}  // namespace

TEST_F(HelperComponentsTest, FixedPoolRunsDryAndDynamicPoolGrows) {
    GameObject* model = GameObject::Create("Bullet");
    Bullet* bullet = model->AddComponent<Bullet>();
    Transform* idle = GameObject::Create("Idle")->transform();
    Transform* gun = GameObject::Create("Gun")->transform();
    gun->SetPosition({5, 0, 0});

    Pool fixed(false, bullet, 2, idle);
    // Construction fills the pool at once with two inactive copies, parented to the given idle
    // transform.
    EXPECT_EQ(fixed.idleCount(), 2);
    EXPECT_EQ(idle->childCount(), 2);
    EXPECT_EQ(idle->GetChild(0)->gameObject()->name(), "Bullet") << "named like the template";
    EXPECT_FALSE(idle->GetChild(0)->gameObject()->activeSelf());

    // Taking an element activates it and moves it under the given parent, here the gun.
    Bullet* a = fixed.GetElement<Bullet>(gun);
    Bullet* b = fixed.GetElement<Bullet>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, bullet);
    EXPECT_EQ(a->transform()->parent(), gun);
    EXPECT_EQ(b->transform()->parent(), idle) << "no parent given: the default one";
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(fixed.GetElement<Bullet>(), nullptr) << "a fixed pool runs dry";
    fixed.ReturnElement(a);
    // Returning the same element twice must not list it twice, or two later callers would be given
    // one object.
    fixed.ReturnElement(a);
    EXPECT_EQ(fixed.idleCount(), 1) << "a second return is ignored";
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), idle);
    // The returned element is handed out again, so callers may receive an object that still has
    // state from its earlier use.
    EXPECT_EQ(fixed.GetElement<Bullet>(), a);

    Pool dynamic(true, bullet, 2, idle);
    dynamic.GetElement<Bullet>();
    dynamic.GetElement<Bullet>();
    // Both prepared copies are out, so a growing pool makes a further one and names it like the
    // others.
    Bullet* third = dynamic.GetElement<Bullet>();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->gameObject()->name(), "Bullet");

    Pool cleared(false, bullet, 3, idle);
    // Elements of the other pools also sit under this parent, so the test compares the difference
    // and not the total.
    int before = idle->childCount();
    cleared.Clear();
    // Destroyed objects leave the hierarchy when the world steps, so the child count is read after
    // this.
    world.Step(0.0f);
    EXPECT_EQ(idle->childCount(), before - 3);
    EXPECT_EQ(cleared.GetElement<Bullet>(), nullptr);
}

TEST_F(HelperComponentsTest, KillMePleaseCountsFromCreationOrFirstActivation) {
    GameObject* early = GameObject::Create("Early");
    // The object is inactive while the component is added and its fields are set, so the countdown
    // cannot start with the default time.
    early->SetActive(false);
    auto* k1 = early->AddComponent<KillMePlease>();
    k1->m_killTime = 0.5f;
    GameObject* late = GameObject::Create("Late");
    late->SetActive(false);
    auto* k2 = late->AddComponent<KillMePlease>();
    k2->m_onAwake = false;
    k2->m_killTime = 0.5f;
    early->SetActive(true);
    late->SetActive(true);
    // After 0.3 seconds the 0.5 second limit is not reached, and after 0.7 it is clearly passed.
    // Neither check sits on the limit, where summed float steps could tip either way.
    for (int i = 0; i < 3; ++i) world.Step(0.1f);
    EXPECT_NE(GameObject::Find("Early"), nullptr);
    for (int i = 0; i < 4; ++i) world.Step(0.1f);
    EXPECT_EQ(GameObject::Find("Early"), nullptr);
    EXPECT_EQ(GameObject::Find("Late"), nullptr);
}

TEST_F(HelperComponentsTest, EventPropagatorForwardsTheName) {
    auto* p = GameObject::Create("Anim")->AddComponent<EventPropagator>();
    std::vector<std::string> got;
    p->event().AddListener(Delegate<std::string>::FromFunctor(this, [&](std::string s) { got.push_back(s); }));
    // The method is looked up by its name as text, so renaming it would show up here at run time
    // and not when compiling.
    EXPECT_TRUE(InvokeAction(p, "PropagateEvent", ActionArg::String("ThrowTrash")));
    EXPECT_EQ(got, std::vector<std::string>({"ThrowTrash"}));
}

TEST_F(HelperComponentsTest, ScreenAspectHelpers) {
    struct Case {
        int width, height;
        bool large;
    } cases[] = {{1080, 2340, true}, {1080, 1920, false}, {1920, 1080, false}};
    // Height over width is about 2.17 for the first size and 1.78 for the second, so the limit for
    // a large device lies between them. The landscape size does not count as large.
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(CameraUtils::PlayingOnLargeDevice(), c.large) << c.width << "x" << c.height;
    }

    // The screen size is set before the step in which the camera is fitted.
    Screen::SetSize(1080, 1920);
    GameObject* go = GameObject::Create("Camera");
    Camera* camera = go->AddComponent<Camera>();
    go->AddComponent<CameraAutoFit>();
    world.Step(0.0f);
    Rect r = camera->rect();
    // A value above 1 means the screen is wider than the target shape. The view then keeps its
    // full height, is narrowed to 1 / 1.0027, about 0.9973, and is centred by moving it right by
    // half of what is left over.
    const float a = (1080.0f / 1920.0f) / CameraAutoFit::TARGET_ASPECT;
    EXPECT_NEAR(a, 1.0027f, 1e-4f);
    EXPECT_NEAR(r.width, 1.0f / a, 1e-5f) << "about 99.7% wide";
    EXPECT_NEAR(r.x, (1.0f - 1.0f / a) / 2.0f, 1e-6f);
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_EQ(r.height, 1.0f);

    // At about 0.46 wide to 1 high this screen is narrower than the target of about 0.56, so the
    // width stays full and the height shrinks.
    Screen::SetSize(1080, 2340);
    GameObject* tall = GameObject::Create("Tall");
    Camera* tallCamera = tall->AddComponent<Camera>();
    tall->AddComponent<CameraAutoFit>();
    world.Step(0.0f);
    Rect t = tallCamera->rect();
    EXPECT_LT(t.height, 1.0f) << "bands above and below";
    EXPECT_NEAR(t.y, (1.0f - t.height) / 2.0f, 1e-6f);
    EXPECT_EQ(t.width, 1.0f);
}

TEST_F(HelperComponentsTest, ComponentInSelfOrFirstParent) {
    GameObject* root = GameObject::Create("Root");
    Bullet* rootBullet = root->AddComponent<Bullet>();
    GameObject* mid = GameObject::Create("Mid");
    mid->transform()->SetParent(root->transform());
    GameObject* leaf = GameObject::Create("Leaf");
    leaf->transform()->SetParent(mid->transform());
    // The middle object has no such component, so the search has to climb past the direct parent
    // to the root.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Bullet>(leaf), rootBullet);
    // Once the object has its own component, that one wins over anything higher up.
    Bullet* own = leaf->AddComponent<Bullet>();
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Bullet>(leaf), own);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Bullet>(nullptr), nullptr);
}

TEST_F(HelperComponentsTest, HideCursorHidesItEveryFrame) {
    Cursor::SetVisible(true);
    GameObject::Create("Kiosk")->AddComponent<HideCursor>();
    world.Step(0.016f);
    EXPECT_FALSE(Cursor::visible());
    Cursor::SetVisible(true);  // something shows it again
    // Hiding once at the start would fail here: the component has to repeat it in later frames to
    // undo the change made between the steps.
    world.Step(0.016f);
    EXPECT_FALSE(Cursor::visible());
}
