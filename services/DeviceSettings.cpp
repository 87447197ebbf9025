/*
 * Works out the device language and region from the environment's locale and keeps a random vendor
 * id in the save store. Initialise tries the locale variables through ParseLocale, falls back to
 * the engine's language name, and then reads or creates the id.
 */
#include "services/DeviceSettings.h"

#include <cctype>
#include <cstdlib>
#include <random>

#include "engine/platform/Application.h"
#include "services/SaveDataManager.h"

namespace VTCore {

namespace {
constexpr const char* kVendorId = "vendor_id";

// Matches the whole name, case included: "German" gives "de", an unlisted name "en".
std::string LanguageFromName(const std::string& name) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"English", "en"},    {"German", "de"},  {"French", "fr"},   {"Spanish", "es"}, {"Italian", "it"},
        {"Portuguese", "pt"}, {"Russian", "ru"}, {"Japanese", "ja"}, {"Korean", "ko"},  {"Chinese", "zh"},
        {"Dutch", "nl"},      {"Turkish", "tr"}, {"Polish", "pl"},   {"Swedish", "sv"}, {"Arabic", "ar"}};
    for (auto& [n, code] : kNames)
        if (name == n) return code;
    return "en";
}
}  // namespace

void DeviceSettings::ParseLocale(const std::string& locale, std::string& language, std::string& region) {
    language.clear();
    region.clear();
    // For "pt_BR.UTF-8@x" the base is "pt_BR", which gives "pt" and "BR". Without a dot or at sign
    // the base is the whole name.
    size_t end = locale.find_first_of(".@");
    std::string base = locale.substr(0, end);
    // These names carry no language; the empty results tell Initialise to try the next variable.
    if (base.empty() || base == "C" || base == "POSIX") return;
    size_t sep = base.find_first_of("_-");
    for (char c : base.substr(0, sep))
        language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (sep != std::string::npos)
        for (char c : base.substr(sep + 1))
            region.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
}

void DeviceSettings::Initialise(SaveData::SaveDataManager* store) {
    std::string language, region;
    // The first variable that yields a language wins: with LC_ALL=C, LC_MESSAGES unset and
    // LANG=de_DE the result is "de" and "DE".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        ParseLocale(value, language, region);
        if (!language.empty()) break;
    }
    m_languageCode = language.empty() ? LanguageFromName(engine::Application::systemLanguage()) : language;
    m_region = region;

    if (!store) return;
    m_vendorId = store->GetString(kVendorId, "", "");
    // An id found in the store is kept, since a new one would change the device's identity.
    if (m_vendorId.empty()) {
        std::random_device rd;
        static const char kHexDigits[] = "0123456789abcdef";
        // The low four bits pick one of the 16 digits: 43 & 15 is 11, which gives 'b'.
        for (int i = 0; i < 32; ++i) m_vendorId.push_back(kHexDigits[rd() & 15]);
        store->SetString(kVendorId, "", m_vendorId);
    }
}

}  // namespace VTCore
