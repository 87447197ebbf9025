#pragma once
// A scene named by its file name (assets/Scenes/NAME.scene.json), as level lists hold it.
#include <string>

namespace VTGameplay {

class SceneReference {
public:
    SceneReference() = default;
    explicit SceneReference(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    // True when a name is set (whether such a scene exists is the loader's business).
    bool Exists() const { return !m_name.empty(); }

    // Serialization hooks; nothing to prepare or fix up.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

    template <class V>
    void Reflect(V& v) {
        v.Field("m_name", m_name);
    }

    std::string m_name;  // the scene's name; empty: none
};

}  // namespace VTGameplay
