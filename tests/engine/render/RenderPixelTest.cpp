// Renders small scenes into an offscreen window and checks pixels of the screenshot PNG.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "PngImage.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

class RenderPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Mesa draws into a pbuffer with no display; an explicit driver choice wins.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowSettings ws;
        ws.title = "render test";
        ws.width = 320;
        ws.height = 240;
        ws.vsync = false;
        ws.msaaSamples = 0;
        if (!Window::Open(ws))
            GTEST_SKIP() << "No OpenGL ES 3.0 context can be made on this machine; pixel checks skipped";
        QualitySettings::SetQualityLevel(3);
        QualitySettings::SetAntiAliasing(0);
        QualitySettings::SetVSyncCount(0);
        // GT_KEEP_SCREENSHOTS=DIR keeps the images there for a look.
        const char* keep = std::getenv("GT_KEEP_SCREENSHOTS");
        keepImages = keep && *keep;
        dir = keepImages ? std::filesystem::path(keep)
                         : std::filesystem::temp_directory_path() / ("gt-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Window::Close();
        std::error_code ec;
        if (!keepImages) std::filesystem::remove_all(dir, ec);
    }

    // Draws two frames (the first settles layout) and returns the second as an image.
    PngImage Shoot(World& world, const std::string& name) {
        LogCapture log;
        world.Step(1.0f / 60.0f);
        std::string path = (dir / name).string();
        Window::RequestScreenshot(path);
        world.Step(1.0f / 60.0f);
        PngImage img;
        EXPECT_TRUE(img.Load(path)) << path;
        EXPECT_EQ(log.Count(LogType::Error), 0) << "the renderer logged an error";
        return img;
    }

    static Camera* MakeCamera(Color background) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -5});
        auto* cam = go->AddComponent<Camera>();
        cam->SetClearFlags(Camera::ClearFlags::SolidColor);
        cam->SetBackgroundColor(background);
        return cam;
    }

    static MeshRenderer* MakeBox(Vector3 at, Vector3 scale, Color color) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh("Cube");
        r->material()->SetColor(color);
        return r;
    }

    std::filesystem::path dir;
    bool keepImages = false;
};

TEST_F(RenderPixelTest, RedBoxFillsTheCentreOverTheBackground) {
    World world;
    MakeCamera({0, 0, 1, 1});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    MakeBox({0, 0, 0}, {1.5f, 1.5f, 1.5f}, Color::red());

    PngImage img = Shoot(world, "box.png");
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 240);
    const uint8_t* c = img.AtScreen(160, 120);
    EXPECT_GT(c[0], 150) << "centre should be the lit red face";
    EXPECT_LT(c[1], 40);
    EXPECT_LT(c[2], 40);
    const uint8_t* corner = img.AtScreen(5, 5);
    EXPECT_LT(corner[0], 20) << "corner should be the blue background";
    EXPECT_GT(corner[2], 230);
    EXPECT_GT(RenderPipeline::stats().drawCalls, 0);
}

