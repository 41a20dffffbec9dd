// Conical Label end to end: the selection wrapped in the envelope "Conical Label", its mesh curved
// by a top diameter typed into the dialog.
#include "EndToEndTools.h"

#include <protocol/ToolModes.h>

namespace {

// Replaces the proposed top diameter.
void typeTopDiameter(const ToolDialog &dialog, const QString &points)
{
    dialog.replaceText(QStringLiteral("diameterTop/numericField"), points);
}

[[maybe_unused]] const bool registered = registerEndToEndTool(
    protocol::modes::conicalLabel,
    EndToEndRow{
        .name = "ConicalLabel",
        .selection = QStringLiteral("/1"),
        .menuItem = QStringLiteral("Make From Selection..."),
        .changeParameter =
            [](const ToolDialog &dialog) { typeTopDiameter(dialog, QStringLiteral("200")); },
        .inspect = QStringLiteral("tree"),
        // The shapes of layer "Shapes" inside the envelope, its bottom edge curved downwards by
        // the wider top.
        .expectedAfterCommit =
            {QStringLiteral(
                 "  /1/0 plugin-art \"Conical Label\" fully-selected bounds 72 500 480 310.879"),
             QStringLiteral(
                 "      /1/0/1/0 path \"Red box\" fully-selected bounds 72 500 222 380")},
        // The tool sets no undo text: the host names the step itself.
        .undoStep = QStringLiteral("undo \"Undo\""),
        // Only the Commit button commits.
        .returnCommits = false,
    },
    DemoStep{
        .selectionWords = QStringLiteral("Layer \"Label\""),
        .selectCommands = {QStringLiteral("select Label")},
        .scriptedAction = QStringLiteral("typing 130 pt as the top diameter and Return, Commit"),
        .screenshot = QStringLiteral("conical-label.png"),
        .act =
            [](const ToolDialog &dialog) {
                typeTopDiameter(dialog, QStringLiteral("130"));
                dialog.desktop().key(QStringLiteral("Return"));
            },
        // The plug-in works out the label's width for the new diameter.
        .answerShownIn = QStringLiteral("circumference"),
        .resultTitle = QStringLiteral("The label's layer now:"),
        .resultCommand = QStringLiteral("tree"),
        .expected = {QStringLiteral("\"Conical Label\"")},
        .document = QStringLiteral("cup-label.ai"),
    });

} // namespace
