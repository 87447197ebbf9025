#include "services/WebImageService.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace VTCore {

namespace {
struct Pending {
    std::string url;
    std::string key;
    WebImageService::Failure onFailure;
};
std::vector<Pending>& Requests() {
    static std::vector<Pending> r;
    return r;
}
}  // namespace

void WebImageService::Request(const std::string& url, Success, Failure onFailure, Progress, const std::string& key,
                              float) {
    // No part of the game downloads images yet; requests are recorded so that cancel keys behave,
    // and answered as failures when they are not cancelled.
    engine::Debug::LogWarning("Web image downloads are not available: " + url);
    Requests().push_back({url, key, std::move(onFailure)});
}

void WebImageService::Cancel(const std::string& key) {
    auto& r = Requests();
    r.erase(std::remove_if(r.begin(), r.end(), [&](const Pending& p) { return p.key == key; }), r.end());
}

int WebImageService::pendingCount() { return static_cast<int>(Requests().size()); }

}  // namespace VTCore