TEST_F(RenderPixelTest, ButtonAndItsLabelDrawOverTheScene) {
    World world;
    MakeCamera({0, 0, 0.4f, 1});
    MakeBox({0, 0, 0}, {1.5f, 1.5f, 1.5f}, Color::red());
    UI::CreateCanvas();
    Canvas* canvas = world.FindObjectOfType<Canvas>();
    RectTransform* root = canvas->rectTransform();
    // A 200 x 80 button centred near the bottom, its label in black.
    RectTransform* button = UI::CreateRect("Button", root, {0.5f, 0}, {0.5f, 0}, {0, 50}, {200, 80});
    auto* image = button->gameObject()->AddComponent<Image>();
    image->SetColor({0.95f, 0.75f, 0.1f, 1});
    auto* b = button->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(image);
    RectTransform* label = UI::CreateRect("Text", button, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("PLAY");
    text->SetFontSize(48);
    text->SetColor(Color::black());
    text->SetAlignment(TextAnchor::MiddleCenter);

    PngImage img = Shoot(world, "button.png");
    // The button's corner area: its own colour (tinted by the normal state, white).
    const uint8_t* edge = img.AtScreen(160 - 90, 50 - 32);
    EXPECT_NEAR(edge[0], 242, 6);
    EXPECT_NEAR(edge[1], 191, 6);
    EXPECT_NEAR(edge[2], 25, 6);
    // Inside the label's box, some pixels are the black glyphs.
    int dark = 0;
    for (int y = 35; y < 65; ++y)
        for (int x = 100; x < 220; ++x) {
            const uint8_t* p = img.AtScreen(x, y);
            if (p[0] < 60 && p[1] < 60 && p[2] < 60) ++dark;
        }
    EXPECT_GT(dark, 100) << "the label's glyphs should be drawn in black";
    // The 3D scene still shows above the button.
    EXPECT_GT(img.AtScreen(160, 130)[0], 150);
}

TEST_F(RenderPixelTest, BoxCastsAShadowOnTheGround) {
    World world;
    Camera* cam = MakeCamera({0.5f, 0.7f, 1.0f, 1});
    cam->transform()->SetPosition({6, 6, 0.87f});
    cam->transform()->LookAt({0, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({60, 0, 0});
    sun->AddComponent<Light>()->SetShadows(Light::LightShadows::Hard);
    GameObject* ground = GameObject::Create("Ground");
    auto* plane = ground->AddComponent<MeshRenderer>();
    plane->SetMesh("Plane");
    plane->material()->SetColor(Color::white());
    MakeBox({0, 1.5f, 0}, {1, 1, 1}, Color::red());

    PngImage img = Shoot(world, "shadow.png");
    // The light goes down and along +Z, so the box's shadow lies at about z = 0.87.
    Vector3 shaded = cam->WorldToScreenPoint({0, 0, 0.87f});
    Vector3 lit = cam->WorldToScreenPoint({0, 0, -2.5f});
    const uint8_t* s = img.AtScreen(static_cast<int>(shaded.x), static_cast<int>(shaded.y));
    const uint8_t* l = img.AtScreen(static_cast<int>(lit.x), static_cast<int>(lit.y));
    EXPECT_GT(l[0], 200) << "open ground is lit";
    EXPECT_LT(s[0] + s[1] + s[2], (l[0] + l[1] + l[2]) * 3 / 4) << "ground under the box is in shadow";
    EXPECT_GT(RenderPipeline::stats().shadowCasters, 0);

    // With shadows off the same spot is lit.
    QualitySettings::SetShadows(ShadowQuality::Disable);
    PngImage flat = Shoot(world, "noshadow.png");
    const uint8_t* f = flat.AtScreen(static_cast<int>(shaded.x), static_cast<int>(shaded.y));
    EXPECT_GT(f[0] + f[1] + f[2], (l[0] + l[1] + l[2]) * 9 / 10);
    EXPECT_EQ(RenderPipeline::stats().shadowCasters, 0);
}

// A closed caster draws only its faces turned to the light into the shadow map, unless the
// light volume's near side cuts it: a pillar rising far out of the volume, whose lit top is cut
// away, still casts through its bottom face; so does a small box drawn the cheaper way.
TEST_F(RenderPixelTest, ClosedCastersCastWhetherOrNotTheLightVolumeCutsThem) {
    World world;
    Camera* cam = MakeCamera({0.5f, 0.7f, 1.0f, 1});
    cam->transform()->SetPosition({0, 12, -6});
    cam->transform()->LookAt({0, 0, 2});
    GameObject* sun = GameObject::Create("Sun");
    // Straight down: the pillar's sides are edge-on to the light, only its top and bottom cast.
    sun->transform()->SetEulerAngles({90, 0, 0});
    sun->AddComponent<Light>()->SetShadows(Light::LightShadows::Hard);
    QualitySettings::SetShadowNearPlaneOffset(2);
    GameObject* ground = GameObject::Create("Ground");
    auto* plane = ground->AddComponent<MeshRenderer>();
    plane->SetMesh("Plane");
    plane->SetCastShadows(false);
    plane->material()->SetColor(Color::white());
    // Both float, so the camera sees the ground under them.
    MakeBox({-2, 103, 0}, {3, 200, 3}, Color::red());  // from 3 to 203 high
    MakeBox({2, 2.5f, 2}, {1, 1, 1}, Color::red());

    PngImage img = Shoot(world, "cut-caster.png");
    auto green = [&](Vector3 at) {
        Vector3 p = cam->WorldToScreenPoint(at);
        return static_cast<int>(img.AtScreen(static_cast<int>(p.x), static_cast<int>(p.y))[1]);
    };
    int lit = green({0.5f, 0, -1});
    EXPECT_GT(lit, 200) << "open ground between them is lit";
    EXPECT_LT(green({-2, 0, -1}), lit * 3 / 4) << "the pillar cut by the light volume casts";
    EXPECT_LT(green({2, 0, 2}), lit * 3 / 4) << "the box casts";
}

// At the Medium level (a 512-texel hard shadow map, no anti-aliasing) a shadow's edge fades
// over a few pixels instead of stepping from lit to dark between two of them.
TEST_F(RenderPixelTest, ShadowEdgesAreFilteredAtMediumQuality) {
    QualitySettings::SetQualityLevel(2);
    QualitySettings::SetAntiAliasing(0);
    World world;
    Camera* cam = MakeCamera({0.5f, 0.7f, 1.0f, 1});
    cam->transform()->SetPosition({0, 4, 0.6f});
    cam->transform()->LookAt({0, 0, 0.6f});
    GameObject* sun = GameObject::Create("Sun");
    // Turned a little about Y, so the shadow's edges run across the map's texel rows.
    sun->transform()->SetEulerAngles({60, 20, 0});
    sun->AddComponent<Light>()->SetShadows(Light::LightShadows::Hard);
    GameObject* ground = GameObject::Create("Ground");
    auto* plane = ground->AddComponent<MeshRenderer>();
    plane->SetMesh("Plane");
    plane->SetCastShadows(false);
    plane->material()->SetColor(Color::white());
    MakeBox({0, 1.0f, -0.4f}, {1.5f, 0.2f, 0.2f}, Color::red());

    PngImage img = Shoot(world, "medium-shadow.png");
    // Along each column the ground goes lit - shadow - lit; count the pixels between the two levels.
    int ramps = 0, columns = 0;
    for (int x = 100; x < 220; x += 4) {
        int lo = 255, hi = 0;
        for (int y = 0; y < 240; ++y) {
            const uint8_t* p = img.AtScreen(x, y);
            if (p[0] < 150) continue;  // the box itself or the sky
            lo = std::min<int>(lo, p[1]);
            hi = std::max<int>(hi, p[1]);
        }
        if (hi - lo < 60) continue;  // no shadow in this column
        ++columns;
        for (int y = 0; y < 240; ++y) {
            int g = img.AtScreen(x, y)[1];
            if (img.AtScreen(x, y)[0] >= 150 && g > lo + (hi - lo) / 5 && g < hi - (hi - lo) / 5) ++ramps;
        }
    }
    ASSERT_GT(columns, 10) << "the shadow crosses the view";
    EXPECT_GT(ramps, columns * 3) << "each edge fades over more than a pixel or two";
}

// A ground running far past the shadow distance is drawn in two depth slices, the far one
// without shadow code: no pixel may fall between them, a box near the camera still casts, one
// past the distance does not, and the far part looks as it does with shadows off.
TEST_F(RenderPixelTest, GroundPastTheShadowDistanceIsWholeAndUnshadowed) {
    QualitySettings::SetQualityLevel(2);
    QualitySettings::SetAntiAliasing(0);
    QualitySettings::SetShadowDistance(15);
    World world;
    Camera* cam = MakeCamera({0, 0, 1, 1});
    cam->transform()->SetPosition({0, 2.5f, 0});
    cam->transform()->LookAt({0, 0, 25});
    GameObject* sun = GameObject::Create("Sun");
    // Down and along +X: each box's shadow lies on its right.
    sun->transform()->SetEulerAngles({45, 90, 0});
    sun->AddComponent<Light>()->SetShadows(Light::LightShadows::Hard);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, 0, 45});
    ground->transform()->SetLocalScale({10, 1, 10});  // 100 x 100, cells of 10: some cross the distance
    auto* plane = ground->AddComponent<MeshRenderer>();
    plane->SetMesh("Plane");
    plane->SetCastShadows(false);
    plane->material()->SetColor(Color::white());
    MakeBox({-1.5f, 0.5f, 6}, {1, 1, 1}, Color::red());
    MakeBox({1.5f, 0.5f, 25}, {1, 1, 1}, Color::red());  // past the distance

    PngImage shadowed = Shoot(world, "split-shadows.png");
    EXPECT_GT(RenderPipeline::stats().drawCalls, 3) << "the ground is drawn in two slices";
    QualitySettings::SetShadows(ShadowQuality::Disable);
    PngImage flat = Shoot(world, "split-flat.png");

    auto screen = [&](Vector3 world) {
        Vector3 p = cam->WorldToScreenPoint(world);
        return std::pair<int, int>{static_cast<int>(p.x), static_cast<int>(p.y)};
    };
    auto isSky = [](const uint8_t* p) { return p[0] < 40 && p[2] > 200; };
    // Every pixel below the ground's far edge is ground or box, never the sky behind it.
    int farEdge = screen({0, 0, 95}).second - 2, cracks = 0;
    for (int y = 0; y < farEdge; ++y)
        for (int x = 0; x < shadowed.width; ++x) cracks += isSky(shadowed.AtScreen(x, y)) ? 1 : 0;
    EXPECT_EQ(cracks, 0) << "pixels between the two slices show the sky";

    auto [nx, ny] = screen({-0.6f, 0, 6});
    auto [fx, fy] = screen({2.4f, 0, 25});
    const uint8_t* nearShadow = shadowed.AtScreen(nx, ny);
    EXPECT_LT(nearShadow[1], flat.AtScreen(nx, ny)[1] * 3 / 4) << "the near box casts";
    // Past the distance (with a margin for the slices' overlap) the two frames are the same.
    int boundary = screen({0, 0, 16.5f}).second, differing = 0;
    for (int y = boundary; y < farEdge; ++y)
        for (int x = 0; x < shadowed.width; ++x) {
            const uint8_t *a = shadowed.AtScreen(x, y), *b = flat.AtScreen(x, y);
            for (int c = 0; c < 3; ++c) differing += std::abs(a[c] - b[c]) > 1 ? 1 : 0;
        }
    EXPECT_EQ(differing, 0) << "past the shadow distance nothing is shadowed, and nothing else changes";
    EXPECT_LT(boundary, fy) << "the far box's shadow spot lies in the compared part";
    (void)fx;
}

TEST_F(RenderPixelTest, ViewportsAndDepthOrderSplitTheScreen) {
    World world;
    Camera* left = MakeCamera({0, 0, 1, 1});
    GameObject* go = GameObject::Create("Right Camera");
    auto* right = go->AddComponent<Camera>();
    right->SetClearFlags(Camera::ClearFlags::SolidColor);
    right->SetBackgroundColor({0, 1, 0, 1});
    right->SetRect({0.5f, 0, 0.5f, 1});
    right->SetDepth(left->depth() + 1);

    PngImage img = Shoot(world, "split.png");
    EXPECT_GT(img.AtScreen(40, 120)[2], 230);
    EXPECT_LT(img.AtScreen(40, 120)[1], 20);
    EXPECT_GT(img.AtScreen(280, 120)[1], 230);
    EXPECT_LT(img.AtScreen(280, 120)[2], 20);
}

TEST_F(RenderPixelTest, ShapesLinesAndSpritesLandWhereTheCameraProjectsThem) {
    World world;
    Camera* cam = MakeCamera({0, 0, 0, 1});
    struct Case {
        const char* mesh;
        Vector3 at;
        Color color;
    };
    const Case cases[] = {
        {"Sphere", {-2.5f, 1.0f, 2}, {0, 1, 0, 1}},
        {"Cylinder", {2.5f, 1.0f, 2}, {1, 1, 0, 1}},
        {"Capsule", {-2.5f, -1.2f, 2}, {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.mesh);
        go->transform()->SetPosition(c.at);
        go->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(c.mesh);
        r->material()->SetColor(c.color);
        r->material()->SetShading(Material::Shading::Unlit);
    }
    GameObject* sprite = GameObject::Create("Sprite");
    sprite->transform()->SetPosition({2.5f, -1.2f, 2});
    sprite->AddComponent<SpriteRenderer>()->SetColor({1, 0, 1, 1});
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0, 1}, {3, 0, 1}});
    line->SetWidth(0.3f, 0.3f);
    line->SetStartColor(Color::white());
    line->SetEndColor(Color::white());

    PngImage img = Shoot(world, "shapes.png");
    for (const Case& c : cases) {
        Vector3 p = cam->WorldToScreenPoint(c.at);
        const uint8_t* px = img.AtScreen(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_NEAR(px[0], c.color.r * 255, 2) << c.mesh;
        EXPECT_NEAR(px[1], c.color.g * 255, 2) << c.mesh;
        EXPECT_NEAR(px[2], c.color.b * 255, 2) << c.mesh;
    }
    Vector3 sp = cam->WorldToScreenPoint({2.5f, -1.2f, 2});
    const uint8_t* s = img.AtScreen(static_cast<int>(sp.x), static_cast<int>(sp.y));
    EXPECT_GT(s[0], 250);
    EXPECT_LT(s[1], 5);
    EXPECT_GT(s[2], 250);
    Vector3 lp = cam->WorldToScreenPoint({0, 0, 1});
    const uint8_t* l = img.AtScreen(static_cast<int>(lp.x), static_cast<int>(lp.y));
    EXPECT_GT(l[0] + l[1] + l[2], 740) << "the white line crosses the centre";
    // Three shapes and the sprite's quad are different meshes; the line is one more draw.
    EXPECT_EQ(RenderPipeline::stats().drawCalls, 5);
}

