// Reading files. Every asset the game reads goes through the platform's file layer (a
// `FileSource`), because on a phone the assets live inside the package, not in a folder; the
// desktop reads them through SDL, the headless backend from the local file system. Files from
// outside (a config, a script, the stored settings) are read with `readLocalFile`, which
// refuses what is not a regular file and stops at a size cap, so a directory, a FIFO or a link
// to /dev/zero is one clear refusal and never a hang. A head read (`readHead`) reads only a file's
// first bytes, for what a header tells (an image's size), so a start-up that sizes every sprite
// does not read every sprite.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct FileRead {
    enum class Status { Ok, Missing, NotAFile, TooLarge, Failed };
    Status status = Status::Failed;
    std::string bytes;
    /// Why it failed, for a log line ("is a directory", "is over 1048576 bytes", ...).
    std::string reason;
    bool ok() const { return status == Status::Ok; }
};

class FileSource {
public:
    virtual ~FileSource() = default;
    /// The whole file at `path` (relative paths as the platform resolves them), refused when it
    /// holds more than `maxBytes`.
    virtual FileRead read(const std::string& path, size_t maxBytes) = 0;
    /// At most the first `n` bytes of the file at `path` (all of it when it is shorter; a file of
    /// any size may be head-read). The default reads the whole file, up to kHeadFallbackBytes,
    /// for sources that cannot read a part.
    virtual FileRead readHead(const std::string& path, size_t n);
    /// The regular files below the folder `dir`, at any depth, as sorted paths relative to it
    /// with '/' between folders ("common/star.png"); none when `dir` is no folder. The default
    /// lists nothing, for sources that cannot list (a package without an index of its files).
    virtual std::vector<std::string> list(const std::string& dir);

    static constexpr size_t kHeadFallbackBytes = size_t{64} << 20;
};

/// Reads a regular file of the local file system; anything else (a directory, a FIFO, a
/// device) is refused without being opened for reading in a way that could block.
FileRead readLocalFile(const std::string& path, size_t maxBytes);
/// The first `n` bytes of a regular local file, through the same refusals as `readLocalFile`.
FileRead readLocalHead(const std::string& path, size_t n);
/// `FileSource::list` of a local folder.
std::vector<std::string> listLocalFiles(const std::string& dir);

class LocalFiles : public FileSource {
public:
    FileRead read(const std::string& path, size_t maxBytes) override {
        return readLocalFile(path, maxBytes);
    }
    FileRead readHead(const std::string& path, size_t n) override { return readLocalHead(path, n); }
    std::vector<std::string> list(const std::string& dir) override { return listLocalFiles(dir); }
};

}  // namespace engine
