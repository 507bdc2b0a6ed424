/*
 * Queues web requests until a client is attached, then forwards them. Early callers hold a result
 * created here while the client fills one of its own, so finished results are copied across on
 * attach, on each poll and on destruction. Once a client is attached, new requests go straight to
 * it and skip the queue.
 */
#include "platform/services/deferred_web.h"

#include <utility>

namespace services {

DeferredWebClient::~DeferredWebClient() {
    // The client ends what it still has in flight; its verdicts are the last word.
    client_.reset();
    // `sent` is null for requests that were never forwarded; they get their error here.
    for (Waiting& w : waiting_) {
        if (w.sent && w.sent->done()) {
            *w.result = *w.sent;
        } else {
            w.result->kind = WebResult::Kind::ConnectionError;
            w.result->error = "cancelled: the web client was closed (" + w.address + ")";
        }
    }
}

void DeferredWebClient::attach(std::unique_ptr<WebClient> client) {
    if (client_) return;
    client_ = client ? std::move(client) : offlineWebClient();
    for (Waiting& w : waiting_) {
        // The body is moved out, but the address stays because the destructor's message quotes it.
        w.sent = w.isPost ? client_->post(w.address, std::move(w.body), w.contentType, w.limits)
                          : client_->get(w.address, w.limits);
    }
    // Some fail at once (an offline client, a refused address): theirs are known now.
    passOn();
}

WebRequest DeferredWebClient::get(const std::string& address, const WebLimits& limits) {
    if (client_) return client_->get(address, limits);
    Waiting w;
    w.address = address;
    w.limits = limits;
    return wait(std::move(w));
}

WebRequest DeferredWebClient::post(const std::string& address, std::string body,
                                   const std::string& contentType, const WebLimits& limits) {
    if (client_) return client_->post(address, std::move(body), contentType, limits);
    Waiting w;
    w.address = address;
    w.isPost = true;
    w.body = std::move(body);
    w.contentType = contentType;
    w.limits = limits;
    return wait(std::move(w));
}

void DeferredWebClient::poll() {
    if (!client_) return;
    client_->poll();
    passOn();
}

WebRequest DeferredWebClient::wait(Waiting w) {
    // The queue entry and the returned handle share this object, so a later write through the
    // entry reaches the caller.
    w.result = std::make_shared<WebResult>();
    WebRequest out = w.result;
    waiting_.push_back(std::move(w));
    return out;
}

void DeferredWebClient::passOn() {
    if (waiting_.empty()) return;
    std::erase_if(waiting_, [](Waiting& w) {
        // `sent` is set on every entry here, since attach forwards the whole queue before the
        // first call.
        if (!w.sent->done()) return false;
        *w.result = *w.sent;
        return true;
    });
}

}  // namespace services
