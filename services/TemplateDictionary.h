#pragma once
// How the store keeps a dictionary: two parallel lists, serialised as {"key": [...], "value": [...]}.
#include <vector>

namespace VTCore::SaveData {

template <class K, class V>
struct TemplateDictionary {
    std::vector<K> key;    // the keys, in the dictionary's enumeration order
    std::vector<V> value;  // value[i] belongs to key[i]

    template <class Vis>
    void Reflect(Vis& v) {
        v.Field("key", key);
        v.Field("value", value);
    }
};

}  // namespace VTCore::SaveData
