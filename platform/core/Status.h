#pragma once
// The outcome of an operation that can fail for a reason outside the program (a device, a file,
// a database): success, or failure with a text saying what went wrong. Used instead of a bool
// plus an out-parameter text, so the reason cannot be forgotten or read when nothing failed.
//
//     Status written = file.Put(key, entry);
//     if (!written) Log::Error("cannot save: " + written.Error());
#include <string>
#include <utility>

namespace platform {

class [[nodiscard]] Status {
public:
    static Status Ok() { return Status(); }
    static Status Failed(std::string reason) { return Status(std::move(reason)); }

    bool IsOk() const { return !failed_; }
    explicit operator bool() const { return IsOk(); }
    // Why it failed; empty on success.
    const std::string& Error() const { return error_; }

private:
    Status() = default;
    explicit Status(std::string reason) : failed_(true), error_(std::move(reason)) {}

    bool failed_ = false;
    std::string error_;
};

}  // namespace platform
