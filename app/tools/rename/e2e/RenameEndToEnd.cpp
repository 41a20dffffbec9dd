// Rename Everything end to end: the layers renamed by a name template with a counter; the demo
// tidies a document's layer names with Title Case and a numbered template.
#include "EndToEndTools.h"

#include <protocol/ToolModes.h>

#include <QRegularExpression>

namespace {

// The plug-in lists nine options of paths first; "All layers" follows them.
constexpr int kAllLayers = 9;
constexpr int kTitleCase = 3;

// Opens a drop-down list and takes the entry `steps` below the first, with the arrow keys as a
// user does. A new run shows the first entry.
void choose(const ToolDialog &dialog, const QString &box, int steps)
{
    dialog.click(box);
    for (int step = 0; step < steps; ++step)
        dialog.desktop().key(QStringLiteral("Down"));
    dialog.desktop().key(QStringLiteral("Return"));
}

// The layers' names before and after, from the host's "tree" output:
// "layer 0: \"background\" → \"01 Background\"".
QStringList layerRenames(const QString &treeBefore, const QString &treeAfter)
{
    static const QRegularExpression layer(QStringLiteral("^layer \\d+ \"((?:[^\"\\\\]|\\\\.)*)\""));
    const auto names = [](const QString &treeOutput) {
        QStringList found;
        for (const QString &line : treeOutput.split(QLatin1Char('\n')))
            if (const auto match = layer.match(line); match.hasMatch())
                found << match.captured(1);
        return found;
    };
    const QStringList before = names(treeBefore);
    const QStringList after = names(treeAfter);
    QStringList renames;
    for (int i = 0; i < after.size(); ++i)
        renames
            << QStringLiteral("layer %1: \"%2\" → \"%3\"").arg(i).arg(before.value(i), after[i]);
    return renames;
}

[[maybe_unused]] const bool registered = registerEndToEndTool(
    protocol::modes::rename,
    EndToEndRow{
        .name = "RenameEverything",
        .selection = QStringLiteral("/0"),
        .menuItem = QStringLiteral("Rename Everything..."),
        .changeParameter =
            [](const ToolDialog &dialog) {
                choose(dialog, QStringLiteral("mode"), kAllLayers);
                dialog.replaceText(QStringLiteral("nameTemplate/field"),
                                   QStringLiteral("{name} {##}"));
            },
        .inspect = QStringLiteral("tree"),
        .expectedAfterCommit = {QStringLiteral("layer 0 \"Texts 01\" (current)"),
                                QStringLiteral("layer 1 \"Shapes 02\"")},
        .undoStep = QStringLiteral("undo \"Undo Rename Layers\""),
        // Return edits the name of the list's current row.
        .returnCommits = false,
    },
    DemoStep{
        .selectionWords = QStringLiteral("Nothing"),
        .scriptedAction = QStringLiteral("choosing \"All layers\" and \"Title Case\", typing "
                                         "\"{##} {name}\" as the name template, Commit"),
        .screenshot = QStringLiteral("rename-everything.png"),
        .act =
            [](const ToolDialog &dialog) {
                choose(dialog, QStringLiteral("mode"), kAllLayers);
                choose(dialog, QStringLiteral("caseConversion"), kTitleCase);
                dialog.replaceText(QStringLiteral("nameTemplate/field"),
                                   QStringLiteral("{##} {name}"));
            },
        .resultTitle = QStringLiteral("The layers renamed:"),
        .resultCommand = QStringLiteral("tree"),
        .changes = layerRenames,
        .expected = {QStringLiteral("layer 0: \"background\" → \"01 Background\""),
                     QStringLiteral("layer 1: \"logo copy\" → \"02 Logo Copy\""),
                     QStringLiteral("layer 2: \"logo copy 2\" → \"03 Logo Copy 2\""),
                     QStringLiteral("layer 3: \"headline\" → \"04 Headline\"")},
        .document = QStringLiteral("untidy-layers.ai"),
    });

} // namespace
