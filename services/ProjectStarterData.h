#pragma once
// Settings of the project for its build and desktop tools, as a server hands them out. No game
// code reads them; they are the one answer type the requester ships with.
#include <cstdint>
#include <string>
#include <vector>

#include "services/ServerData.h"

namespace VTCore {

class ProjectStarterData : public ServerData {
public:
    std::shared_ptr<ServerData> CreateFromJSON(const std::string& jsonString,
                                               std::string* error = nullptr) const override;

    std::string projectName;            // shown name of the project; "" when the answer has none
    std::string bundleIdentifier;       // reverse-domain application id, e.g. "org.garbagetruck.game"
    std::string version;                // version text, e.g. "0.0.1.0"
    int32_t buildNumber = 0;            // increasing build counter; 0 when not given
    std::vector<std::string> packages;  // kit modules the project starts with

    template <class V>
    void Reflect(V& v) {
        v.Field("projectName", projectName);
        v.Field("bundleIdentifier", bundleIdentifier);
        v.Field("version", version);
        v.Field("buildNumber", buildNumber);
        v.Field("packages", packages);
    }
};

}  // namespace VTCore
