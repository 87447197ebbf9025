#pragma once
// Images for UI elements downloaded by URL and decoded into sprites, with cancel keys so that a
// component can drop its pending requests when it goes away, and a small memory cache of the
// sprites decoded last.
//
// Every request that is not cancelled ends in exactly one call: success with the sprite, or failure
// with a reason (transfer failed or timed out, HTTP error status, not a decodable image, too big).
// Callbacks, progress included, run from the frame loop on the main thread, never inside Request,
// not even for a cached image. Requests for a URL already downloading share that download.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace VTCore {

class WebImageService {
public:
    using Success = std::function<void(std::shared_ptr<engine::Sprite> sprite)>;
    using Failure = std::function<void(const std::string& error)>;
    using Progress = std::function<void(float progress)>;

    static constexpr size_t kMaxDownloadBytes = 8u << 20;  // larger files fail before decoding
    static constexpr int kMaxSide = 4096;                  // pixels; larger images fail without decoding
    static constexpr size_t kDefaultCacheBytes = 16u << 20;

    // Starts a request; `timeoutSeconds` <= 0 uses the platform's default. Callbacks may be empty.
    static void Request(const std::string& url, Success onSuccess, Failure onFailure, Progress onProgress,
                        const std::string& cancelKey, float timeoutSeconds);
    // Drops every pending request recorded under the key; their callbacks never run. A download
    // nobody waits for any more is stopped.
    static void Cancel(const std::string& cancelKey);
    // Requests whose callbacks have not run yet.
    static int pendingCount();

    // Decoded sprites kept by URL, least recently used dropped first; capacity in bytes of RGBA
    // pixels; 0 turns caching off.
    static void SetCacheCapacity(size_t bytes);
    static size_t cacheBytes();
    static void ClearCache();

    // Called by the frame loop at frame begin: hands out cached images and reports progress.
    static void Update();
    // Drops every pending request without calling back and empties the cache (end of a run).
    static void Reset();
};

}  // namespace VTCore
