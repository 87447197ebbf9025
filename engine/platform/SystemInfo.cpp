/*
 * Answers questions about the machine by asking the operating system or SDL at each call, with a
 * fixed fallback where a source gives nothing. CPU facts go through one /proc/cpuinfo reader. The
 * graphics facts work the other way round: SetGraphicsDevice stores them, and the getters return
 * empty strings and 0 until then.
 */
#include "engine/platform/SystemInfo.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string_view>

#include "engine/platform/Application.h"
#include "engine/platform/Vibration.h"

namespace engine {

namespace {

struct GraphicsFacts {
    std::string name, version;
    int memoryMb = 0;
};
// A function-local static is built on first use, so it can be reached during static initialisation
// too.
GraphicsFacts& Graphics() {
    static GraphicsFacts g;
    return g;
}

// The value of the first "key : value" line of /proc/cpuinfo whose key starts with `key`.
std::string CpuInfo(std::string_view key) {
    // If the file cannot be opened the loop does not run and the result is empty, which callers
    // treat as unknown.
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Skips the padding after the colon: "cpu MHz : 2400.000" yields "2400.000". A key with
        // nothing after its colon yields an empty string.
        const size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

}  // namespace

std::string SystemInfo::deviceName() {
    // The zeroed buffer and the size of one less guarantee a terminator even when the name is cut
    // short.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !host[0]) return "unknown";
    return host;
}

std::string SystemInfo::deviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (in && std::getline(in, model) && !model.empty()) return model;
    return "PC";
}

DeviceType SystemInfo::deviceType() {
    // Only these two types are ever returned here; Name still covers the whole enum.
    return Application::isMobilePlatform() ? DeviceType::Handheld : DeviceType::Desktop;
}

const char* SystemInfo::Name(DeviceType type) {
    switch (type) {
        case DeviceType::Handheld:
            return "Handheld";
        case DeviceType::Console:
            return "Console";
        case DeviceType::Desktop:
            return "Desktop";
        case DeviceType::Unknown:
            break;
    }
    return "Unknown";
}

// On Linux and Android the facts come from the OS itself, with the values SDL would give: the
// debug menu asks for them at start-up, and a headless run must not open SDL for that.
std::string SystemInfo::operatingSystem() {
#if defined(__ANDROID__)
    // Android must be tested first, because its compilers define __linux__ as well.
    std::string os = "Android";
#elif defined(__linux__)
    std::string os = "Linux";
#else
    std::string os = SDL_GetPlatform();
#endif
    utsname u{};
    // If uname fails, the plain system name is returned without a release.
    if (uname(&u) == 0) os += std::string(" ") + u.release;
    return os;
}

std::string SystemInfo::processorType() {
    std::string model = CpuInfo("model name");
    // Some ARM kernels have no "model name" line but do have a "Hardware" one.
    if (model.empty()) model = CpuInfo("Hardware");
    return model.empty() ? "unknown" : model;
}

int SystemInfo::processorFrequency() {
    const std::string mhz = CpuInfo("cpu MHz");
    if (mhz.empty()) return 0;
    try {
        // Rounds to the nearest MHz, so 2399.998 gives 2400. stod throws on text that is not a
        // number or is out of range, and the catch turns that into 0.
        return static_cast<int>(std::lround(std::stod(mhz)));
    } catch (...) {
        return 0;
    }
}

int SystemInfo::processorCount() {
#if defined(__linux__)
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure; callers get at least 1 and can divide by it.
    return n > 0 ? static_cast<int>(n) : 1;
#else
    return SDL_GetCPUCount();
#endif
}

int SystemInfo::systemMemorySize() {
#if defined(__linux__)
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    // Widening before the multiplication keeps a 32-bit long from overflowing: 4194304 pages of
    // 4096 bytes make 17179869184 bytes, or 16384 MB.
    return pages > 0 && pageSize > 0 ? static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024)) : 0;
#else
    return SDL_GetSystemRAM();
#endif
}
int SystemInfo::graphicsMemorySize() { return Graphics().memoryMb; }
std::string SystemInfo::graphicsDeviceName() { return Graphics().name; }
std::string SystemInfo::graphicsDeviceVersion() { return Graphics().version; }
// This may open SDL's controller subsystem and a controller, so it is more than a plain read.
bool SystemInfo::supportsVibration() { return Vibration::IsSupported(); }

void SystemInfo::SetGraphicsDevice(const std::string& name, const std::string& version, int memoryMb) {
    // Replaces all three facts together, so a later renderer leaves nothing of an earlier one.
    Graphics() = {name, version, memoryMb};
}

}  // namespace engine
