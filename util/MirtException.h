#pragma once
// The utility library's exception: a result code and a message. Thrown by
// value; callers catch it as std::exception.

#include <cstdint>
#include <exception>
#include <string>

namespace mirt::exception {

class MirtException : public std::exception {
public:
    // The code of an exception built from a message alone.
    static constexpr int32_t kDefaultCode = 610001001;

    explicit MirtException(const std::string& message);
    // A null message counts as the empty text.
    explicit MirtException(const char* message);
    MirtException(int32_t code, const std::string& message);
    MirtException(int32_t code, const char* message);
    MirtException(const MirtException&) = default;
    MirtException& operator=(const MirtException&) = default;
    ~MirtException() override;

    int32_t getCode() const noexcept { return code_; }
    const std::string& getMessage() const noexcept { return message_; }
    // The message as a zero-terminated string.
    const char* what() const noexcept override;

private:
    int32_t code_;
    std::string message_;
};

}  // namespace mirt::exception
