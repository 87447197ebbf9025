/*
 * Switches the cursor off on every update, overriding code that showed it earlier.
 */
#include "kit/tween/HideCursor.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Cursor.h"

namespace VTCore::Utils {

ENGINE_REGISTER_COMPONENT(HideCursor)

void HideCursor::Update() { engine::Cursor::SetVisible(false); }

}  // namespace VTCore::Utils
