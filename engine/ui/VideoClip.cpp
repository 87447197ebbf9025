/*
 * Builds clips from a JSON description or from sprites already in memory. Load resolves the path,
 * looks in a process-wide cache, then reads the settings and gathers frame paths, either listed
 * one by one or numbered through FramePath, and loads a sprite for each. A clip built by
 * FromFrames never enters the cache. Callers that load the same file share one clip object.
 */
#include "engine/ui/VideoClip.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/AssetFiles.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<VideoClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<VideoClip>> c;
    return c;
}

// "Videos/Promo/Frame_%03d" with 7 -> "Videos/Promo/Frame_007": one zero-padded number. The
// pattern comes from a data file, so it is never handed to printf.
std::string FramePath(const std::string& pattern, int index) {
    size_t pct = pattern.find('%');
    std::string number = std::to_string(index);
    // Without a percent sign the number goes on the end: "Frame_" with 7 gives "Frame_7".
    if (pct == std::string::npos) return pattern + number;
    size_t end = pct + 1;
    while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end]))) ++end;
    // Anything but digits and a 'd' after the percent sign leaves the pattern as it is, so every
    // index then gives the same path.
    if (end >= pattern.size() || pattern[end] != 'd') return pattern;
    // At most three digits are read, which keeps stoul in range. "%03d" gives width 3, so 7 gains
    // two zeros, while 1234 is longer than the width and stays whole; "%d" gives 0, meaning no
    // padding.
    size_t width = end > pct + 1 ? std::stoul(pattern.substr(pct + 1, std::min<size_t>(end - pct - 1, 3))) : 0;
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    return pattern.substr(0, pct) + number + pattern.substr(end + 1);
}
}  // namespace

std::shared_ptr<Sprite> VideoClip::frame(int index) const {
    return index >= 0 && index < frameCount() ? m_frames[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<VideoClip> VideoClip::FromFrames(std::vector<std::shared_ptr<Sprite>> frames, float frameRate,
                                                 bool loop, std::string name) {
    auto c = std::make_shared<VideoClip>();
    // Null sprites are dropped here, so frameCount and length count only frames that can be shown.
    for (auto& f : frames)
        if (f) c->m_frames.push_back(std::move(f));
    c->m_frameRate = frameRate > 0.0f ? frameRate : 12.0f;
    c->m_loop = loop;
    c->m_name = std::move(name);
    return c;
}

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path file = fs::path(path).is_absolute() ? fs::path(path) : fs::path(Sprite::resourceRoot()) / path;
    // The suffix is added only if the path as given does not exist: "Videos/Intro" becomes
    // "Videos/Intro.video.json".
    if (!AssetFiles::Exists(file.string())) file += ".video.json";
    std::string key = file.lexically_normal().string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto clip = std::make_shared<VideoClip>();
    clip->m_name = fs::path(path).filename().string();
    // Cached before anything is read, so a failed load is remembered too: later calls get the same
    // empty clip without another read or log line until ClearCache.
    cache[key] = clip;

    std::optional<std::string> text = AssetFiles::Read(file.string());
    nlohmann::json json;
    if (!text) {
        Debug::LogError("VideoClip: " + key + ": no such file");
        return clip;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Debug::LogError("VideoClip: " + key + ": not a JSON object");
        return clip;
    }
    if (json.contains("name") && json["name"].is_string()) clip->m_name = json["name"].get<std::string>();
    if (json.contains("frameRate") && json["frameRate"].is_number() && json["frameRate"].get<float>() > 0.0f)
        clip->m_frameRate = json["frameRate"].get<float>();
    if (json.contains("loop") && json["loop"].is_boolean()) clip->m_loop = json["loop"].get<bool>();

    std::vector<std::string> paths;
    const nlohmann::json& frames = json.contains("frames") ? json["frames"] : nlohmann::json();
    if (frames.is_array()) {
        for (const auto& f : frames)
            if (f.is_string()) paths.push_back(f.get<std::string>());
    } else if (frames.is_string()) {
        int count =
            json.contains("frameCount") && json["frameCount"].is_number_integer() ? json["frameCount"].get<int>() : 0;
        int first =
            json.contains("firstFrame") && json["firstFrame"].is_number_integer() ? json["firstFrame"].get<int>() : 0;
        // A bound on what a typo can ask for.
        if (count < 0 || count > 10000) count = 0;
        // A firstFrame of 1 with a frameCount of 3 asks for frames 1, 2 and 3.
        for (int i = 0; i < count; ++i) paths.push_back(FramePath(frames.get<std::string>(), first + i));
    }
    if (paths.empty()) {
        Debug::LogError("VideoClip: " + key + ": no frames");
        return clip;
    }
    // A frame that does not load is left out (Sprite::Load names it in the log).
    for (const std::string& p : paths)
        if (auto s = Sprite::Load(p)) clip->m_frames.push_back(std::move(s));
    return clip;
}

// Clips still held by players stay alive through their shared pointers; only the next Load reads
// the file again.
void VideoClip::ClearCache() { Cache().clear(); }

}  // namespace engine
