// Merge Texts end to end: the frames of layer "Texts" merged with " + " between the words.
#include "EndToEndTools.h"

#include <protocol/ToolModes.h>

namespace {

[[maybe_unused]] const bool registered = registerEndToEndTool(
    protocol::modes::merge,
    EndToEndRow{
        "MergeTexts",
        QStringLiteral("/0"),
        QStringLiteral("Merge Texts..."),
        [](const ToolDialog &dialog) {
            dialog.replaceText(QStringLiteral("wordsDelimiter/field"), QStringLiteral(" + "));
        },
        QStringLiteral("text"),
        {QStringLiteral("line 1 [0, 26) \"Quillset + merges + texts\\n\" justification 0"),
         QStringLiteral("line 2 [26, 49) \"in rows + and + columns\" justification 0")},
        QStringLiteral("undo \"Undo Merge Texts\""),
    },
    DemoStep{
        QStringLiteral("Layer \"Texts\""),
        {QStringLiteral("select Texts")},
        QStringLiteral("typing \" + \" as the words delimiter, Commit"),
        QStringLiteral("merge-texts.png"),
        [](const ToolDialog &dialog) {
            dialog.replaceText(QStringLiteral("wordsDelimiter/field"), QStringLiteral(" + "));
        },
        QStringLiteral("Text frames now:"),
        QStringLiteral("text"),
        textFrameLines,
        {QStringLiteral("merges + texts / in rows + and + columns")},
    });

} // namespace
