#pragma once
// Golden pictures: an offscreen window of a phone's size, a shot of what it draws, and a
// comparison with the committed PNG in the suite's golden folder (tests/kit/ui/golden,
// tests/debug/golden). GT_UPDATE_GOLDENS=1 writes the shots as the new goldens instead (the
// suite's tools/update-*-goldens).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace goldentest {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first

    bool Load(const std::string& path);
    bool Save(const std::string& path) const;
};

struct GoldenResult {
    bool ok = false;
    std::string message;  // what differed and where the shot and the difference were written
};

class GoldenWindow {
public:
    // Most a channel may differ at a pixel before that pixel counts as different.
    static constexpr int TOLERANCE = 6;
    // Edges round differently on another CPU (arm64 under an emulator moves a handful of
    // anti-aliased glyph pixels by a few dozen levels, and a rectangle's edge by one pixel): up to
    // OUTLIER_PIXELS pixels may differ by more than TOLERANCE, each either by at most
    // OUTLIER_TOLERANCE or showing the golden's colour of a neighbouring pixel. A changed glyph or
    // colour moves far more pixels.
    static constexpr int OUTLIER_PIXELS = 16;
    static constexpr int OUTLIER_TOLERANCE = 48;

    // Opens an offscreen window of that size; false when this machine cannot make a GL context.
    bool Open(int width, int height);
    void Close();
    ~GoldenWindow() { Close(); }

    // Steps `frames` frames of `dt`, shoots the last one.
    Picture Shoot(engine::World& world, int frames, float dt = 1.0f / 60.0f);
    // Compares `shot` with golden NAME.png, or writes it as the golden when asked to.
    static GoldenResult Check(const Picture& shot, const std::string& name);
    // Compares two pictures under the tolerances above; on a difference, writes `shot` and a map of
    // the differing pixels beside the build as golden-NAME-actual.png and -diff.png.
    static GoldenResult Compare(const Picture& shot, const Picture& expected, const std::string& name);
    static std::string GoldenDir();
    // The suite's folder under tests/ ("kit/ui", "debug") and the tool that rewrites its goldens.
    static void UseSuite(const std::string& testsFolder, const std::string& updateTool);
    static bool Updating();

private:
    static inline std::string s_suite = "kit/ui";
    static inline std::string s_tool = "tools/update-ui-goldens";
    bool m_open = false;
    std::string m_dir;  // where shots are written before they are read back
};

}  // namespace goldentest
