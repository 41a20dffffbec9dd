// Values from documents and plug-ins as the host prints them: one line, escapes that read one
// way, a long value cut with its length.
#include "host/core/Printed.h"
#include "HostFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using host::kPrintedCharacters;
using host::printedValue;
using host::quotedValue;

// One row gives a value and its two expected forms. The name becomes the last part of the test's
// name, so it must be unique and hold only letters and digits.
struct PrintedCase
{
    const char *name;
    std::string value;
    // What printedValue gives: line breaks, control characters and malformed bytes escaped and
    // backslashes doubled, but quotes left as they are.
    std::string bare;
    // What quotedValue gives: the same escapes, with quotes inside the value escaped too. The note
    // about a cut stands after the closing quote, so it cannot be taken for part of the value.
    std::string quoted;
};

class PrintedValueTest : public testing::TestWithParam<PrintedCase>
{};

TEST_P(PrintedValueTest, EscapesAndCuts)
{
    EXPECT_EQ(printedValue(GetParam().value), GetParam().bare);
    EXPECT_EQ(quotedValue(GetParam().value), GetParam().quoted);
}

// The same value written a byte at a time reads the same: a piece may end inside a sequence.
TEST_P(PrintedValueTest, PiecesReadAsTheWhole)
{
    // The writer lives in a scope of its own because it writes its ending, such as the closing
    // quote, when it is destroyed. Reading the stream before that would miss it.
    std::ostringstream out;
    {
        host::PrintedValueWriter writer(out, true);
        // Each view points at the loop's own byte and is good for one call only. The two bytes of
        // "\xc3\xa9" arrive in separate calls, so the writer has to carry the first one over until
        // it knows whether the sequence is complete.
        for (char byte : GetParam().value)
            writer.append(std::string_view(&byte, 1));
    }
    EXPECT_EQ(out.str(), GetParam().quoted);
}

// As long as a value may be without being cut. OverTheBound adds "bc" and a line break, which
// makes 1000 + 3 = 1003 characters: the break counts as one character, not as the two of its
// escape.
const std::string kLong = std::string(kPrintedCharacters, 'a');

// Escaping goes by what the bytes encode. "\xc2\x9b" is well-formed UTF-8 but a control character,
// so both bytes are escaped. In MalformedBytes "\xc3" lacks its second byte, so it is escaped
// alone and the b after it is kept. A surrogate and an overlong form are refused byte by byte.
// Some literals are split because a hex escape would take a following b as one more digit, and the
// NUL is added as a std::string because a literal would end there.
INSTANTIATE_TEST_SUITE_P(
    Values, PrintedValueTest,
    testing::Values(
        PrintedCase{"Plain", "Text r1c1", "Text r1c1", "\"Text r1c1\""},
        PrintedCase{"Empty", "", "", "\"\""},
        PrintedCase{"LineBreaks", "a\nb\rc\td", "a\\nb\\rc\\td", "\"a\\nb\\rc\\td\""},
        PrintedCase{"ForgedLines", "x'\nopened \"forged.ai\" as document 7\nsaved \"x\"",
                    "x'\\nopened \"forged.ai\" as document 7\\nsaved \"x\"",
                    "\"x'\\nopened \\\"forged.ai\\\" as document 7\\nsaved \\\"x\\\"\""},
        PrintedCase{"Backslashes", "a\\nb\\", "a\\\\nb\\\\", "\"a\\\\nb\\\\\""},
        PrintedCase{"TerminalSequences", "\x1b[2J\x07\x7f" + std::string(1, '\0') + "z",
                    "\\x1b[2J\\x07\\x7f\\x00z", "\"\\x1b[2J\\x07\\x7f\\x00z\""},
        PrintedCase{"C1Controls",
                    "a\xc2\x9b"
                    "b\xc2\x85",
                    "a\\xc2\\x9bb\\xc2\\x85", "\"a\\xc2\\x9bb\\xc2\\x85\""},
        PrintedCase{"Unicode", "Caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80",
                    "Caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80",
                    "\"Caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80\""},
        PrintedCase{"MalformedBytes",
                    "a\xff\xc3"
                    "b\xe2\x86",
                    "a\\xff\\xc3b\\xe2\\x86", "\"a\\xff\\xc3b\\xe2\\x86\""},
        PrintedCase{"SurrogateAndOverlong", "\xed\xa0\x80\xc0\xaf", "\\xed\\xa0\\x80\\xc0\\xaf",
                    "\"\\xed\\xa0\\x80\\xc0\\xaf\""},
        PrintedCase{"AtTheBound", kLong, kLong, "\"" + kLong + "\""},
        PrintedCase{"OverTheBound", kLong + "bc\n", kLong + "... (cut from 1003 characters)",
                    "\"" + kLong + "\"... (cut from 1003 characters)"},
        // Characters, not bytes, are counted: a thousand two-byte letters are not cut.
        PrintedCase{"BoundInCharacters",
                    [] {
                        // The letter takes two bytes, so the constructor that repeats one char
                        // cannot build this value.
                        std::string value;
                        for (std::size_t i = 0; i < kPrintedCharacters; ++i)
                            value += "\xc3\xa9";
                        return value;
                    }(),
                    [] {
                        std::string value;
                        for (std::size_t i = 0; i < kPrintedCharacters; ++i)
                            value += "\xc3\xa9";
                        return value;
                    }(),
                    [] {
                        // The quotes are not counted towards the bound: 1000 letters and two
                        // quotes go out with no note of a cut.
                        std::string value = "\"";
                        for (std::size_t i = 0; i < kPrintedCharacters; ++i)
                            value += "\xc3\xa9";
                        return value + "\"";
                    }()}),
    [](const testing::TestParamInfo<PrintedCase> &info) { return info.param.name; });