TEST_F(RenderPixelTest, AntiAliasedFramesResolveIntoTheScreenshot) {
    World world;
    QualitySettings::SetAntiAliasing(4);
    MakeCamera({0, 0, 1, 1});
    MakeBox({0, 0, 0}, {1.5f, 1.5f, 1.5f}, Color::red())->transform()->SetEulerAngles({0, 0, 30});
    PngImage img = Shoot(world, "msaa.png");
    EXPECT_GT(img.AtScreen(160, 120)[0], 150);
    EXPECT_GT(img.AtScreen(5, 5)[2], 230);
    // Along the tilted edges multisampling leaves pixels that mix red and blue.
    int mixed = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint8_t* p = img.AtScreen(x, y);
            if (p[0] > 40 && p[0] < 200 && p[2] > 40 && p[2] < 215) ++mixed;
        }
    EXPECT_GT(mixed, 50);
}

TEST_F(RenderPixelTest, F11AndAltEnterToggleFullscreen) {
    World world;
    auto key = [](SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    };
    ASSERT_FALSE(Window::fullscreen());
    SdlEvents::Handle(key(SDLK_F11, 0));
    EXPECT_TRUE(Window::fullscreen());
    EXPECT_TRUE(Screen::fullScreen());
    SdlEvents::Handle(key(SDLK_RETURN, KMOD_LALT));
    EXPECT_FALSE(Window::fullscreen());
    SdlEvents::Handle(key(SDLK_RETURN, 0));
    EXPECT_FALSE(Window::fullscreen()) << "Enter alone is just a key";
    // The drawable is back to the window's size, and Screen says so.
    int w = 0, h = 0;
    Window::GetDrawableSize(w, h);
    EXPECT_EQ(Screen::width(), w);
    EXPECT_EQ(Screen::height(), h);
}

}  // namespace

