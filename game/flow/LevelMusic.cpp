#include "game/flow/LevelMusic.h"

#include "engine/core/Reflect.h"
#include "services/Vostel.h"

ENGINE_REGISTER_COMPONENT(LevelMusic)

// Start, not Awake: the start-up component initialises the audio service during its own Awake.
void LevelMusic::Start() { VTCore::Vostel::PlayMusic(m_music, 0, true, m_loop); }
