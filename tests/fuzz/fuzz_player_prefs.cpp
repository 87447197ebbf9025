// The preferences file: read it, write it back, read that: every entry that loaded must survive.
#include <fstream>

#include "FuzzSupport.h"
#include "engine/platform/PlayerPrefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzSupport::Quiet();
    fuzz::FuzzSupport::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::FuzzSupport::ScratchFolder() + "/PlayerPrefs.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PlayerPrefs::Reload();
    const std::string name = engine::PlayerPrefs::GetString("BUCKET_GAMEPLAYSUBMODULE", "");
    const int level = engine::PlayerPrefs::GetInt("level", -7);
    engine::PlayerPrefs::SetString("fuzz", name);  // marks the store dirty, so Save writes
    if (!engine::PlayerPrefs::Save()) std::abort();
    engine::PlayerPrefs::Reload();
    if (engine::PlayerPrefs::GetString("fuzz", "") != name) std::abort();
    if (engine::PlayerPrefs::GetInt("level", -7) != level) std::abort();
    std::filesystem::remove(file + ".corrupt");
    return 0;
}
