/*
 * Holds the parts of the record reader that need no template: how failures are delivered and how
 * references in records are resolved.
 */
#include "engine/core/JsonUtility.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace engine {

bool JsonUtility::Fail(const std::string& message, std::string* error) {
    if (error)
        *error = message;
    else
        Debug::LogError(message);
    // The constant result lets callers report and return in one statement.
    return false;
}

void JsonUtility::LogProblems(const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    // Three problems give the first one followed by "(and 2 more problems)".
    std::string more =
        problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more problems)" : std::string();
    Debug::LogError(problems.front() + more);
}

Object* JsonUtility::ResolveReference(const Json& spec, std::string& error) {
    // JsonReader::ReadRef also queues {"ref": id}, so that form gets this far and is turned down
    // here.
    auto prefab = spec.find("prefab");
    if (prefab != spec.end() && prefab->is_string()) return Resources::TryLoad(prefab->get<std::string>(), error);
    error = "a record can only refer to prefabs ({\"prefab\": \"Path\"})";
    return nullptr;
}

}  // namespace engine
