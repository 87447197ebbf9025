#pragma once
// Base of the typed records that server answers are decoded into. HTTPRequester is handed one
// record as a prototype and asks it to build a fresh record of its own type from the answer.
#include <memory>
#include <string>

namespace VTCore {

class ServerData {
public:
    virtual ~ServerData() = default;
    // A new record of the concrete type read from the JSON text (member names are the field names);
    // null when the text is not JSON or does not fit the record, with the reason in `error` when given.
    virtual std::shared_ptr<ServerData> CreateFromJSON(const std::string& jsonString,
                                                       std::string* error = nullptr) const = 0;
};

}  // namespace VTCore
