#include "game/flow/LevelSelectScreen.h"

#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(LevelSelectScreen)
