// The SDK's error: a std::exception carrying a host error code.
#pragma once

#include "sdk/Errors.h"

#include <exception>

namespace ai {

class Error : public std::exception
{
public:
    explicit Error(sdk::ErrorCode code) noexcept;
    ~Error() override;

    sdk::ErrorCode code() const noexcept { return code_; }
    operator sdk::ErrorCode() const noexcept { return code_; }
    // "host error 'CODE'" for four-character codes, else the number.
    const char *what() const noexcept override;

private:
    sdk::ErrorCode code_;
    char text_[40];
};

} // namespace ai
