/*
 * Notes the cancel key of each image request before passing the request to WebImageService, then
 * cancels by those keys on destruction.
 */
#include "services/BaseBehaviour.h"

namespace VTCore::Utils {

void BaseBehaviour::ImageRequest(const std::string& url, WebImageService::Success callback,
                                 WebImageService::Failure failedCallback, WebImageService::Progress progressCallback,
                                 const std::string& cancelKey, float requestTimeout) {
    m_imageRequests.push_back(cancelKey);
    WebImageService::Request(url, std::move(callback), std::move(failedCallback), std::move(progressCallback),
                             cancelKey, requestTimeout);
}

// An override must call this one, as Bootstrap does, or its requests are not cancelled. Keys of
// finished requests stay listed too.
void BaseBehaviour::OnDestroy() {
    for (const auto& key : m_imageRequests) WebImageService::Cancel(key);
    m_imageRequests.clear();
}

}  // namespace VTCore::Utils
