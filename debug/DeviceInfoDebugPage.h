#pragma once
// The "Device Info" page: this machine's facts, read once when the page is configured.
#include "debug/VostelDebugPage.h"

namespace VTDebug::DebugMenu {

class DeviceInfoDebugPage : public VostelDebugPage {
public:
    static constexpr const char* STRING_FORMAT = "{0}: {1}";

    void AddTextStringsToList() override;

    template <class V>
    void Reflect(V& v) {
        VostelDebugPage::Reflect(v);
    }

private:
    void Title(const std::string& title);
    void Entry(const std::string& label, const std::string& value);
};

}  // namespace VTDebug::DebugMenu
