/*
 * Decodes a JSON answer into a new record, leaving the prototype it is called on unchanged; text
 * that does not decode gives null.
 */
#include "services/ProjectStarterData.h"

#include "engine/core/JsonUtility.h"

namespace VTCore {

std::shared_ptr<ServerData> ProjectStarterData::CreateFromJSON(const std::string& jsonString,
                                                               std::string* error) const {
    auto record = std::make_shared<ProjectStarterData>();
    if (!engine::JsonUtility::FromJsonOverwrite(jsonString, *record, error, "ProjectStarterData")) return nullptr;
    return record;
}

}  // namespace VTCore
