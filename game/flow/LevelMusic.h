#pragma once
// Starts the level's music loop on the music channel once the services are up.
#include "engine/core/Behaviour.h"
#include "services/AudioClipReference.h"

class LevelMusic : public engine::Behaviour {
public:
    void Start() override;
    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_music", m_music);
        v.Field("m_loop", m_loop);
    }

    VTAudio::AudioClipReference m_music{"Sounds/MusicMain", 0.6f};  // clip and volume of the loop
    bool m_loop = true;                                             // play it again at its end
};
