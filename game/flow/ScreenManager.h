#pragma once
// The stack of full-screen screens on the root canvas: loads a screen's model by resource path,
// creates it under the canvas, hides the screen it covers and destroys the ones it removes.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/flow/Screen.h"
#include "services/MonoSingleton.h"

namespace VTUserInterface {

class ScreenManager : public VTCore::Utils::MonoSingleton<ScreenManager> {
public:
    void Init() override {}

    void SetRootCanvas(engine::Canvas* canvas);
    engine::Canvas* GetCanvas() const { return m_canvas.get(); }
    const std::vector<engine::Ref<Screen>>& GetScreenStack() const { return m_screenStack; }
    int GetScreenStackCount() const { return static_cast<int>(m_screenStack.size()); }
    Screen* GetCurrentScreen() const;
    // Loads the resource at `path` and returns its Screen component (none when there is none).
    Screen* GetScreenModel(const std::string& path) const;

    Screen* PushScreen(const std::string& screenDir, bool pushBehind);
    Screen* PushScreen(Screen* model, bool pushBehind);
    Screen* ReplaceScreen(const std::string& screenDir, bool pushBehind);
    Screen* ReplaceScreen(Screen* model, bool pushBehind);
    Screen* ReplaceAllScreens(const std::string& screenDir);
    Screen* ReplaceAllScreens(Screen* model);
    void ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel);
    Screen* ReplaceScreenAtStackLevel(Screen* model, int stackLevel);
    void PopScreen();
    void DoScreenSwap(Screen* prevScreen, Screen* newScreen);

    engine::Vector2 GetCanvasRefResolution() const;
    engine::Vector2 GetCanvasResolution() const;

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::MonoSingleton<ScreenManager>::Reflect(v);
    }

private:
    Screen* CreateScreen(Screen* model);
    Screen* PopTop();

    engine::Ref<engine::Canvas> m_canvas;                 // parent of every screen object
    engine::Ref<engine::CanvasScaler> m_canvasScaler;     // source of the reference resolution
    std::vector<engine::Ref<Screen>> m_screenStack;       // in order of showing; back() is current
    std::vector<engine::Ref<Screen>> m_screensToDestory;  // removed, destroyed at the next swap
};

}  // namespace VTUserInterface
