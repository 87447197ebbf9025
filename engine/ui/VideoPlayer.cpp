/*
 * Keeps a clock in seconds and turns it into a frame index, handing the sprite to the image when
 * the index changes. Awake finds the image, loads the clip and shows its first frame before
 * playback may start. Playing and paused set together mean held; Update moves the clock only while
 * playing is set alone.
 */
#include "engine/ui/VideoPlayer.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VideoPlayer)

void VideoPlayer::Awake() {
    if (!m_targetImage) m_targetImage = GetComponent<Image>();
    clip();
    Show();
    if (m_playOnAwake) Play();
}

std::shared_ptr<VideoClip> VideoPlayer::clip() {
    // A changed m_clip is noticed here on the next call. SetClip empties both strings, so a clip
    // set in code is not replaced.
    if (!m_clip.empty() && (!m_clipAsset || m_loadedPath != m_clip)) {
        m_clipAsset = VideoClip::Load(m_clip);
        m_loadedPath = m_clip;
    }
    return m_clipAsset;
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> c) {
    m_clipAsset = std::move(c);
    m_clip.clear();
    m_loadedPath.clear();
    m_time = 0.0;
    m_frame = 0;
    Show();
}

void VideoPlayer::SetTargetImage(Image* image) {
    m_targetImage = image;
    Show();
}

bool VideoPlayer::isLooping() {
    if (m_isLooping >= 0) return m_isLooping != 0;
    auto c = clip();
    return c ? c->isLooping() : true;
}

std::shared_ptr<Sprite> VideoPlayer::texture() const { return m_clipAsset ? m_clipAsset->frame(m_frame) : nullptr; }

void VideoPlayer::Play() {
    if (!clip()) return;
    // A paused player still counts as playing, so it resumes where it was; a stopped or finished
    // one starts over.
    if (!m_playing) {
        m_time = 0.0;
        m_frame = 0;
        Show();
    }
    m_playing = true;
    m_paused = false;
}

void VideoPlayer::Pause() {
    // Pausing a stopped player readies it on its first frame, as players do.
    m_playing = true;
    m_paused = true;
}

void VideoPlayer::Stop() {
    m_playing = false;
    m_paused = false;
    m_time = 0.0;
    m_frame = 0;
    Show();
}

void VideoPlayer::Update() {
    if (!isPlaying()) return;
    std::shared_ptr<VideoClip> c = clip();
    if (!c || c->frameCount() == 0) return;
    double dt = m_timeUpdateMode == UpdateMode::GameTime ? Time::deltaTime() : Time::unscaledDeltaTime();
    m_time += dt * static_cast<double>(m_playbackSpeed);
    double length = c->length();
    if (m_time >= length) {
        if (isLooping() && length > 0.0) {
            // Keeps the overshoot so that loops do not drift: with a length of 2 s, a time of 2.05
            // becomes 0.05.
            m_time = std::fmod(m_time, length);
        } else {
            m_time = length;
            m_frame = c->frameCount() - 1;
            Show();
            m_playing = false;
            // Raised after the playing flag is cleared, so a listener that calls Play restarts the
            // clip from its first frame.
            loopPointReached.Raise(this);
            return;
        }
    }
    // A negative speed runs the clock back and holds it at the start.
    if (m_time < 0.0) m_time = 0.0;
    int f = static_cast<int>(std::floor(m_time * c->frameRate()));
    if (f >= c->frameCount()) f = c->frameCount() - 1;
    if (f != m_frame) {
        m_frame = f;
        Show();
    }
}

void VideoPlayer::Show() {
    Image* image = m_targetImage.get();
    std::shared_ptr<Sprite> s = texture();
    // With no sprite to show, the image keeps the one it has.
    if (image && s && image->sprite() != s) image->SetSprite(s);
}

}  // namespace engine
