#pragma once
// The street's physics layer set-up, as scene data: extra layer names and the layer pairs that
// never collide (the trash inside a bin must not push against its own bin).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class PhysicsLayerSettings : public engine::Behaviour {
public:
    struct LayerName {
        int layer = 0;     // 0..31
        std::string name;  // name it is known by
        template <class V>
        void Reflect(V& v) {
            v.Field("layer", layer);
            v.Field("name", name);
        }
    };
    struct LayerPair {
        std::string a;  // layer names
        std::string b;
        template <class V>
        void Reflect(V& v) {
            v.Field("a", a);
            v.Field("b", b);
        }
    };

    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_layerNames", m_layerNames);
        v.Field("m_ignoredPairs", m_ignoredPairs);
    }

    std::vector<LayerName> m_layerNames;    // names given to otherwise unnamed layers
    std::vector<LayerPair> m_ignoredPairs;  // pairs whose collisions are switched off
};
