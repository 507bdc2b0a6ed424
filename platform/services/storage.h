// Cloud storage in its public REST form. A bucket ("gs://name") and an object path give the
// object's metadata address; its download token gives the download address. The endpoint is a
// setting, so tests run the same client against a local server.
#pragma once

#include <memory>
#include <string>

namespace services {

struct StorageReference {
    std::string bucket;
    /// The object's path in the bucket, '/'-separated, no leading '/'; empty for the root.
    std::string path;

    bool valid() const { return !bucket.empty(); }
    /// The reference `relative` below this one.
    StorageReference child(const std::string& relative) const;
};

/// The reference of a "gs://bucket[/path]" address; an invalid one for anything else.
StorageReference referenceFromUrl(const std::string& address);

/// The answer to a download-address request, filled in when it arrives.
struct DownloadUrlResult {
    bool pending = true;
    /// The request failed (no answer, an error status, no download token).
    bool faulted = false;
    bool cancelled = false;
    /// Why it failed, for the log.
    std::string exception;
    /// The download address on success.
    std::string url;
};
using DownloadUrlTask = std::shared_ptr<const DownloadUrlResult>;

class Storage {
public:
    virtual ~Storage() = default;
    virtual DownloadUrlTask getDownloadUrl(const StorageReference& reference) = 0;
    /// Moves every request on without blocking; called once a frame.
    virtual void poll() = 0;
};

}  // namespace services
