/*
 * Turns the text of a scene or prefab file into a JSON document and hands its top-level objects to
 * a SceneBuilder that lives for one load. The builder's reader is shared with these methods: Push
 * and Pop keep its JSON path in step with the value being read, so they must stay paired. Finish
 * comes last, once the objects of the document have been built.
 */
#include "engine/core/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/AssetFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Nesting is checked on the raw text, so a document that is too deep is refused before the parser
// builds a tree from it.
bool Parse(std::string_view text, const std::string& source, Json& out) {
    std::string why;
    if (!JsonLimits::CheckDepth(text, why)) {
        Debug::LogError(source + ": /: " + why);
        return false;
    }
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::exception& e) {
        // Besides syntax errors the parser throws for numbers beyond a double (1e309).
        Debug::LogError(source + ": /: not valid JSON: " + e.what());
        return false;
    }
}

}  // namespace

bool SceneLoader::LoadFile(const std::string& file, Scene* scene) {
    std::optional<std::string> text = AssetFiles::Read(file);
    if (!text) {
        Debug::LogError(file + ": cannot be read");
        return false;
    }
    return LoadText(*text, file, scene);
}

// True means that the text parsed, not that every object was built: a document of the wrong shape
// still ends in Finish and true.
bool SceneLoader::LoadText(std::string_view text, const std::string& source, Scene* scene) {
    Json doc;
    if (!scene || !Parse(text, source, doc)) return false;
    SceneBuilder builder(source);
    JsonReader& r = builder.reader();
    if (r.BeginObject(doc)) {
        if (const Json* objects = r.Member(doc, "objects")) {
            r.Push("objects");
            long n = r.ArraySize(*objects);
            for (long i = 0; i < n; ++i) {
                r.PushIndex(static_cast<size_t>(i));
                builder.BuildRoot(r.At(*objects, static_cast<size_t>(i)), scene, nullptr);
                r.Pop();
            }
            r.Pop();
        }
        r.EndObject(doc, "a scene file (\"objects\")");
    }
    // Waiting until the loop is over lets the first object refer to the last one.
    builder.Finish();
    return true;
}

GameObject* SceneLoader::LoadPrefab(const std::string& file, Transform* container) {
    std::optional<std::string> text = AssetFiles::Read(file);
    if (!text) {
        Debug::LogError(file + ": cannot be read");
        return nullptr;
    }
    Json doc;
    if (!container || !Parse(*text, file, doc)) return nullptr;
    SceneBuilder builder(file);
    JsonReader& r = builder.reader();
    GameObject* root = nullptr;
    if (r.BeginObject(doc)) {
        const Json* j = r.Member(doc, "root");
        if (j) {
            r.Push("root");
            // The root goes into the container's own scene, whichever scene is active.
            root = builder.BuildRoot(*j, container->gameObject()->scene(), container);
            r.Pop();
        } else {
            r.Error("a prefab file holds its object under \"root\"");
        }
        r.EndObject(doc, "a prefab file (\"root\")");
    }
    builder.Finish();
    return root;
}

}  // namespace engine
