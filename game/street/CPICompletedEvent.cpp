/*
 * Registers the component and gives the static completion event its storage.
 */
#include "game/street/CPICompletedEvent.h"

#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(CPICompletedEvent)

engine::Event<> CPICompletedEvent::CPILevelComplete;
