// The analytics journal: whole lines only, whatever happens to the process; the size cap; the
// optional batched upload with its run id.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/journal.h"
#include "testkit/files.h"

#if TIDEPOOL_HAVE_NET
#include <chrono>
#include <thread>

#include "platform/net/curl_web_client.h"
#include "testkit/server_process.h"
#endif

namespace fs = std::filesystem;
using services::JournalAnalytics;
using services::JournalOptions;

namespace {

// Splits on newlines without keeping them, so a last piece that lacks its newline still counts as
// a line; wholeLines() exists to tell the two apart. A file that can't be opened gives an empty
// vector, which lets the kill test add up both journal files even if no rotation took place.
std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Reads the raw bytes first because std::getline hides whether the last newline was there. An
// empty or missing file passes, so a test that needs proof of writing must count lines as well. A
// blank line fails, since empty text is not valid JSON.
bool wholeLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    if (!all.empty() && all.back() != '\n') return false;
    for (const std::string& line : lines(file))
        if (!nlohmann::json::accept(line)) return false;
    return true;
}

// Sets the folder and leaves the other options at their defaults. The options hold only the path,
// so the TempDir is declared before the journal and is destroyed after it.
JournalOptions in(const testkit::TempDir& dir) {
    JournalOptions o;
    o.folder = dir.path().string();
    return o;
}

// A web client whose answers the test gives.
struct FakeWeb : services::WebClient {
    struct Post {
        std::string address, body;
        // The same object post() hands to the caller, so a kind set here is what the caller sees
        // through its request.
        std::shared_ptr<services::WebResult> result;
    };
    std::vector<Post> posts;
    services::WebRequest get(const std::string&, const services::WebLimits&) override { return {}; }
    services::WebRequest post(const std::string& address, std::string body, const std::string&,
                              const services::WebLimits&) override {
        posts.push_back({address, std::move(body), std::make_shared<services::WebResult>()});
        return posts.back().result;
    }
    void poll() override {}
    // Settles the newest post only, and needs at least one: back() on an empty vector is
    // undefined. The tests poll the journal afterwards so that it notices the answer.
    void answer(services::WebResult::Kind kind) { posts.back().result->kind = kind; }
};

}  // namespace

TEST(Journal, FirstUse) {
    testkit::TempDir dir;
    JournalAnalytics journal(in(dir), nullptr, [] { return 1000.5; });
    journal.logEvent("Menu", "ignored", {{"a", "b"}});  // collection is still off
    ASSERT_EQ(journal.checkDependencies(), services::kAvailable);
    journal.setCollectionEnabled(true);
    journal.logEvent("CardMatch", "MoreApp", {{"MoreBtnTap", "TapSuccess"}});
    // The byte 0xff never occurs in valid UTF-8, and nlohmann::json throws by default when dumping
    // such a string, so this event exercises the journal's handling of it.
    journal.logEvent("CardMatch", "Orvalis_Admob_Banner", {{"BannerFailed", "bad \xff text"}});
    auto written = lines(journal.path());
    ASSERT_EQ(written.size(), 2u);
    auto first = nlohmann::json::parse(written[0]);
    // Compares the whole object, so an extra field fails as surely as a missing one. 1000.5 is
    // exact in binary, which makes the equality on the time reliable.
    EXPECT_EQ(first, (nlohmann::json{{"time", 1000.5},
                                     {"screen", "CardMatch"},
                                     {"event", "MoreApp"},
                                     {"parameter", "MoreBtnTap"},
                                     {"value", "TapSuccess"}}));
    EXPECT_TRUE(wholeLines(journal.path())) << "an outside text never breaks its line";
}

TEST(Journal, AHalfWrittenLineIsCutWhenTheJournalOpens) {
    testkit::TempDir dir;
    // The temporary stream is closed at the end of this statement, so both pieces are on disk
    // before the journal opens. If the tail stayed, "next" would be glued to it and the second
    // line would not parse.
    std::ofstream(dir.path() / "journal.jsonl") << "{\"event\":\"kept\"}\n{\"event\":\"to";
    JournalAnalytics journal(in(dir));
    ASSERT_EQ(journal.checkDependencies(), services::kAvailable);
    journal.setCollectionEnabled(true);
    journal.logEvent("Menu", "next", {});
    auto written = lines(journal.path());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], "{\"event\":\"kept\"}");
    EXPECT_EQ(nlohmann::json::parse(written[1])["event"], "next");
}

