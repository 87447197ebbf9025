#pragma once
// Where the player's ears are: spatial sources are attenuated by their distance to the first
// enabled listener and panned by where they lie to its right or left.
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSystem;

class AudioListener : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Master volume of everything heard, 0..1 (1 by default).
    static float volume();
    static void SetVolume(float volume);
    // While paused, no source advances (a pause menu, an ad).
    static bool pause();
    static void SetPause(bool paused);

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

private:
    AudioSystem* m_system = nullptr;  // the world's list this listener is in
};

}  // namespace engine
