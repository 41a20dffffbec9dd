// Color Bar end to end: a bar of the sample's inks created and moved to another starting corner
// of the artboard.
#include "EndToEndTools.h"

#include <protocol/ToolModes.h>

namespace {

// Opens the "Starting corner" list and takes the entry `steps` below the current one.
void chooseCorner(const ToolDialog &dialog, int steps)
{
    dialog.click(QStringLiteral("corner"));
    for (int i = 0; i < steps; ++i)
        dialog.desktop().key(QStringLiteral("Down"));
    dialog.desktop().key(QStringLiteral("Return"));
}

[[maybe_unused]] const bool registered = registerEndToEndTool(
    protocol::modes::colorBar,
    EndToEndRow{
        .name = "ColorBar",
        .menuItem = QStringLiteral("Create Simple Color Bar"),
        // "Left Top".
        .changeParameter = [](const ToolDialog &dialog) { chooseCorner(dialog, 1); },
        .inspect = QStringLiteral("tree"),
        // Six inks in a row from the artboard's top left corner, the spot colours after the
        // process ones.
        .expectedAfterCommit =
            {QStringLiteral("  /0/0 group \"Color Bar\" - bounds 0 400 85.0392 385.827"),
             QStringLiteral("    /0/0/5 path \"Gold\" - bounds 56.6928 400 70.866 385.827")},
        .undoStep = QStringLiteral("undo \"Undo Create New Color Bar\""),
        .document = QStringLiteral("color-bars.ai"),
        // Only the Commit button commits.
        .returnCommits = false,
    },
    DemoStep{
        .selectionWords = QStringLiteral("Nothing"),
        .scriptedAction = QStringLiteral("choosing \"Right Top\" as the starting corner, Commit"),
        .screenshot = QStringLiteral("color-bar.png"),
        .act = [](const ToolDialog &dialog) { chooseCorner(dialog, 3); },
        .resultTitle = QStringLiteral("The sheet now:"),
        .resultCommand = QStringLiteral("tree"),
        .expected = {QStringLiteral("\"Color Bar\"")},
        .document = QStringLiteral("color-bars.ai"),
    });

} // namespace
