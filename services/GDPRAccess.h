#pragma once

namespace VTCore {

// Consent handling is not part of this game.
class GDPRAccess {
public:
    void CheckGPDR() {}
};

}  // namespace VTCore
