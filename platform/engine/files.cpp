#include "platform/engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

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

// Opens a regular file for reading, or says why not: `fd` is -1 with the refusal in `refusal`.
struct OpenedFile {
    int fd = -1;
    off_t size = 0;
    FileRead refusal;
};

OpenedFile openRegular(const std::string& path) {
    OpenedFile f;
    // O_NONBLOCK so that opening a FIFO with no writer returns at once; the type is then checked
    // on the open descriptor, which no rename can swap under us.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        f.refusal = (err == ENOENT || err == ENOTDIR)
                        ? refused(FileRead::Status::Missing, "is missing")
                        : refused(FileRead::Status::Failed, std::strerror(err));
        return f;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        f.refusal = refused(FileRead::Status::Failed, std::strerror(err));
        return f;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        f.refusal = refused(FileRead::Status::NotAFile,
                            S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file");
        return f;
    }
    f.fd = fd;
    f.size = st.st_size;
    return f;
}

}  // namespace

FileRead FileSource::readHead(const std::string& path, size_t n) {
    FileRead r = read(path, kHeadFallbackBytes);
    if (r.ok() && r.bytes.size() > n) r.bytes.resize(n);
    return r;
}

std::vector<std::string> FileSource::list(const std::string&) {
    return {};
}

std::vector<std::string> listLocalFiles(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    // A folder that cannot be read ends the walk with what was found so far.
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        out.push_back(fs::relative(it->path(), dir, ec).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

FileRead readLocalHead(const std::string& path, size_t n) {
    OpenedFile f = openRegular(path);
    if (f.fd < 0) return f.refusal;
    FileRead r;
    r.bytes.resize(n);
    size_t got = 0;
    while (got < n) {
        ssize_t k = ::pread(f.fd, r.bytes.data() + got, n - got, static_cast<off_t>(got));
        if (k < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(f.fd);
            return refused(FileRead::Status::Failed, std::strerror(err));
        }
        if (k == 0) break;
        got += static_cast<size_t>(k);
    }
    ::close(f.fd);
    r.bytes.resize(got);
    r.status = FileRead::Status::Ok;
    return r;
}

FileRead readLocalFile(const std::string& path, size_t maxBytes) {
    OpenedFile f = openRegular(path);
    if (f.fd < 0) return f.refusal;
    const int fd = f.fd;
    if (static_cast<unsigned long long>(f.size) > maxBytes) {
        ::close(fd);
        return refused(FileRead::Status::TooLarge, tooLarge(maxBytes));
    }
    FileRead r;
    r.bytes.reserve(static_cast<size_t>(f.size));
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
