/*
 * Checks the texts and codes that Exception carries, what checkError logs and throws, and how host
 * strings and paths are formatted in log lines. Tests that look at logging create a LogCapture
 * first; it replaces the process-wide default logger for as long as it lives, so the code under
 * test needs no changes to be observed.
 */
#include "plugin/core/Exception.h"
#include "plugin/core/LogFormat.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>

namespace {

// Captures the default logger's lines as "[level] text".
class LogCapture
{
public:
    LogCapture()
        : previous(spdlog::default_logger())
    {
        // The sink keeps a reference to `lines`, not a copy, so text() sees each line once it is
        // logged. The logger must not be used after the capture is gone.
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(lines);
        sink->set_pattern("[%l] %v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("", sink));
    }
    // Puts the earlier logger back before the members are destroyed, so the default logger no
    // longer writes into `lines`.
    ~LogCapture() { spdlog::set_default_logger(previous); }
    std::string text() const { return lines.str(); }

private:
    std::shared_ptr<spdlog::logger> previous;
    std::ostringstream lines;
};

struct MessageCase
{
    int32_t code;
    // May be null, which has to act like an empty text.
    const char *text;
    const char *message;
};

class ExceptionMessageTest : public testing::TestWithParam<MessageCase>
{};

// Builds the same exception from each kind of text and expects one message. The code is also read
// through the ai::Error base, since handlers that catch that type must see the same value.
TEST_P(ExceptionMessageTest, TextThenCodeText)
{
    const MessageCase &c = GetParam();
    const Exception fromC(c.code, c.text);
    EXPECT_STREQ(fromC.what(), c.message);
    EXPECT_EQ(fromC.code(), c.code);
    EXPECT_EQ(static_cast<const ai::Error &>(fromC).code(), c.code);
    // A std::string cannot be built from a null pointer, so null rows test only the C string
    // constructor.
    if (c.text != nullptr) {
        EXPECT_STREQ(Exception(c.code, std::string(c.text)).what(), c.message);
        EXPECT_STREQ(Exception(c.code, ai::UnicodeString::FromUTF8(c.text)).what(), c.message);
    }
}

// Code 0 leaves the text alone. Any other code is appended after a space, even to an empty text,
// hence the leading blank in " 'PARM' (0x5041524d)". The row with -50 ends in "-0x00032" and also
// takes non-ASCII text through the host string.
INSTANTIATE_TEST_SUITE_P(Messages, ExceptionMessageTest,
                         testing::Values(MessageCase{0, "Nothing selected", "Nothing selected"},
                                         MessageCase{0, "", ""}, MessageCase{0, nullptr, ""},
                                         MessageCase{
                                             0x5041524d, "Error while setting long timer",
                                             "Error while setting long timer 'PARM' (0x5041524d)"},
                                         MessageCase{0x5041524d, nullptr, " 'PARM' (0x5041524d)"},
                                         MessageCase{1, "Can't get raster color space info",
                                                     "Can't get raster color space info 0x000001"},
                                         MessageCase{-50, "Größe", "Größe -0x00032"}));

// Thrown twice because a single throw reaches just one handler; both base types must match by
// reference and keep the full message.
TEST(ExceptionTest, IsCaughtAsTheHostErrorAndAsStandardException)
{
    try {
        throw Exception(sdk::kCantHappenError, "boom");
    } catch (const ai::Error &e) {
        EXPECT_EQ(e.code(), sdk::kCantHappenError);
        EXPECT_STREQ(e.what(), "boom 'CANT' (0x43414e54)");
    }
    try {
        throw Exception(sdk::kCantHappenError, "boom");
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "boom 'CANT' (0x43414e54)");
    }
}

// Goes through all three description types, as each has its own way into checkError.
TEST(CheckErrorTest, ZeroNeitherLogsNorThrows)
{
    LogCapture log;
    EXPECT_NO_THROW(checkError("setting long timer", 0));
    EXPECT_NO_THROW(checkError(std::string("setting long timer"), 0));
    EXPECT_NO_THROW(checkError(ai::UnicodeString("setting long timer"), 0));
    EXPECT_EQ(log.text(), "");
}

// The log line gives the code in decimal and as text, the exception only as text: 0x5041524d is
// logged as 1346458189 and then 'PARM'. The cast on the null description picks the C string
// overload, and the empty description leaves two spaces in the message.
TEST(CheckErrorTest, LogsOnceAndThrowsWithTheDescription)
{
    const struct
    {
        std::function<void()> call;
        const char *line;
        const char *message;
        int32_t code;
    } cases[] = {
        {[] { checkError("setting long timer", 0x5041524d); },
         "[error] Exception is thrown while setting long timer, error code: 1346458189 "
         "('PARM' (0x5041524d))\n",
         "Error while setting long timer 'PARM' (0x5041524d)", 0x5041524d},
        {[] { checkError(std::string("adding merge texts"), 1); },
         "[error] Exception is thrown while adding merge texts, error code: 1 (0x000001)\n",
         "Error while adding merge texts 0x000001", 1},
        {[] { checkError(ai::UnicodeString::FromUTF8("adding conical lalbel from artboard"), -1); },
         "[error] Exception is thrown while adding conical lalbel from artboard, error code: -1 "
         "(-0x00001)\n",
         "Error while adding conical lalbel from artboard -0x00001", -1},
        {[] { checkError(static_cast<const char *>(nullptr), sdk::kBadHandleError); },
         "[error] Exception is thrown while , error code: 558386756 ('!HND' (0x21484e44))\n",
         "Error while  '!HND' (0x21484e44)", sdk::kBadHandleError},
    };
    for (const auto &c : cases) {
        // A new capture for each case, so comparing the whole log also proves that exactly one
        // line was written.
        LogCapture log;
        try {
            c.call();
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const Exception &e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.code(), c.code);
        }
        EXPECT_EQ(log.text(), c.line);
    }
}

