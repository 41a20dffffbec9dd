// Selection To Artboards end to end: artboards around the shapes of layer "Shapes", with padding.
#include "EndToEndTools.h"

#include <protocol/ToolModes.h>

namespace {

[[maybe_unused]] const bool registered = registerEndToEndTool(
    protocol::modes::selectionToArtboards,
    EndToEndRow{
        .name = "SelectionToArtboards",
        .selection = QStringLiteral("/1"),
        .menuItem = QStringLiteral("Convert Selection to Artboards..."),
        .changeParameter =
            [](const ToolDialog &dialog) {
                dialog.replaceText(QStringLiteral("paddingLeft"), QStringLiteral("12"));
                dialog.replaceText(QStringLiteral("paddingBottom"), QStringLiteral("-5"));
            },
        .inspect = QStringLiteral("artboards"),
        // The badge and the box overlapping it make one artboard, the red box another; the
        // padding widens them to the left and narrows them at the bottom.
        .expectedAfterCommit = {QStringLiteral("0 \"Badge\" 288 480 480 345 (active)"),
                                QStringLiteral("1 \"Red box\" 60 500 222 385")},
        .undoStep = QStringLiteral("undo \"Undo Selection To Artboards\""),
    },
    DemoStep{
        .selectionWords = QStringLiteral("Layer \"Shapes\""),
        .selectCommands = {QStringLiteral("select Shapes")},
        .scriptedAction = QStringLiteral("typing a padding of 10 pt on every side, Commit"),
        .screenshot = QStringLiteral("selection-to-artboards.png"),
        .act =
            [](const ToolDialog &dialog) {
                for (const char *side :
                     {"paddingLeft", "paddingTop", "paddingRight", "paddingBottom"})
                    dialog.replaceText(QLatin1String(side), QStringLiteral("10"));
            },
        .resultTitle = QStringLiteral("Artboards now:"),
        .resultCommand = QStringLiteral("artboards"),
        .view = artboardLines,
        .expected = {QStringLiteral("\"Badge\": left 290, top 490, right 490, bottom 330"),
                     QStringLiteral("\"Red box\": left 62, top 510, right 232, bottom 370")},
    });

} // namespace
