#pragma once
// The save store: buckets of registered keys. Callers name a key (optionally extended by a
// sub-key appended with no separator) and the store finds the bucket that registered it.
// Changes stay in memory until SaveToDisk and a flush of the preferences store.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/BucketBase.h"
#include "services/HolderJson.h"
#include "services/ListSaveHolder.h"
#include "services/TemplateDictionary.h"

namespace VTCore::SaveData {

class SaveDataManager {
public:
    // Supplies the project's own buckets.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) = 0;
    };

    virtual ~SaveDataManager() = default;

    // Creates the buckets (the store's five, then the supplier's), maps their keys and loads them.
    void Initialise(IDelegate* del);

    // Buckets are never exchanged with a server.
    virtual bool WantsServerTransfer() { return false; }
    virtual void CreateBuckets();
    virtual void TransferAnyDataBetweenBuckets();

    // Adds a bucket unless one with its bucket key exists (then replaces it only when allowed).
    void AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket);
    // The bucket that registered `key` (sub-keys play no part), or null.
    BucketBase* GetBucketForKey(const std::string& key) const;
    BucketBase* GetBucketByStorageKey(const std::string& bucketKey) const;
    const std::vector<std::unique_ptr<BucketBase>>& buckets() const { return m_buckets; }

    // Typed access. Getters answer the caller's default for an unregistered key or a stored
    // value of another kind; GetInt/GetFloat/GetString fall back to a legacy preferences entry
    // under the bare key when the bucket does not hold the full key.
    int GetInt(const std::string& key, const std::string& subKey, int defaultValue) const;
    bool GetBool(const std::string& key, const std::string& subKey, bool defaultValue) const;
    float GetFloat(const std::string& key, const std::string& subKey, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& subKey, const std::string& defaultValue) const;
    // Stored text parsed as a decimal 64-bit integer (0 when it does not parse); no legacy fallback.
    int64_t GetLong(const std::string& key, const std::string& subKey, int64_t defaultValue) const;

    // Setters drop the value for an unregistered key; otherwise the bucket becomes dirty.
    void SetInt(const std::string& key, const std::string& subKey, int value);
    void SetBool(const std::string& key, const std::string& subKey, bool value);
    void SetFloat(const std::string& key, const std::string& subKey, float value);
    void SetString(const std::string& key, const std::string& subKey, const std::string& value);
    void SetLong(const std::string& key, const std::string& subKey, int64_t value);

    template <class T>
    std::vector<T> GetList(const std::string& key, const std::string& subKey) const {
        std::string text = GetString(key, subKey, "");
        if (text.empty()) return {};
        ListSaveHolder<T> holder;
        if (!DecodeHolder(text, holder)) return {};
        return std::move(holder.savedList);
    }
    template <class T>
    void SetList(const std::string& key, const std::string& subKey, const std::vector<T>& list) {
        ListSaveHolder<T> holder;
        holder.savedList = list;
        SetString(key, subKey, HolderJson::Dump(HolderJson::ToJson(holder)));
    }
    // Pairs key[i] -> value[i]; a holder that breaks off part-way gives what was added so far.
    template <class K, class V>
    std::map<K, V> GetDictionary(const std::string& key, const std::string& subKey) const {
        std::map<K, V> out;
        std::string text = GetString(key, subKey, "");
        if (text.empty()) return out;
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return out;
        auto keys = j.find("key");
        auto values = j.find("value");
        if (keys == j.end() || !keys->is_array()) return out;
        for (size_t i = 0; i < keys->size(); ++i) {
            K k{};
            V v{};
            if (values == j.end() || !values->is_array() || i >= values->size()) break;
            if (!HolderJson::FromJson((*keys)[i], k) || !HolderJson::FromJson((*values)[i], v)) break;
            if (!out.emplace(std::move(k), std::move(v)).second) break;
        }
        return out;
    }
    template <class Map>
    void SetDictionary(const std::string& key, const std::string& subKey, const Map& dict) {
        TemplateDictionary<typename Map::key_type, typename Map::mapped_type> holder;
        for (const auto& [k, v] : dict) {
            holder.key.push_back(k);
            holder.value.push_back(v);
        }
        SetString(key, subKey, HolderJson::Dump(HolderJson::ToJson(holder)));
    }

    void DeleteKey(const std::string& key, const std::string& subKey);
    // Every dirty bucket writes itself into the preferences store, in bucket order (no flush).
    void SaveToDisk();

    static std::string FullKey(const std::string& key, const std::string& subKey) {
        return subKey.empty() ? key : key + subKey;
    }

protected:
    void CreateBucketDictionary();
    void LoadFromDisk();
    void RemoveAnyOldKeys();

    IDelegate* m_delegate = nullptr;                                      // the project bucket supplier; may be null
    KeyBucketDict m_keyBucketDict;                                        // registered key -> bucket
    std::unordered_map<std::string, BucketBase*> m_storageKeyBucketDict;  // bucket key -> bucket
    std::vector<std::unique_ptr<BucketBase>> m_buckets;                   // creation order

private:
    // The stored value under the full key when the bucket holds it (null otherwise).
    const JsonValue* Find(const std::string& key, const std::string& subKey, const BucketBase*& bucket) const;
    template <class H>
    static bool DecodeHolder(const std::string& text, H& holder) {
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded()) return false;
        return HolderJson::FromJson(j, holder);
    }
};

}  // namespace VTCore::SaveData
