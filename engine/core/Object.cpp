/*
 * Gives every object a process-wide instance id and an anchor shared with its references, and
 * routes destruction through the current world. A delayed or normal destroy is queued there, while
 * an immediate one is carried out during the call.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/ComponentTraits.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

namespace {
int64_t g_nextInstanceId = 1;
}

Object::Object() : m_anchor(std::make_shared<ObjectAnchor>()), m_instanceId(g_nextInstanceId++) {
    m_anchor->object = this;
}

// Only the back pointer is cleared. The anchor outlives the object while a Ref still shares it, so
// Ref::get can read null instead of a dangling pointer.
Object::~Object() { m_anchor->object = nullptr; }

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    World* w = World::Current();
    if (!w) {
        ENGINE_DEV_FAIL("Object::Destroy: no world");
        Debug::LogError("Destroy called without a world");
        return;
    }
    w->QueueDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    if (World* w = World::Current()) w->DestroyNow(object);
}

namespace detail {
const char* DemangledName(const std::type_info& info) {
    // Names live for the whole run; the map keeps one copy per type.
    static std::unordered_map<const std::type_info*, std::string> names;
    auto it = names.find(&info);
    if (it != names.end()) return it->second.c_str();
    int status = 0;
    char* d = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string n = (status == 0 && d) ? d : info.name();
    // The demangler's buffer comes from malloc, hence free, after its text was copied.
    std::free(d);
    return names.emplace(&info, std::move(n)).first->second.c_str();
}
}  // namespace detail

}  // namespace engine