// A FIFO would take the lines until its buffer is full and then block the game; a link could
// send them anywhere.
TEST(Journal, RefusesAJournalThatIsNotARegularFile) {
    for (const char* kind : {"fifo", "link"}) {
        testkit::TempDir dir;
        const std::string path = (dir.path() / "journal.jsonl").string();
        if (kind == std::string("fifo")) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            // The link's target does not exist, so finding "elsewhere" later proves that something
            // was written through the link.
            ASSERT_EQ(::symlink((dir.path() / "elsewhere").c_str(), path.c_str()), 0);
        }
        JournalAnalytics journal(in(dir));
        EXPECT_NE(journal.checkDependencies(), services::kAvailable) << kind;
        journal.setCollectionEnabled(true);
        // Even at 40 bytes a line this makes 80,000 bytes, more than the usual 64 KiB of a Linux
        // pipe, so a journal that kept the FIFO open for writing would get stuck here.
        for (int i = 0; i < 2000; ++i) journal.logEvent("Menu", "next", {{"n", "a longer value"}});
        EXPECT_FALSE(fs::exists(dir.path() / "elsewhere")) << kind;
    }
}

TEST(Journal, EveryLineIsWholeAfterKillsAtAnyPoint) {
    testkit::TempDir dir;
    for (int round = 0; round < 12; ++round) {
        // All rounds share one folder, so each child continues the journal that earlier kills left
        // behind.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            JournalAnalytics journal(in(dir));
            // _exit leaves without running destructors or exit handlers, so the child neither
            // removes the shared folder nor goes on as a second test run.
            if (journal.checkDependencies() != services::kAvailable) ::_exit(1);
            journal.setCollectionEnabled(true);
            // Runs until the kill. The value's length cycles from 0 to 299, so lines differ in
            // size and a kill can land at varied offsets.
            for (int i = 0;; ++i)
                journal.logEvent("Popit", "Event" + std::to_string(i),
                                 {{"parameter", std::string(static_cast<size_t>(i % 300), 'x')}});
        }
        // Killed only once it is writing, at a different point each round.
        const auto size = [&] {
            std::error_code ec;
            auto n = fs::file_size(dir.path() / "journal.jsonl", ec);
            return ec ? 0 : n;
        };
        const auto before = size();
        // Any change of size ends the wait, a shrink through rotation included. It gives up after
        // about a second, so a child that failed to start can't hang the test.
        for (int wait = 0; wait < 2000 && size() == before; ++wait) ::usleep(500);
        ::usleep(static_cast<useconds_t>(300 + 700 * round));
        ::kill(child, SIGKILL);
        // Waiting for the child's end ensures that two processes never have the journal open
        // together.
        int status = 0;
        ::waitpid(child, &status, 0);
        // A new run opens the journal after each kill, as the game's next start would.
        JournalAnalytics reopened(in(dir));
        ASSERT_EQ(reopened.checkDependencies(), services::kAvailable);
    }
    // The last reopening has already run here, so the current journal is judged after its repair,
    // not as the kill left it.
    for (const char* name : {"journal.jsonl", "journal.1.jsonl"}) {
        if (fs::exists(dir.path() / name)) {
            EXPECT_TRUE(wholeLines(dir.path() / name)) << name;
        }
    }
    // The writers may have rotated the journal just before a kill; between them the two files
    // hold what was written.
    EXPECT_GT(
        lines(dir.path() / "journal.jsonl").size() + lines(dir.path() / "journal.1.jsonl").size(),
        0u);
}

TEST(Journal, StaysWithinItsCapByRotating) {
    testkit::TempDir dir;
    JournalOptions options = in(dir);
    // The cap holds for each file separately, so the two together may reach 2000 bytes.
    options.maxBytes = 1000;
    JournalAnalytics journal(options);
    ASSERT_EQ(journal.checkDependencies(), services::kAvailable);
    journal.setCollectionEnabled(true);
    for (int i = 0; i < 100; ++i) journal.logEvent("Menu", "E" + std::to_string(i), {{"p", "v"}});
    EXPECT_LE(fs::file_size(journal.path()), 1000u);
    // This file_size overload throws if the file is missing, so the line also proves that a
    // rotation happened.
    EXPECT_LE(fs::file_size(dir.path() / "journal.1.jsonl"), 1000u);
    auto last = lines(journal.path());
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(nlohmann::json::parse(last.back())["event"], "E99");
}

