#pragma once
// One participant of a match in the shared ranking: a name and points. It joins the ranking when
// created and leaves it when destroyed.
#include <cstdint>
#include <string>

#include "services/BaseBehaviour.h"

namespace VTGameplay {

class RankedPlayer : public VTCore::Utils::BaseBehaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    // Sets both and clears the points, without a re-sort.
    void Init(const std::string& name, bool isLocalPlayer);
    void ChangeName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    // Changes the points and marks the ranking for a re-sort at the end of the frame.
    void AddPoints(int32_t points);
    void SetPoints(int32_t points);
    // Clears the points without a re-sort.
    void Reset() { m_points = 0; }

    int32_t Points() const { return m_points; }
    const std::string& Name() const { return m_name; }
    bool IsLocalPlayer() const { return m_isLocalPlayer; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_points", m_points);
        v.Field("m_name", m_name);
        v.Field("m_isLocalPlayer", m_isLocalPlayer);
    }

private:
    int32_t m_points = 0;          // current points
    std::string m_name;            // shown name
    bool m_isLocalPlayer = false;  // the player on this device (ranked first among equals)
};

}  // namespace VTGameplay
