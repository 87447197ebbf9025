#pragma once
// The 32 physics layers by name. A GameObject's layer is an index 0..31; masks have one bit per layer.
//
// Names registered from the start: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
// and the game's 8 "Bin", 9 "MailBox", 10 "Pedestrian", 11 "Claw".
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;  // one bit per layer; 0: nothing

    LayerMask() = default;
    LayerMask(int mask) : value(mask) {}
    operator int() const { return value; }

    // Index of the named layer, -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer, "" when it has none or the index is out of range.
    static std::string LayerToName(int layer);
    // Mask with the bits of the named layers; unknown names are skipped with a warning.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    // Names a layer (8..31 are free for the project); an empty name clears it.
    static void SetLayerName(int layer, std::string_view name);

    template <class V>
    void Reflect(V& v) {
        v.Field("value", value);
    }
};

}  // namespace engine
