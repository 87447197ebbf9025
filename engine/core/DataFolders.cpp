/*
 * Keeps both root paths and their change counter in one shared state object, filled from the
 * environment on first use and changed afterwards only by the setters.
 */
#include "engine/core/DataFolders.h"

#include <cstdlib>

#ifndef GT_SOURCE_ASSETS
#define GT_SOURCE_ASSETS "assets"
#endif

namespace engine {

namespace {

// Keeps a lone "/", so the root folder survives: "data//" becomes "data", while "/" and "" come
// back unchanged.
std::string TrimSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string DefaultPersistent() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is tried next.
    if (xdg && *xdg == '/') return TrimSlash(xdg) + "/garbage-truck";
    const char* home = std::getenv("HOME");
    if (home && *home) return TrimSlash(home) + "/.local/share/garbage-truck";
    // No home at all (a bare service account): the working folder still works.
    return ".garbage-truck";
}

struct State {
    std::string assets = TrimSlash(GT_SOURCE_ASSETS);
    std::string persistent = DefaultPersistent();
    uint32_t version = 1;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

const std::string& DataFolders::assets() { return S().assets; }
const std::string& DataFolders::persistent() { return S().persistent; }
uint32_t DataFolders::version() { return S().version; }

void DataFolders::SetAssets(const std::string& path) {
    std::string p = TrimSlash(path);
    // Compared after trimming, so setting "x/" over "x" leaves the version alone and caches stay
    // valid.
    if (p.empty() || p == S().assets) return;
    S().assets = p;
    ++S().version;
}

void DataFolders::SetPersistent(const std::string& path) {
    std::string p = TrimSlash(path);
    if (p.empty() || p == S().persistent) return;
    S().persistent = p;
    ++S().version;
}

}  // namespace engine
