#pragma once
// The writable per-user folder SDL_GetPrefPath names: saves, preferences, ghost runs and logs (on
// the desktop found by SDL's rule without opening SDL). On Linux SDL answers $XDG_DATA_HOME/garbage-truck (or
// ~/.local/share/garbage-truck), the folder the game always used; on Android the app's internal storage. Where the two
// differ, the files of the old folder are moved once into the new one; a file that exists in both is left where it is,
// so nothing is ever overwritten or lost.
#include <string>

namespace engine {

class PrefFolder {
public:
    // The folder name SDL is asked for.
    static constexpr const char* kAppName = "garbage-truck";

    // SDL's folder without the trailing slash; empty when SDL has none (no home folder at all).
    static std::string Path();

    // SDL's desktop folder for `app`, made when missing and with its trailing slash:
    // $XDG_DATA_HOME/app/, else $HOME/.local/share/app/; empty when neither is set or a folder
    // cannot be made. The desktop's Path() without SDL.
    static std::string XdgPath(const std::string& app);

    // Moves what `legacy` holds into Path() (see above) and returns Path(), or `legacy` when SDL
    // has no folder.
    static std::string Adopt(const std::string& legacy);

    // Moves every file under `from` that `to` does not have yet, keeping sub-folders; returns how
    // many moved. Files present in both stay in `from` (logged). Nothing when the two are the same.
    static int MoveFiles(const std::string& from, const std::string& to);
};

}  // namespace engine
