#pragma once
// The error of broken content: the file, the JSON path inside it ("/nodes/2/components/0/maxHealth",
// empty for the whole file) and what was expected. what() is "<file>: <path>: <message>".
#include <stdexcept>
#include <string>

namespace platform {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string path, std::string message);
    const std::string& File() const { return file_; }
    const std::string& JsonPath() const { return path_; }
    const std::string& Message() const { return message_; }

private:
    std::string file_, path_, message_;
};

}  // namespace platform
