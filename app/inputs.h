// What the game reads from outside before it starts, checked: the deployment settings (the
// shipped config/tidepool.json and `--config` over it) and the data folder. Every refused or
// damaged input gives one line that names it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {

/// Deployment settings are a page of keys; a larger file is not one.
constexpr size_t kMaxConfigBytes = 1024 * 1024;

struct Config {
    nlohmann::json settings = nlohmann::json::object();
    /// Lines for the log: the shipped file missing or damaged (then passed over).
    std::vector<std::string> warnings;
    /// Why the start is refused: `overrideFile` missing, not a file, too large or damaged.
    std::string error;
};

/// The settings object in `text`; false with the reason ("is not a JSON object") when it is not
/// one.
bool parseConfig(const std::string& text, nlohmann::json& out, std::string& why);

/// The shipped settings at `shipped`, with `overrideFile` (when not empty) merged over them.
Config readConfig(const std::string& shipped, const std::string& overrideFile);

struct DataFolders {
    /// Where the game writes: the wanted folder, else a private fallback, else empty (settings
    /// in memory only).
    std::string write;
    /// The wanted folder when it exists but cannot be written: its settings are still read.
    std::string readOnly;
    /// A line for the log when the wanted folder is not used.
    std::string warning;
};

/// The data folders for `wanted` (empty when the user has no home folder); `fallback` is the
/// folder tried when `wanted` cannot be written (see `fallbackDataDir`), used only when private.
DataFolders chooseDataFolders(const std::string& wanted, const std::string& fallback);

/// $XDG_RUNTIME_DIR/tidepool when the session has a runtime folder, else tidepool-<uid> in the
/// temporary folder.
std::string fallbackDataDir();

/// Makes the folder and its parents when missing; true when this process may write in it.
bool writableFolder(const std::string& path);

/// Makes `path` a folder only this user can reach: created with mode 0700 when missing. A
/// link, a non-folder, another user's folder or one open to others is refused (false, the
/// reason in `why`), since files planted there would be read as the user's own.
bool privateFolder(const std::string& path, std::string& why);

}  // namespace app
