#pragma once
// Multicast event. The listener list is immutable: Add and Remove build a new list and swap it in
// with compare-and-swap, and a raise walks the snapshot it loaded, so listeners added or removed
// during a raise only take part from the next raise.
#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = Delegate<Args...>;
    using List = std::vector<Listener>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(const Listener& listener) {
        auto current = m_list.load();
        std::shared_ptr<const List> next;
        do {
            auto copy = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            copy->push_back(listener);
            next = std::move(copy);
        } while (!m_list.compare_exchange_weak(current, next));
    }

    // Removes the most recently added equal listener; nothing when there is none.
    void Remove(const Listener& listener) {
        auto current = m_list.load();
        std::shared_ptr<const List> next;
        do {
            if (!current) return;
            auto it = current->end();
            for (auto i = current->end(); i != current->begin();) {
                --i;
                if (*i == listener) {
                    it = i;
                    break;
                }
            }
            if (it == current->end()) return;
            auto copy = std::make_shared<List>();
            copy->reserve(current->size() - 1);
            for (auto i = current->begin(); i != current->end(); ++i)
                if (i != it) copy->push_back(*i);
            next = copy->empty() ? nullptr : std::shared_ptr<const List>(std::move(copy));
        } while (!m_list.compare_exchange_weak(current, next));
    }

    void Raise(Args... args) const {
        auto snapshot = m_list.load();
        if (!snapshot) return;
        for (const auto& l : *snapshot) l(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    template <class C>
    void Add(C* object, void (C::*method)(Args...)) { Add(Listener(object, method)); }
    template <class C>
    void Remove(C* object, void (C::*method)(Args...)) { Remove(Listener(object, method)); }
    Event& operator+=(const Listener& l) { Add(l); return *this; }
    Event& operator-=(const Listener& l) { Remove(l); return *this; }

    size_t count() const {
        auto s = m_list.load();
        return s ? s->size() : 0;
    }
    bool empty() const { return count() == 0; }
    void Clear() { m_list.store(nullptr); }

private:
    std::atomic<std::shared_ptr<const List>> m_list;
};

}  // namespace engine
