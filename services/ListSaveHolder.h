#pragma once
// How the store keeps a list: serialised as {"savedList": [...]}.
#include <vector>

namespace VTCore::SaveData {

template <class T>
struct ListSaveHolder {
    std::vector<T> savedList;  // the held list

    template <class V>
    void Reflect(V& v) {
        v.Field("savedList", savedList);
    }
};

}  // namespace VTCore::SaveData
