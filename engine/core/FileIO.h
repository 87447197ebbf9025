#pragma once
// Whole-file reads and crash-safe writes. Failures log an error and return false / nothing.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileIO {
public:
    // The file's bytes, or nothing when it cannot be read (missing files log nothing; a folder, a
    // FIFO or a device is refused with an error instead of being waited on).
    static std::optional<std::string> ReadAll(const std::string& path);
    // Writes a temporary file beside `path`, flushes it to the disk, renames it over `path` and
    // flushes the folder: after a crash the file holds either the old or the new contents.
    // Creates missing folders.
    static bool WriteAtomic(const std::string& path, std::string_view contents);
    // mkdir -p; true when the folder exists afterwards (an error names what is in the way).
    static bool CreateDirectories(const std::string& path);
    static bool IsFile(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // The folder part of a path ("a/b/c.txt" -> "a/b"; "c.txt" -> ".").
    static std::string DirectoryOf(const std::string& path);
};

}  // namespace engine
