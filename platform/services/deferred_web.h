// A web client that stands in for one that arrives later (the app loads the network's libraries
// only once the game is on screen): requests made before it arrives wait in a queue, pending,
// and go out when it does, so nobody who asked early sees a failure that a later ask would not.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/web.h"

namespace services {

class DeferredWebClient : public WebClient {
public:
    DeferredWebClient() = default;
    /// Requests still waiting for a client end as connection errors; forwarded ones end as the
    /// client's destructor ends them.
    ~DeferredWebClient() override;
    DeferredWebClient(const DeferredWebClient&) = delete;
    DeferredWebClient& operator=(const DeferredWebClient&) = delete;

    /// Hands over the client that does the work and sends it the waiting requests; null means
    /// there is no network (they and every later request fail as offline ones do). Once only.
    void attach(std::unique_ptr<WebClient> client);
    bool attached() const { return client_ != nullptr; }

    WebRequest get(const std::string& address, const WebLimits& limits = {}) override;
    WebRequest post(const std::string& address, std::string body, const std::string& contentType,
                    const WebLimits& limits = {}) override;
    /// Polls the attached client and passes on the results of the requests it was handed.
    void poll() override;

private:
    /// A request asked for before the client arrived: what was asked, then the client's own
    /// request for it, whose result is copied into `result` (what the caller holds) when done.
    struct Waiting {
        std::shared_ptr<WebResult> result;
        std::string address;
        bool isPost = false;
        std::string body, contentType;
        WebLimits limits;
        WebRequest sent;
    };

    WebRequest wait(Waiting w);
    /// Copies the finished results out and forgets their requests.
    void passOn();

    std::unique_ptr<WebClient> client_;
    std::vector<Waiting> waiting_;
};

}  // namespace services
