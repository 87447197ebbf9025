/*
 * Fetches images by URL, decodes them into sprites and answers the waiting callers through their
 * callbacks. A request takes one of three routes: a cached sprite is queued for the next Update, a
 * URL already in flight gains another waiter, and anything else starts a transfer. When a transfer
 * ends, Completed decodes the body, offers the sprite to the cache and then calls the waiters. The
 * routes share one State without locks, so calls belong on one thread. A module registered during
 * static initialisation hooks Update into the frame and hands over Reset.
 */
#include "services/WebImageService.h"

#include <stb_image.h>

#include <algorithm>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/Sprite.h"

namespace VTCore {

namespace {

struct Waiter {
    std::string key;  // cancel key
    WebImageService::Success onSuccess;
    WebImageService::Failure onFailure;
    WebImageService::Progress onProgress;
    float reported = -1.0f;  // last progress handed to onProgress
};

struct Download {
    std::string url;
    std::shared_ptr<engine::WebRequest> request;
    std::vector<Waiter> waiters;
};

// The URL is kept here as well as in the map so that Evict, starting from the list's tail, can
// find the map entry to erase.
struct CacheEntry {
    std::string url;
    std::shared_ptr<engine::Sprite> sprite;
    size_t bytes = 0;
};

// cache and byUrl describe the same entries and cacheBytes is the sum of their bytes, so adding or
// removing an entry must update all three. The map can hold list iterators because they stay valid
// while other entries come and go.
struct State {
    std::vector<std::unique_ptr<Download>> downloads;                      // in flight
    std::vector<std::pair<Waiter, std::shared_ptr<engine::Sprite>>> hits;  // cached, handed out next frame
    std::list<CacheEntry> cache;                                           // most recently used first
    std::unordered_map<std::string, std::list<CacheEntry>::iterator> byUrl;
    size_t cacheBytes = 0;
    size_t capacity = WebImageService::kDefaultCacheBytes;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
State& S() {
    static State s;
    return s;
}

struct Registrar {
    Registrar() {
        engine::World::RegisterModule({"webimages",
                                       [](engine::World& w) {
                                           w.AddHook(
                                               engine::FramePhase::FrameBegin, [] { WebImageService::Update(); },
                                               engine::HookOrder::ServicesFrame);
                                       },
                                       [](engine::World&) { WebImageService::Reset(); }, engine::ModuleOrder::Services,
                                       0});
    }
} g_registrar;

// One callback failing must not keep the others from their single call.
template <class F, class... A>
void Call(const F& f, A&&... args) {
    if (!f) return;
    try {
        f(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// Drops entries from the tail until the total fits; a total equal to the capacity stays. A dropped
// sprite lives on while someone else holds its pointer.
void Evict() {
    State& s = S();
    while (s.cacheBytes > s.capacity && !s.cache.empty()) {
        s.cacheBytes -= s.cache.back().bytes;
        s.byUrl.erase(s.cache.back().url);
        s.cache.pop_back();
    }
}

void Remember(const std::string& url, const std::shared_ptr<engine::Sprite>& sprite) {
    State& s = S();
    // Four bytes a pixel: 2048x2048 gives 16777216 bytes, exactly the default capacity, so it is
    // kept and pushes out everything else. A 4096x4096 sprite needs 67108864 and is delivered
    // without being cached.
    size_t bytes = static_cast<size_t>(sprite->width()) * sprite->height() * 4;
    if (bytes > s.capacity) return;
    if (auto it = s.byUrl.find(url); it != s.byUrl.end()) {
        s.cacheBytes -= it->second->bytes;
        s.cache.erase(it->second);
        s.byUrl.erase(it);
    }
    s.cache.push_front({url, sprite, bytes});
    s.byUrl[url] = s.cache.begin();
    s.cacheBytes += bytes;
    Evict();
}

std::shared_ptr<engine::Sprite> Cached(const std::string& url) {
    State& s = S();
    auto it = s.byUrl.find(url);
    if (it == s.byUrl.end()) return nullptr;
    // Splicing relinks the node without copying it, so the iterator in the map stays valid and now
    // points at the front.
    s.cache.splice(s.cache.begin(), s.cache, it->second);
    return it->second->sprite;
}

// The sprite of an encoded image, or null with the reason.
std::shared_ptr<engine::Sprite> Decode(const std::string& bytes, const std::string& url, std::string& why) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Reads only the header, so the side limits apply before memory for the pixels is allocated.
    if (bytes.empty() || !stbi_info_from_memory(data, length, &w, &h, &channels)) {
        why = "Not an image: " + std::string(bytes.empty() ? "empty answer" : stbi_failure_reason());
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > WebImageService::kMaxSide || h > WebImageService::kMaxSide) {
        why = "Image too large: " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds. At the largest side allowed that is 4096
    // * 4096 * 4 bytes, or 64 MiB.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        why = "Not an image: " + std::string(stbi_failure_reason());
        return nullptr;
    }
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    auto sprite = engine::Sprite::Create(w, h, rgba, url);
    if (!sprite) why = "The image could not be made into a sprite";
    return sprite;
}

// Finds the download by the address of its request; one that is no longer listed is ignored.
void Completed(engine::WebRequest& request) {
    State& s = S();
    auto it = std::find_if(s.downloads.begin(), s.downloads.end(),
                           [&](const auto& d) { return d->request.get() == &request; });
    if (it == s.downloads.end()) return;
    // Out of the list first: callbacks may request or cancel again.
    std::unique_ptr<Download> download = std::move(*it);
    // The local pointer now owns the download and keeps the request and its waiters alive until
    // the callbacks are done.
    s.downloads.erase(it);

    std::string why;
    std::shared_ptr<engine::Sprite> sprite;
    if (request.result() != engine::WebRequest::Result::Success)
        why = "Error While Downloading: " + request.error();
    else if (request.responseCode() >= 400)
        why = "Error While Downloading: HTTP " + std::to_string(request.responseCode());
    else
        sprite = Decode(request.text(), download->url, why);

    if (sprite) Remember(download->url, sprite);
    for (Waiter& w : download->waiters) {
        if (sprite) {
            // Ends the progress at 1 unless Update has already reported that value.
            if (w.reported < 1.0f) Call(w.onProgress, 1.0f);
            Call(w.onSuccess, sprite);
        } else {
            Call(w.onFailure, why);
        }
    }
}

}  // namespace

// A caller that joins a running download also shares its timeout: its own timeoutSeconds then has
// no effect.
void WebImageService::Request(const std::string& url, Success onSuccess, Failure onFailure, Progress onProgress,
                              const std::string& cancelKey, float timeoutSeconds) {
    State& s = S();
    Waiter waiter{cancelKey, std::move(onSuccess), std::move(onFailure), std::move(onProgress)};
    if (auto sprite = Cached(url)) {
        s.hits.emplace_back(std::move(waiter), std::move(sprite));
        return;
    }
    for (auto& d : s.downloads)
        if (d->url == url) {
            d->waiters.push_back(std::move(waiter));
            return;
        }
    auto download = std::make_unique<Download>();
    download->url = url;
    download->request = engine::WebRequest::Get(url);
    if (timeoutSeconds > 0.0f) download->request->SetTimeout(timeoutSeconds);
    download->request->SetMaxBodyBytes(kMaxDownloadBytes);
    download->waiters.push_back(std::move(waiter));
    engine::WebRequest* request = download->request.get();
    // Listed before Send because Completed looks the download up there. The raw pointer is taken
    // first, as this move empties the local one.
    s.downloads.push_back(std::move(download));
    request->Send([](engine::WebRequest& r) { Completed(r); });
}

void WebImageService::Cancel(const std::string& cancelKey) {
    State& s = S();
    auto drop = [&](const Waiter& w) { return w.key == cancelKey; };
    s.hits.erase(std::remove_if(s.hits.begin(), s.hits.end(), [&](const auto& h) { return drop(h.first); }),
                 s.hits.end());
    for (auto it = s.downloads.begin(); it != s.downloads.end();) {
        auto& waiters = (*it)->waiters;
        waiters.erase(std::remove_if(waiters.begin(), waiters.end(), drop), waiters.end());
        // With keys A and B waiting for one URL, cancelling A leaves the transfer running for B;
        // cancelling B then aborts it.
        if (waiters.empty()) {
            (*it)->request->Abort();
            it = s.downloads.erase(it);
        } else {
            ++it;
        }
    }
}

// Counts callers, not transfers: two waiters on one download plus one cached hit give 3.
int WebImageService::pendingCount() {
    State& s = S();
    size_t n = s.hits.size();
    for (auto& d : s.downloads) n += d->waiters.size();
    return static_cast<int>(n);
}

void WebImageService::Update() {
    State& s = S();
    if (!s.hits.empty()) {
        // The batch is moved out so that a callback requesting another cached image adds to the
        // emptied list, served next frame, and not to the vector being walked.
        auto hits = std::move(s.hits);
        s.hits.clear();
        for (auto& [waiter, sprite] : hits) {
            Call(waiter.onProgress, 1.0f);
            Call(waiter.onSuccess, sprite);
        }
    }
    // Progress is reported once a frame when it moved; callbacks here may not change the lists.
    std::vector<std::pair<Progress, float>> reports;
    for (auto& d : s.downloads) {
        float p = d->request->downloadProgress();
        if (d->request->isDone()) continue;
        for (Waiter& w : d->waiters)
            if (w.onProgress && p > w.reported) {
                // The value starts at -1, so a first reading of 0 is reported too: readings of 0,
                // 0.4, 0.4 and 0.7 give three calls.
                w.reported = p;
                reports.emplace_back(w.onProgress, p);
            }
    }
    // These are copies called after the walk, so a callback that starts or cancels a request
    // cannot invalidate the iteration.
    for (auto& [callback, p] : reports) Call(callback, p);
}

void WebImageService::SetCacheCapacity(size_t bytes) {
    S().capacity = bytes;
    Evict();
}

size_t WebImageService::cacheBytes() { return S().cacheBytes; }

void WebImageService::ClearCache() {
    State& s = S();
    s.cache.clear();
    s.byUrl.clear();
    s.cacheBytes = 0;
}

// The capacity set by SetCacheCapacity survives; only the requests and the cached sprites go.
void WebImageService::Reset() {
    State& s = S();
    for (auto& d : s.downloads) d->request->Abort();
    s.downloads.clear();
    s.hits.clear();
    ClearCache();
}

}  // namespace VTCore
