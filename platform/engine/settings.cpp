/*
 * Keeps integer settings in a map and mirrors them to a JSON file. open() remembers where to
 * write, then fills the map through read(); setInt() and deleteKey() change the map and write the
 * whole of it out through writeFileAtomically(). That function leaves a temporary file behind if
 * its process dies midway, and removeStaleTemporaries() clears such files by the pid in their
 * names.
 */
#include "platform/engine/settings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/files.h"
#include "platform/engine/json.h"
#include "platform/engine/log.h"

namespace engine {

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    // Beside the target, so the rename stays within one folder, and with the pid, so two processes
    // do not write the same temporary file.
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // write() may take fewer bytes than asked, so the loop goes on from where it stopped. A
        // size of 0 skips the loop and produces an empty file.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data is flushed before the rename, so that the final name does not come to stand for
    // contents that have not reached the disk.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

namespace {

// The settings are a few dozen keys; anything much larger is not a settings file.
constexpr size_t kMaxSettingsBytes = 256 * 1024;

// "<name>.tmp<pid>" as writeFileAtomically names its temporary files: the pid, else 0.
long temporaryWriter(const std::string& name) {
    // For "settings.json.tmp4321" the scan stops at 17 of 21 characters, finds ".tmp" at 13 and
    // returns 4321.
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    size_t count = name.size() - digits;
    // Nine digits at most keep std::stol within range. At least five characters before the digits
    // mean that something precedes ".tmp", and keep digits - 4 from wrapping.
    if (count == 0 || count > 9 || digits < 5 || name.compare(digits - 4, 4, ".tmp") != 0) return 0;
    return std::stol(name.substr(digits));
}

}  // namespace

std::vector<std::string> removeStaleTemporaries(const std::string& folder) {
    std::vector<std::string> removed;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return removed;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        long pid = temporaryWriter(name);
        // A writer that still runs (or runs as another user: EPERM) may be about to rename it.
        if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::string path = folder + "/" + name;
        struct stat st {};
        // lstat() does not follow links, so a symbolic link with a matching name is not a regular
        // file here and stays.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0)
            removed.push_back(name);
    }
    ::closedir(dir);
    return removed;
}

void Settings::open(const std::string& path, const std::string& readFrom) {
    // Set before anything is read, so later writes go to this path even when the source is
    // missing, damaged or another file.
    path_ = path;
    values_.clear();
    const std::string& source = readFrom.empty() ? path : readFrom;
    FileRead file = readLocalFile(source, kMaxSettingsBytes);
    if (file.status == FileRead::Status::Missing) return;
    if (!file.ok()) {
        log_.error("settings: " + source + " " + file.reason +
                   "; starting with no stored settings");
        return;
    }
    read(file.bytes, source);
}

void Settings::read(const std::string& text, const std::string& source) {
    values_.clear();
    std::string why;
    nlohmann::json doc = parseJson(text, why);
    // Valid JSON of another kind, such as an array, gets its own reason here; a failed parse keeps
    // what parseJson() left in the string.
    if (!doc.is_discarded() && !doc.is_object()) why = "is not a JSON object";
    if (!doc.is_object()) {
        log_.error("settings: " + source + " " + why + "; starting with no stored settings");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        // Asked for an int, the JSON library would wrap a value beyond the int range.
        using limits = std::numeric_limits<int>;
        // Unsigned values are compared as unsigned, because a huge one read as int64_t could turn
        // negative and pass. 3000000000 fails against 2147483647, -5 takes the signed branch, and
        // 1.0 is a floating-point number and fails both.
        bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= static_cast<uint64_t>(limits::max())
                        : value.is_number_integer() && value.get<int64_t>() >= limits::min() &&
                              value.get<int64_t>() <= limits::max();
        if (!fits) {
            log_.error("settings: " + key + " in " + source + " holds " +
                       value.dump().substr(0, 40) + ", not a whole number from " +
                       std::to_string(limits::min()) + " to " + std::to_string(limits::max()) +
                       "; passed over");
            continue;
        }
        values_[key] = static_cast<int>(value.get<int64_t>());
    }
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

// The map changes before the write, so after a failed save getInt() still returns the new value
// for the rest of the run.
bool Settings::setInt(const std::string& key, int value) {
    values_[key] = value;
    return save();
}

bool Settings::deleteKey(const std::string& key) {
    // An absent key causes no write, so false means either that there was nothing to delete or
    // that the save failed.
    if (values_.erase(key) == 0) return false;
    return save();
}

bool Settings::save() {
    if (path_.empty()) return true;  // in memory only (no data folder)
    nlohmann::json doc = nlohmann::json::object();
    // Only the map is written: entries that read() passed over disappear from the file at the next
    // save.
    for (auto& [k, v] : values_) doc[k] = v;
    std::string text = doc.dump(2) + "\n";
    if (!writeFileAtomically(path_, text.data(), text.size())) {
        log_.error("settings: cannot write " + path_ + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
