// Saving and loading five buckets holding 1,000 keys in all, against a plain baseline that writes
// the same tables with nlohmann-json, gzips them with zlib and Base64-encodes them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/Base64.h"
#include "services/GZip.h"
#include "services/JsonTable.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/SaveDataManager.h"

using namespace VTCore::SaveData;

namespace {

class ProjectBuckets : public SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& out) override {
        ProjectSaveDataInterface::AppendProjectBuckets(out);
    }
};

// The registered key per bucket that the 200 sub-keyed entries of that bucket extend.
const char* const kBucketKeys[] = {"stats_session_count", "debugger_settings", "MUSIC_ENABLED", "haptic_enabled",
                                   "best_score"};

// Fills one store with 5 x 200 entries and keeps a matching nlohmann copy of each bucket. The data
// path is set before the preferences are reloaded, and both come before the store initialises, so
// that all of them work from the temporary folder.
struct Fixture {
    Fixture() {
        char pattern[] = "/tmp/gt-bench-XXXXXX";
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array,
        // not a pointer to a literal.
        folder = mkdtemp(pattern);
        engine::Application::SetPersistentDataPath(folder);
        engine::PlayerPrefs::Reload();
        store.Initialise(&project);
        for (const char* key : kBucketKeys) {
            for (int i = 0; i < 200; ++i) {
                std::string sub = std::to_string(i);
                // The last digit of i picks the type, which gives each bucket 80 ints, 60 floats,
                // 40 longs and 20 strings. For i = 13 the digit is 3, so the entry is the int 13 *
                // 37 - 500 = -19.
                switch (i % 10) {
                    case 0:
                    case 1:
                    case 2:
                    case 3:
                        store.SetInt(key, sub, i * 37 - 500);
                        break;
                    case 4:
                    case 5:
                    case 6:
                        store.SetFloat(key, sub, static_cast<float>(i) * 0.37f);
                        break;
                    case 7:
                    case 8:
                        store.SetLong(key, sub, 90000000000LL + i);
                        break;
                    default:
                        store.SetString(key, sub, "cosmetic_item_" + sub + " \"quoted\"");
                        break;
                }
            }
            // buckets and baselineTables grow in step, so index i means the same bucket in both;
            // the baseline benchmarks rely on that to pair a table with its key.
            BucketBase* b = store.GetBucketForKey(key);
            buckets.push_back(b);
            baselineTables.push_back(ToNlohmann(b->GetData()));
        }
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static nlohmann::json ToNlohmann(const JsonTable& t) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& [k, v] : t) {
            switch (v.kind()) {
                case JsonValue::Kind::Int:
                    j[k] = v.asInt();
                    break;
                case JsonValue::Kind::Float:
                    j[k] = v.asFloat();
                    break;
                default:
                    j[k] = v.asString();
                    break;
            }
        }
        return j;
    }

    std::string folder;
    // Declared before store and so destroyed after it, because the store was given a pointer to
    // this delegate.
    ProjectBuckets project;
    SaveDataManager store;
    std::vector<BucketBase*> buckets;
    std::vector<nlohmann::json> baselineTables;
};

// Built on first use, outside the timed loops, and shared by the benchmarks, so values one of them
// sets in the store are still there for the next. The baseline tables are copies made during that
// build and do not follow such changes.
Fixture& F() {
    static Fixture f;
    return f;
}

// The five SetInt calls are timed with the save. They overwrite the existing sub-key "0", so the
// tables do not grow from one iteration to the next.
void BM_StoreSaveFiveDirtyBuckets(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) {
        for (const char* key : kBucketKeys) f.store.SetInt(key, "0", 1);  // dirty, as a change would
        f.store.SaveToDisk();
    }
}
BENCHMARK(BM_StoreSaveFiveDirtyBuckets)->Unit(benchmark::kMicrosecond);

void BM_BaselineSaveFiveBuckets(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) {
        for (size_t i = 0; i < f.baselineTables.size(); ++i) {
            std::string packed;
            GZip::Compress(f.baselineTables[i].dump(), packed);
            // Gzip output is binary and not valid UTF-8, which dump() would reject inside a
            // string, hence the Base64 step.
            nlohmann::json wrapper = {{"version", "0.0.1.0"}, {"compressed", true}, {"data", Base64::Encode(packed)}};
            engine::PlayerPrefs::SetString(f.buckets[i]->GetBucketKey() + "_baseline", wrapper.dump());
        }
    }
}
BENCHMARK(BM_BaselineSaveFiveBuckets)->Unit(benchmark::kMicrosecond);

void BM_StoreLoadFiveBuckets(benchmark::State& state) {
    Fixture& f = F();
    // Puts saved data in place before timing starts, so this benchmark also works when a filter
    // runs it alone.
    for (const char* key : kBucketKeys) f.store.SetInt(key, "0", 1);
    f.store.SaveToDisk();
    for (auto _ : state) {
        for (BucketBase* b : f.buckets) b->LoadFromDisk();
        benchmark::DoNotOptimize(f.buckets.front()->GetData().size());
    }
}
BENCHMARK(BM_StoreLoadFiveBuckets)->Unit(benchmark::kMicrosecond);

// The whole boot of the store: creating the buckets, mapping their keys and loading them.
void BM_StoreBootInitialise(benchmark::State& state) {
    Fixture& f = F();
    for (const char* key : kBucketKeys) f.store.SetInt(key, "0", 1);
    f.store.SaveToDisk();
    for (auto _ : state) {
        // A new manager for each iteration, so its destruction is timed along with the boot.
        SaveDataManager booted;
        booted.Initialise(&f.project);
        benchmark::DoNotOptimize(booted.GetInt("best_score", "0", 0));
    }
}
BENCHMARK(BM_StoreBootInitialise)->Unit(benchmark::kMicrosecond);

void BM_BaselineLoadFiveBuckets(benchmark::State& state) {
    Fixture& f = F();
    // Writes the wrappers untimed, so the loop has something to read even when the baseline save
    // benchmark was filtered out.
    for (size_t i = 0; i < f.baselineTables.size(); ++i) {
        std::string packed;
        GZip::Compress(f.baselineTables[i].dump(), packed);
        nlohmann::json wrapper = {{"version", "0.0.1.0"}, {"compressed", true}, {"data", Base64::Encode(packed)}};
        engine::PlayerPrefs::SetString(f.buckets[i]->GetBucketKey() + "_baseline", wrapper.dump());
    }
    for (auto _ : state) {
        for (BucketBase* b : f.buckets) {
            nlohmann::json wrapper =
                nlohmann::json::parse(engine::PlayerPrefs::GetString(b->GetBucketKey() + "_baseline"));
            std::string packed, text;
            Base64::Decode(wrapper["data"].get<std::string>(), packed);
            GZip::Decompress(packed, text);
            nlohmann::json table = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(table.size());
        }
    }
}
BENCHMARK(BM_BaselineLoadFiveBuckets)->Unit(benchmark::kMicrosecond);

// For the record: the flush of the preferences file that follows every save path.
void BM_PreferencesFlush(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) {
        // Changes a single bucket. The timed region covers this set and the store's save as well
        // as the flush.
        f.store.SetInt("best_score", "0", 2);
        f.store.SaveToDisk();
        engine::PlayerPrefs::Save();
    }
}
BENCHMARK(BM_PreferencesFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
