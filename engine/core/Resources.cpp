/*
 * Turns resource paths into files, and files into prefab templates, texts or bytes. ResolveFile is
 * the shared first step: it checks the path and searches the overlay before the assets. Templates
 * are built once per world under an inactive container in the hidden scene, and the tables about
 * them live in the world's module data, so they concern the world current at the call. Texts sit
 * in one cache shared by all worlds. TryLoad fills the table behind PathOf, RecordInstance the one
 * behind InstanceOf.
 */
#include "engine/core/Resources.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_map>

#include "engine/core/AssetFiles.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace engine {

namespace {

const std::vector<std::string> kPrefabExtensions = {".prefab.json"};
const std::vector<std::string> kTextExtensions = {".json", ".txt", ".bytes", ".csv", ".xml"};
const std::vector<std::string> kBytesExtensions = {".bytes", ".json", ".txt", ".csv", ".xml"};

// Per world: its templates, the hidden folder they live in, and where scene objects came from.
struct WorldResources {
    Ref<GameObject> container;
    std::unordered_map<std::string, Ref<GameObject>> prefabs;  // by resolved file
    std::unordered_map<int64_t, std::string> pathOf;           // template root -> resource path
    struct Instance {
        Ref<GameObject> root;  // weak: reads null once the instance is destroyed
        std::string path;
    };
    // Scene instance root -> prefab path. Entries of destroyed instances are dropped whenever the
    // table has doubled, so that loading and unloading levels for hours does not grow it.
    std::unordered_map<int64_t, Instance> instanceOf;
    size_t pruneInstancesAt = 256;
    std::vector<std::string> loading;  // files being built (nesting guard)
};

// Lookups pass create = false, so that merely asking stores nothing in the world; they must handle
// the null that comes back then.
WorldResources* Of(World* w, bool create) {
    if (!w) return nullptr;
    auto* r = w->ModuleData<WorldResources>("resources");
    if (!r && create) {
        auto owned = std::make_shared<WorldResources>();
        r = owned.get();
        w->SetModuleData("resources", owned);
    }
    return r;
}

// Parent of the templates. It is switched off before anything is built below it, which keeps their
// components from waking; it is made anew if the weak reference has gone null.
GameObject* Container(World* w, WorldResources& r) {
    if (!r.container) {
        GameObject* c = GameObject::Create("Resources", w->hiddenScene());
        c->SetActive(false);
        r.container = c;
    }
    return r.container.get();
}

struct CachedText {
    int64_t mtime = 0;
    int64_t size = -1;
    std::string contents;
};

std::unordered_map<std::string, CachedText>& TextCache() {
    static std::unordered_map<std::string, CachedText> cache;
    return cache;
}

// Fails for anything but a regular file on disk. The time is kept in nanoseconds (2 s and 5 ns
// become 2000000005), so two saves within one second still differ where the file system records
// it.
bool Stat(const std::string& file, int64_t& mtime, int64_t& size) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    size = static_cast<int64_t>(st.st_size);
    return true;
}

// Resource paths come from data files too; they must stay inside the resources folders.
bool SafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // Only a whole segment ".." is refused: "a/../b" fails, "a..b/c" passes. The <= lets a
    // trailing slash give one last empty segment, at which the loop stops.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view seg(path.data() + start, (slash == std::string::npos ? path.size() : slash) - start);
        if (seg == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// root/relative, matching each segment without regard to case; "" when nothing matches.
std::string FindIgnoringCase(const std::string& root, const std::string& relative) {
    std::string current = root;
    size_t start = 0;
    while (start < relative.size()) {
        size_t slash = relative.find('/', start);
        std::string seg = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? relative.size() : slash + 1;
        if (seg.empty() || seg == ".") continue;
        std::string found;
        // Keeps looking after a match that differs in case, since an exactly spelled name later in
        // the list wins.
        for (const std::string& name : AssetFiles::List(current)) {
            if (EqualsIgnoreCase(name, seg)) {
                found = name;
                if (found == seg) break;
            }
        }
        if (found.empty()) return "";
        current += "/" + found;
    }
    return AssetFiles::Exists(current) ? current : "";
}

std::string TextFile(const std::string& path, const std::vector<std::string>& extensions) {
    return Resources::ResolveFile(path, extensions);
}

}  // namespace

std::string Resources::assetsRoot() { return DataFolders::assets() + "/Resources"; }
std::string Resources::overlayRoot() { return DataFolders::persistent() + "/Resources"; }

std::string Resources::ResolveFile(const std::string& path, const std::vector<std::string>& extensions) {
    if (!SafePath(path)) {
        Debug::LogError("Resources: '" + path + "' is not a resource path (relative, without '..')");
        return "";
    }
    std::vector<std::string> names;
    for (const std::string& e : extensions) names.push_back(path + e);
    // A path that already carries its extension works too.
    size_t lastSlash = path.find_last_of('/');
    // The dot is sought after the last slash only, so "v1.2/Intro" does not count as carrying an
    // extension, while "Intro.json" is tried as it stands, after the names with an extension
    // added.
    if (path.find('.', lastSlash == std::string::npos ? 0 : lastSlash) != std::string::npos) names.push_back(path);
    const std::string roots[] = {overlayRoot(), assetsRoot()};
    for (const std::string& root : roots)
        for (const std::string& n : names)
            if (AssetFiles::Exists(root + "/" + n)) return root + "/" + n;
    // Runs only when both folders lack an exact match, so an exact file in the assets beats one in
    // the overlay that differs in case.
    for (const std::string& root : roots)
        for (const std::string& n : names) {
            std::string f = FindIgnoringCase(root, n);
            if (!f.empty()) return f;
        }
    return "";
}

