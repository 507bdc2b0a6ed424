#include "platform/engine/log.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/engine/time.h"

namespace engine {

Log::~Log() {
    if (file_) std::fclose(file_);
}

std::string Log::format(double time, LogLevel level, std::string_view text) {
    char head[48];
    std::snprintf(head, sizeof head, "%.3f %c ", time, static_cast<char>(level));
    std::string line(head);
    line.append(text);
    return line;
}

void Log::write(LogLevel level, std::string_view text) {
    double t = time_.time();
    const bool terminal =
        toStderr_ && (!warningsOnly_ || level == LogLevel::Warning || level == LogLevel::Error);
    if (terminal || file_) {
        std::string line = format(t, level, text);
        line.push_back('\n');
        if (terminal) std::fwrite(line.data(), 1, line.size(), stderr);
        if (file_) {
            std::fwrite(line.data(), 1, line.size(), file_);
            std::fflush(file_);
        }
    }
    if (recording_) lines_.push_back({t, level, std::string(text)});
}

bool Log::openFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    // Opened without blocking: a FIFO that nobody reads would hold the start for ever (it is
    // refused at once, ENXIO); a terminal or a pipe that is read takes the lines as before.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
                    0644);
    if (fd < 0) return false;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file_ = ::fdopen(fd, "w");
    if (!file_) ::close(fd);
    return file_ != nullptr;
}

size_t Log::countAt(LogLevel level) const {
    size_t n = 0;
    for (const auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace engine
