#pragma once
// One unlockable look (authored): its id, the text key of its name, the object that shows it and
// its pictures. Loaded from a JSON record under the resources ("Data/Cosmetics/...").
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace VTGameplay {

struct CosmeticData {
    std::string clientID;                            // the item's id (non-empty, unique in a catalogue)
    std::string localKey;                            // text key of its name (shown as is)
    engine::Ref<engine::GameObject> cosmeticObject;  // prefab that shows it ({"prefab": path}); may be none
    std::string displayImage;                        // sprite resource path of its picture
    std::string buttonImage;                         // sprite resource path for buttons; "" = displayImage

    // The record at resource path `path`, checked; null with one logged error naming the path
    // when it is missing, unreadable or has no id.
    static std::shared_ptr<CosmeticData> Load(const std::string& path);

    template <class V>
    void Reflect(V& v) {
        v.Field("clientID", clientID);
        v.Field("localKey", localKey);
        v.Field("cosmeticObject", cosmeticObject);
        v.Field("displayImage", displayImage);
        v.Field("buttonImage", buttonImage);
    }
};

}  // namespace VTGameplay
