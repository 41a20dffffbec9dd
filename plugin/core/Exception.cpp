/*
 * Turns nonzero host error codes into exceptions whose message carries the code as text. The
 * constructors end in the std::string one, which composes the message once. The checkError
 * overloads return on zero and otherwise throw, either directly or through the std::string
 * version, which also logs.
 */
#include "plugin/core/Exception.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace {

std::string composeMessage(int32_t code, std::string text)
{
    // With code 1, "Can't open" becomes "Can't open 0x000001"; code 0 leaves the text as it is.
    if (code != 0) {
        text += ' ';
        text += errorText(code);
    }
    return text;
}

} // namespace

Exception::Exception(int32_t code, const char *text)
    : Exception(code, std::string(text != nullptr ? text : ""))
{}

Exception::Exception(int32_t code, const std::string &text)
    : ai::Error(code)
    , message(composeMessage(code, text))
{}

Exception::Exception(int32_t code, const ai::UnicodeString &text)
    : Exception(code, text.toUtf8())
{}

Exception::~Exception() = default;

const char *Exception::what() const noexcept
{
    return message.c_str();
}

int32_t Exception::code() const
{
    return ai::Error::code();
}

void checkError(const char *description, int32_t err)
{
    if (err == 0)
        return;
    checkError(std::string(description != nullptr ? description : ""), err);
}

void checkError(const char *description, int32_t err, FailureText text)
{
    if (err == 0)
        return;
    // This call throws for a nonzero code, so the throw below serves only the other FailureText
    // values, which go out unlogged and without the "Error while" prefix.
    if (text == FailureText::ErrorWhile)
        checkError(description, err);
    throw Exception(err, description);
}

void checkError(const std::string &description, int32_t err)
{
    if (err == 0)
        return;
    spdlog::error("Exception is thrown while {}, error code: {} ({})", description, err,
                  errorText(err));
    throw Exception(err, fmt::format("Error while {}", description));
}

void checkError(const ai::UnicodeString &description, int32_t err)
{
    if (err == 0)
        return;
    checkError(description.toUtf8(), err);
}
