// Web requests as the game sees them: a request starts at once and is moved on by `poll`, which
// the app calls once a frame from the engine (step 5), so no frame ever waits on the network and
// the game has no thread of its own. A routine waits for one with
// `co_await engine::until([&] { return request->done(); })`.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace services {

struct WebResult {
    enum class Kind {
        Pending,
        Success,
        /// No answer: refused, unreachable, timed out, cut short, over the size cap, a redirect
        /// to another scheme.
        ConnectionError,
        /// An answer with an error status (4xx, 5xx).
        ProtocolError,
    };
    Kind kind = Kind::Pending;
    /// The HTTP status of the last response; 0 without one.
    long status = 0;
    /// Why the request failed, as a log line would say it; empty on success.
    std::string error;
    /// The body as received (text or image bytes).
    std::string body;

    bool done() const { return kind != Kind::Pending; }
    bool ok() const { return kind == Kind::Success; }
};

/// A request in flight or done; the client fills it, callers only read it.
using WebRequest = std::shared_ptr<const WebResult>;

struct WebLimits {
    double connectSeconds = 10;
    double totalSeconds = 30;
    /// Bodies past this size fail as a connection error; nothing past it is kept.
    std::size_t maxBodyBytes = 4u << 20;
};

class WebClient {
public:
    virtual ~WebClient() = default;
    /// GET; only http and https addresses are fetched, also across redirects (anything else
    /// fails at once as a connection error). TLS certificates are verified.
    virtual WebRequest get(const std::string& address, const WebLimits& limits = {}) = 0;
    virtual WebRequest post(const std::string& address, std::string body,
                            const std::string& contentType, const WebLimits& limits = {}) = 0;
    /// Moves every request on without blocking.
    virtual void poll() = 0;
};

/// What a build or a run without network has: every request fails at once, the way an
/// unreachable host does.
std::unique_ptr<WebClient> offlineWebClient();

/// True for an address with an http or https scheme and a host, and no control characters.
bool isWebAddress(const std::string& address);

/// RFC 3986 percent-encoding: letters, digits and "-._~" stay, every other byte becomes %XX.
std::string percentEncode(std::string_view text);

}  // namespace services
