#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "services/WebImageService.h"

namespace VTCore::Utils {

// Base of the kit's scene components: remembers the web image requests it started so that they
// are cancelled when its object is destroyed.
class BaseBehaviour : public engine::Behaviour {
public:
    void ImageRequest(const std::string& url, WebImageService::Success callback,
                      WebImageService::Failure failedCallback, WebImageService::Progress progressCallback,
                      const std::string& cancelKey, float requestTimeout);

    // Destruction hook: cancels every recorded request and clears the list.
    void OnDestroy() override;

    const std::vector<std::string>& imageRequests() const { return m_imageRequests; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
    }

protected:
    std::vector<std::string> m_imageRequests;  // cancel keys of requests this component started
};

}  // namespace VTCore::Utils
