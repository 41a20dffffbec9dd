// Selection To Artboards end to end: artboards around the shapes of layer "Shapes", with padding.
#include "EndToEndTools.h"

#include <protocol/ToolModes.h>

namespace {

[[maybe_unused]] const bool registered = registerEndToEndTool(
    protocol::modes::selectionToArtboards,
    EndToEndRow{
        "SelectionToArtboards",
        QStringLiteral("/1"),
        QStringLiteral("Convert Selection to Artboards..."),
        [](const ToolDialog &dialog) {
            dialog.replaceText(QStringLiteral("paddingLeft"), QStringLiteral("12"));
            dialog.replaceText(QStringLiteral("paddingBottom"), QStringLiteral("-5"));
        },
        QStringLiteral("artboards"),
        // The badge and the box overlapping it make one artboard, the red box another; the
        // padding widens them to the left and narrows them at the bottom.
        {QStringLiteral("0 \"Badge\" 288 480 480 345 (active)"),
         QStringLiteral("1 \"Red box\" 60 500 222 385")},
        QStringLiteral("undo \"Undo Selection To Artboards\""),
    },
    DemoStep{
        QStringLiteral("Layer \"Shapes\""),
        {QStringLiteral("select Shapes")},
        QStringLiteral("typing a padding of 10 pt on every side, Commit"),
        QStringLiteral("selection-to-artboards.png"),
        [](const ToolDialog &dialog) {
            for (const char *side : {"paddingLeft", "paddingTop", "paddingRight", "paddingBottom"})
                dialog.replaceText(QLatin1String(side), QStringLiteral("10"));
        },
        QStringLiteral("Artboards now:"),
        QStringLiteral("artboards"),
        artboardLines,
        {QStringLiteral("\"Badge\": left 290, top 490, right 490, bottom 330"),
         QStringLiteral("\"Red box\": left 62, top 510, right 232, bottom 370")},
    });

} // namespace
