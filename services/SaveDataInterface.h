#pragma once
// The scene component that supplies the project's own save buckets to the store.
#include "services/BaseBehaviour.h"
#include "services/SaveDataManager.h"

namespace VTCore::SaveData {

class SaveDataInterface : public Utils::BaseBehaviour, public SaveDataManager::IDelegate {
public:
    template <class V>
    void Reflect(V& v) {
        Utils::BaseBehaviour::Reflect(v);
    }
};

}  // namespace VTCore::SaveData
