#pragma once
// Pointer queries through the service facade, so an input-blocking popup silences them. Finger 0
// is the mouse's primary button or the first touch. False when the facade has no core access yet.
namespace VTGameplay {

class VTInput {
public:
    static bool GetMouseButtonDown(int fingerIndex);
    static bool GetMouseButton(int fingerIndex);
    static bool GetMouseButtonUp(int fingerIndex);

    VTInput() = delete;
};

}  // namespace VTGameplay
