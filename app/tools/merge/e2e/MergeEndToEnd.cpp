// Merge Texts end to end: the frames of layer "Texts" merged with " + " between the words.
#include "EndToEndTools.h"

#include <protocol/ToolModes.h>

namespace {

// Initializing this constant performs the registration during static initialization; nothing reads
// the value, hence maybe_unused. In the expected text the delimiter adds three characters per
// joint: 8 + 3 + 6 + 3 + 5 plus the line feed gives 26, and the second line's 23 characters end at
// 49. The plain space inside "in rows" stays, as it isn't a joint between merged texts.
[[maybe_unused]] const bool registered = registerEndToEndTool(
    protocol::modes::merge,
    EndToEndRow{
        .name = "MergeTexts",
        .selection = QStringLiteral("/0"),
        .menuItem = QStringLiteral("Merge Texts..."),
        .changeParameter =
            [](const ToolDialog &dialog) {
                dialog.replaceText(QStringLiteral("wordsDelimiter/field"), QStringLiteral(" + "));
            },
        .inspect = QStringLiteral("text"),
        .expectedAfterCommit =
            {QStringLiteral("line 1 [0, 26) \"Quillset + merges + texts\\n\" justification 0"),
             QStringLiteral("line 2 [26, 49) \"in rows + and + columns\" justification 0")},
        .undoStep = QStringLiteral("undo \"Undo Merge Texts\""),
    },
    DemoStep{
        .selectionWords = QStringLiteral("Layer \"Texts\""),
        .selectCommands = {QStringLiteral("select Texts")},
        .scriptedAction = QStringLiteral("typing \" + \" as the words delimiter, Commit"),
        .screenshot = QStringLiteral("merge-texts.png"),
        .act =
            [](const ToolDialog &dialog) {
                // The same edit as in the test row above, but the demo compares only the quoted
                // text, with no ranges or line feed.
                dialog.replaceText(QStringLiteral("wordsDelimiter/field"), QStringLiteral(" + "));
            },
        .resultTitle = QStringLiteral("Text frames now:"),
        .resultCommand = QStringLiteral("text"),
        .view = textFrameLines,
        .expected = {QStringLiteral("\"Quillset + merges + texts\""),
                     QStringLiteral("\"in rows + and + columns\"")},
    });

} // namespace