// The system's events arrive through SDL's queue, as on a phone: SDL_PushEvent runs the watch.
TEST_F(RenderPixelTest, NothingIsDrawnInTheBackgroundAndALostContextIsBuiltAgain) {
    World world;
    MakeCamera({0, 0, 1, 1});
    MakeBox({0, 0, 0}, {1.5f, 1.5f, 1.5f}, Color::red());
    Shoot(world, "before.png");
    int framesBefore = RenderPipeline::stats().frame;

    SDL_Event e{};
    e.type = SDL_APP_DIDENTERBACKGROUND;
    SDL_PushEvent(&e);
    EXPECT_TRUE(Application::isInBackground());
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(RenderPipeline::stats().frame, framesBefore) << "no frame drawn in the background";
    e.type = SDL_APP_WILLENTERFOREGROUND;
    SDL_PushEvent(&e);
    EXPECT_FALSE(Application::isInBackground());

    LogCapture log;
    e.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&e);
    EXPECT_TRUE(log.Contains("GL context was lost"));
    PngImage img = Shoot(world, "after.png");
    EXPECT_EQ(RenderPipeline::stats().frame, 2) << "the renderer started over";
    const uint8_t* c = img.AtScreen(160, 120);
    EXPECT_GT(c[0], 150) << "the box's mesh and shaders were made again";
    EXPECT_GT(img.AtScreen(5, 5)[2], 230);
}

