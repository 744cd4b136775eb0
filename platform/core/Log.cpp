/*
 * Turns each logged line into a LogEntry and passes it to the registered sinks in order, then to
 * stderr unless one of them is exclusive. The sink list is process-wide and guarded by one mutex
 * that stays held while sinks run, so a sink's Write must not log or change the sink list.
 * LogCapture is a sink registered for its own lifetime; it keeps its entries under a second mutex.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Object.h"

namespace platform {

namespace {

struct SinkEntry {
    ILogSink* sink;
    bool exclusive;
};

// Built on first use, so logging also works from static initialisers in other files.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    // Built before the lock is taken, so a Name() override may itself log without deadlocking. The
    // copy also gives fprintf a terminated string, which a string_view does not promise.
    LogEntry entry{level, std::string(text), context ? context->Name() : std::string()};
    std::lock_guard lock(SinkMutex());
    // One exclusive sink is enough: with an echoing and a silent capture installed, both get the
    // entry and stderr gets nothing.
    bool console = true;
    for (const SinkEntry& s : Sinks()) {
        s.sink->Write(entry);
        if (s.exclusive) console = false;
    }
    if (console) {
        if (entry.context.empty())
            std::fprintf(stderr, "[%s] %s\n", ToString(level), entry.text.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", ToString(level), entry.text.c_str(), entry.context.c_str());
    }
}

void Log::AddSink(ILogSink* sink, bool exclusive) {
    std::lock_guard lock(SinkMutex());
    Sinks().push_back({sink, exclusive});
}

void Log::RemoveSink(ILogSink* sink) {
    std::lock_guard lock(SinkMutex());
    auto& s = Sinks();
    // Drops every registration of this sink; a sink that was never added changes nothing.
    s.erase(std::remove_if(s.begin(), s.end(), [&](const SinkEntry& e) { return e.sink == sink; }), s.end());
}

LogCapture::LogCapture(bool echo) { Log::AddSink(this, !echo); }
// Taking the sink mutex waits for a Write in progress, so no entry arrives once the members are
// gone.
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return size_t(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace platform
