/*
 * Translates between layer names and bit positions through one process-wide table of 32 strings,
 * in which an empty string marks an unnamed layer. Lookups scan the table and SetLayerName writes
 * to it without a lock, so renaming must not run beside lookups on another thread. Masks hold
 * bits, not names: a mask built earlier keeps its bits when a layer is renamed.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Bin";
        n[9] = "MailBox";
        n[10] = "Pedestrian";
        n[11] = "Claw";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // gap, layer 3.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Debug::LogWarning("LayerMask::GetMask: no layer is named '" + std::string(n) + "'");
            continue;
        }
        // "Water" and "UI" give 1 << 4 | 1 << 5, which is 48.
        mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer > 31) {
        ENGINE_DEV_FAIL("LayerMask::SetLayerName: layer out of range");
        Debug::LogError("LayerMask::SetLayerName: layer " + std::to_string(layer) + " is not in 0..31");
        return;
    }
    // Clearing passes the test below because an empty name yields -1; so does giving a layer the
    // name it already has.
    int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) {
        ENGINE_DEV_FAIL("LayerMask::SetLayerName: a name given twice");
        Debug::LogError("LayerMask::SetLayerName: '" + std::string(name) + "' already names layer " +
                        std::to_string(existing));
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
}

}  // namespace engine
