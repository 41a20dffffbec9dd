// The demo's views of the host's listings: text frames in reading order, each line of text quoted
// on a row of its own, artboards with their numbers named.
#include "EndToEndTools.h"

#include <gtest/gtest.h>

namespace {

std::string joined(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

TEST(Listing, TextFramesInReadingOrder)
{
    // As the host lists them: from the top of the stacking order, second row first.
    const QString text =
        QStringLiteral("\"Text r2c2\": area text [222 640 342 610], 3 units, 1 lines\n"
                       "line 1 [0, 3) \"and\" justification 0\n"
                       "  run [0, 3) \"and\" font DejaVuSans, size 12\n"
                       "\"Text r2c1\": area text [72 640 192 610], 7 units, 1 lines\n"
                       "line 1 [0, 7) \"in rows\" justification 0\n"
                       "\"Unplaced\": point text, 1 units, 1 lines\n"
                       "line 1 [0, 1) \"x\" justification 0\n"
                       "\"Text r1c2\": area text [222 700 342 670], 6 units, 2 lines\n"
                       "line 1 [0, 3) \"mer\\n\" justification 0\n"
                       "line 2 [3, 6) \"ges\" justification 0\n"
                       "\"Text r1c1\": area text [72 700 192 670], 8 units, 1 lines\n"
                       "line 1 [0, 8) \"Quillset\" justification 0\n");
    EXPECT_EQ(joined(textFrameLines(text)), "Text r1c1  \"Quillset\"\n"
                                            "Text r1c2  \"mer\"\n"
                                            "           \"ges\"\n"
                                            "Text r2c1  \"in rows\"\n"
                                            "Text r2c2  \"and\"\n"
                                            "Unplaced   \"x\"");
}

TEST(Listing, AFrameWithoutTextShowsEmptyQuotes)
{
    const QString text = QStringLiteral("\"Title\": area text [72 700 192 670], 0 units, 0 lines\n"
                                        "\"T\": area text [72 600 192 570], 1 units, 1 lines\n"
                                        "line 1 [0, 1) \"x\" justification 0\n");
    EXPECT_EQ(joined(textFrameLines(text)), "Title  \"\"\n"
                                            "T      \"x\"");
}

// The host escapes what it prints: only the line feed ending a line is left out; a backslash
// followed by "n" in the text, a quote and a cut value read as the host wrote them.
TEST(Listing, TextFrameLinesKeepTheHostsEscapes)
{
    const QString text = QStringLiteral(
        "\"Say \\\"hi\\\"\": area text [72 700 192 670], 12 units, 2 lines\n"
        "line 1 [0, 7) \"C:\\\\new\\n\" justification 0\n"
        "line 2 [7, 12) \"\\\"a\\\" \\x1b\"... (cut from 1200 characters) justification 0\n");
    EXPECT_EQ(joined(textFrameLines(text)), "Say \\\"hi\\\"  \"C:\\\\new\"\n"
                                            "            \"\\\"a\\\" \\x1b\"");
}

TEST(Listing, ArtboardsWithTheirNumbersNamed)
{
    const QString artboards = QStringLiteral("0 \"Badge\" 290 490 490 330 (active)\n"
                                             "1 \"Red \\\"box\\\"\" 62.5 510 232 -370 selected\n"
                                             "something else\n");
    EXPECT_EQ(joined(artboardLines(artboards)),
              "0 \"Badge\": left 290, top 490, right 490, bottom 330 (active)\n"
              "1 \"Red \\\"box\\\"\": left 62.5, top 510, right 232, bottom -370 selected\n"
              "something else");
}

} // namespace
