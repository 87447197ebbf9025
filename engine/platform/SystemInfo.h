#pragma once
// Facts about the device the game runs on: SDL's view of the machine and, once a renderer has
// started, the GL driver's. Read on demand; nothing is cached but the graphics facts.
#include <string>

namespace engine {

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

class SystemInfo {
public:
    static std::string deviceName();   // the host name
    static std::string deviceModel();  // the board's product name, else "PC"
    static DeviceType deviceType();    // Handheld on phones, Desktop elsewhere
    static const char* Name(DeviceType type);
    static std::string operatingSystem();  // SDL's platform name and the kernel release
    static std::string processorType();    // the CPU's model name
    static int processorFrequency();       // MHz; 0 when unknown
    static int processorCount();           // logical cores
    static int systemMemorySize();         // MB
    // MB; 0 when the driver does not tell (most GL ES drivers).
    static int graphicsMemorySize();
    static std::string graphicsDeviceName();     // GL_RENDERER; "" before a renderer started
    static std::string graphicsDeviceVersion();  // GL_VERSION; "" before a renderer started
    static bool supportsVibration();

    // Set by the renderer once it has a GL context.
    static void SetGraphicsDevice(const std::string& name, const std::string& version, int memoryMb);
};

}  // namespace engine
