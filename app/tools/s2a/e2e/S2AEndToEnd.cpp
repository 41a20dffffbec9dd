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
        {QStringLiteral("select /1")},
        QStringLiteral("typing a padding of 10 pt on every side, Commit"),
        QStringLiteral("selection-to-artboards.png"),
        [](const ToolDialog &dialog) {
            for (const char *side : {"paddingLeft", "paddingTop", "paddingRight", "paddingBottom"})
                dialog.replaceText(QLatin1String(side), QStringLiteral("10"));
        },
        QStringLiteral("Artboards now:"),
        QStringLiteral("artboards"),
        nullptr,
        {QStringLiteral("\"Badge\" 290 490 490 330"), QStringLiteral("\"Red box\" 62 510 232 370")},
    });

} // namespace
