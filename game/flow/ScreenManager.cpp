/*
 * Keeps a stack of screens created from models under one canvas, the last entry being the current
 * one. The path overloads load a model and pass it to the model overloads, which create the new
 * screen, change the stack and finish with DoScreenSwap. That step hides the previous screen and
 * destroys those queued for removal. SetRootCanvas has to come before the first screen, which
 * would otherwise be created without a parent.
 */
#include "game/flow/ScreenManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace VTUserInterface {

ENGINE_REGISTER_COMPONENT(ScreenManager)

void ScreenManager::SetRootCanvas(engine::Canvas* canvas) {
    m_canvas = canvas;
    m_canvasScaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
}

Screen* ScreenManager::GetCurrentScreen() const { return m_screenStack.empty() ? nullptr : m_screenStack.back().get(); }

Screen* ScreenManager::GetScreenModel(const std::string& path) const {
    engine::GameObject* model = engine::Resources::Load<engine::GameObject>(path);
    return model ? model->GetComponent<Screen>() : nullptr;
}

Screen* ScreenManager::CreateScreen(Screen* model) {
    if (!model) {
        engine::Debug::LogError("ScreenManager: no screen model to create");
        return nullptr;
    }
    engine::Transform* parent = m_canvas ? m_canvas->transform() : nullptr;
    engine::GameObject* copy = engine::Instantiate(model->gameObject(), parent, false);
    return copy ? copy->GetComponent<Screen>() : nullptr;
}

// Only takes the screen off the stack; its object lives on until the caller queues it and
// DoScreenSwap destroys it.
Screen* ScreenManager::PopTop() {
    if (m_screenStack.empty()) return nullptr;
    Screen* top = m_screenStack.back().get();
    m_screenStack.pop_back();
    return top;
}

Screen* ScreenManager::PushScreen(const std::string& dir, bool pushBehind) {
    return PushScreen(GetScreenModel(dir), pushBehind);
}

Screen* ScreenManager::PushScreen(Screen* model, bool pushBehind) {
    Screen* created = CreateScreen(model);
    Screen* prev = GetCurrentScreen();
    if (created) m_screenStack.emplace_back(created);
    // Taking over the previous screen's sibling index places the new one behind it instead of on
    // top.
    if (pushBehind && prev && created) created->transform()->SetSiblingIndex(prev->transform()->GetSiblingIndex());
    DoScreenSwap(prev, created);
    return created;
}

Screen* ScreenManager::ReplaceScreen(const std::string& dir, bool pushBehind) {
    return ReplaceScreen(GetScreenModel(dir), pushBehind);
}

Screen* ScreenManager::ReplaceScreen(Screen* model, bool pushBehind) {
    Screen* created = CreateScreen(model);
    Screen* prev = PopTop();
    if (pushBehind && prev && created) created->transform()->SetSiblingIndex(prev->transform()->GetSiblingIndex());
    if (prev) m_screensToDestory.emplace_back(prev);
    if (created) m_screenStack.emplace_back(created);
    DoScreenSwap(prev, created);
    return created;
}

Screen* ScreenManager::ReplaceAllScreens(const std::string& dir) { return ReplaceAllScreens(GetScreenModel(dir)); }

Screen* ScreenManager::ReplaceAllScreens(Screen* model) { return ReplaceScreenAtStackLevel(model, 0); }

void ScreenManager::ReplaceScreenAtStackLevel(const std::string& dir, int stackLevel) {
    ReplaceScreenAtStackLevel(GetScreenModel(dir), stackLevel);
}

Screen* ScreenManager::ReplaceScreenAtStackLevel(Screen* model, int stackLevel) {
    Screen* created = CreateScreen(model);
    Screen* prev = GetCurrentScreen();
    // With three screens and level 1, the top two are queued and the bottom one stays beneath the
    // new screen; level 0 clears the whole stack. The empty check ends the loop for a negative
    // level.
    while (static_cast<int>(m_screenStack.size()) > stackLevel && !m_screenStack.empty())
        m_screensToDestory.emplace_back(PopTop());
    if (created) m_screenStack.emplace_back(created);
    DoScreenSwap(prev, created);
    return created;
}

void ScreenManager::PopScreen() {
    Screen* popped = PopTop();
    if (popped) m_screensToDestory.emplace_back(popped);
    // The screen uncovered by the pop is not activated here; Screen::OnBackKey does that itself
    // after the call.
    DoScreenSwap(popped, nullptr);
}

// A screen that was pushed over is only hidden, as it was never queued, and stays on the stack; a
// replaced or popped one is hidden and destroyed in the same call.
void ScreenManager::DoScreenSwap(Screen* prevScreen, Screen* /*newScreen*/) {
    if (prevScreen) prevScreen->gameObject()->SetActive(false);
    for (auto& s : m_screensToDestory)
        if (s) engine::Object::Destroy(s->gameObject());
    m_screensToDestory.clear();
}

engine::Vector2 ScreenManager::GetCanvasRefResolution() const {
    return m_canvasScaler ? m_canvasScaler->referenceResolution() : engine::Vector2{};
}

engine::Vector2 ScreenManager::GetCanvasResolution() const {
    if (!m_canvas) return {};
    auto* rt = m_canvas->GetComponent<engine::RectTransform>();
    return rt ? rt->rect().size() : engine::Vector2{};
}

}  // namespace VTUserInterface
