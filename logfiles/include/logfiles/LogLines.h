// Log lines that keep to one line. A message may quote text from outside (a file, a name, a
// server's answer), and a line break in it would write a line of its own into the log, a
// terminal's control sequence would act on whoever reads it. So each message is escaped once,
// where the logger formats it, the way the stand-in host prints such values:
//
// - a backslash is written "\\", a line feed "\n", a carriage return "\r", a tab "\t";
// - any other control character (C0, DEL, C1), a line or paragraph separator (U+2028, U+2029)
//   and every byte that is not part of well-formed UTF-8 as "\xHH" per byte ("\x1b").
#pragma once

#include <spdlog/formatter.h>
#include <spdlog/logger.h>

#include <memory>
#include <string>
#include <string_view>

namespace logfiles {

// Whether text holds anything that escapedLogText changes.
bool needsEscaping(std::string_view text);

// text with its control characters escaped as above.
std::string escapedLogText(std::string_view text);

// Formats a line with `inner` after escaping its message; the level's colour range that `inner`
// marks is handed back to the message, for the colour sinks.
class EscapingFormatter final : public spdlog::formatter
{
public:
    explicit EscapingFormatter(std::unique_ptr<spdlog::formatter> inner);
    void format(const spdlog::details::log_msg &message, spdlog::memory_buf_t &line) override;
    std::unique_ptr<spdlog::formatter> clone() const override;

private:
    std::unique_ptr<spdlog::formatter> inner_;
};

// Escapes every message of logger, with its sinks' pattern ("[time] [level] message" by default).
void escapeMessages(spdlog::logger &logger, const std::string &pattern = {});

} // namespace logfiles
