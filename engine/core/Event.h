#pragma once
// Multicast event. The listener list is immutable: Add and Remove build a new list and swap it in,
// and a raise walks the snapshot it loaded, so listeners added or removed during a raise only take
// part from the next raise. The list pointer is guarded by a spin lock held only to copy or swap the
// pointer (never while a listener runs), so a raise from another thread is safe and costs no lock
// in the usual single-threaded case beyond one uncontended flag.
#include <atomic>
#include <memory>
#include <utility>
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
        auto current = Load();
        std::shared_ptr<const List> next;
        do {
            auto copy = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            copy->push_back(listener);
            next = std::move(copy);
        } while (!CompareExchange(current, next));
    }

    // Removes the most recently added equal listener; nothing when there is none.
    void Remove(const Listener& listener) {
        auto current = Load();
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
        } while (!CompareExchange(current, next));
    }

    void Raise(Args... args) const {
        auto snapshot = Load();
        if (!snapshot) return;
        for (const auto& l : *snapshot) l(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    template <class C>
    void Add(C* object, void (C::*method)(Args...)) {
        Add(Listener(object, method));
    }
    template <class C>
    void Remove(C* object, void (C::*method)(Args...)) {
        Remove(Listener(object, method));
    }
    Event& operator+=(const Listener& l) {
        Add(l);
        return *this;
    }
    Event& operator-=(const Listener& l) {
        Remove(l);
        return *this;
    }

    size_t count() const {
        auto s = Load();
        return s ? s->size() : 0;
    }
    bool empty() const { return count() == 0; }
    void Clear() {
        std::shared_ptr<const List> old;
        Lock();
        old.swap(m_list);
        Unlock();
    }

private:
    void Lock() const {
        while (m_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    void Unlock() const { m_lock.clear(std::memory_order_release); }

    std::shared_ptr<const List> Load() const {
        Lock();
        std::shared_ptr<const List> copy = m_list;
        Unlock();
        return copy;
    }

    // Swaps in `next` when the list is still `expected`; otherwise loads the current list into
    // `expected` so the caller can rebuild from it. The replaced list is released outside the lock.
    bool CompareExchange(std::shared_ptr<const List>& expected, std::shared_ptr<const List> next) {
        Lock();
        bool same = m_list == expected;
        if (same) {
            m_list.swap(next);
        } else {
            expected = m_list;
        }
        Unlock();
        return same;
    }

    // The current listeners; null when there are none.
    std::shared_ptr<const List> m_list;
    // Guards m_list: held only while the pointer is copied or swapped.
    mutable std::atomic_flag m_lock{};
};

}  // namespace engine
