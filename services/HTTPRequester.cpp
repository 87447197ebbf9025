#include "services/HTTPRequester.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/WebRequest.h"

namespace VTCore {

engine::Event<std::shared_ptr<ServerData>> HTTPRequester::HTTPResponseReceived;
engine::Event<const std::string&> HTTPRequester::HTTPErrorReceived;
HTTPRequester::Limits HTTPRequester::s_limits;

namespace {
struct Registrar {
    Registrar() {
        engine::World::RegisterModule({"httprequester", nullptr, [](engine::World&) { HTTPRequester::Reset(); },
                                       engine::ModuleOrder::Services, 0});
    }
} g_registrar;
}  // namespace

void HTTPRequester::Reset() {
    if (s_activeWebRequest) s_activeWebRequest->Abort();
    s_activeWebRequest.reset();
    s_dataType.reset();
}

void HTTPRequester::PostRequest(const std::string& url, std::shared_ptr<ServerData> dataType) {
    if (!dataType) {
        engine::Debug::LogError("HTTPRequester: a request needs a data type to read its answer into");
        return;
    }
    // One request at a time: the one it replaces is dropped, so its answer can never be read with
    // this request's prototype or announced in its place.
    if (s_activeWebRequest) s_activeWebRequest->Abort();
    s_dataType = dataType;
    auto request = engine::WebRequest::Post(url);
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetConnectTimeout(s_limits.connectTimeout);
    request->SetTimeout(s_limits.timeout);
    request->SetMaxBodyBytes(s_limits.maxBodyBytes);
    request->SetMaxRedirects(s_limits.maxRedirects);
    s_activeWebRequest = request;
    if constexpr (SHOW_DEBUG_LOG) engine::Debug::Log("HTTPRequester: POST " + url);
    // The handler keeps its own prototype: the static one may belong to a later request by then.
    request->Send([dataType](engine::WebRequest& r) { Completed(r, dataType); });
}

void HTTPRequester::GetData(const std::string& url, std::shared_ptr<ServerData> serverDataType) {
    PostRequest(url, std::move(serverDataType));
}

void HTTPRequester::HTTPRequest(const std::string& url, std::shared_ptr<ServerData> serverDataType) {
    PostRequest(url, std::move(serverDataType));
}

std::shared_ptr<ServerData> HTTPRequester::ParseData(const std::string& json, const ServerData& type,
                                                     std::string* error) {
    return type.CreateFromJSON(json, error);
}

void HTTPRequester::Completed(engine::WebRequest& request, const std::shared_ptr<ServerData>& dataType) {
    // Only the active request is announced; a replaced one is aborted and never gets here.
    if (!s_activeWebRequest || s_activeWebRequest.get() != &request) return;
    // Cleared before the listeners run, so that one of them may start the next request.
    std::shared_ptr<engine::WebRequest> done = std::move(s_activeWebRequest);
    s_activeWebRequest.reset();

    if (request.result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogError("Error While Sending: " + request.error());
        HTTPErrorReceived.Raise(request.error());
        return;
    }
    if constexpr (SHOW_DEBUG_LOG)
        engine::Debug::Log("HTTPRequester: answer " + std::to_string(request.responseCode()) + ": " + request.text());
    std::string why;
    std::shared_ptr<ServerData> data;
    try {
        data = ParseData(request.text(), *dataType, &why);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!data) {
        std::string text = "Unreadable answer (HTTP " + std::to_string(request.responseCode()) +
                           "): " + (why.empty() ? std::string("it does not fit the expected record") : why);
        engine::Debug::LogError("HTTPRequester: " + text);
        HTTPErrorReceived.Raise(text);
        return;
    }
    HTTPResponseReceived.Raise(data);
}

}  // namespace VTCore
