// The game's log. Every line goes out verbatim as "<seconds> <I|W|E|D> <text>" to standard
// error (or only the warnings and errors there) and to an optional file; tests and the autopilot
// read these lines.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Time;

enum class LogLevel : char { Info = 'I', Warning = 'W', Error = 'E', Debug = 'D' };

struct LogLine {
    double time;
    LogLevel level;
    std::string text;
};

class Log {
public:
    explicit Log(const Time& time) : time_(time) {}
    ~Log();

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    /// Engine diagnostics: the text starts with a keyword ("screen", "audio").
    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void write(LogLevel level, std::string_view text);

    void setStderr(bool on) { toStderr_ = on; }
    /// Only warnings and errors go to standard error (the file, when open, still gets every
    /// line): the game's terminal stays quiet unless asked to be verbose.
    void setStderrWarningsOnly(bool on) { warningsOnly_ = on; }
    /// Also writes to this file; false when it cannot be opened.
    bool openFile(const std::string& path);
    /// Keeps the lines in memory for tests.
    void setRecording(bool on) { recording_ = on; }
    const std::vector<LogLine>& lines() const { return lines_; }
    size_t countAt(LogLevel level) const;
    void clearRecorded() { lines_.clear(); }
    /// Formats a line as it is written.
    static std::string format(double time, LogLevel level, std::string_view text);

private:
    const Time& time_;
    bool toStderr_ = true;
    bool warningsOnly_ = false;
    bool recording_ = false;
    std::FILE* file_ = nullptr;
    std::vector<LogLine> lines_;
};

}  // namespace engine
