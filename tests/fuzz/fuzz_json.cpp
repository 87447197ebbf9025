// The general JSON readers: the engine's document (records, JsonUtility) and the save store's
// own reader and writer, which must read back whatever it wrote.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/core/JsonDocument.h"
#include "services/JsonSerializer.h"
#include "services/JsonTable.h"
#include "services/JsonValue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::FuzzSupport::Text(data, size);
    engine::JsonDocument doc;
    std::string error;
    if (doc.Parse(text, error)) {
        engine::JsonDocument again;
        if (!again.Parse(doc.Dump(false), error)) std::abort();  // our own output must parse
    }

    using VTCore::SaveData::JsonSerializer;
    VTCore::SaveData::JsonValue value;
    if (JsonSerializer::Deserialize(text, value, &error)) {
        const std::string written = JsonSerializer::Serialize(value);
        VTCore::SaveData::JsonValue back;
        if (!JsonSerializer::Deserialize(written, back, &error)) std::abort();
        if (JsonSerializer::Serialize(back) != written) std::abort();  // a second trip changes nothing
    }
    return 0;
}
