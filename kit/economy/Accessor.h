#pragma once
// A per-type singleton that serves items of a list by a persisted index (the current skin, the
// next tip...). The index lives in the local preferences store under key + sub-key, or, with
// buckets, in the save store under the key with the sub-key. Subclasses name the key:
//
//   class TipAccessor : public VTGameplay::Accessor<std::string, TipAccessor> {
//       std::string SetIndexSaveKey() override { return "tip_index"; }
//   };
//   TipAccessor::Instance()->SetList({"a", "b", "c"});
//   std::string tip = TipAccessor::Instance()->GetCurrent();
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/MonoSingleton.h"
#include "services/Vostel.h"

namespace VTGameplay {

template <class TItem, class TSingleton>
class Accessor : public VTCore::Utils::MonoSingleton<TSingleton> {
public:
    void Init() override {
        m_saveKey = SetIndexSaveKey();
        m_saveSubKey = SetIndexSaveSubKey();
        m_useBuckets = UseBuckets();
    }

    virtual std::string SetIndexSaveKey() { return ""; }
    virtual std::string SetIndexSaveSubKey() { return ""; }
    virtual bool UseBuckets() { return false; }

    void SetList(const std::vector<TItem>& list) { m_list = list; }
    template <size_t N>
    void SetList(const TItem (&array)[N]) {
        m_list.assign(array, array + N);
    }
    void Add(const std::vector<TItem>& list) { m_list.insert(m_list.end(), list.begin(), list.end()); }
    void Add(const TItem& item) { m_list.push_back(item); }
    // Removes the first occurrence of each item.
    void Remove(const std::vector<TItem>& list) {
        for (const TItem& item : list) Remove(item);
    }
    void Remove(const TItem& item) {
        auto it = std::find(m_list.begin(), m_list.end(), item);
        if (it != m_list.end()) m_list.erase(it);
    }

    // An item picked at random; a default item (and a logged error) when the list is empty.
    TItem GetRandom() const {
        if (m_list.empty()) return EmptyList("GetRandom");
        return m_list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_list.size())))];
    }

    int GetIndex(int defaultValue = 0) const {
        if (m_useBuckets) return VTCore::Vostel::GetInt(m_saveKey, defaultValue, m_saveSubKey);
        return engine::PlayerPrefs::GetInt(m_saveKey + m_saveSubKey, defaultValue);
    }
    void SetIndex(int value) {
        if (m_useBuckets)
            VTCore::Vostel::SetInt(m_saveKey, value, m_saveSubKey);
        else
            engine::PlayerPrefs::SetInt(m_saveKey + m_saveSubKey, value);
    }
    void IncrementIndex(int increment = 0) { SetIndex(GetIndex(0) + increment); }

    TItem GetCurrent() const { return Get(GetIndex(0)); }
    const std::vector<TItem>& GetList() const { return m_list; }

    // The item at `index` mapped as MapIndex does; a default item (and a logged error) when the
    // list is empty or the mapped index lies outside it.
    TItem Get(int index) const {
        if (m_list.empty()) return EmptyList("Get");
        int mapped = MapIndex(index);
        if (mapped < 0 || mapped >= static_cast<int>(m_list.size())) {
            engine::Debug::LogError("Accessor: index " + std::to_string(index) + " is outside a list of " +
                                    std::to_string(m_list.size()));
            return TItem{};
        }
        return m_list[static_cast<size_t>(mapped)];
    }

    // Looping: without m_loopLastX (-1) the index wraps (remainder with the index's sign), with
    // it indices past the end cycle through the last m_loopLastX items; then clamped to the list.
    // Otherwise, clamping: at most the last index. Otherwise the index as given.
    int MapIndex(int index) const {
        const int n = static_cast<int>(m_list.size());
        if (n == 0) return index;
        if (m_loop) {
            if (m_loopLastX == -1) {
                index %= n;
            } else if (m_loopLastX > 0) {
                // Subtracting m_loopLastX until the index is in range, in one step.
                if (index > n - 1) {
                    int64_t over = int64_t{index} - (n - 1);
                    index = static_cast<int>(index - (over + m_loopLastX - 1) / m_loopLastX * m_loopLastX);
                }
            } else {
                // 0 or another negative count never reaches the range: serve the last item.
                engine::Debug::LogError("Accessor: m_loopLastX must be -1 or a positive count, not " +
                                        std::to_string(m_loopLastX));
                index = n - 1;
            }
            return std::clamp(index, 0, n - 1);
        }
        if (m_clamp) return std::min(index, n - 1);
        return index;
    }

    void SetClamp(bool clamp) { m_clamp = clamp; }
    void SetLoop(bool loop) { m_loop = loop; }
    void SetLoopLastX(int lastX) { m_loopLastX = lastX; }
    const std::string& saveKey() const { return m_saveKey; }
    const std::string& saveSubKey() const { return m_saveSubKey; }
    bool useBuckets() const { return m_useBuckets; }

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::MonoSingleton<TSingleton>::Reflect(v);
        v.Field("m_clamp", m_clamp);
        v.Field("m_loop", m_loop);
        v.Field("m_loopLastX", m_loopLastX);
    }

protected:
    std::vector<TItem> m_list;  // the items served
    bool m_clamp = false;       // without looping, indices past the end give the last item
    bool m_loop = true;         // indices past the end wrap around
    int m_loopLastX = -1;       // with looping: -1 wraps the whole list, N > 0 cycles the last N items
    std::string m_saveKey;      // where the index is kept (SetIndexSaveKey at Init)
    std::string m_saveSubKey;   // appended to the key (SetIndexSaveSubKey at Init)
    bool m_useBuckets = false;  // true: the save store; false: the local preferences store

private:
    static TItem EmptyList(const char* operation) {
        engine::Debug::LogError(std::string("Accessor: ") + operation + " on an empty list");
        return TItem{};
    }
};

}  // namespace VTGameplay
