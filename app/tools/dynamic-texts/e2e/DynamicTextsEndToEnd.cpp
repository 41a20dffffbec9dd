// Dynamic Texts end to end: the selected frame's format typed and set, which rewrites the frame
// at once, then committed; the demo's step sets a second frame of a title block whose file name
// frame is already dynamic, and the commit refreshes both.
#include "EndToEndTools.h"

#include <protocol/ToolModes.h>

namespace {

// The list opens on the selected frame, current: its format typed, then "Set".
void setFormat(const ToolDialog &dialog, const QString &format)
{
    dialog.replaceText(QStringLiteral("format"), format);
    dialog.click(QStringLiteral("setButton"));
}

[[maybe_unused]] const bool registered = registerEndToEndTool(
    protocol::modes::dynamicTexts,
    EndToEndRow{
        .name = "DynamicTexts",
        // "Text r2c3".
        .selection = QStringLiteral("/0/0"),
        .menuItem = QStringLiteral("Dynamic Texts..."),
        .changeParameter =
            [](const ToolDialog &dialog) { setFormat(dialog, QStringLiteral("{filename}")); },
        .inspect = QStringLiteral("text"),
        .expectedAfterCommit = {QStringLiteral(
            "line 1 [0, 19) \"texts-and-shapes.ai\" justification 0")},
        .undoStep = QStringLiteral("undo \"Undo Dynamic Texts Setup\""),
        // The format is several lines: Return starts a new one there.
        .returnCommits = false,
    },
    DemoStep{
        .selectionWords = QStringLiteral("Text frame \"Layers\" of the title block"),
        .selectCommands = {QStringLiteral("select Layers")},
        .scriptedAction =
            QStringLiteral("typing \"Layers: {layers-comma}\" as its format, Set, Commit"),
        .screenshot = QStringLiteral("dynamic-texts.png"),
        .act =
            [](const ToolDialog &dialog) {
                setFormat(dialog, QStringLiteral("Layers: {layers-comma}"));
            },
        .resultTitle = QStringLiteral("Text frames now (\"File\" was dynamic already):"),
        .resultCommand = QStringLiteral("text"),
        .view = textFrameLines,
        .expected = {QStringLiteral("\"File: title-block.ai\""),
                     QStringLiteral("\"Layers: Drawing, Title block\"")},
        .document = QStringLiteral("title-block.ai"),
        // The automatic refresh: saved under a new name, then a frame selected.
        .refreshChanges = {QStringLiteral("save \"{dir}/title-block-v2.ai\""),
                           QStringLiteral("select File")},
        .refreshWords = QStringLiteral("saved as title-block-v2.ai, then frame \"File\" selected"),
        .refreshedExpected = {QStringLiteral("\"File: title-block-v2.ai\"")},
    });

} // namespace
