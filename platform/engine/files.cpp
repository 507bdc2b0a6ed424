#include "platform/engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

FileRead refused(FileRead::Status status, std::string reason) {
    FileRead r;
    r.status = status;
    r.reason = std::move(reason);
    return r;
}

std::string tooLarge(size_t maxBytes) {
    return "is over " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

FileRead readLocalFile(const std::string& path, size_t maxBytes) {
    // O_NONBLOCK so that opening a FIFO with no writer returns at once; the type is then checked
    // on the open descriptor, which no rename can swap under us.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            return refused(FileRead::Status::Missing, "is missing");
        return refused(FileRead::Status::Failed, std::strerror(err));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return refused(FileRead::Status::Failed, std::strerror(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused(FileRead::Status::NotAFile,
                       S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return refused(FileRead::Status::TooLarge, tooLarge(maxBytes));
    }
    FileRead r;
    r.bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return refused(FileRead::Status::Failed, std::strerror(err));
        }
        if (n == 0) break;
        // The file may grow while it is read; the cap holds for what is read, not only the size.
        if (r.bytes.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return refused(FileRead::Status::TooLarge, tooLarge(maxBytes));
        }
        r.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    r.status = FileRead::Status::Ok;
    return r;
}

}  // namespace engine
