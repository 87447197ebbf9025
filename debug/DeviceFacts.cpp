/*
 * Takes a snapshot of the machine by copying SystemInfo and Screen values into one struct. The
 * copy does not follow later changes: a new screen size shows up only in another FromSystem call.
 */
#include "debug/DeviceFacts.h"

#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

using namespace engine;

namespace VTDebug::DebugMenu {

DeviceFacts DeviceFacts::FromSystem() {
    DeviceFacts f;
    f.deviceName = SystemInfo::deviceName();
    f.deviceModel = SystemInfo::deviceModel();
    // The enum is turned into its name here, so the struct holds plain text.
    f.deviceType = SystemInfo::Name(SystemInfo::deviceType());
    f.operatingSystem = SystemInfo::operatingSystem();
    f.processorType = SystemInfo::processorType();
    f.processorFrequency = SystemInfo::processorFrequency();
    f.processorCount = SystemInfo::processorCount();
    f.graphicsDevice = SystemInfo::graphicsDeviceName();
    f.graphicsVersion = SystemInfo::graphicsDeviceVersion();
    f.graphicsMemory = SystemInfo::graphicsMemorySize();
    f.systemMemory = SystemInfo::systemMemorySize();
    f.supportsHaptics = SystemInfo::supportsVibration();
    f.screenWidth = Screen::width();
    f.screenHeight = Screen::height();
    f.screenDpi = Screen::dpi();
    return f;
}

}  // namespace VTDebug::DebugMenu
