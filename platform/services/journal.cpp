#include "platform/services/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

namespace services {

namespace fs = std::filesystem;

namespace {

double wallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string randomRunId() {
    std::random_device device;
    std::string id;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id += hex[device() % 16];
    return id;
}

// Cuts a line that a power cut left half written: everything after the last newline.
void dropTornTail(int fd, std::size_t& size) {
    if (size == 0) return;
    char last = 0;
    if (::pread(fd, &last, 1, static_cast<off_t>(size - 1)) == 1 && last == '\n') return;
    std::size_t keep = size;
    char buf[4096];
    while (keep > 0) {
        std::size_t chunk = std::min(keep, sizeof buf);
        ssize_t n = ::pread(fd, buf, chunk, static_cast<off_t>(keep - chunk));
        if (n != static_cast<ssize_t>(chunk)) break;
        const void* nl = ::memrchr(buf, '\n', chunk);
        if (nl) {
            keep = keep - chunk + static_cast<std::size_t>(static_cast<const char*>(nl) - buf) + 1;
            break;
        }
        keep -= chunk;
    }
    if (::ftruncate(fd, static_cast<off_t>(keep)) == 0) size = keep;
}

}  // namespace

JournalAnalytics::JournalAnalytics(JournalOptions options, WebClient* web,
                                   std::function<double()> now)
    : options_(std::move(options)),
      web_(web),
      now_(now ? std::move(now) : std::function<double()>(wallClock)),
      runId_(randomRunId()),
      lastFlush_(now_()) {}

JournalAnalytics::~JournalAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

std::string JournalAnalytics::path() const {
    return (fs::path(options_.folder) / "journal.jsonl").string();
}

bool JournalAnalytics::open() {
    if (options_.folder.empty()) return false;
    std::error_code ec;
    fs::create_directories(options_.folder, ec);
    // Not blocking and not following a link: a FIFO or a device in its place would take the
    // writes (and block once full) or answer every read.
    fd_ = ::open(path().c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                 0644);
    if (fd_ < 0) {
        openError_ = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        openError_ = "not a regular file";
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    size_ = static_cast<std::size_t>(st.st_size);
    dropTornTail(fd_, size_);
    return true;
}

std::string JournalAnalytics::checkDependencies() {
    if (fd_ >= 0) return kAvailable;
    if (open()) return kAvailable;
    if (options_.folder.empty()) return "no data folder for the analytics journal";
    return "cannot open " + path() + ": " + openError_;
}

void JournalAnalytics::rotate() {
    ::close(fd_);
    fd_ = -1;
    std::error_code ec;
    fs::rename(path(), (fs::path(options_.folder) / "journal.1.jsonl"), ec);
    open();
}

void JournalAnalytics::append(const std::string& line) {
    if (size_ > 0 && size_ + line.size() > options_.maxBytes) rotate();
    if (fd_ < 0) return;
    // One write: a reader (or a killed process) sees the whole line or none of it. A short write
    // (a full disk) is taken back so the next line starts clean.
    ssize_t n = ::write(fd_, line.data(), line.size());
    if (n == static_cast<ssize_t>(line.size())) {
        size_ += line.size();
    } else if (n > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void JournalAnalytics::logEvent(const std::string& screen, const std::string& name,
                                const EventParameters& parameters) {
    if (!enabled_ || fd_ < 0) return;
    nlohmann::json j;
    j["time"] = std::round(now_() * 1000) / 1000;
    j["screen"] = screen;
    j["event"] = name;
    j["parameter"] = parameters.empty() ? "" : parameters.front().first;
    j["value"] = parameters.empty() ? "" : parameters.front().second;
    if (parameters.size() > 1) {
        nlohmann::json all = nlohmann::json::object();
        for (const auto& [key, value] : parameters) all[key] = value;
        j["parameters"] = all;
    }
    // Texts from outside (an ad network's error message) are kept as they are, but never break
    // the line: invalid UTF-8 is replaced.
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    append(line);
    if (options_.uploadEndpoint.empty() || !web_) return;
    pending_.push_back(line.substr(0, line.size() - 1));
    while (pending_.size() > options_.maxPending) {
        pending_.pop_front();
        if (inFlight_ > 0) --inFlight_;
    }
}

void JournalAnalytics::startUpload() {
    inFlight_ = std::min(pending_.size(), options_.batchSize);
    std::string body = "{\"run\":\"" + runId_ + "\",\"events\":[";
    for (std::size_t i = 0; i < inFlight_; ++i) body += (i ? "," : "") + pending_[i];
    body += "]}";
    upload_ = web_->post(options_.uploadEndpoint, std::move(body), "application/json");
    lastFlush_ = now_();
}

void JournalAnalytics::poll() {
    if (options_.uploadEndpoint.empty() || !web_) return;
    if (upload_) {
        if (!upload_->done()) return;
        // A batch that did not arrive is sent again, once the endpoint had a while to recover.
        if (upload_->ok()) {
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(inFlight_));
        } else {
            retryAt_ = now_() + options_.flushSeconds;
        }
        upload_.reset();
        inFlight_ = 0;
    }
    if (pending_.empty() || now_() < retryAt_) return;
    if (pending_.size() >= options_.batchSize || now_() - lastFlush_ >= options_.flushSeconds)
        startUpload();
}

}  // namespace services
