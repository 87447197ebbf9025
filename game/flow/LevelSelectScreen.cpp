/*
 * Fills a grid with one button for each of the latest levels reached by copying a template. Each
 * button hands its level, counted from 0, to SelectLevel, and the callback given to PlayLevel
 * swaps in the game screen.
 */
#include "game/flow/LevelSelectScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/LevelFlow.h"

ENGINE_REGISTER_COMPONENT(LevelSelectScreen)

using ScreenID = GameScreenManager::ScreenID;

void LevelSelectScreen::Start() {
    m_listed.clear();
    if (!LevelFlow::Exist() || !m_list || !m_buttonTemplate) return;
    int reached = LevelFlow::Instance()->levelsReached();
    // With 25 levels reached the loop runs from 7 to 24, so the labels read 8 to 25; with 5
    // reached it starts at 0.
    for (int level = std::max(0, reached - kMaxButtons); level < reached; ++level) {
        engine::GameObject* b = engine::Instantiate(m_buttonTemplate.get(), m_list.get());
        b->SetName("Level" + std::to_string(level + 1));
        if (auto* label = b->GetComponentInChildren<engine::Text>(true)) label->SetText(std::to_string(level + 1));
        if (auto* button = b->GetComponent<engine::Button>())
            button->onClick().AddPersistent(this, "SelectLevel", engine::ActionArg::Int(level));
        // The copy starts out inactive like its template.
        b->SetActive(true);
        m_listed.push_back(level);
    }
}

void LevelSelectScreen::SelectLevel(int level) {
    if (!LevelFlow::Exist()) return;
    LevelFlow::Instance()->PlayLevel(level, [] { GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN, false); });
}

void LevelSelectScreen::Back() { GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN, false); }
