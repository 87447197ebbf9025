// The phone's entry point: SDL's activity loads libmain.so and calls SDL_main on its own thread.
#include <SDL.h>
#include <SDL_hints.h>
#include <SDL_main.h>

#include "app/GameApp.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlAssetFiles.h"

extern "C" int SDL_main(int, char**) {
    // Assets are names inside the APK; saves go to SDL's folder (the app's internal storage).
    engine::Application::SetDataPath(engine::SdlAssetFiles::kAndroidAssetsRoot);
    // SDL would otherwise lock the orientation to the first window's shape; the screens lay out
    // for both, as the manifest's "sensor" says.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight Portrait");
    GameAppOptions options;
    // The phone's own screen size; SDL gives the window the whole display.
    options.fullscreen = true;
    return RunGameApp(options);
}
