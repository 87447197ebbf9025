#pragma once
// A comparable callable: an object with one of its methods, a free function, or a functor with a
// key. Two delegates are equal when they call the same method on the same object (or the same
// function / key), which is what removal from an Event needs.
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class C>
    Delegate(C* object, void (C::*method)(Args...)) {
        using M = void (C::*)(Args...);
        static_assert(sizeof(M) <= sizeof(m_method), "member pointer too large");
        m_target = object;
        std::memcpy(m_method, &method, sizeof(M));
        m_invoke = [](const Delegate& d, Args... args) {
            M m;
            std::memcpy(&m, d.m_method, sizeof(M));
            (static_cast<C*>(d.m_target)->*m)(std::forward<Args>(args)...);
        };
    }

    Delegate(void (*function)(Args...)) {
        using F = void (*)(Args...);
        std::memcpy(m_method, &function, sizeof(F));
        m_invoke = [](const Delegate& d, Args... args) {
            F f;
            std::memcpy(&f, d.m_method, sizeof(F));
            f(std::forward<Args>(args)...);
        };
    }

    // A functor identified by `key` (usually the subscribing object): equal keys compare equal.
    template <class F>
    static Delegate FromFunctor(const void* key, F&& functor) {
        Delegate d;
        d.m_target = const_cast<void*>(key);
        d.m_functor = std::make_shared<std::function<void(Args...)>>(std::forward<F>(functor));
        d.m_invoke = [](const Delegate& self, Args... args) { (*self.m_functor)(std::forward<Args>(args)...); };
        return d;
    }

    void operator()(Args... args) const {
        if (m_invoke) m_invoke(*this, std::forward<Args>(args)...);
    }
    explicit operator bool() const { return m_invoke != nullptr; }
    const void* target() const { return m_target; }

    bool operator==(const Delegate& o) const {
        if (m_functor || o.m_functor)
            return m_target == o.m_target && static_cast<bool>(m_functor) == static_cast<bool>(o.m_functor);
        return m_target == o.m_target && m_invoke == o.m_invoke &&
               std::memcmp(m_method, o.m_method, sizeof(m_method)) == 0;
    }
    bool operator!=(const Delegate& o) const { return !(*this == o); }

private:
    void* m_target = nullptr;
    alignas(void*) unsigned char m_method[2 * sizeof(void*)] = {};
    void (*m_invoke)(const Delegate&, Args...) = nullptr;
    std::shared_ptr<std::function<void(Args...)>> m_functor;
};

}  // namespace engine
