#pragma once
// The "Device Info" page: the device's facts, read once when the page is configured.
#include <functional>

#include "debug/DeviceFacts.h"
#include "debug/VostelDebugPage.h"

namespace VTDebug::DebugMenu {

class DeviceInfoDebugPage : public VostelDebugPage {
public:
    static constexpr const char* STRING_FORMAT = "{0}: {1}";

    using FactsSource = std::function<DeviceFacts()>;

    void AddTextStringsToList() override;
    // Where pages configured from now on read their facts; null: this machine's
    // (DeviceFacts::FromSystem). Tests give fixed facts.
    static void SetFactsSource(FactsSource source);

    template <class V>
    void Reflect(V& v) {
        VostelDebugPage::Reflect(v);
    }

private:
    void Title(const std::string& title);
    void Entry(const std::string& label, const std::string& value);
};

}  // namespace VTDebug::DebugMenu
