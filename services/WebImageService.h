#pragma once
// Downloads of images by URL for UI elements, with cancel keys so that a component can drop its
// pending requests when it goes away.
#include <functional>
#include <string>
#include <vector>

namespace VTCore {

class WebImageService {
public:
    using Success = std::function<void(const std::vector<unsigned char>& bytes)>;
    using Failure = std::function<void(const std::string& error)>;
    using Progress = std::function<void(float progress)>;

    // Starts a request; callbacks run on the main thread. Requests with the same cancel key can be
    // dropped together with Cancel.
    static void Request(const std::string& url, Success onSuccess, Failure onFailure, Progress onProgress,
                        const std::string& cancelKey, float timeoutSeconds);
    // Drops every pending request recorded under the key; their callbacks never run.
    static void Cancel(const std::string& cancelKey);
    static int pendingCount();
};

}  // namespace VTCore
