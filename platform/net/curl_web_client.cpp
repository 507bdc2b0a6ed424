/*
 * Fetches web addresses over HTTP without blocking, by driving libcurl transfers that move on only
 * when the owner polls. A request becomes a heap-allocated transfer that curl's callbacks write
 * into, kept in a map under its curl handle, while the caller holds a shared result. Polling lets
 * curl work, then settles each finished transfer by filling in its result and dropping it from the
 * map. Refused or unstartable requests return an already failed result and never enter the map.
 * Destroying the client settles whatever is left as connection errors.
 */
#include "platform/net/curl_web_client.h"

#include <curl/curl.h>

#include <string_view>
#include <unordered_map>

#include "platform/services/web.h"

namespace net {

namespace {

using services::WebResult;

// Curl keeps raw pointers into this object (the error buffer, the post body, the callbacks' user
// pointer), so it stays at one heap address until its handle is gone.
struct Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebResult> result;
    std::string address;
    bool isPost = false;
    std::string postBody;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    std::size_t maxBody = 0;
    // Tells our own abort in `onBody` apart from other write errors, since curl reports both with
    // the same code.
    bool overCap = false;
    /// The status line of the last response, which after redirects is the final one.
    std::string statusLine;

    ~Transfer() {
        // The handle goes first, because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// Returning less than was handed over makes curl abort the transfer, so nothing past the cap is
// ever held, whether or not the server announced the length.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // A body of exactly the cap passes: with a cap of 10 and 8 bytes held, 2 more are taken, but 3
    // more make 11 and abort.
    if (t->result->body.size() + n > t->maxBody) {
        t->overCap = true;
        return 0;
    }
    t->result->body.append(data, n);
    return n;
}

// Curl hands over one header line per call, not null-terminated, for every response including
// redirects, so a later status line replaces the earlier one.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        t->statusLine = line;
    }
    return n;
}

std::shared_ptr<WebResult> failed(std::string error) {
    auto r = std::make_shared<WebResult>();
    r->kind = WebResult::Kind::ConnectionError;
    r->error = std::move(error);
    return r;
}

// Rounds to the nearest millisecond, so 0.25 gives 250. Zero or less gives 0, which curl takes as
// no total limit and as its default connect limit.
long milliseconds(double seconds) {
    return seconds > 0 ? static_cast<long>(seconds * 1000 + 0.5) : 0;
}

// Once per process, before the first handle; curl's own cleanup would race with other clients.
void initCurl() {
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

}  // namespace

struct CurlWebClient::Impl {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

    services::WebRequest start(std::unique_ptr<Transfer> t, const services::WebLimits& limits);
    void finish(CURL* easy, CURLcode code);
};

CurlWebClient::CurlWebClient() : impl_(std::make_unique<Impl>()) {
    initCurl();
    impl_->multi = curl_multi_init();
}

CurlWebClient::~CurlWebClient() {
    for (auto& [easy, t] : impl_->transfers) {
        // Curl wants a handle out of the multi handle before it is cleaned up, and the multi
        // handle cleaned up last; clearing the map below frees the easy handles in between.
        curl_multi_remove_handle(impl_->multi, easy);
        t->result->kind = WebResult::Kind::ConnectionError;
        t->result->error = "cancelled: the web client was closed (" + t->address + ")";
        t->result->body.clear();
    }
    impl_->transfers.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

services::WebRequest CurlWebClient::Impl::start(std::unique_ptr<Transfer> t,
                                                const services::WebLimits& limits) {
    if (!services::isWebAddress(t->address)) {
        return failed("refused address (only http and https are fetched): " + t->address);
    }
    CURL* e = curl_easy_init();
    if (!multi || !e) {
        // The transfer does not own the handle yet, so its destructor would not free it.
        if (e) curl_easy_cleanup(e);
        return failed("cannot start a transfer to " + t->address);
    }
    // From here the transfer's destructor frees the handle, on the failing return below too.
    t->easy = e;
    t->result = std::make_shared<WebResult>();
    t->maxBody = limits.maxBodyBytes;
    curl_easy_setopt(e, CURLOPT_URL, t->address.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // Keeps curl from using signals for timeouts, which are unsafe in a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes curl check that the certificate names the host asked for.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits.connectSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, milliseconds(limits.totalSeconds));
    // An announced length over the cap fails before the body starts; the write callback catches
    // the bodies that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    // The cap counts decoded bytes, so a small compressed body cannot unpack past it.
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Tidepool/0.1");
    // The loopback never goes through a proxy: the tests' servers live there.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    if (t->isPost) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Curl does not copy the body, so it must stay in the transfer; the explicit size lets it
        // contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t->postBody.size()));
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        return failed("cannot start a transfer to " + t->address);
    }
    // Taken before the move below, which leaves `t` empty. Moving the pointer does not move the
    // transfer, so curl's pointers stay valid.
    services::WebRequest out = t->result;
    transfers.emplace(e, std::move(t));
    return out;
}

void CurlWebClient::Impl::finish(CURL* easy, CURLcode code) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    // Held locally so that the handle, error buffer and status line outlive the map entry until
    // the result is filled.
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers.erase(it);
    curl_multi_remove_handle(multi, easy);
    WebResult& r = *t->result;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code == CURLE_OK) {
        // Curl counts an HTTP error as a completed transfer, so 404 arrives here with CURLE_OK and
        // keeps its body.
        if (r.status >= 400) {
            r.kind = WebResult::Kind::ProtocolError;
            r.error = t->statusLine.empty() ? "HTTP " + std::to_string(r.status) : t->statusLine;
        } else {
            r.kind = WebResult::Kind::Success;
        }
        return;
    }
    r.kind = WebResult::Kind::ConnectionError;
    // A partial body is not passed on as if it were whole.
    r.body.clear();
    std::string detail = t->error[0] ? std::string(t->error) : curl_easy_strerror(code);
    if (t->overCap || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "body larger than " + std::to_string(t->maxBody) + " bytes: " + t->address;
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        // The address itself was checked before the start, so this was a redirect.
        r.error = "redirect to a refused scheme (" + detail + "): " + t->address;
    } else {
        r.error = detail;
    }
}

services::WebRequest CurlWebClient::get(const std::string& address,
                                        const services::WebLimits& limits) {
    auto t = std::make_unique<Transfer>();
    t->address = address;
    return impl_->start(std::move(t), limits);
}

services::WebRequest CurlWebClient::post(const std::string& address, std::string body,
                                         const std::string& contentType,
                                         const services::WebLimits& limits) {
    auto t = std::make_unique<Transfer>();
    t->address = address;
    t->isPost = true;
    t->postBody = std::move(body);
    t->headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
    // Without this curl waits up to a second for "100 Continue" before sending a large body.
    t->headers = curl_slist_append(t->headers, "Expect:");
    return impl_->start(std::move(t), limits);
}

void CurlWebClient::poll() {
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(impl_->multi, &left)) {
        // `finish` removes the handle, which invalidates `m`, so the handle and code are passed by
        // value.
        if (m->msg == CURLMSG_DONE) impl_->finish(m->easy_handle, m->data.result);
    }
}

std::size_t CurlWebClient::inFlight() const {
    return impl_->transfers.size();
}

}  // namespace net
