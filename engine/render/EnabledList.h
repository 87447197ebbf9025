#pragma once
// The enabled components of one kind in the order they were enabled (cameras, lights, renderers).
// Each member keeps its own slot index so removal needs no search; removal keeps the order.
#include <vector>

namespace engine {

template <class T>
class EnabledList {
public:
    void Add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(m_items.size());
        m_items.push_back(item);
        m_slots.push_back(&slot);
    }
    void Remove(int& slot) {
        if (slot < 0 || slot >= static_cast<int>(m_items.size())) return;
        size_t at = static_cast<size_t>(slot);
        m_items.erase(m_items.begin() + static_cast<long>(at));
        m_slots.erase(m_slots.begin() + static_cast<long>(at));
        for (size_t i = at; i < m_slots.size(); ++i) *m_slots[i] = static_cast<int>(i);
        slot = -1;
    }
    const std::vector<T*>& items() const { return m_items; }

private:
    std::vector<T*> m_items;
    std::vector<int*> m_slots;
};

}  // namespace engine
