/*
 * Checks that text from outside cannot break a log line apart, and that plain text passes
 * unchanged. A table of texts drives the parameterised test, which compares both the escaped text
 * and the answer whether escaping was needed; a further test moves special characters through a
 * long message. The formatter tests then run the escaping inside spdlog, once through a logger
 * writing to a string stream and once by calling the formatter directly.
 */
#include "logfiles/LogLines.h"

#include <gtest/gtest.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

namespace {

struct EscapeCase
{
    const char *name;
    std::string text;
    std::string escaped; // empty: the text as it is
};

class LogLineEscape : public testing::TestWithParam<EscapeCase>
{};

TEST_P(LogLineEscape, KeepsAMessageToOneLineAndItsTextReadable)
{
    const EscapeCase &escapeCase = GetParam();
    const std::string expected = escapeCase.escaped.empty() ? escapeCase.text : escapeCase.escaped;
    EXPECT_EQ(logfiles::escapedLogText(escapeCase.text), expected);
    // The two functions must agree: the check answers true exactly when escaping would change the
    // text, so a row with an empty `escaped` demands false.
    EXPECT_EQ(logfiles::needsEscaping(escapeCase.text), escapeCase.text != expected);
}

// Some literals are split because a hex escape takes in all the hex digits after it: "\x9bb" would
// be one escape, not the byte 9b and the letter b. OtherControls passes its length, 3, because the
// text starts with a null byte, where a plain literal would end.
const EscapeCase escapeCases[] = {
    {"Plain", "Found 'Illustrator 2026' at '/Applications'", ""},
    {"LineBreaks", "a\nb\r\nc", "a\\nb\\r\\nc"},
    {"Tab", "a\tb", "a\\tb"},
    {"Backslash", "C:\\n", "C:\\\\n"},
    {"Escape", "\x1b[2J", "\\x1b[2J"},
    {"OtherControls", std::string("\0\x07\x7f", 3), "\\x00\\x07\\x7f"},
    {"Letters", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", ""},
    {"C1Control",
     "a\xc2\x9b"
     "b",
     "a\\xc2\\x9bb"},
    {"LineSeparator",
     "a\xe2\x80\xa8"
     "b\xe2\x80\xa9",
     "a\\xe2\\x80\\xa8b\\xe2\\x80\\xa9"},
    {"MalformedBytes", "\x9b\xff\xc3", "\\x9b\\xff\\xc3"},
    {"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
};

INSTANTIATE_TEST_SUITE_P(Texts, LogLineEscape, testing::ValuesIn(escapeCases),
                         [](const testing::TestParamInfo<EscapeCase> &info) {
                             return std::string(info.param.name);
                         });

// Plain text is passed over a word at a time: a character to escape is found wherever it lies
// in a long message, and only such a character makes the message one to escape.
TEST(LogLineEscape, FindsWhatToEscapeAtEveryPlaceOfALongMessage)
{
    // Holds the neighbours of the escaped ranges: the space (0x20) lies just above 0x1f and "~"
    // (0x7e) just below 0x7f.
    const std::string plain = "Found 'Illustrator 2026' at '/Applications' ~}{";
    EXPECT_FALSE(logfiles::needsEscaping(plain));
    for (const std::string &special :
         {std::string(1, '\0'), std::string("\x1f"), std::string("\x7f"), std::string("\\"),
          std::string("\n"), std::string("\xc2\x85"), std::string("\xe2\x80\xa8"),
          std::string("\xff")}) {
        // Runs up to and including size(), so the last round appends the character after the whole
        // text.
        for (std::size_t at = 0; at <= plain.size(); ++at) {
            std::string text = plain;
            text.insert(at, special);
            EXPECT_TRUE(logfiles::needsEscaping(text)) << "at " << at;
        }
    }
    // Letters of other scripts are no reason to escape.
    EXPECT_FALSE(logfiles::needsEscaping(plain + "\xc3\xa9t\xc3\xa9 \xe2\x82\xac" + plain));
}

// A message that quotes a text from outside cannot write a line of its own into the log.
TEST(EscapingFormatter, AForgedLineStaysInItsMessage)
{
    std::ostringstream out;
    spdlog::logger logger("", std::make_shared<spdlog::sinks::ostream_sink_st>(out));
    logfiles::escapeMessages(logger, "[%l] %v");
    logger.info("Update check failed: {}", "gone\n[2026-01-01 00:00:00.000] [info] FORGED LINE");
    logger.warn("plain");
    EXPECT_EQ(out.str(), "[info] Update check failed: gone\\n[2026-01-01 00:00:00.000] [info] "
                         "FORGED LINE\n[warning] plain\n");
}

TEST(EscapingFormatter, HandsTheColourRangeBackToTheMessage)
{
    logfiles::EscapingFormatter formatter(
        std::make_unique<spdlog::pattern_formatter>("[%^%l%$] %v"));
    // One text needs no escaping and the other does; both must leave the range on the message
    // passed in, where colour sinks read it. "[" takes place 0, so "info" spans 1 up to 5.
    for (const char *text : {"plain", "with\na break"}) {
        const spdlog::details::log_msg message("", spdlog::level::info, text);
        spdlog::memory_buf_t line;
        formatter.format(message, line);
        EXPECT_EQ(message.color_range_start, 1u) << text;
        EXPECT_EQ(message.color_range_end, 5u) << text;
    }
    // spdlog clones a formatter to share it among sinks, so a clone has to escape as well.
    const auto copy = formatter.clone();
    spdlog::memory_buf_t line;
    copy->format(spdlog::details::log_msg("", spdlog::level::warn, "a\tb"), line);
    EXPECT_EQ(std::string(line.data(), line.size()), "[warning] a\\tb\n");
}

} // namespace
