#pragma once
// SQUAD_ASSERT(condition, message): a check for misuse of the engine API (a programmer error, never
// bad data: bad data gets a content error or a logged default instead).
//
// Always compiled in and cheap: one predictable branch; the message expression is evaluated only
// when the check fails. A failure goes to the installed handler. The default handler logs the
// failure as an error, writes it to stderr and aborts the process. Tests install a handler that
// throws (AssertionFailed) or records; when a handler returns, the call that failed the check takes
// the fallback documented beside it (usually: it does nothing) and the program goes on.
//
// The handler is process-wide, like a crash handler: a check can fail with no engine running.
#include <stdexcept>
#include <string>

namespace platform {

struct AssertFailure {
    const char* expression;  // the failed condition, as written
    std::string message;     // what was misused and how
    const char* file;
    int line;
};

// Called on every failed check. Returns normally (recording handlers), throws, or ends the process.
using AssertHandler = void (*)(const AssertFailure&);

// Installs `handler` (nullptr: the default one) and returns the handler it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);

// A handler for tests: throws AssertionFailed carrying the message.
class AssertionFailed : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
void ThrowingAssertHandler(const AssertFailure& failure);

// Installs a handler for the lifetime of the scope and puts the previous one back.
class ScopedAssertHandler {
public:
    explicit ScopedAssertHandler(AssertHandler handler) : previous_(SetAssertHandler(handler)) {}
    ~ScopedAssertHandler() { SetAssertHandler(previous_); }
    ScopedAssertHandler(const ScopedAssertHandler&) = delete;
    ScopedAssertHandler& operator=(const ScopedAssertHandler&) = delete;

private:
    AssertHandler previous_;
};

namespace detail {
[[gnu::cold, gnu::noinline]] void AssertFailed(const char* expression, std::string message, const char* file, int line);
}  // namespace detail

}  // namespace platform

#define SQUAD_ASSERT(condition, message)                                                    \
    do {                                                                                    \
        if (!(condition)) [[unlikely]]                                                      \
            ::platform::detail::AssertFailed(#condition, (message), __FILE__, __LINE__);    \
    } while (0)
