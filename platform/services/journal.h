// The analytics journal: every event as one JSON object a line in the user's data folder, and
// optionally uploaded in batches to a collection endpoint. A line is written with one append, and
// a line left half written by a power cut is cut off when the journal is next opened, so a reader
// never meets a damaged line. The file is rotated once it passes its size cap.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "platform/services/analytics.h"
#include "platform/services/web.h"

namespace services {

struct JournalOptions {
    /// The folder of `journal.jsonl` (and of the previous one, `journal.1.jsonl`).
    std::string folder;
    std::size_t maxBytes = 1u << 20;
    /// Where batches of events are posted; empty uploads nothing (the default).
    std::string uploadEndpoint;
    std::size_t batchSize = 20;
    double flushSeconds = 30;
    /// Events kept for upload while the endpoint cannot be reached; the oldest go first.
    std::size_t maxPending = 500;
};

class JournalAnalytics : public Analytics {
public:
    /// `web` is needed only with an upload endpoint; `now` gives wall-clock seconds.
    JournalAnalytics(JournalOptions options, WebClient* web = nullptr,
                     std::function<double()> now = {});
    ~JournalAnalytics() override;
    JournalAnalytics(const JournalAnalytics&) = delete;
    JournalAnalytics& operator=(const JournalAnalytics&) = delete;

    std::string checkDependencies() override;
    void setCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void logEvent(const std::string& screen, const std::string& name,
                  const EventParameters& parameters) override;
    void poll() override;

    std::string path() const;
    /// The random id of this run that uploads carry; nothing else identifies the device.
    const std::string& runId() const { return runId_; }
    std::size_t pendingUploads() const { return pending_.size(); }

private:
    bool open();
    void append(const std::string& line);
    void rotate();
    void startUpload();

    JournalOptions options_;
    WebClient* web_;
    std::function<double()> now_;
    std::string runId_;
    int fd_ = -1;
    std::string openError_;  // why the journal could not be opened
    std::size_t size_ = 0;
    bool enabled_ = false;
    std::deque<std::string> pending_;
    std::size_t inFlight_ = 0;
    WebRequest upload_;
    double lastFlush_ = 0;
    double retryAt_ = 0;
};

}  // namespace services
