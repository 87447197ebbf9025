/*
 * Shows the level number, the truck's progress, the count of emptied bins and a rising "+N" for
 * each payment of coins. Start finds the truck and the finish, and Update turns the truck's
 * position into a fill amount. OnPaid adds popups to m_popups, which Update then ages, places and
 * removes. Each popup keeps the world position of its payment and is projected again every frame,
 * so it stays over that spot while the camera moves.
 */
#include "game/street/StreetHud.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelFlow.h"
#include "game/flow/ScreenManager.h"
#include "game/street/GarbageTruckMovement.h"
#include "kit/input/CanvasPositioningExtensions.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(StreetHud)

void StreetHud::OnEnable() { StreetRewards::Paid.Add(this, &StreetHud::OnPaid); }

void StreetHud::OnDisable() { StreetRewards::Paid.Remove(this, &StreetHud::OnPaid); }

void StreetHud::Start() {
    if (Text* t = m_levelText.get()) {
        bool levels = LevelFlow::Exist();
        // The loaded level can be negative, which is shown as level 1.
        int level = levels ? std::max(LevelFlow::Instance()->loadedLevel(), 0) : 0;
        t->SetText("LEVEL " + std::to_string(level + 1));
        t->gameObject()->SetActive(levels);
    }
    FindTrack();
    // Run once after the track is known, so that the first picture already has real values.
    Update();
}

void StreetHud::FindTrack() {
    World* w = World::Current();
    GarbageTruckMovement* truck = w ? w->FindObjectOfType<GarbageTruckMovement>() : nullptr;
    GameObject* finish = GameObject::FindWithTag("Finish");
    m_haveTrack = truck && finish;
    if (!m_haveTrack) return;
    m_truck = truck->transform();
    m_startX = truck->transform()->position().x;
    m_finishX = finish->transform()->position().x;
    // Progress runs towards falling x. This test also keeps the divisor in Update above zero.
    if (m_finishX >= m_startX) m_haveTrack = false;  // a finish behind the truck has no way to show
}

void StreetHud::Update() {
    if (m_haveTrack && m_truck) {
        float x = m_truck->position().x;
        // From 100 to -100, a truck at x = 50 has done 50 of 200, or 0.25. The clamp holds the bar
        // at its ends if the truck backs up or overshoots.
        m_progress = std::clamp((m_startX - x) / (m_startX - m_finishX), 0.0f, 1.0f);
    }
    if (Image* fill = m_progressFill.get()) fill->SetFillAmount(m_progress);
    if (Text* t = m_binsText.get()) {
        const auto& run = StreetRewards::Instance()->current();
        std::string text = "BINS " + std::to_string(run.binsEmptied) + "/" + std::to_string(run.binsTotal);
        // Set only on a change, so the label is not rewritten every frame.
        if (t->text() != text) t->SetText(text);
    }
    // Each "+N" rises from its object's place and fades out; game time, so a pause holds it.
    float dt = Time::deltaTime();
    for (Popup& p : m_popups) {
        p.age += dt;
        if (p.object) Place(p);
    }
    // Drops popups that have run their time and those whose object is already gone; only the
    // former still need destroying.
    auto gone = [&](Popup& p) {
        if (p.object && p.age < m_popupSeconds) return false;
        if (p.object) Object::Destroy(p.object.get());
        return true;
    };
    m_popups.erase(std::remove_if(m_popups.begin(), m_popups.end(), gone), m_popups.end());
}

void StreetHud::Place(Popup& p) {
    auto* screens = VTUserInterface::ScreenManager::Exist() ? VTUserInterface::ScreenManager::Instance() : nullptr;
    Canvas* canvas = screens ? screens->GetCanvas() : nullptr;
    // Without a canvas the popup is not moved, but it still ages and expires in Update.
    if (!canvas) return;
    float t = std::clamp(p.age / m_popupSeconds, 0.0f, 1.0f);
    // A little above the object's top, where the lid is.
    Vector3 at =
        CanvasPositioningExtensions::WorldToCanvasPosition(canvas, p.world + Vector3(0, 1.6f, 0), Camera::main());
    p.object->transform()->SetLocalPosition({at.x, at.y + m_popupRise * t, 0.0f});
    if (Text* text = p.object->GetComponent<Text>()) {
        Color c = text->color();
        // Opaque for the first 60% of its life, then fading evenly: at t = 0.8 alpha is 0.5, at 1
        // it is 0.
        c.a = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
        text->SetColor(c);
    }
}

void StreetHud::OnPaid(const StreetRewards::Payment& pay) {
    GameObject* templ = m_popupTemplate.get();
    // Pedestrian payments and those without coins raise no popup.
    if (!templ || pay.kind == StreetRewards::Kind::Pedestrian || pay.coins <= 0) return;
    GameObject* copy = Instantiate(templ, transform(), false);
    copy->SetActive(true);
    if (Text* text = copy->GetComponent<Text>()) {
        std::string label = std::to_string(pay.coins);
        label.insert(label.begin(), '+');
        text->SetText(label);
    }
    Popup p;
    p.object = copy;
    p.world = pay.position;
    // Placed at once, or it could be drawn at the template's position before the next Update.
    Place(p);
    m_popups.push_back(p);
}
