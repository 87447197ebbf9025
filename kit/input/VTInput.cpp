/*
 * Asks the Virovevi instance for its core access on every query and keeps no copy, so answers
 * begin as soon as a core is present.
 */
#include "kit/input/VTInput.h"

#include "services/CoreAccess.h"
#include "services/Virovevi.h"

namespace VTGameplay {

bool VTInput::GetMouseButtonDown(int fingerIndex) {
    VTCore::CoreAccess* core = VTCore::Virovevi::Instance()->Core();
    // The && stops at a null core, so the query is not called through it.
    return core && core->GetMouseButtonDown(fingerIndex);
}

bool VTInput::GetMouseButton(int fingerIndex) {
    VTCore::CoreAccess* core = VTCore::Virovevi::Instance()->Core();
    return core && core->GetMouseButton(fingerIndex);
}

bool VTInput::GetMouseButtonUp(int fingerIndex) {
    VTCore::CoreAccess* core = VTCore::Virovevi::Instance()->Core();
    return core && core->GetMouseButtonUp(fingerIndex);
}

}  // namespace VTGameplay
