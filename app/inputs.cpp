/*
 * Reads the settings JSON and settles where data is written, handing problems back as text for the
 * caller to log or to refuse the start with. Settings go from file to bytes to a parsed object,
 * and a failure puts its reason in `why`, which the layer above prefixes with the path and then
 * with the file's role. Folders are tried in order: the wanted one with a plain write test, then a
 * fallback that must pass stricter checks of owner and mode. Testing a folder also creates it when
 * it is missing.
 */
#include "app/inputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/engine/files.h"
#include "platform/engine/json.h"

namespace fs = std::filesystem;

namespace app {

bool parseConfig(const std::string& text, nlohmann::json& out, std::string& why) {
    out = engine::parseJson(text, why);
    // Tested before the object check, since a discarded value is no object either and the parser's
    // reason would be replaced by the general one below.
    if (out.is_discarded()) return false;
    if (!out.is_object()) {
        why = "is not a JSON object";
        return false;
    }
    return true;
}

namespace {

// A JSON object from the file at `path`, or the reason it is not one.
bool readObject(const std::string& path, nlohmann::json& out, std::string& why) {
    engine::FileRead file = engine::readLocalFile(path, kMaxConfigBytes);
    if (!file.ok()) {
        why = path + " " + file.reason;
        return false;
    }
    if (!parseConfig(file.bytes, out, why)) {
        why = path + " " + why;
        return false;
    }
    return true;
}

}  // namespace

Config readConfig(const std::string& shipped, const std::string& overrideFile) {
    Config config;
    std::string why;
    if (!readObject(shipped, config.settings, why)) {
        // A failed read can leave a discarded value or, say, an array here; the merge below needs
        // an object to start from.
        config.settings = nlohmann::json::object();
        config.warnings.push_back("deployment settings " + why + "; running without them");
    }
    if (!overrideFile.empty()) {
        nlohmann::json over;
        if (!readObject(overrideFile, over, why)) {
            config.error = "--config: " + why;
            return config;
        }
        // A JSON merge patch: {"a":1,"b":{"c":2,"d":3}} patched with {"a":null,"b":{"c":5}}
        // becomes {"b":{"c":5,"d":3}}. A null removes its key, and an array is replaced whole.
        config.settings.merge_patch(over);
    }
    return config;
}

bool writableFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // An existing folder gives no error above even when it is read-only, so write access is asked
    // for separately.
    return !ec && ::access(path.c_str(), W_OK) == 0;
}

bool privateFolder(const std::string& path, std::string& why) {
    // Makes one level, so a missing parent is an error. A path that exists already goes on to the
    // checks below.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        why = "cannot make " + path + ": " + std::strerror(errno);
        return false;
    }
    // Looked at through a descriptor that does not follow links, so what is checked is what
    // is changed: a link planted in its place, or swapped in meanwhile, is refused.
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ENOTDIR || errno == ELOOP
                  ? path + " is not a folder"
                  : "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // The first failing test sets `why` and leads to the close and the false at the end. Mode 0775
    // has a bit of 022 and is refused; 0755 has none, but has bits of 077, so it is changed to
    // 0700. A successful change makes its condition false, and control moves on to the access
    // test.
    if (::fstat(fd, &st) != 0) {
        why = "cannot look at " + path + ": " + std::strerror(errno);
    } else if (st.st_uid != ::geteuid()) {
        why = path + " belongs to another user";
    } else if ((st.st_mode & 022) != 0) {
        // Others may have put files in it already.
        why = path + " is writable by other users";
    } else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
        // Only readable by others (made by an older version): closed from now on.
        why = "cannot close " + path + " to other users: " + std::strerror(errno);
    } else if (::access(path.c_str(), W_OK | X_OK) != 0) {
        why = path + " is not writable";
    } else {
        ::close(fd);
        return true;
    }
    ::close(fd);
    return false;
}

std::string fallbackDataDir() {
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        return std::string(run) + "/tidepool";
    // The temporary folder is shared between users, so the user id in the name keeps their folders
    // apart.
    return (fs::temp_directory_path() / ("tidepool-" + std::to_string(::geteuid()))).string();
}

DataFolders chooseDataFolders(const std::string& wanted, const std::string& fallback) {
    DataFolders folders;
    std::string why;
    if (wanted.empty()) {
        if (privateFolder(fallback, why)) folders.write = fallback;
        // An empty `write` doubles as the sign that the fallback was refused, in which case `why`
        // holds the reason.
        folders.warning =
            "no home folder; " + (folders.write.empty() ? why + "; nothing is kept after this run"
                                                        : "using " + fallback);
        return folders;
    }
    if (writableFolder(wanted)) {
        folders.write = wanted;
        return folders;
    }
    std::error_code ec;
    if (fs::is_directory(wanted, ec)) folders.readOnly = wanted;
    if (privateFolder(fallback, why)) {
        folders.write = fallback;
        folders.warning = "data folder " + wanted + " is not writable; using " + fallback;
    } else {
        folders.warning = "data folder " + wanted + " is not writable, nor is a private folder (" +
                          why + "); nothing is kept after this run";
    }
    if (!folders.readOnly.empty()) folders.warning += " (its stored settings are still read)";
    return folders;
}

}  // namespace app
