/*
 * Turns storage references into download addresses in two steps: the object's metadata is fetched
 * through the web client, then a token from it is put into the final address. Each request waits
 * in `pending_` beside the result its caller holds, and `answer` fills that result once the web
 * request is done. The web client must be polled elsewhere, as `poll` here only looks at what has
 * already finished.
 */
#include "platform/services/storage.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace services {

namespace {

// Empty segments fall out, so "a//b/" and "/a/b" name the same object as "a/b".
void appendSegments(std::string& path, const std::string& relative) {
    std::size_t i = 0;
    while (i <= relative.size()) {
        // A missing '/' gives npos, clamped to the size so that `end + 1` passes the end and stops
        // the loop instead of wrapping to 0.
        std::size_t end = std::min(relative.find('/', i), relative.size());
        if (end > i) {
            if (!path.empty()) path += '/';
            path.append(relative, i, end - i);
        }
        i = end + 1;
    }
}

bool hasControl(const std::string& text) {
    // Taken as unsigned char, because a signed one would make bytes from 0x80 up negative and
    // reject UTF-8 text.
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::string describe(const StorageReference& r) {
    return "gs://" + r.bucket + (r.path.empty() ? "" : "/" + r.path);
}

}  // namespace

StorageReference StorageReference::child(const std::string& relative) const {
    StorageReference out = *this;
    // An invalid reference stays unchanged, so a path never appears without a bucket.
    if (!valid()) return out;
    appendSegments(out.path, relative);
    return out;
}

StorageReference referenceFromUrl(const std::string& address) {
    static const std::string kScheme = "gs://";
    if (address.compare(0, kScheme.size(), kScheme) != 0 || hasControl(address)) return {};
    std::string rest = address.substr(kScheme.size());
    std::size_t slash = rest.find('/');
    StorageReference r;
    r.bucket = rest.substr(0, slash);
    if (r.bucket.empty()) return {};
    if (slash != std::string::npos) appendSegments(r.path, rest.substr(slash + 1));
    return r;
}

RestStorage::RestStorage(WebClient& web, std::string endpoint)
    : web_(web), endpoint_(std::move(endpoint)) {
    while (!endpoint_.empty() && endpoint_.back() == '/') endpoint_.pop_back();
}

std::string RestStorage::metadataUrl(const StorageReference& reference) const {
    return endpoint_ + "/b/" + percentEncode(reference.bucket) + "/o/" +
           percentEncode(reference.path);
}

DownloadUrlTask RestStorage::getDownloadUrl(const StorageReference& reference) {
    auto result = std::make_shared<DownloadUrlResult>();
    // An empty path is the bucket's root, not an object, so it faults without a web request.
    if (!reference.valid() || reference.path.empty()) {
        result->pending = false;
        result->faulted = true;
        result->exception = "invalid storage reference: " + describe(reference);
        return result;
    }
    pending_.push_back({reference, web_.get(metadataUrl(reference)), result});
    // A client that fails at once (offline) answers at once.
    answer(pending_.back());
    if (!result->pending) pending_.pop_back();
    return result;
}

void RestStorage::poll() {
    for (Pending& p : pending_) answer(p);
    std::erase_if(pending_, [](const Pending& p) { return !p.result->pending; });
}

void RestStorage::answer(Pending& p) {
    if (!p.request->done()) return;
    DownloadUrlResult& r = *p.result;
    // Cleared before the checks, so every return below leaves a finished task.
    r.pending = false;
    auto fault = [&](const std::string& why) {
        r.faulted = true;
        r.exception = "download address of " + describe(p.reference) + ": " + why;
    };
    const WebResult& web = *p.request;
    if (!web.ok()) return fault(web.error);
    // With exceptions off, broken JSON gives a discarded value, which the object check below turns
    // into a fault.
    nlohmann::json meta = nlohmann::json::parse(web.body, nullptr, false);
    if (!meta.is_object()) return fault("the metadata is not a JSON object");
    auto tokens = meta.find("downloadTokens");
    if (tokens == meta.end() || !tokens->is_string())
        return fault("the object has no download token");
    std::string first = tokens->get<std::string>();
    // "t1,t2" gives "t1", a lone token stays whole, and ",t2" gives an empty one, which faults.
    first = first.substr(0, first.find(','));
    if (first.empty()) return fault("the object has no download token");
    r.url = metadataUrl(p.reference) + "?alt=media&token=" + percentEncode(first);
}

}  // namespace services
