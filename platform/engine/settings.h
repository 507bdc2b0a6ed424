// Stored settings: integers by key in a small JSON file in the user's data folder. Every write
// goes to disk at once and atomically (a temporary file, then rename). A damaged or unreadable
// file reads as empty, writes one error line, and is replaced on the next write; a value that is
// not a whole number of the int range is passed over with a line of its own.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class Log;

class Settings {
public:
    Settings(Log& log) : log_(log) {}
    /// Reads the file at `path` (missing is fine: no settings yet) and writes there. When the
    /// user's folder cannot be written, `readFrom` names the file kept there: it is read instead,
    /// and what it held is kept for the run while the writes go to `path`.
    void open(const std::string& path, const std::string& readFrom = {});
    /// Reads the settings from `text`, the contents of the file `source` (named in the lines).
    void read(const std::string& text, const std::string& source);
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

/// Removes the temporary files that `writeFileAtomically` left in `folder` when its writer was
/// killed before the rename ("settings.json.tmp<pid>" whose process is gone); the names removed.
std::vector<std::string> removeStaleTemporaries(const std::string& folder);

}  // namespace engine
