// Collect Resources end to end: the open documents listed in the dialog, the commit answered
// with a target folder, and the collection on disk: the document, its linked files under
// "Linked" and its fonts' files under "Fonts"; the host shows the folder at the end.
#include "EndToEndTools.h"

#include <protocol/ToolModes.h>

#include <QDir>
#include <QDirIterator>

namespace {

// The files under each folder the host showed, as "<folder name>/<path inside>", sorted.
QStringList revealedFiles(const QString &revealedOutput)
{
    QStringList lines;
    for (const QString &folder : revealedOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QDir root(folder);
        if (!root.exists())
            continue;
        QStringList files;
        QDirIterator found(root.path(), QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext())
            files << root.dirName() + QLatin1Char('/') + root.relativeFilePath(found.next());
        files.sort();
        lines << files;
    }
    return lines;
}

// The row's document unchecked and checked again with Space: it stays checked.
void toggleTwice(const ToolDialog &dialog)
{
    dialog.click(QStringLiteral("source0"));
    dialog.desktop().key(QStringLiteral("space"));
    dialog.desktop().key(QStringLiteral("space"));
}

[[maybe_unused]] const bool registered = registerEndToEndTool(
    protocol::modes::collect,
    EndToEndRow{
        .name = "CollectResources",
        .selection = QStringLiteral("/0"),
        .menuItem = QStringLiteral("Collect Resources..."),
        .changeParameter = toggleTwice,
        .inspect = QStringLiteral("revealed"),
        .expectedAfterCommit = {QStringLiteral("{dir}/target")},
        // The user's document gets its links back without an undo step.
        .undoStep = QString(),
        .document = QStringLiteral("links-and-layers.ai"),
        .setUpCommands = {QStringLiteral("folder {dir}/target")},
        // Only the Collect button commits.
        .returnCommits = false,
        .writtenFiles = {QStringLiteral("target/links-and-layers.ai"),
                         QStringLiteral("target/Linked/logo.png")},
    },
    DemoStep{
        .selectionWords = QStringLiteral("Nothing"),
        .scriptedAction = QStringLiteral(
            "unchecking \"texts-and-shapes.ai\", Collect, \"collected\" as the folder"),
        .screenshot = QStringLiteral("collect-resources.png"),
        // The rows are in path order: the poster, then the demo's own document.
        .act = [](const ToolDialog &dialog) { dialog.click(QStringLiteral("source1/checkBox")); },
        .commitButton = QStringLiteral("Collect"),
        .resultTitle = QStringLiteral("The folder the host showed:"),
        .resultCommand = QStringLiteral("revealed"),
        .view = revealedFiles,
        .expected = {QStringLiteral("collected/collect-poster.ai"),
                     QStringLiteral("collected/Linked/badge.ai"),
                     QStringLiteral("collected/Linked/logo.png"),
                     QStringLiteral("collected/Linked/photo.png"),
                     QStringLiteral("collected/Linked/star.png"),
                     QStringLiteral("collected/Fonts/DejaVuSans-Bold.ttf"),
                     QStringLiteral("collected/Fonts/DejaVuSans.ttf")},
        .document = QStringLiteral("collect-poster.ai"),
        .setUpCommands = {QStringLiteral("folder {dir}/collected")},
    });

} // namespace