// With AsGiven the message has no "Error while" in front. The log is checked for emptiness before
// the ErrorWhile call, which writes to the same capture.
TEST(CheckErrorTest, AsGivenThrowsTheDescriptionAloneAndLogsNothing)
{
    LogCapture log;
    EXPECT_NO_THROW(checkError("Unable to transform art", 0, FailureText::AsGiven));
    try {
        checkError("Unable to transform art", 0x5041524d, FailureText::AsGiven);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "Unable to transform art 'PARM' (0x5041524d)");
        EXPECT_EQ(e.code(), 0x5041524d);
    }
    EXPECT_EQ(log.text(), "");
    EXPECT_THROW(checkError("setting long timer", 1, FailureText::ErrorWhile), Exception);
    EXPECT_NE(log.text().find("Exception is thrown while setting long timer"), std::string::npos);
}

// Logging belongs to checkError, not to the constructor, so code that throws an Exception itself
// leaves no log line.
TEST(CheckErrorTest, ExceptionMadeDirectlyLogsNothing)
{
    LogCapture log;
    const Exception e(sdk::kCantHappenError, "quiet");
    EXPECT_EQ(log.text(), "");
}

// Format specifications act on the text as they would on an ordinary string: "abc" centred in 7
// gets two fill characters on either side, and a precision of 2 keeps "ab".
TEST(LogFormatTest, HostStringHonoursWidthAlignmentAndPrecision)
{
    const ai::UnicodeString text = ai::UnicodeString::FromUTF8("Grün");
    EXPECT_EQ(fmt::format("[{}]", text), "[Grün]");
    EXPECT_EQ(fmt::format("[{:>6}]", ai::UnicodeString("abc")), "[   abc]");
    EXPECT_EQ(fmt::format("[{:<6}]", ai::UnicodeString("abc")), "[abc   ]");
    EXPECT_EQ(fmt::format("[{:.2}]", ai::UnicodeString("abcdef")), "[ab]");
    EXPECT_EQ(fmt::format("[{:*^7}]", ai::UnicodeString("abc")), "[**abc**]");
}

// The quotes count as part of the text. '/a' is four characters, so a width of 8 adds four blanks,
// and a precision of 3 cuts '/abc' to '/a without its closing quote. An empty path still shows its
// quotes.
TEST(LogFormatTest, FilePathIsQuotedFullPath)
{
    const ai::FilePath path = ai::FilePath::FromUTF8("/tmp/Collected/Linked/image.png");
    EXPECT_EQ(fmt::format("copying {}", path), "copying '/tmp/Collected/Linked/image.png'");
    EXPECT_EQ(fmt::format("[{:>8}]", ai::FilePath::FromUTF8("/a")), "[    '/a']");
    EXPECT_EQ(fmt::format("[{:.3}]", ai::FilePath::FromUTF8("/abc")), "['/a]");
    EXPECT_EQ(fmt::format("{}", ai::FilePath()), "''");
}

// Passes host types straight to spdlog, to show that the formatters also work through the logger.
TEST(LogFormatTest, LogLinesTakeHostTypes)
{
    LogCapture log;
    spdlog::info("document {} saved to {}", ai::UnicodeString("Poster"),
                 ai::FilePath::FromUTF8("/out/Poster.ai"));
    EXPECT_EQ(log.text(), "[info] document Poster saved to '/out/Poster.ai'\n");
}

} // namespace
