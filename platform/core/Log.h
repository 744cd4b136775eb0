#pragma once
// The engine log: info, warning and error lines with an optional context object.
// Messages go to every installed sink; by default that is the console (stderr).
// Tests install a LogCapture to read exact texts and keep expected messages off the console.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Object;

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
    std::string context;  // name of the context object, empty when none was given
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    // Sinks are kept in order; a sink marked exclusive hides the console while installed.
    static void AddSink(ILogSink* sink, bool exclusive = false);
    static void RemoveSink(ILogSink* sink);
};

// Records every log line while alive; silences the console unless `echo` is set.
class LogCapture : public ILogSink {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;                 // exact text, any level
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace platform
