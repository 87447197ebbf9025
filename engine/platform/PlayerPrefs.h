#pragma once
// Local key-value preferences: string, int and float entries kept in memory and written to one
// file under the persistent data folder by Save(). The write is atomic (temporary file, flushed,
// renamed over the old one), so a crash leaves the old or the new file, never a broken one.
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file now; false (and a logged error) when it could not be written.
    static bool Save();
    // Reads the file again from the persistent data folder, dropping unsaved changes.
    static void Reload();
};

}  // namespace engine
