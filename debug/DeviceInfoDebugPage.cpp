/*
 * Turns one DeviceFacts snapshot into the page's text lines. AddTextStringsToList picks the
 * source, then Title and Entry append to m_debugText in call order. The source set through
 * SetFactsSource is shared by all pages of this type.
 */
#include "debug/DeviceInfoDebugPage.h"

#include "engine/core/Format.h"
#include "engine/core/Reflect.h"

using namespace engine;

namespace VTDebug::DebugMenu {

namespace {
// A function-local static is built on first use, so the order of static initialisation across
// files does not matter.
DeviceInfoDebugPage::FactsSource& Source() {
    static DeviceInfoDebugPage::FactsSource source;
    return source;
}
}  // namespace

void DeviceInfoDebugPage::SetFactsSource(FactsSource source) { Source() = std::move(source); }

void DeviceInfoDebugPage::Title(const std::string& title) {
    // The empty line at size 20 sets the section apart from what stands above it.
    m_debugText.push_back({"", Color::black(), 20, TextAnchor::MiddleCenter});
    m_debugText.push_back({title, Color::black(), 24, TextAnchor::MiddleCenter});
}

void DeviceInfoDebugPage::Entry(const std::string& label, const std::string& value) {
    m_debugText.push_back({Format(STRING_FORMAT, label, value), Color::black(), 14, TextAnchor::MiddleCenter});
}

void DeviceInfoDebugPage::AddTextStringsToList() {
    // An empty std::function tests false, and calling it would throw, hence the check before the
    // call.
    const DeviceFacts f = Source() ? Source()() : DeviceFacts::FromSystem();
    Title("Device");
    Entry("Device Name", f.deviceName);
    Entry("Device Model", f.deviceModel);
    Entry("Device Type", f.deviceType);
    Entry("OS", f.operatingSystem);
    Title("Processor");
    Entry("Processor Type", f.processorType);
    Entry("Processor Frequency", ToString(f.processorFrequency));
    Entry("Processor Count", ToString(f.processorCount));
    Title("Graphics");
    Entry("Graphics Device", f.graphicsDevice.empty() ? "none (no renderer)" : f.graphicsDevice);
    // Tests the device rather than the version, so both lines switch to their placeholder
    // together.
    Entry("Graphics Version", f.graphicsDevice.empty() ? "none" : f.graphicsVersion);
    Entry("Graphics Mem", ToString(f.graphicsMemory));
    Entry("System Mem", ToString(f.systemMemory));
    Entry("Supports Haptics", f.supportsHaptics ? "True" : "False");
    Title("Screen");
    Entry("Screen Width", ToString(f.screenWidth));
    Entry("Screen Height", ToString(f.screenHeight));
    Entry("Screen DPI", ToString(f.screenDpi));
    // 1920 by 1080 gives about 1.78; without the casts integer division would give 1. A height of
    // 0 gives 0 instead of a division by zero.
    Entry("Aspect Ratio",
          ToString(f.screenHeight > 0 ? static_cast<float>(f.screenWidth) / static_cast<float>(f.screenHeight) : 0.0f));
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::DeviceInfoDebugPage)
