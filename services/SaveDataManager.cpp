/*
 * Keeps saved values in buckets and routes each key to the bucket that registered it. Initialise
 * creates the buckets, maps their keys and then loads them; until the keys are mapped, getters
 * answer defaults and setters do nothing. Values are looked up under the key joined with its
 * sub-key, while the bucket is chosen by the key alone. m_buckets owns the buckets and both
 * dictionaries hold plain pointers to them, so the three must change together.
 */
#include "services/SaveDataManager.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/PlayerPrefs.h"
#include "services/BucketAudio.h"
#include "services/BucketDebug.h"
#include "services/BucketDevice.h"
#include "services/BucketHaptic.h"
#include "services/BucketUseStats.h"

namespace VTCore::SaveData {

void SaveDataManager::Initialise(IDelegate* del) {
    m_delegate = del;
    // This destroys the buckets, so both dictionaries are emptied as well before their pointers
    // can be followed.
    m_buckets.clear();
    m_keyBucketDict.clear();
    m_storageKeyBucketDict.clear();
    CreateBuckets();
    CreateBucketDictionary();
    LoadFromDisk();
}

void SaveDataManager::CreateBuckets() {
    AddBucket(std::make_unique<BucketDevice>(), false);
    AddBucket(std::make_unique<BucketUseStats>(), false);
    AddBucket(std::make_unique<BucketDebug>(), false);
    AddBucket(std::make_unique<BucketAudio>(), false);
    AddBucket(std::make_unique<BucketHaptic>(), false);
    if (m_delegate) {
        std::vector<std::unique_ptr<BucketBase>> project;
        m_delegate->CreateProjectBuckets(project);
        for (auto& b : project)
            if (b) AddBucket(std::move(b), false);
    }
}

void SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket) {
    const std::string storageKey = bucket->GetBucketKey();
    auto it = m_storageKeyBucketDict.find(storageKey);
    if (it != m_storageKeyBucketDict.end()) {
        // The first bucket with a given bucket key wins and the new one is destroyed on return.
        // CreateBuckets passes false, so a project bucket cannot displace one added before it.
        if (!allowReplaceBucket) return;
        BucketBase* old = it->second;
        m_buckets.erase(std::remove_if(m_buckets.begin(), m_buckets.end(),
                                       [old](const std::unique_ptr<BucketBase>& b) { return b.get() == old; }),
                        m_buckets.end());
        // Keys still mapped to the erased bucket would dangle. Its object is already gone here, so
        // `old` may be compared but not dereferenced.
        for (auto k = m_keyBucketDict.begin(); k != m_keyBucketDict.end();)
            k = k->second == old ? m_keyBucketDict.erase(k) : std::next(k);
    }
    // The pointer is taken before the move, which leaves `bucket` null. Only the bucket key is
    // mapped here; the keys the bucket registers are mapped by CreateBucketDictionary.
    m_storageKeyBucketDict[storageKey] = bucket.get();
    m_buckets.push_back(std::move(bucket));
}

void SaveDataManager::CreateBucketDictionary() {
    for (auto& b : m_buckets) b->AddKeys(m_keyBucketDict);
}

void SaveDataManager::LoadFromDisk() {
    for (auto& b : m_buckets) b->LoadFromDisk();
    // Transfers wait until all buckets are loaded, as a value may go to a bucket later in the
    // list. Old keys are removed last, since removing them earlier could drop a value still to be
    // moved.
    TransferAnyDataBetweenBuckets();
    RemoveAnyOldKeys();
}

void SaveDataManager::TransferAnyDataBetweenBuckets() {
    for (auto& b : m_buckets) b->TransferAnyKeysToAnotherBucket();
}

void SaveDataManager::RemoveAnyOldKeys() {
    for (auto& b : m_buckets) b->RemoveAnyOldKeys();
}

BucketBase* SaveDataManager::GetBucketForKey(const std::string& key) const {
    auto it = m_keyBucketDict.find(key);
    return it == m_keyBucketDict.end() ? nullptr : it->second;
}

BucketBase* SaveDataManager::GetBucketByStorageKey(const std::string& bucketKey) const {
    auto it = m_storageKeyBucketDict.find(bucketKey);
    return it == m_storageKeyBucketDict.end() ? nullptr : it->second;
}

const JsonValue* SaveDataManager::Find(const std::string& key, const std::string& subKey,
                                       const BucketBase*& bucket) const {
    // The out parameter separates two kinds of miss: a null bucket means an unregistered key,
    // while a bucket with a null result means a registered key with nothing stored. Only the
    // second lets a getter try the legacy entry.
    bucket = GetBucketForKey(key);
    if (!bucket) return nullptr;
    return bucket->GetData().Find(FullKey(key, subKey));
}