GameObject* Resources::Load(const std::string& path) {
    std::string why;
    GameObject* t = TryLoad(path, why);
    if (!t) Debug::LogWarning("Resources: " + why);
    return t;
}

GameObject* Resources::TryLoad(const std::string& path, std::string& why) {
    World* w = World::Current();
    if (!w) {
        why = "no world to load '" + path + "' into";
        return nullptr;
    }
    // ResolveFile logs a bad path, but TryLoad must stay silent, so the path is checked here
    // first.
    std::string file = SafePath(path) ? ResolveFile(path, kPrefabExtensions) : "";
    if (file.empty()) {
        why = SafePath(path) ? "no prefab at '" + path + "'" : "'" + path + "' is not a resource path";
        return nullptr;
    }
    WorldResources& r = *Of(w, true);
    auto it = r.prefabs.find(file);
    if (it != r.prefabs.end() && it->second) return it->second.get();
    // A file enters the table only once it is built, so a nested instance of itself would load it
    // again without end. If A holds B and B holds A, the list is [A, B] when A is asked for again,
    // and that load fails.
    if (std::find(r.loading.begin(), r.loading.end(), file) != r.loading.end()) {
        why = "the prefab '" + path + "' contains an instance of itself";
        return nullptr;
    }
    r.loading.push_back(file);
    GameObject* root = SceneLoader::LoadPrefab(file, Container(w, r)->transform());
    r.loading.pop_back();
    if (!root) {
        why = "the prefab '" + path + "' could not be loaded";
        return nullptr;
    }
    // Looked up afresh: nested loads may have added entries and made the iterator invalid.
    r.prefabs[file] = root;
    // Keeps the spelling used by the load that built the template; later loads under another
    // spelling of the same file do not change it.
    r.pathOf[root->GetInstanceID()] = path;
    return root;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::string file = TextFile(path, kTextExtensions);
    if (file.empty()) return std::nullopt;
    int64_t mtime = 0;
    int64_t size = 0;
    // Files inside a package have no time to compare: read them each time.
    if (!Stat(file, mtime, size)) return AssetFiles::Read(file);
    auto& cache = TextCache();
    auto it = cache.find(file);
    if (it != cache.end() && it->second.mtime == mtime && it->second.size == size) return it->second.contents;
    // The stamp was taken before this read. If the file changes in between, the entry carries the
    // old stamp and the next call reads again.
    std::optional<std::string> text = AssetFiles::Read(file);
    if (!text) return std::nullopt;
    cache[file] = CachedText{mtime, size, *text};
    return text;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
    std::string file = TextFile(path, kBytesExtensions);
    if (file.empty()) return std::nullopt;
    std::optional<std::string> data = AssetFiles::Read(file);
    if (!data) return std::nullopt;
    return std::vector<uint8_t>(data->begin(), data->end());
}

bool Resources::Exists(const std::string& path) {
    std::vector<std::string> all = kTextExtensions;
    all.insert(all.end(), kPrefabExtensions.begin(), kPrefabExtensions.end());
    return !ResolveFile(path, all).empty();
}

bool Resources::WriteFile(const std::string& relativeFile, std::string_view contents) {
    if (!SafePath(relativeFile)) {
        Debug::LogError("Resources: '" + relativeFile + "' is not a resource path (relative, without '..')");
        return false;
    }
    std::string file = overlayRoot() + "/" + relativeFile;
    // A rewrite of equal length within one tick of the file clock would pass LoadText's time and
    // size test, so the entry goes.
    TextCache().erase(file);
    return FileIO::WriteAtomic(file, contents);
}

std::string Resources::PathOf(const GameObject* object) {
    WorldResources* r = Of(World::Current(), false);
    if (!r || !object) return "";
    auto it = r->pathOf.find(object->GetInstanceID());
    return it == r->pathOf.end() ? "" : it->second;
}

std::string Resources::InstanceOf(const GameObject* object) {
    WorldResources* r = Of(World::Current(), false);
    if (!r || !object) return "";
    auto it = r->instanceOf.find(object->GetInstanceID());
    return it == r->instanceOf.end() || !it->second.root ? "" : it->second.path;
}

void Resources::RecordInstance(const GameObject* root, const std::string& prefabPath) {
    if (!root) return;
    WorldResources* r = Of(World::Current(), true);
    if (!r) return;
    // Doubling the limit keeps sweeps rare: if 200 of 256 entries are alive, the next sweep comes
    // at 400; if 50 are, at 256.
    if (r->instanceOf.size() >= r->pruneInstancesAt) {
        std::erase_if(r->instanceOf, [](const auto& entry) { return !entry.second.root; });
        r->pruneInstancesAt = std::max<size_t>(256, r->instanceOf.size() * 2);
    }
    r->instanceOf[root->GetInstanceID()] = {Ref<GameObject>(const_cast<GameObject*>(root)), prefabPath};
}

bool Resources::IsTemplate(const GameObject* object) {
    World* w = World::Current();
    return object && w && object->scene() == w->hiddenScene();
}

// Raw pointers from an earlier Load are dead after this. The instance table stays, because live
// copies still answer InstanceOf; the container stays for the next load.
void Resources::UnloadUnusedAssets() {
    TextCache().clear();
    World* w = World::Current();
    WorldResources* r = Of(w, false);
    if (!r) return;
    for (auto& [file, t] : r->prefabs)
        if (t) Object::DestroyImmediate(t.get());
    r->prefabs.clear();
    r->pathOf.clear();
}

}  // namespace engine
