/*
 * Clones a game object tree in three passes: list the originals, build a bare copy of each with
 * its components, then copy the fields. The context map filled by the second pass is what lets the
 * third redirect references to the copies.
 */
#include "engine/core/ObjectCloner.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject* ObjectCloner::CloneInactive(GameObject* original, Transform* parent, Scene* scene, CloneContext& ctx) {
    if (!original || !scene) return nullptr;
    // Take the shape of the tree first: the copy may be parented inside the original.
    struct Node {
        GameObject* original;
        // Index into nodes, with -1 for the root.
        int parent;
    };
    std::vector<Node> nodes{{original, -1}};
    // The list grows while it is walked, so the loop goes by index. Parents always precede their
    // children: a root with children A and B fills 0, 1 and 2, and A's child becomes 3 with parent
    // 1.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (Transform* c : nodes[i].original->transform()->children())
            nodes.push_back({c->gameObject(), static_cast<int>(i)});

    auto& registry = ComponentRegistry::Get();
    std::vector<GameObject*> copies(nodes.size(), nullptr);
    std::vector<std::pair<Component*, Component*>> pairs;
    for (size_t i = 0; i < nodes.size(); ++i) {
        GameObject* o = nodes[i].original;
        GameObject* go = GameObject::Create(o->name(), scene);
        if (i == 0) go->SetActive(false);
        Transform* p = i == 0 ? parent : copies[static_cast<size_t>(nodes[i].parent)]->transform();
        if (p) go->transform()->SetParent(p, false);
        // Descendants take over their own flag, but the root stays off whatever the original had,
        // so the caller must set it.
        if (i > 0 && !o->activeSelf()) go->SetActive(false);
        go->SetTag(o->tag());
        go->SetLayer(o->layer());
        Transform* t = go->transform();
        Transform* ot = o->transform();
        t->SetLocalPosition(ot->localPosition());
        t->SetLocalRotation(ot->localRotation());
        t->SetLocalScale(ot->localScale());
        ctx.copies[o] = go;
        ctx.copies[ot] = t;
        copies[i] = go;
        for (const auto& c : o->components()) {
            // The new object already has its transform, which was posed and mapped above.
            if (c.get() == ot) continue;
            const Component& component = *c;
            const ComponentType* type = registry.Find(typeid(component));
            if (!type || !type->create || !type->cloneFields) {
                Debug::LogError(std::string("Instantiate: '") + c->typeName() + "' on '" + o->name() +
                                "' is not a registered component; the copy has none");
                // Without a map entry or a pair, the field pass skips this component too.
                continue;
            }
            Component* copy = go->AddComponentInstance(type->create());
            ctx.copies[c.get()] = copy;
            pairs.emplace_back(c.get(), copy);
        }
    }
    // Fields last, when every copy exists for references to be redirected to.
    for (auto& [source, copy] : pairs) registry.Find(typeid(*source))->cloneFields(*source, *copy, ctx);
    return copies[0];
}

}  // namespace engine
