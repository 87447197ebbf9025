#pragma once
// Shared set-up of the fuzz targets: quiet logs (every input is expected to be broken), a scratch
// data folder per process, and the input as text.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/DataFolders.h"
#include "engine/core/Debug.h"

namespace fuzz {

class FuzzSupport {
public:
    // Errors and warnings are what the loaders answer most inputs with; printing them would
    // drown the fuzzer's own output and slow it down.
    static void Quiet() {
        engine::Debug::SetEchoLevel(engine::LogType::Error, false);
        engine::Debug::SetEchoLevel(engine::LogType::Warning, false);
        engine::Debug::SetEchoLevel(engine::LogType::Log, false);
    }

    // A fresh persistent-data folder in memory (parallel jobs each get their own), the shipped
    // assets as the read-only folder.
    static const std::string& ScratchFolder() {
        static const std::string folder = [] {
            std::string path = "/dev/shm/gt-fuzz-" + std::to_string(::getpid());
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
            engine::DataFolders::SetAssets(GT_SOURCE_ASSETS);
            engine::DataFolders::SetPersistent(path);
            std::atexit([] { std::filesystem::remove_all("/dev/shm/gt-fuzz-" + std::to_string(::getpid())); });
            return path;
        }();
        return folder;
    }

    static std::string Text(const uint8_t* data, size_t size) {
        return std::string(reinterpret_cast<const char*>(data), size);
    }
};

}  // namespace fuzz
