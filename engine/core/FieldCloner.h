#pragma once
// Copying the listed fields of one component (or record) onto another of the same type, the way
// Instantiate copies a tree: references to objects inside the copied tree are redirected to their
// copies, references to anything else are kept.
//
// Two walks, so that a Reflect with side effects (a layout syncing itself before it is read) runs
// on both sides: the source is walked to collect its field addresses, then the destination is
// walked and each field copied from the source field of the same name and type.
#include <cstring>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace engine {

class Object;

class CloneContext {
public:
    // Original object (game object or component) -> its copy.
    std::unordered_map<const Object*, Object*> copies;

    std::shared_ptr<ObjectAnchor> Remap(const std::shared_ptr<ObjectAnchor>& anchor) const;
};

namespace detail {

struct CollectedField {
    const char* name;
    const std::type_info* type;
    void* address;
};

class FieldCollector {
public:
    explicit FieldCollector(std::vector<CollectedField>& out) : m_out(out) {}
    template <class F>
    void Field(const char* name, F& value) {
        m_out.push_back({name, &typeid(F), &value});
    }
    template <class M>
    void Action(const char*, M) {}

private:
    std::vector<CollectedField>& m_out;
};

template <class F>
void CloneValue(const CloneContext& ctx, const F& src, F& dst);

class FieldCloner {
public:
    FieldCloner(const CloneContext& ctx, const std::vector<CollectedField>& source) : m_ctx(ctx), m_source(source) {}
    template <class F>
    void Field(const char* name, F& value) {
        if (const CollectedField* s = Match(name, typeid(F)))
            CloneValue(m_ctx, *static_cast<const F*>(s->address), value);
    }
    template <class M>
    void Action(const char*, M) {}

private:
    // Fields come in the same order on both sides, unless a Reflect lists fields conditionally.
    const CollectedField* Match(const char* name, const std::type_info& type) {
        if (m_next < m_source.size() && std::strcmp(m_source[m_next].name, name) == 0 && *m_source[m_next].type == type)
            return &m_source[m_next++];
        for (const CollectedField& f : m_source)
            if (std::strcmp(f.name, name) == 0 && *f.type == type) return &f;
        return nullptr;
    }
    const CloneContext& m_ctx;
    const std::vector<CollectedField>& m_source;
    size_t m_next = 0;
};

template <class T>
void CloneReflected(const CloneContext& ctx, T& src, T& dst) {
    std::vector<CollectedField> fields;
    FieldCollector collect(fields);
    src.Reflect(collect);
    FieldCloner apply(ctx, fields);
    dst.Reflect(apply);
}

template <class F>
void CloneValue(const CloneContext& ctx, const F& src, F& dst) {
    if constexpr (kIsLeaf<F>) {
        dst = src;
    } else if constexpr (kIsRef<F>) {
        dst = F::FromAnchor(ctx.Remap(src.anchorPtr()));
    } else if constexpr (std::is_same_v<F, ActionArg>) {
        dst = src;
        dst.objectValue = Ref<Object>::FromAnchor(ctx.Remap(src.objectValue.anchorPtr()));
    } else if constexpr (kIsOptional<F>) {
        if (!src) {
            dst.reset();
            return;
        }
        typename OptionalValue<F>::type value{};
        CloneValue(ctx, *src, value);
        dst = std::move(value);
    } else if constexpr (kIsVector<F>) {
        using E = typename VectorElement<F>::type;
        if constexpr (kIsLeaf<E>) {
            dst = src;
        } else {
            dst.clear();
            dst.resize(src.size());
            for (size_t i = 0; i < src.size(); ++i) CloneValue(ctx, src[i], dst[i]);
        }
    } else if constexpr (ArrayInfo<F>::value) {
        for (size_t i = 0; i < src.size(); ++i) CloneValue(ctx, src[i], dst[i]);
    } else if constexpr (HasReflect<F>) {
        // Reflect is not const; the source is only read.
        CloneReflected(ctx, const_cast<F&>(src), dst);
    } else {
        static_assert(kUnsupportedField<F>,
                      "Reflect: this field type cannot be copied. Use bool, an integer, float, double, "
                      "std::string, an enum, Vector2/3/4, Quaternion, Color, Rect, ActionArg, Ref<T>, a "
                      "std::vector, std::array or std::optional of these, or a struct with its own Reflect(V&).");
    }
}

}  // namespace detail

}  // namespace engine