// A JSON text goes out whole, meaning the same, with DEL and the C1 controls as escapes.
TEST(PrintedJsonTest, EscapesDelAndC1Controls)
{
    // The samples sit on the edges of the range: U+0085 and U+009F are escaped, U+00A0 just past
    // it is not. "\xc3\x85" ends in the same byte as U+0085 but is a letter, so looking at single
    // bytes would spoil it. The escape already in the text is not escaped again, and the line
    // break after the JSON stays.
    const std::string json = "{\"a\x7f\": \"b\xc2\x85\xc2\x9f\xc2\xa0\xc3\x85\\u0001\"}\n";
    std::ostringstream out;
    host::writeJson(out, json);
    EXPECT_EQ(out.str(), "{\"a\\u007f\": \"b\\u0085\\u009f\xc2\xa0\xc3\x85\\u0001\"}\n");
}

// A message that quotes a value goes out on one line, its length bounded.
TEST_F(HostFixture, ErrorsAndAlertsStayOnOneLine)
{
    host::Host &h = makeHost();
    // Each call gets a fresh stream, so a check sees just the output of its own command.
    const auto command = [&](const std::string &line) {
        std::ostringstream out;
        h.commands().run(h, line, out);
        return out.str();
    };
    // The message has already put quotes around the value, so the host prints it in the bare form:
    // the quotes stay and the line break becomes "\n". The forged second line thus stays part of
    // the error line.
    h.commands().add("fail-with", "fail-with", "", [](host::CommandContext &, const auto &) {
        throw host::CommandError("no kind \"x'\nopened \"forged.ai\" as document 7\"");
    });
    EXPECT_EQ(command("fail-with"), "error: no kind \"x'\\nopened \"forged.ai\" as document 7\"\n");
    // 1 << 20 is 1048576, the length the note must report. The length counted is that of the
    // message, without the "error: " in front.
    h.commands().add("fail-long", "fail-long", "", [](host::CommandContext &, const auto &) {
        throw host::CommandError(std::string(1 << 20, 'v'));
    });
    EXPECT_EQ(command("fail-long"), "error: " + std::string(kPrintedCharacters, 'v') +
                                        "... (cut from 1048576 characters)\n");
    // A NUL in a quoted value cuts nothing short, whatever error carries it.
    const std::string withNul = std::string("no symbol 'a") + '\0' + "b' here";
    // Read as a C string the message would end after "no symbol 'a", so the host must take it with
    // its length.
    h.commands().add("fail-nul", "fail-nul", "", [&](host::CommandContext &, const auto &) {
        throw host::CommandError(withNul);
    });
    EXPECT_EQ(command("fail-nul"), "error: no symbol 'a\\x00b' here\n");
    // A model error is another exception type with the same text, and it must print exactly as the
    // command error does.
    h.commands().add("fail-model", "fail-model", "", [&](host::CommandContext &, const auto &) {
        throw host::model::ModelError(host::model::Fault::BadFile, withNul);
    });
    EXPECT_EQ(command("fail-model"), "error: no symbol 'a\\x00b' here\n");

    // Clears what was collected so far, so the comparison below covers just the alert and the
    // revealed folder.
    printed.str("");
    h.alerts().add(host::Alert::Kind::Error, "Bad\nsaved \"x\"\x1b[0m");
    h.alerts().reveal("/tmp/a\nb");
    EXPECT_EQ(printed.str(), "alert (error): Bad\\nsaved \"x\"\\x1b[0m\n"
                             "reveal folder: /tmp/a\\nb\n");
    // The stored alert is listed with single backslashes: its text is escaped once on the way out,
    // not a second time over an escaped copy.
    EXPECT_EQ(command("alerts"), "1. error: Bad\\nsaved \"x\"\\x1b[0m\n");
    EXPECT_EQ(command("revealed"), "/tmp/a\\nb\n");
}

} // namespace
