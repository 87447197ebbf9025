#include "engine/core/Reflect.h"
#include "game/flow/LevelSelectScreen.h"

ENGINE_REGISTER_COMPONENT(LevelSelectScreen)