int SaveDataManager::GetInt(const std::string& key, const std::string& subKey, int defaultValue) const {
    const BucketBase* bucket = nullptr;
    const JsonValue* v = Find(key, subKey, bucket);
    if (!bucket) return defaultValue;
    // Sub-keys share one legacy entry: "level" with sub-key "1" or "2" falls back to "level" in
    // both cases.
    if (!v) return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetInt(key, defaultValue) : defaultValue;
    if (v->kind() == JsonValue::Kind::Int) return v->asInt();
    // -2147483648 is written with 11 characters and so reads back as 64-bit.
    if (v->kind() == JsonValue::Kind::Long && v->asLong() >= INT32_MIN && v->asLong() <= INT32_MAX)
        return static_cast<int>(v->asLong());
    return defaultValue;
}

bool SaveDataManager::GetBool(const std::string& key, const std::string& subKey, bool defaultValue) const {
    // A stored integer is true only when it is exactly 1, so 2 reads as false even when the
    // default is true.
    return GetInt(key, subKey, defaultValue ? 1 : 0) == 1;
}

float SaveDataManager::GetFloat(const std::string& key, const std::string& subKey, float defaultValue) const {
    const BucketBase* bucket = nullptr;
    const JsonValue* v = Find(key, subKey, bucket);
    if (!bucket) return defaultValue;
    if (!v) return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetFloat(key, defaultValue) : defaultValue;
    // A float written without a fraction ("2") comes back as an integer.
    if (v->isNumber()) return static_cast<float>(v->ToDouble());
    return defaultValue;
}

std::string SaveDataManager::GetString(const std::string& key, const std::string& subKey,
                                       const std::string& defaultValue) const {
    const BucketBase* bucket = nullptr;
    const JsonValue* v = Find(key, subKey, bucket);
    if (!bucket) return defaultValue;
    if (!v) return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetString(key, defaultValue) : defaultValue;
    if (v->isString()) return v->asString();
    return defaultValue;
}

int64_t SaveDataManager::GetLong(const std::string& key, const std::string& subKey, int64_t defaultValue) const {
    const BucketBase* bucket = nullptr;
    const JsonValue* v = Find(key, subKey, bucket);
    // SetLong stores text, so a value of another kind gives the default, whereas text that is
    // blank or malformed gives 0 below.
    if (!bucket || !v || !v->isString()) return defaultValue;
    const std::string& s = v->asString();
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return 0;
    const char* first = s.data() + b;
    const char* last = s.data() + e + 1;
    // from_chars accepts a leading minus but not a plus. For " +42 " the trim leaves "+42" and
    // this step leaves "42".
    if (*first == '+') ++first;
    int64_t value = 0;
    auto r = std::from_chars(first, last, value);
    // The whole text has to be consumed: "12x" stops at the x and gives 0, as does a number too
    // large for 64 bits.
    if (r.ec != std::errc() || r.ptr != last) return 0;
    return value;
}

void SaveDataManager::SetInt(const std::string& key, const std::string& subKey, int value) {
    if (BucketBase* b = GetBucketForKey(key)) b->SetValue(FullKey(key, subKey), JsonValue(static_cast<int32_t>(value)));
}

void SaveDataManager::SetBool(const std::string& key, const std::string& subKey, bool value) {
    SetInt(key, subKey, value ? 1 : 0);
}

void SaveDataManager::SetFloat(const std::string& key, const std::string& subKey, float value) {
    if (BucketBase* b = GetBucketForKey(key)) b->SetValue(FullKey(key, subKey), JsonValue(value));
}

void SaveDataManager::SetString(const std::string& key, const std::string& subKey, const std::string& value) {
    if (BucketBase* b = GetBucketForKey(key)) b->SetValue(FullKey(key, subKey), JsonValue(value));
}

void SaveDataManager::SetLong(const std::string& key, const std::string& subKey, int64_t value) {
    // Written as decimal text because GetLong reads nothing but strings; GetInt on the same key
    // would answer its default.
    if (BucketBase* b = GetBucketForKey(key)) b->SetValue(FullKey(key, subKey), JsonValue(std::to_string(value)));
}

void SaveDataManager::DeleteKey(const std::string& key, const std::string& subKey) {
    if (BucketBase* b = GetBucketForKey(key)) b->DeleteKey(FullKey(key, subKey));
}

void SaveDataManager::SaveToDisk() {
    for (auto& b : m_buckets) b->SaveToDisk();
}

}  // namespace VTCore::SaveData
