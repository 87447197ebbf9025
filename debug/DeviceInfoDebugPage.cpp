#include "debug/DeviceInfoDebugPage.h"

#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

using namespace engine;

namespace VTDebug::DebugMenu {

void DeviceInfoDebugPage::Title(const std::string& title) {
    m_debugText.push_back({"", Color::black(), 20, TextAnchor::MiddleCenter});
    m_debugText.push_back({title, Color::black(), 24, TextAnchor::MiddleCenter});
}

void DeviceInfoDebugPage::Entry(const std::string& label, const std::string& value) {
    m_debugText.push_back({Format(STRING_FORMAT, label, value), Color::black(), 14, TextAnchor::MiddleCenter});
}

void DeviceInfoDebugPage::AddTextStringsToList() {
    Title("Device");
    Entry("Device Name", SystemInfo::deviceName());
    Entry("Device Model", SystemInfo::deviceModel());
    Entry("Device Type", SystemInfo::Name(SystemInfo::deviceType()));
    Entry("OS", SystemInfo::operatingSystem());
    Title("Processor");
    Entry("Processor Type", SystemInfo::processorType());
    Entry("Processor Frequency", ToString(SystemInfo::processorFrequency()));
    Entry("Processor Count", ToString(SystemInfo::processorCount()));
    Title("Graphics");
    const std::string gpu = SystemInfo::graphicsDeviceName();
    Entry("Graphics Device", gpu.empty() ? "none (no renderer)" : gpu);
    Entry("Graphics Version", gpu.empty() ? "none" : SystemInfo::graphicsDeviceVersion());
    Entry("Graphics Mem", ToString(SystemInfo::graphicsMemorySize()));
    Entry("System Mem", ToString(SystemInfo::systemMemorySize()));
    Entry("Supports Haptics", SystemInfo::supportsVibration() ? "True" : "False");
    Title("Screen");
    Entry("Screen Width", ToString(Screen::width()));
    Entry("Screen Height", ToString(Screen::height()));
    Entry("Screen DPI", ToString(Screen::dpi()));
    Entry("Aspect Ratio", ToString(static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())));
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::DeviceInfoDebugPage)
