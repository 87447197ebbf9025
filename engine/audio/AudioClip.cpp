/*
 * Turns a path, a block of file bytes or raw samples into a shared clip. Load resolves the path,
 * looks for the result in the cache, and on a miss reads the file and hands its bytes to
 * FromMemory, which decodes and resamples them. FromMemory and Create leave the cache alone. The
 * root folder and the cache live in one Store that the static methods share.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assert.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {

struct Store {
    std::string root;     // set by SetRoot; "" = follow the assets folder
    std::string derived;  // <assets>/Resources, refreshed on each call
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};

// Built on first use, so it is ready even when another file's static initialiser calls in.
Store& GetStore() {
    static Store store;
    return store;
}

// Decoded sounds are the largest cache; playing sources keep their own clips.
struct LowMemoryHandler {
    LowMemoryHandler() {
        Application::lowMemory.Add(Delegate<>::FromFunctor(this, [] { AudioClip::ClearCache(); }));
    }
} g_lowMemoryHandler;

// Extensions are appended, not replaced: "hit" tries "hit", "hit.wav", then "hit.ogg", and the
// first that exists wins. The result is normalised so that "a/../hit.wav" and "hit.wav" share one
// cache key. Empty means nothing was found.
std::string FindFile(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path base = fs::path(path).is_absolute() ? fs::path(path) : fs::path(AudioClip::root()) / path;
    for (const char* ext : {"", ".wav", ".ogg"}) {
        fs::path candidate = base.string() + ext;
        if (AssetFiles::Exists(candidate.string())) return candidate.lexically_normal().string();
    }
    return {};
}

}  // namespace

const std::string& AudioClip::root() {
    Store& s = GetStore();
    if (!s.root.empty()) return s.root;
    // The returned reference needs storage that outlives the call. The next call rewrites it, so
    // copy the string to keep it.
    s.derived = DataFolders::assets() + "/Resources";
    return s.derived;
}

void AudioClip::SetRoot(std::string root) { GetStore().root = std::move(root); }

// Drops only the cache's references. Clips held elsewhere live on, and a later Load of the same
// file makes a separate object.
void AudioClip::ClearCache() { GetStore().clips.clear(); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::string file = FindFile(path);
    if (file.empty()) {
        Debug::LogError("AudioClip '" + path + "': no such sound file under " + root());
        return nullptr;
    }
    auto& cache = GetStore().clips;
    // Only successes are stored, so a file that fails is read and reported again on each Load.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::optional<std::string> data = AssetFiles::Read(file);
    if (!data) {
        Debug::LogError("AudioClip '" + file + "': cannot be read");
        return nullptr;
    }
    std::vector<uint8_t> bytes(data->begin(), data->end());
    auto clip = FromMemory(bytes, file);
    if (!clip) return nullptr;
    std::string stem = std::filesystem::path(file).stem().string();
    // FromMemory got the full path for its messages; the finished clip is named by the stem, "hit"
    // for "sfx/hit.wav".
    clip->m_name = stem;
    cache[file] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(const std::vector<uint8_t>& bytes, const std::string& name) {
    AudioDecoder::Result decoded;
    std::string error;
    if (!AudioDecoder::Decode(bytes.data(), bytes.size(), decoded, error)) {
        Debug::LogError("AudioClip '" + name + "': " + error);
        return nullptr;
    }
    if (!decoded.warning.empty()) Debug::LogWarning("AudioClip '" + name + "': " + decoded.warning);
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = name;
    // Length and rate stay those of the source, while m_data is at the output rate: 22,050 frames
    // at 22,050 Hz last 1 s and become 44,100 output frames.
    clip->m_samples = decoded.frames;
    clip->m_frequency = decoded.frequency;
    clip->m_channels = decoded.channels;
    clip->m_data =
        AudioDecoder::Resample(decoded.samples, decoded.channels, decoded.frequency, AudioSystem::kOutputRate);
    clip->m_outputFrames = static_cast<int>(clip->m_data.size() / static_cast<size_t>(decoded.channels));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, const float* samples, int frames, int channels,
                                             int frequency) {
    // Zero frames make a valid empty clip, but the pointer must still be non-null.
    if (!samples || frames < 0 || channels < 1 || channels > 2 || frequency < 1) {
        ENGINE_DEV_FAIL("AudioClip::Create: no samples, a bad channel count or rate");
        Debug::LogError("AudioClip::Create '" + name + "': needs samples, mono or stereo and a positive rate");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = name;
    clip->m_samples = frames;
    clip->m_frequency = frequency;
    clip->m_channels = channels;
    std::vector<float> in(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    clip->m_data = frames > 0 ? AudioDecoder::Resample(in, channels, frequency, AudioSystem::kOutputRate) : in;
    clip->m_outputFrames = static_cast<int>(clip->m_data.size() / static_cast<size_t>(channels));
    return clip;
}

}  // namespace engine
