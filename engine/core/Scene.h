#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a named set of root objects. Objects belong to exactly one scene.
class Scene {
public:
    explicit Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}

    const std::string& name() const { return m_name; }
    // Path of the file it was loaded from ("" for scenes made in code).
    const std::string& path() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }
    int handle() const { return m_handle; }
    bool isLoaded() const { return m_loaded; }
    int buildIndex() const { return m_buildIndex; }
    void SetBuildIndex(int index) { m_buildIndex = index; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return m_roots; }
    int rootCount() const { return static_cast<int>(m_roots.size()); }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string m_name;
    std::string m_path;
    int m_handle = 0;
    int m_buildIndex = -1;
    bool m_loaded = true;
    std::vector<GameObject*> m_roots;
};

}  // namespace engine
