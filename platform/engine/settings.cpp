#include "platform/engine/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/log.h"

namespace engine {

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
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
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

void Settings::open(const std::string& path) {
    path_ = path;
    values_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::stringstream buf;
    buf << in.rdbuf();
    auto doc = nlohmann::json::parse(buf.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        log_.error("settings: " + path + " is damaged; starting with no stored settings");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) values_[key] = value.get<int>();
    }
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Settings::setInt(const std::string& key, int value) {
    values_[key] = value;
    return save();
}

bool Settings::deleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return false;
    return save();
}

bool Settings::save() {
    if (path_.empty()) return true;  // in memory only (no data folder)
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : values_) doc[k] = v;
    std::string text = doc.dump(2) + "\n";
    if (!writeFileAtomically(path_, text.data(), text.size())) {
        log_.error("settings: cannot write " + path_ + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
