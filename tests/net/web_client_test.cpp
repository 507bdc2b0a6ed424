// The libcurl web client against the project's test server on the loopback: what each kind of
// answer and fault turns into, the body cap, redirects across schemes, and that polling never
// waits on the network.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/net/curl_web_client.h"
#include "testkit/server_process.h"

namespace {

using services::WebResult;
using Kind = services::WebResult::Kind;
using Clock = std::chrono::steady_clock;

// Far below the stall and the timeouts below, so a poll that waited on the network shows.
constexpr auto kPollBound = std::chrono::milliseconds(100);

// The request's state when polling ended, and the longest single call to poll. The duration starts
// at zero and stays there if the request was already done.
struct Polled {
    WebResult result;
    Clock::duration longestPoll{};
};

/// Polls as a game's frames would until the request is done (or a minute passed).
Polled finish(net::CurlWebClient& web, const services::WebRequest& request) {
    Polled out;
    // Bounds the loop, so a request that never ends is copied out as it stands and fails the
    // caller's expectations instead of hanging the run.
    auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (!request->done() && Clock::now() < giveUp) {
        // Only the poll is timed. The sleep below stays outside the measurement and keeps the loop
        // from spinning.
        auto start = Clock::now();
        web.poll();
        out.longestPoll = std::max(out.longestPoll, Clock::now() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    out.result = *request;
    return out;
}

// Names let EXPECT_STREQ print a readable kind when a row fails.
const char* kindName(Kind k) {
    switch (k) {
        case Kind::Pending:
            return "Pending";
        case Kind::Success:
            return "Success";
        case Kind::ConnectionError:
            return "ConnectionError";
        case Kind::ProtocolError:
            return "ProtocolError";
    }
    return "?";
}

class WebClient : public ::testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so no test runs against a server
    // that did not start.
    void SetUp() override {
        folder.write("hello.txt", "hello\n");
        folder.write("other.txt", "other\n");
        server = std::make_unique<testkit::ServerProcess>(folder.path());
        ASSERT_TRUE(server->ok()) << server->error();
    }

    // Members are destroyed in reverse order: the client first, then the server, and last the
    // folder it serves from.
    testkit::TempDir folder;
    std::unique_ptr<testkit::ServerProcess> server;
    net::CurlWebClient web;
};

struct Fault {
    const char* name;
    /// Path and query on the test server; "{port}" is a port nothing listens on.
    std::string path;
    Kind kind;
    // Checked for connection errors too: 0 where no answer arrived, but 200 for a body cut short
    // and 302 for a refused redirect.
    long status;
    /// Part of the error text (or of the body, on success).
    std::string says;
    // The Stall row lowers this to 0.5, well under its 5-second stall, so the client's timeout is
    // what ends it.
    double totalSeconds = 10;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

class WebFaults : public WebClient, public ::testing::WithParamInterface<Fault> {};

TEST_P(WebFaults, EndAsTheirKindWithoutBlockingAFrame) {
    const Fault& f = GetParam();
    services::WebLimits limits;
    limits.totalSeconds = f.totalSeconds;
    limits.connectSeconds = 2;
    std::string address = server->url(f.path);
    // Paths on the fixture's server start with "/", redirects included, so only a full address
    // enters this branch.
    if (f.path.starts_with("http")) {
        // An address of its own: a port that was free a moment ago, or a name that never resolves.
        testkit::ServerProcess gone(folder.path());
        ASSERT_TRUE(gone.ok()) << gone.error();
        // Starting and stopping a second server yields a port number that nothing should be
        // listening on any more.
        gone.stop();
        address = f.path;
        // The 6 is the length of "{port}". An address without the placeholder, such as the
        // unresolvable host, is used unchanged.
        if (auto at = address.find("{port}"); at != std::string::npos)
            address.replace(at, 6, std::to_string(gone.port()));
    }
    Polled p = finish(web, web.get(address, limits));
    EXPECT_STREQ(kindName(p.result.kind), kindName(f.kind)) << p.result.error;
    EXPECT_EQ(p.result.status, f.status);
    // The expected text is sought in the body on success and in the error otherwise; an empty
    // expectation matches anything.
    const std::string& text = f.kind == Kind::Success ? p.result.body : p.result.error;
    EXPECT_NE(text.find(f.says), std::string::npos) << "got: " << text;
    // Holds even where the status was 200, as in CutShort: a partial body is not handed over.
    if (f.kind == Kind::ConnectionError) {
        EXPECT_TRUE(p.result.body.empty());
    }
    EXPECT_LT(p.longestPoll, kPollBound);
    EXPECT_EQ(web.inFlight(), 0u);
}

// Encoding keeps the target's own separators inside the "to" value, so "/other.txt" travels as
// "%2Fother.txt" and a later "&code=301" remains a separate parameter.
std::string redirectTo(const std::string& to) {
    return "/hello.txt?fault=redirect&to=" + services::percentEncode(to);
}

// The Huge rows rely on the default body cap, 4 * 1024 * 1024 = 4194304 bytes, since the test sets
// only time limits. "onnect" leaves out the first letter so that either case matches. The lambda
// turns each row's name into the test's suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Loopback, WebFaults,
    ::testing::Values(
        Fault{"Found", "/hello.txt", Kind::Success, 200, "hello\n"},
        Fault{"Missing", "/nothing.txt", Kind::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        Fault{"NotFound", "/hello.txt?fault=404", Kind::ProtocolError, 404,
              "HTTP/1.1 404 Not Found"},
        Fault{"ServerError", "/hello.txt?fault=500", Kind::ProtocolError, 500,
              "HTTP/1.1 500 Internal Server Error"},
        Fault{"Forbidden", "/hello.txt?fault=status&code=403", Kind::ProtocolError, 403,
              "HTTP/1.1 403 Forbidden"},
        Fault{"Stall", "/hello.txt?fault=stall&seconds=5", Kind::ConnectionError, 0, "timed out",
              0.5},
        Fault{"CutShort", "/hello.txt?fault=cut", Kind::ConnectionError, 200, "remaining"},
        Fault{"Dropped", "/hello.txt?fault=drop", Kind::ConnectionError, 0, "Empty reply"},
        Fault{"HugeAnnounced", "/hello.txt?fault=huge", Kind::ConnectionError, 200,
              "body larger than 4194304 bytes"},
        Fault{"HugeChunked", "/hello.txt?fault=endless", Kind::ConnectionError, 200,
              "body larger than 4194304 bytes"},
        Fault{"RedirectToFile", redirectTo("file:///etc/passwd"), Kind::ConnectionError, 302,
              "redirect to a refused scheme"},
        Fault{"RedirectToFtp", redirectTo("ftp://127.0.0.1/hello.txt"), Kind::ConnectionError, 302,
              "redirect to a refused scheme"},
        Fault{"RedirectRelative", redirectTo("/other.txt"), Kind::Success, 200, "other\n"},
        Fault{"RedirectToHttp", redirectTo("http://127.0.0.1:{port}/other.txt"), Kind::Success, 200,
              "other\n"},
        Fault{"PermanentRedirect", redirectTo("/other.txt") + "&code=301", Kind::Success, 200,
              "other\n"},
        Fault{"Refused", "http://127.0.0.1:{port}/hello.txt", Kind::ConnectionError, 0, "onnect"},
        Fault{"NoSuchHost", "http://tidepool-test.invalid/hello.txt", Kind::ConnectionError, 0,
              ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The requests are never polled, so the error must already be set when get or post returns. The
// last two addresses do use http, but a missing host and a raw space get the same refusal.
TEST_F(WebClient, AddressesOfOtherSchemesFailAtOnceWithoutATransfer) {
    for (const char* address :
         {"file:///etc/passwd", "ftp://127.0.0.1/hello.txt", "gopher://127.0.0.1/",
          "javascript:alert(1)", "127.0.0.1/x", "", "http:///nohost", "http://127.0.0.1/a b"}) {
        SCOPED_TRACE(address);
        services::WebRequest r = web.get(address);
        EXPECT_EQ(r->kind, Kind::ConnectionError);
        EXPECT_NE(r->error.find("only http and https"), std::string::npos) << r->error;
        EXPECT_EQ(web.inFlight(), 0u);
        services::WebRequest p = web.post(address, "{}", "application/json");
        EXPECT_EQ(p->kind, Kind::ConnectionError);
    }
}

// The failure must come from certificate checking, which the error text shows, and no body may get
// through.
TEST_F(WebClient, ASelfSignedCertificateIsRefused) {
    testkit::ServerProcess tls(folder.path(), {"--tls"});
    ASSERT_TRUE(tls.ok()) << tls.error();
    std::string address = "https://127.0.0.1:" + std::to_string(tls.port()) + "/hello.txt";
    Polled p = finish(web, web.get(address));
    EXPECT_EQ(p.result.kind, Kind::ConnectionError);
    EXPECT_NE(p.result.error.find("certificate"), std::string::npos) << p.result.error;
    EXPECT_TRUE(p.result.body.empty());
}

// The cap is inclusive: 1000 bytes pass a cap of 1000 and fail one of 999, for a stored file and
// for a generated body alike.
TEST_F(WebClient, TheBodyCapLetsExactlyItsSizeThrough) {
    folder.write("thousand.bin", std::string(1000, 'k'));
    struct Row {
        std::string path;
        std::size_t cap;
        bool ok;
    } rows[] = {
        {"/thousand.bin", 1000, true},
        {"/thousand.bin", 999, false},
        {"/x?fault=endless&bytes=1000", 1000, true},
        {"/x?fault=endless&bytes=1000", 999, false},
        // Far past the cap: the transfer is given up early, not read to its end.
        {"/x?fault=endless&bytes=1073741824", 64 * 1024, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path + " with a cap of " + std::to_string(row.cap));
        services::WebLimits limits;
        limits.maxBodyBytes = row.cap;
        limits.totalSeconds = 20;
        Polled p = finish(web, web.get(server->url(row.path), limits));
        EXPECT_EQ(p.result.ok(), row.ok) << p.result.error;
        if (row.ok) {
            // The second character of the path tells the sources apart: "/thousand.bin" is filled
            // with 'k', "/x" with 'z'.
            EXPECT_EQ(p.result.body, std::string(1000, row.path[1] == 't' ? 'k' : 'z'));
        } else {
            EXPECT_TRUE(p.result.body.empty());
            EXPECT_NE(p.result.error.find("body larger than"), std::string::npos) << p.result.error;
        }
    }
}

TEST_F(WebClient, ManyRequestsAtOnceEachGetTheirOwnBody) {
    std::vector<services::WebRequest> requests;
    for (int i = 0; i < 24; ++i) {
        folder.write("n/" + std::to_string(i) + ".txt", "number " + std::to_string(i));
        requests.push_back(web.get(server->url("/n/" + std::to_string(i) + ".txt")));
    }
    requests.push_back(web.get(server->url("/n/missing.txt")));
    // Nothing has been polled yet, so all 25 requests, the missing file's included, still count as
    // in flight.
    EXPECT_EQ(web.inFlight(), requests.size());
    // Each poll serves the whole client, so waiting for one request also moves the others on. The
    // returned copies are dropped because the shared handles hold the results.
    for (auto& r : requests) finish(web, r);
    for (int i = 0; i < 24; ++i) {
        EXPECT_TRUE(requests[i]->ok()) << requests[i]->error;
        EXPECT_EQ(requests[i]->body, "number " + std::to_string(i));
    }
    EXPECT_EQ(requests.back()->status, 404);
}

TEST_F(WebClient, PostsSendTheirBodyAndTypeAndReadTheAnswer) {
    testkit::ServerProcess logged(folder.path(), {"--log", folder.file("requests.jsonl")});
    ASSERT_TRUE(logged.ok()) << logged.error();
    // The wrapper adds 14 characters to the 200000, so the server should report 200014 bytes
    // received.
    std::string body = "{\"events\": \"" + std::string(200000, 'e') + "\"}";
    Polled p = finish(web, web.post(logged.url("/collect"), body, "application/json"));
    EXPECT_TRUE(p.result.ok()) << p.result.error;
    EXPECT_EQ(p.result.body, "{\"received\": " + std::to_string(body.size()) + "}");

    std::ifstream log(folder.file("requests.jsonl"));
    std::string line;
    // Only the first record is read, which belongs to the post above because the refused one has
    // not been sent yet.
    std::getline(log, line);
    EXPECT_NE(line.find("\"method\": \"POST\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"type\": \"application/json\""), std::string::npos) << line;
    // A run of 2000 is enough here; the full length was already confirmed by the server's count.
    EXPECT_NE(line.find(std::string(2000, 'e')), std::string::npos);

    Polled refused = finish(web, web.post(logged.url("/collect?fault=500"), "{}", "text/plain"));
    EXPECT_EQ(refused.result.kind, Kind::ProtocolError);
    EXPECT_EQ(refused.result.status, 500);
}

TEST_F(WebClient, RequestsInFlightEndAsConnectionErrorsWithTheirClient) {
    // Declared outside the block so that the handle outlives its client and can be inspected
    // afterwards.
    services::WebRequest r;
    {
        net::CurlWebClient local;
        r = local.get(server->url("/hello.txt?fault=stall&seconds=5"));
        local.poll();
        // Still pending after a poll, so the error seen below comes from the client's destruction
        // and not from the transfer.
        EXPECT_FALSE(r->done());
    }
    EXPECT_EQ(r->kind, Kind::ConnectionError);
    EXPECT_NE(r->error.find("closed"), std::string::npos) << r->error;
}

// Encoding works byte by byte with uppercase hex, so a two-byte UTF-8 letter becomes two escapes,
// "%C3%BC". The row with a zero byte passes its length of 3, as a plain C string would end at that
// byte.
TEST(PercentEncode, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
    struct Row {
        std::string in, out;
    } rows[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"icons/fish one.png", "icons%2Ffish%20one.png"},
        {"100%", "100%25"},
        {"a+b&c=d?e#f", "a%2Bb%26c%3Dd%3Fe%23f"},
        {"\xc3\xbc", "%C3%BC"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
        {"gs://b", "gs%3A%2F%2Fb"},
    };
    for (const Row& row : rows) EXPECT_EQ(services::percentEncode(row.in), row.out) << row.in;
}

}  // namespace
