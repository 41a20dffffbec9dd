#pragma once

#include "plugin/core/ErrorText.h"
#include "plugin/core/SdkIncludes.h"

#include <cstdint>
#include <string>

// The plug-in's exception: a host error code and a message fixed at construction, the given
// text followed by a blank and errorText(code) unless the code is 0.
class Exception : public ai::Error
{
public:
    Exception(int32_t code, const char *text);
    Exception(int32_t code, const std::string &text);
    Exception(int32_t code, const ai::UnicodeString &text);
    ~Exception() override;

    const char *what() const noexcept override;
    int32_t code() const;

private:
    std::string message;
};

// How checkError tells a failed host call.
enum class FailureText {
    // Logged at error level, thrown as "Error while <description>".
    ErrorWhile,
    // Not logged, thrown with the description as the whole text: for the tools whose every host
    // failure has a message of its own.
    AsGiven,
};

// Returns when `err` is 0; otherwise logs "Exception is thrown while ..." at error level and
// throws Exception(err, "Error while <description>").
void checkError(const char *description, int32_t err);
// The same, told as `text` says.
void checkError(const char *description, int32_t err, FailureText text);
void checkError(const std::string &description, int32_t err);
void checkError(const ai::UnicodeString &description, int32_t err);
