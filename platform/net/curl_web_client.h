// Web requests on libcurl's multi interface: every transfer lives in one multi handle that `poll`
// moves on without waiting (curl resolves names on its own threads), so the frame that polls
// never blocks on the network.
#pragma once

#include <memory>
#include <string>

#include "platform/services/web.h"

namespace net {

class CurlWebClient : public services::WebClient {
public:
    CurlWebClient();
    /// Requests still in flight end as connection errors.
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    services::WebRequest get(const std::string& address,
                             const services::WebLimits& limits = {}) override;
    services::WebRequest post(const std::string& address, std::string body,
                              const std::string& contentType,
                              const services::WebLimits& limits = {}) override;
    void poll() override;

    /// Transfers not finished yet.
    std::size_t inFlight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace net
