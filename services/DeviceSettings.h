#pragma once
// Device language and region, and the device identity kept in the bucket "BUCKET_DEVICE".
#include <string>

namespace VTCore::SaveData {
class SaveDataManager;
}

namespace VTCore {

class DeviceSettings {
public:
    // Reads the locale of the platform (on desktop LC_ALL, LC_MESSAGES or LANG, e.g. "de_DE.UTF-8")
    // and makes sure the store holds a vendor id.
    void Initialise(SaveData::SaveDataManager* store);

    // ISO 639-1 code, lower case ("en"); "en" when the platform tells nothing.
    const std::string& GetLanguageCode() const { return m_languageCode; }
    // ISO 3166-1 code, upper case ("DE"); "" when the platform tells nothing.
    const std::string& GetRegion() const { return m_region; }
    const std::string& GetVendorId() const { return m_vendorId; }

    // Splits a POSIX locale name ("pt_BR.UTF-8@x") into language and region.
    static void ParseLocale(const std::string& locale, std::string& language, std::string& region);

private:
    std::string m_languageCode = "en";  // from the platform's locale
    std::string m_region;               // from the platform's locale
    std::string m_vendorId;             // random 32 hex digits made on the first boot
};

}  // namespace VTCore
