/*
 * Stores a result code and a message; constructors given only a message delegate with
 * kDefaultCode.
 */
#include "util/MirtException.h"

namespace mirt::exception {

MirtException::MirtException(const std::string& message) : MirtException(kDefaultCode, message) {}

MirtException::MirtException(const char* message) : MirtException(kDefaultCode, message) {}

MirtException::MirtException(int32_t code, const std::string& message) : code_(code), message_(message) {}

// std::string must not be built from a null pointer, so null is replaced first.
MirtException::MirtException(int32_t code, const char* message)
    : code_(code), message_(message != nullptr ? message : "") {}

MirtException::~MirtException() = default;

const char* MirtException::what() const noexcept { return message_.c_str(); }

}  // namespace mirt::exception
