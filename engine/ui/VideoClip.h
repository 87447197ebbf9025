#pragma once
// A video as a sequence of frame images at a frame rate: each frame is a UI sprite (a texture in
// UITextureStore). Loaded from *.video.json under the UI resource root (docs/UI.md), cached.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

class VideoClip {
public:
    // A file that is missing or malformed, or a frame that does not load, logs one error naming
    // the file; the clip keeps the frames that loaded (possibly none), never null.
    static std::shared_ptr<VideoClip> Load(const std::string& path);
    static std::shared_ptr<VideoClip> FromFrames(std::vector<std::shared_ptr<Sprite>> frames, float frameRate,
                                                 bool loop, std::string name = "");
    static void ClearCache();

    const std::string& name() const { return m_name; }
    float frameRate() const { return m_frameRate; }
    bool isLooping() const { return m_loop; }
    int frameCount() const { return static_cast<int>(m_frames.size()); }
    // Seconds.
    float length() const { return m_frameRate > 0.0f ? static_cast<float>(m_frames.size()) / m_frameRate : 0.0f; }
    // Null out of range.
    std::shared_ptr<Sprite> frame(int index) const;

private:
    std::string m_name;
    float m_frameRate = 12.0f;  // frames per second
    bool m_loop = true;         // the default of players that do not say
    std::vector<std::shared_ptr<Sprite>> m_frames;
};

}  // namespace engine
