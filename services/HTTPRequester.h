#pragma once
// A one-request-at-a-time web client: posts to a URL the caller gives, decodes the JSON answer into
// a record of the prototype's type and announces it through HTTPResponseReceived; a failed transfer
// or an answer that does not fit the record is announced through HTTPErrorReceived. Every handler
// runs on the main thread, from the frame loop.
//
// Starting a request while another is in flight replaces it: the earlier one is dropped and never
// announced, so each announcement belongs to the request that is active when it is made.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "services/ServerData.h"

namespace engine {
class WebRequest;
}

namespace VTCore {

class HTTPRequester {
public:
    static constexpr bool SHOW_DEBUG_LOG = false;

    using ServerDataDelegate = engine::Delegate<std::shared_ptr<ServerData>>;
    using StringDelegate = engine::Delegate<const std::string&>;
    // The decoded answer of the active request, whatever its HTTP status.
    static engine::Event<std::shared_ptr<ServerData>> HTTPResponseReceived;
    // The platform's text of a failed transfer, or why the answer could not be decoded.
    static engine::Event<const std::string&> HTTPErrorReceived;

    // Limits of every request; phone-sized defaults.
    struct Limits {
        float connectTimeout = 15.0f;    // seconds to reach the server
        float timeout = 30.0f;           // seconds for the whole exchange
        size_t maxBodyBytes = 1u << 20;  // larger answers fail (1 MiB)
        int maxRedirects = 5;            // redirects followed
    };
    static void SetLimits(const Limits& limits) { s_limits = limits; }
    static const Limits& limits() { return s_limits; }

    // POST without a body, header "Content-Type: application/json"; the answer is decoded with
    // `dataType`. A null prototype is a caller error: logged, nothing sent.
    static void PostRequest(const std::string& url, std::shared_ptr<ServerData> dataType);
    // Both are PostRequest (there is no GET).
    static void GetData(const std::string& url, std::shared_ptr<ServerData> serverDataType);
    static void HTTPRequest(const std::string& url, std::shared_ptr<ServerData> serverDataType);
    // `type.CreateFromJSON(json)`.
    static std::shared_ptr<ServerData> ParseData(const std::string& json, const ServerData& type,
                                                 std::string* error = nullptr);

    // Drops the request in flight unanswered (the run is ending).
    static void Reset();

    // The request in flight (null when none) and the prototype of the last request started.
    static const std::shared_ptr<engine::WebRequest>& activeWebRequest() { return s_activeWebRequest; }
    static const std::shared_ptr<ServerData>& dataType() { return s_dataType; }

private:
    static void Completed(engine::WebRequest& request, const std::shared_ptr<ServerData>& dataType);

    static inline std::shared_ptr<engine::WebRequest> s_activeWebRequest;  // the request in flight
    static inline std::shared_ptr<ServerData> s_dataType;                  // prototype of the last request
    static Limits s_limits;                                                // applied to every request
};

}  // namespace VTCore
