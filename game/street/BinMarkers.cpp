/*
 * Marks the bins that lie ahead when a run starts and unmarks each one as the truck passes it. The
 * marker UI is built on the first GameStarted that finds a canvas, then kept for later runs.
 * m_bins mirrors the targets this component has handed to OnScreenIndicators, so additions and
 * removals are made in both. GameStarted fills the list, Update prunes it while m_running is set,
 * the end of a run only hides the arrows, and a restart also empties the list.
 */
#include "game/street/BinMarkers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/ScreenManager.h"
#include "game/street/Bin.h"
#include "game/street/GarbageTruckMovement.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(BinMarkers)

void BinMarkers::OnEnable() {
    GameplayEvents::GameStarted.Add(this, &BinMarkers::GameplayEvents_GameStarted);
    GameplayEvents::LevelComplete.Add(this, &BinMarkers::GameplayEvents_RunEnded);
    GameplayEvents::GameOver.Add(this, &BinMarkers::GameplayEvents_RunEnded);
    GameplayEvents::RestartedGame.Add(this, &BinMarkers::GameplayEvents_RestartedGame);
}

void BinMarkers::OnDisable() {
    // Showing is shared by every marker manager: leave it as other scenes expect to find it.
    OnScreenIndicators::Show();
    GameplayEvents::GameStarted.Remove(this, &BinMarkers::GameplayEvents_GameStarted);
    GameplayEvents::LevelComplete.Remove(this, &BinMarkers::GameplayEvents_RunEnded);
    GameplayEvents::GameOver.Remove(this, &BinMarkers::GameplayEvents_RunEnded);
    GameplayEvents::RestartedGame.Remove(this, &BinMarkers::GameplayEvents_RestartedGame);
}

// Counts what the indicator component tracks, not m_bins; zero until Build has succeeded.
int BinMarkers::targetCount() const { return m_indicators ? static_cast<int>(m_indicators->targets().size()) : 0; }

bool BinMarkers::Build() {
    if (m_indicators) return true;
    auto* screens = VTUserInterface::ScreenManager::Instance();
    Canvas* canvas = screens ? screens->GetCanvas() : nullptr;
    // Nothing has been created yet at this point, so the next GameStarted can simply try again.
    if (!canvas) return false;
    // Anchors from (0, 0) to (1, 1) with no offsets stretch the holder over the whole canvas.
    RectTransform* holder = UI::CreateRect("BinMarkers", canvas->rectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Behind the screens, so the drive and arm buttons stay on top.
    holder->transform()->SetAsFirstSibling();
    RectTransform* model =
        UI::CreateRect("BinMarker", holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {m_markerSize, m_markerSize});
    Image* image = model->gameObject()->AddComponent<Image>();
    image->SetSprite(m_markerSprite);
    image->SetColor(m_markerColor);
    image->SetPreserveAspect(true);
    // The arrows are only shown, so they must not catch touches.
    image->SetRaycastTarget(false);
    // The model is a pattern for the indicators and stays inactive itself.
    model->gameObject()->SetActive(false);
    OnScreenIndicators* indicators = holder->gameObject()->AddComponent<OnScreenIndicators>();
    indicators->SetIndicatorModel(model->gameObject());
    indicators->SetRotate(true);
    indicators->SetEdgeBuffer(60.0f);
    m_indicators = indicators;
    return true;
}

// Without a truck no bin counts as ahead: GameStarted then marks nothing and Update drops what is
// marked.
bool BinMarkers::Ahead(const Transform* bin) const {
    GarbageTruckMovement* truck = m_truck.get();
    if (!truck || !bin) return false;
    // The street runs along X and the truck drives towards -X.
    return bin->position().x < truck->transform()->position().x + m_passedMargin;
}

void BinMarkers::GameplayEvents_GameStarted() {
    if (!Build()) return;
    // Looked up again only when the reference is empty, as on the first run or after the truck was
    // destroyed.
    if (!m_truck) m_truck = World::Current()->FindObjectOfType<GarbageTruckMovement>();
    m_running = true;
    OnScreenIndicators::Show();
    for (Bin* bin : World::Current()->FindObjectsOfType<Bin>()) {
        Transform* t = bin->transform();
        // A run's end leaves m_bins filled, so a GameStarted without a restart before it would
        // otherwise add the same bin twice.
        bool known = std::any_of(m_bins.begin(), m_bins.end(), [&](const Ref<Transform>& r) { return r.get() == t; });
        if (known || !Ahead(t)) continue;
        m_bins.emplace_back(t);
        OnScreenIndicators::AddTarget(t);
    }
}

void BinMarkers::GameplayEvents_RunEnded() {
    m_running = false;
    OnScreenIndicators::Hide();
}

void BinMarkers::GameplayEvents_RestartedGame() {
    m_running = false;
    OnScreenIndicators::Hide();
    Clear();
}

void BinMarkers::Clear() {
    // A destroyed bin has no transform left to unregister, so only its entry goes.
    for (const Ref<Transform>& t : m_bins)
        if (t) OnScreenIndicators::RemoveTarget(t.get());
    m_bins.clear();
}

void BinMarkers::Update() {
    if (!m_running) return;
    for (auto it = m_bins.begin(); it != m_bins.end();) {
        if (!*it || !Ahead(it->get())) {
            if (*it) OnScreenIndicators::RemoveTarget(it->get());
            // erase returns the following entry, so the iterator advances only in the other
            // branch.
            it = m_bins.erase(it);
        } else {
            ++it;
        }
    }
}