TEST(Journal, UploadsInBatchesWithTheRunIdAndRetriesAFailedBatch) {
    testkit::TempDir dir;
    FakeWeb web;
    double now = 0;
    JournalOptions options = in(dir);
    options.uploadEndpoint = "http://127.0.0.1:9/collect";
    options.batchSize = 3;
    options.flushSeconds = 30;
    // The clock reads now by reference, so assigning to it moves the journal's time without
    // sleeping.
    JournalAnalytics journal(options, &web, [&] { return now; });
    ASSERT_EQ(journal.checkDependencies(), services::kAvailable);
    journal.setCollectionEnabled(true);
    EXPECT_EQ(journal.runId().size(), 32u);

    for (int i = 0; i < 2; ++i) journal.logEvent("Menu", "E" + std::to_string(i), {});
    journal.poll();
    EXPECT_TRUE(web.posts.empty()) << "a batch waits until it is full or old enough";
    journal.logEvent("Menu", "E2", {});
    journal.poll();
    ASSERT_EQ(web.posts.size(), 1u);
    auto body = nlohmann::json::parse(web.posts[0].body);
    EXPECT_EQ(body["run"], journal.runId());
    ASSERT_EQ(body["events"].size(), 3u);
    EXPECT_EQ(body["events"][2]["event"], "E2");

    web.answer(services::WebResult::Kind::ConnectionError);
    // The first poll can take in the failure; the second would expose an immediate retry, as the
    // clock still stands at 0.
    journal.poll();
    journal.poll();
    EXPECT_EQ(web.posts.size(), 1u) << "no retry at once after a failure";
    EXPECT_EQ(journal.pendingUploads(), 3u);
    now = 31;
    journal.poll();
    ASSERT_EQ(web.posts.size(), 2u);
    web.answer(services::WebResult::Kind::Success);
    journal.poll();
    EXPECT_EQ(journal.pendingUploads(), 0u);

    // Logged at 31 and polled at 62, the event is 31 seconds old, past the 30 of flushSeconds,
    // though it is one of the three a full batch needs.
    journal.logEvent("Menu", "late", {});
    now = 62;
    journal.poll();
    EXPECT_EQ(web.posts.size(), 3u) << "an old enough batch goes even when small";
}

TEST(Journal, NothingIsUploadedWithoutAnEndpoint) {
    testkit::TempDir dir;
    FakeWeb web;
    JournalAnalytics journal(in(dir), &web);
    ASSERT_EQ(journal.checkDependencies(), services::kAvailable);
    journal.setCollectionEnabled(true);
    for (int i = 0; i < 50; ++i) journal.logEvent("Menu", "E", {});
    journal.poll();
    EXPECT_TRUE(web.posts.empty());
    // Events must not even queue up, or they would pile up in memory with nowhere to go.
    EXPECT_EQ(journal.pendingUploads(), 0u);
}

#if TIDEPOOL_HAVE_NET
TEST(Journal, BatchesReachACollectionEndpointOverHttp) {
    testkit::TempDir dir;
    testkit::TempDir served;
    served.write("index.html", "ok");
    testkit::ServerProcess server(served.path(), {"--log", served.file("requests.jsonl")});
    ASSERT_TRUE(server.ok()) << server.error();
    net::CurlWebClient web;
    JournalOptions options = in(dir);
    options.uploadEndpoint = server.url("/collect");
    // Two events fill the batch, so the upload need not wait for flushSeconds.
    options.batchSize = 2;
    JournalAnalytics journal(options, &web);
    ASSERT_EQ(journal.checkDependencies(), services::kAvailable);
    journal.setCollectionEnabled(true);
    journal.logEvent("Menu", "MoreApp", {{"MoreBtnTap", "TapSuccess"}});
    journal.logEvent("Menu", "ExitPop", {{"Show", "Success"}});
    // The client is polled first so that a finished transfer can be seen by the journal in the
    // same turn. The loop allows at least two seconds; the check after it tells success from
    // running out of turns.
    for (int i = 0; i < 400 && journal.pendingUploads() > 0; ++i) {
        web.poll();
        journal.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(journal.pendingUploads(), 0u);
    std::vector<std::string> posts;
    for (const std::string& line : lines(served.file("requests.jsonl"))) {
        auto r = nlohmann::json::parse(line);
        // Requests with other methods are passed over, so the count below shows that both events
        // travelled in a single batch.
        if (r["method"] == "POST") posts.push_back(r["body"]);
    }
    ASSERT_EQ(posts.size(), 1u);
    auto body = nlohmann::json::parse(posts[0]);
    EXPECT_EQ(body["run"], journal.runId());
    ASSERT_EQ(body["events"].size(), 2u);
    EXPECT_EQ(body["events"][1]["event"], "ExitPop");
    EXPECT_EQ(body.size(), 2u) << "nothing but the run's id and the events";
}
#endif
