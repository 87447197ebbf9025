#pragma once
// Plain records (structs with a Reflect visitor) to and from JSON text: ghost runs, data tables,
// server answers. Keys follow the listing order; vectors and quaternions are objects
// ({"x":..,"y":..,"z":..}); floats are the shortest text that reads back as the same float.
// Reading ignores keys the record does not list and leaves unlisted fields as they were.
//
//   std::string text = JsonUtility::ToJson(ghost);          // compact, no whitespace
//   GhostData loaded;
//   if (!JsonUtility::FromJsonOverwrite(text, loaded, &why)) ...
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/FieldWriter.h"
#include "engine/core/JsonDocument.h"

namespace engine {

class JsonUtility {
public:
    template <class T>
    static std::string ToJson(T& record, bool pretty = false) {
        JsonDocument doc;
        JsonWriter writer(JsonWriter::VectorStyle::Object);
        writer.MakeObject(doc.root());
        FieldWriter visitor(writer, doc.root());
        record.Reflect(visitor);
        return doc.Dump(pretty);
    }

    // Reads `text` into `record`. False when the text is not a JSON object or a value does not
    // fit its field; the first problem goes to `error` when given, to the log (naming `source`)
    // otherwise. The record may be partly filled after a failure: read into a fresh one.
    template <class T>
    static bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr,
                                  const std::string& source = "JSON") {
        JsonDocument doc;
        std::string why;
        if (!doc.Parse(text, why)) return Fail(source + ": not valid JSON: " + why, error);
        std::vector<std::string> messages;
        bool ok = false;
        {
            JsonReader reader(source);
            reader.SetStrict(false);
            reader.SetSink(&messages);
            if (reader.BeginObject(doc.root())) {
                FieldReader visitor(reader, doc.root());
                record.Reflect(visitor);
                reader.EndObject(doc.root(), "the record");
                reader.ResolveReferences(&ResolveReference);
            }
            ok = reader.errorCount() == 0;
        }
        if (!ok) return Fail(messages.empty() ? source + ": unreadable" : messages.front(), error);
        return true;
    }

    // Asset files (animation clips and controllers, mixers): reads a parsed document into `record`
    // with unknown keys ignored and numbers that must be finite, keeping every problem in order in
    // `problems` ("<source>: <path>: <what>"). The root may be any shape the record reads.
    template <class T>
    static void ReadAsset(const Json& json, T& record, std::vector<std::string>& problems, const std::string& source) {
        JsonReader reader(source);
        reader.SetStrict(false);
        reader.SetFiniteNumbers(true);
        reader.SetSink(&problems);
        detail::ReadValue(reader, json, record);
        reader.ResolveReferences(&ResolveReference);
    }
    // One logged error for all the problems of a file: the first and how many more; none for none.
    static void LogProblems(const std::vector<std::string>& problems);

    template <class T>
    static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr,
                                     const std::string& source = "JSON") {
        T record{};
        if (!FromJsonOverwrite(text, record, error, source)) return std::nullopt;
        return record;
    }

private:
    static bool Fail(const std::string& message, std::string* error);
    // Records may name prefabs ({"prefab": "Path"}); object ids mean nothing outside a scene.
    static Object* ResolveReference(const Json& spec, std::string& error);
};

}  // namespace engine
