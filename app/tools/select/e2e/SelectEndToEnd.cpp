// Select By Name end to end: a query typed, a row checked with Space, the commit selecting the
// checked elements, which leaves no undo step.
#include "EndToEndTools.h"

#include <protocol/ToolModes.h>

namespace {

// Types the query, highlights a row of those the list then shows and checks it with Space.
void checkRow(const ToolDialog &dialog, const QString &query, int row)
{
    dialog.replaceText(QStringLiteral("query/field"), query);
    dialog.click(QStringLiteral("row%1").arg(row));
    dialog.desktop().key(QStringLiteral("space"));
}

[[maybe_unused]] const bool registered = registerEndToEndTool(
    protocol::modes::select,
    EndToEndRow{
        .name = "SelectByName",
        // The badge starts selected, so it starts checked.
        .selection = QStringLiteral("/1/1"),
        .menuItem = QStringLiteral("Select By Name..."),
        // "box" shows layer "Shapes" (row 0) with the red box and the overlapping box.
        .changeParameter =
            [](const ToolDialog &dialog) { checkRow(dialog, QStringLiteral("box"), 1); },
        .inspect = QStringLiteral("tree"),
        .expectedAfterCommit =
            {QStringLiteral("  /1/0 path \"Red box\" fully-selected bounds 72 500 222 380"),
             QStringLiteral("  /1/1 group \"Badge\" fully-selected bounds 300 480 400 400"),
             QStringLiteral("  /1/2 path \"Overlapping box\" - bounds 380 420 480 340")},
        // The selection is made silently.
        .undoStep = QString(),
    },
    DemoStep{
        .selectionWords = QStringLiteral("Nothing"),
        // "star" shows Poster, Badges, Star badge, Star, Star outline and Starburst.
        .scriptedAction = QStringLiteral(
            "typing \"star\" as the query, checking \"Star badge\" with Space, Commit"),
        .screenshot = QStringLiteral("select-by-name.png"),
        .act = [](const ToolDialog &dialog) { checkRow(dialog, QStringLiteral("star"), 2); },
        .resultTitle = QStringLiteral("The layers now (the selection is \"fully-selected\"):"),
        .resultCommand = QStringLiteral("tree"),
        .expected = {QStringLiteral("/0/1/0 group \"Star badge\" fully-selected"),
                     QStringLiteral("/0/1/0/0 path \"Star\" fully-selected"),
                     QStringLiteral("/0/1/3 group \"Starburst\" -")},
        .document = QStringLiteral("names-and-layers.ai"),
    });

} // namespace
