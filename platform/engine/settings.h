// Stored settings: integers by key in a small JSON file in the user's data folder. Every write
// goes to disk at once and atomically (a temporary file, then rename). A damaged or unreadable
// file reads as empty, writes one error line, and is replaced on the next write.
#pragma once

#include <map>
#include <string>

namespace engine {

class Log;

class Settings {
public:
    Settings(Log& log) : log_(log) {}
    /// Reads the file at `path` (missing is fine: no settings yet).
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    int getInt(const std::string& key, int fallback = 0) const;
    /// Stores and writes the file now; false (with an error line) when the write failed.
    bool setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    bool deleteKey(const std::string& key);

private:
    bool save();
    Log& log_;
    std::string path_;
    std::map<std::string, int> values_;
};

/// Writes `data` to `path` through a temporary file in the same folder and a rename, so a crash
/// or a full disk never leaves a half-written file. False on any failure (the old file stays).
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

}  // namespace engine
