// Cloud storage in its public REST form. A bucket ("gs://name") and an object path give the
// object's metadata address; its download token gives the download address. The endpoint is a
// setting, so tests run the same client against a local server.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/web.h"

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

/// The storage service's REST form: the metadata of `{endpoint}/b/{bucket}/o/{encoded path}`
/// carries the object's download tokens, and the first one makes the download address.
class RestStorage : public Storage {
public:
    static constexpr const char* kDefaultEndpoint = "https://firebasestorage.googleapis.com/v0";

    /// `web` must outlive this client and is polled by its owner; `endpoint` is the address the
    /// bucket paths go under, with its version ("/v0"; a trailing '/' is dropped).
    explicit RestStorage(WebClient& web, std::string endpoint = kDefaultEndpoint);

    DownloadUrlTask getDownloadUrl(const StorageReference& reference) override;
    void poll() override;

    /// The address of an object's metadata.
    std::string metadataUrl(const StorageReference& reference) const;

private:
    struct Pending {
        StorageReference reference;
        WebRequest request;
        std::shared_ptr<DownloadUrlResult> result;
    };
    void answer(Pending& p);

    WebClient& web_;
    std::string endpoint_;
    std::vector<Pending> pending_;
};

}  // namespace services
