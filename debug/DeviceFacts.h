#pragma once
// The facts the "Device Info" page shows. The game reads them from the platform (SDL, the CPU
// description, the GL driver, the screen); tests give fixed ones so the page draws the same
// everywhere.
#include <string>

namespace VTDebug::DebugMenu {

struct DeviceFacts {
    std::string deviceName;       // the host name
    std::string deviceModel;      // the board's product name
    std::string deviceType;       // the platform's device-type name ("Desktop", "Handheld")
    std::string operatingSystem;  // platform name and release
    std::string processorType;    // the CPU's model name
    int processorFrequency = 0;   // MHz; 0 when unknown
    int processorCount = 0;       // logical cores
    std::string graphicsDevice;   // the GL renderer; "" before a renderer started
    std::string graphicsVersion;  // the GL version; "" before a renderer started
    int graphicsMemory = 0;       // MB; 0 when the driver does not tell
    int systemMemory = 0;         // MB
    bool supportsHaptics = false;
    int screenWidth = 0;  // pixels
    int screenHeight = 0;
    float screenDpi = 0;

    // This machine's facts, read now.
    static DeviceFacts FromSystem();
};

}  // namespace VTDebug::DebugMenu
