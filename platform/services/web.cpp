/*
 * Provides a client that completes each request as a connection error before returning it, so
 * waiting code needs no `poll`, together with stateless helpers for checking an address and
 * encoding text.
 */
#include "platform/services/web.h"

namespace services {

namespace {

class OfflineWebClient : public WebClient {
public:
    WebRequest get(const std::string&, const WebLimits&) override { return refused(); }
    WebRequest post(const std::string&, std::string, const std::string&,
                    const WebLimits&) override {
        return refused();
    }
    void poll() override {}

private:
    static WebRequest refused() {
        auto r = std::make_shared<WebResult>();
        r->kind = WebResult::Kind::ConnectionError;
        r->error = "Cannot connect to destination host";
        return r;
    }
};

}  // namespace

std::unique_ptr<WebClient> offlineWebClient() {
    return std::make_unique<OfflineWebClient>();
}

bool isWebAddress(const std::string& address) {
    // Bytes are read as unsigned, so UTF-8 bytes from 0x80 up pass instead of comparing as
    // negative and failing the 0x20 test.
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7f || c == ' ') return false;
    for (const char* scheme : {"http://", "https://"}) {
        std::string p(scheme);
        if (address.size() > p.size() && address.compare(0, p.size(), p) == 0) {
            return address[p.size()] != '/';
        }
    }
    return false;
}

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first: a space, 0x20, picks '2' then '0' and becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace services
