// The web client that stands in until the real one is loaded: what was asked meanwhile waits,
// pending, then goes out as asked and comes back with the real client's answer; no client at
// all is being offline; closing it ends every request.
#include <gtest/gtest.h>

#include "platform/services/deferred_web.h"

namespace {

using services::WebResult;
using Kind = services::WebResult::Kind;

// A client whose requests finish when the test says, and which ends the rest when closed, as
// the real one does.
struct HeldWeb : services::WebClient {
    struct Asked {
        std::string address;
        bool isPost = false;
        std::string body, contentType;
        services::WebLimits limits;
        std::shared_ptr<WebResult> result = std::make_shared<WebResult>();
    };
    std::vector<Asked>* asked;

    explicit HeldWeb(std::vector<Asked>* log) : asked(log) {}
    ~HeldWeb() override {
        for (Asked& a : *asked)
            if (!a.result->done()) {
                a.result->kind = Kind::ConnectionError;
                a.result->error = "closed";
            }
    }
    services::WebRequest get(const std::string& address,
                             const services::WebLimits& limits) override {
        asked->push_back({address, false, {}, {}, limits});
        return asked->back().result;
    }
    services::WebRequest post(const std::string& address, std::string body,
                              const std::string& contentType,
                              const services::WebLimits& limits) override {
        asked->push_back({address, true, std::move(body), contentType, limits});
        return asked->back().result;
    }
    void poll() override {}
};

void answer(HeldWeb::Asked& a, Kind kind, long status, std::string body, std::string error = {}) {
    a.result->kind = kind;
    a.result->status = status;
    a.result->body = std::move(body);
    a.result->error = std::move(error);
}

}  // namespace

TEST(DeferredWeb, RequestsMadeBeforeTheClientArrivesWaitThenGetItsAnswers) {
    std::vector<HeldWeb::Asked> asked;  // outlives the client that fills it
    services::DeferredWebClient web;
    services::WebLimits slow;
    slow.totalSeconds = 90;
    services::WebRequest page = web.get("https://example.org/catalogue.json", slow);
    services::WebRequest upload = web.post("https://example.org/events", "[1,2]", "text/json");
    for (int frame = 0; frame < 10; ++frame) web.poll();
    EXPECT_EQ(page->kind, Kind::Pending);
    EXPECT_EQ(upload->kind, Kind::Pending);

    web.attach(std::make_unique<HeldWeb>(&asked));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].address, "https://example.org/catalogue.json");
    EXPECT_FALSE(asked[0].isPost);
    EXPECT_EQ(asked[0].limits.totalSeconds, 90);
    EXPECT_EQ(asked[1].address, "https://example.org/events");
    EXPECT_TRUE(asked[1].isPost);
    EXPECT_EQ(asked[1].body, "[1,2]");
    EXPECT_EQ(asked[1].contentType, "text/json");

    answer(asked[0], Kind::Success, 200, "{\"apps\": []}");
    web.poll();
    EXPECT_TRUE(page->ok());
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "{\"apps\": []}");
    EXPECT_EQ(upload->kind, Kind::Pending);
    answer(asked[1], Kind::ProtocolError, 503, "", "HTTP/1.1 503 Service Unavailable");
    web.poll();
    EXPECT_EQ(upload->kind, Kind::ProtocolError);
    EXPECT_EQ(upload->status, 503);
    EXPECT_EQ(upload->error, "HTTP/1.1 503 Service Unavailable");

    // From now on requests go out at once.
    services::WebRequest later = web.get("https://example.org/icon.png");
    ASSERT_EQ(asked.size(), 3u);
    answer(asked[2], Kind::Success, 200, "PNG");
    web.poll();
    EXPECT_EQ(later->body, "PNG");
}

TEST(DeferredWeb, NoClientIsBeingOffline) {
    services::DeferredWebClient web;
    services::WebRequest early = web.get("https://example.org/catalogue.json");
    web.attach(nullptr);
    // Known at once, as an unreachable host is, without waiting for a poll.
    EXPECT_EQ(early->kind, Kind::ConnectionError);
    EXPECT_EQ(early->error, "Cannot connect to destination host");
    services::WebRequest late = web.post("https://example.org/events", "[]", "text/json");
    EXPECT_EQ(late->kind, Kind::ConnectionError);
}

TEST(DeferredWeb, ClosingItEndsEveryRequest) {
    std::vector<HeldWeb::Asked> asked;
    services::WebRequest waiting, sent, answered;
    {
        services::DeferredWebClient never;
        waiting = never.get("https://example.org/a");
    }
    {
        services::DeferredWebClient web;
        sent = web.get("https://example.org/b");
        answered = web.get("https://example.org/c");
        web.attach(std::make_unique<HeldWeb>(&asked));
        answer(asked[1], Kind::Success, 200, "c");
    }
    EXPECT_EQ(waiting->kind, Kind::ConnectionError);
    EXPECT_EQ(waiting->error, "cancelled: the web client was closed (https://example.org/a)");
    // The client's own verdicts, also for what it answered after the last poll.
    EXPECT_EQ(sent->kind, Kind::ConnectionError);
    EXPECT_EQ(sent->error, "closed");
    EXPECT_TRUE(answered->ok());
    EXPECT_EQ(answered->body, "c");
}