// Images and labels of one canvas share a draw, and the later one still covers the earlier.
TEST_F(RenderPixelTest, InterleavedImagesAndLabelsShareOneDrawInTheirOrder) {
    World world;
    MakeCamera({0, 0, 0, 1});
    UI::CreateCanvas();
    RectTransform* root = world.FindObjectOfType<Canvas>()->rectTransform();
    // Left: a green panel, a white label on it. Right: the same, then a red panel over its label.
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? 80.0f : 240.0f;
        RectTransform* panel = UI::CreateRect("Panel", root, {0, 0}, {0, 0}, {x, 120}, {140, 100});
        panel->gameObject()->AddComponent<Image>()->SetColor({0, 1, 0, 1});
        RectTransform* label = UI::CreateRect("Label", root, {0, 0}, {0, 0}, {x, 120}, {140, 100});
        auto* text = label->gameObject()->AddComponent<Text>();
        text->SetText("MMMM");
        text->SetFontSize(40);
        text->SetColor(Color::white());
        text->SetAlignment(TextAnchor::MiddleCenter);
        if (side == 1) {
            RectTransform* cover = UI::CreateRect("Cover", root, {0, 0}, {0, 0}, {x, 120}, {140, 100});
            cover->gameObject()->AddComponent<Image>()->SetColor({1, 0, 0, 1});
        }
    }

    PngImage img = Shoot(world, "ui-order.png");
    EXPECT_EQ(RenderPipeline::stats().uiDrawCalls, 1);
    int whiteLeft = 0, whiteRight = 0, redRight = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 30; x < 130; ++x) {
            const uint8_t* l = img.AtScreen(x, y);
            const uint8_t* r = img.AtScreen(x + 160, y);
            if (l[0] > 200 && l[1] > 200 && l[2] > 200) ++whiteLeft;
            if (r[0] > 200 && r[1] > 200 && r[2] > 200) ++whiteRight;
            if (r[0] > 240 && r[1] < 15 && r[2] < 15) ++redRight;
        }
    EXPECT_GT(whiteLeft, 100) << "the label should show over its panel";
    EXPECT_EQ(whiteRight, 0) << "the red panel drawn after the label should hide it";
    EXPECT_EQ(redRight, 100 * 40);
}
