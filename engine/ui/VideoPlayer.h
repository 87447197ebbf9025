#pragma once
// Plays a VideoClip (a frame sequence) onto a UI image, or for any reader of texture(): Play
// starts or resumes, Pause holds the frame shown, Stop rewinds to the first frame. Time runs on
// real (unscaled) time unless m_timeUpdateMode says game time.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/VideoClip.h"

namespace engine {

class Image;

class VideoPlayer : public Behaviour {
public:
    enum class UpdateMode { UnscaledGameTime = 0, GameTime = 1 };

    void Awake() override;
    void Update() override;

    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_playing && m_paused; }
    int frame() const { return m_frame; }
    double time() const { return m_time; }
    int frameCount() const { return m_clipAsset ? m_clipAsset->frameCount() : 0; }
    // The frame shown now (its texture is in UITextureStore), null without frames.
    std::shared_ptr<Sprite> texture() const;

    std::shared_ptr<VideoClip> clip();
    void SetClip(std::shared_ptr<VideoClip> clip);
    void SetTargetImage(Image* image);
    void SetPlaybackSpeed(float speed) { m_playbackSpeed = speed; }
    void SetLooping(bool loop) { m_isLooping = loop ? 1 : 0; }
    bool isLooping();

    // Raised when a clip that does not loop has shown its last frame.
    Event<VideoPlayer*> loopPointReached;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_clip", m_clip);
        v.Field("m_targetImage", m_targetImage);
        v.Field("m_playOnAwake", m_playOnAwake);
        v.Field("m_isLooping", m_isLooping);
        v.Field("m_playbackSpeed", m_playbackSpeed);
        v.Field("m_timeUpdateMode", m_timeUpdateMode);
        v.Action("Play", &VideoPlayer::Play);
        v.Action("Pause", &VideoPlayer::Pause);
        v.Action("Stop", &VideoPlayer::Stop);
    }

private:
    void Show();

    std::string m_clip;            // resource path of the clip (*.video.json)
    Ref<Image> m_targetImage;      // where frames are shown; the Image on this object by default
    bool m_playOnAwake = false;    // start on creation
    int m_isLooping = -1;          // 1 loop, 0 play once, -1 as the clip says
    float m_playbackSpeed = 1.0f;  // multiplies the clip's frame rate
    UpdateMode m_timeUpdateMode = UpdateMode::UnscaledGameTime;
    std::shared_ptr<VideoClip> m_clipAsset;  // loaded from m_clip or set in code
    std::string m_loadedPath;                // m_clip when m_clipAsset was loaded
    bool m_playing = false;                  // started and not stopped
    bool m_paused = false;                   // held by Pause
    double m_time = 0.0;                     // seconds into the clip
    int m_frame = 0;                         // frame shown
};

}  // namespace engine
