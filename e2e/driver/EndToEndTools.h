#pragma once

// The tools as the end-to-end tests and the demo drive them: each tool registers, from a file of
// its own (the END_TO_END source of quillset_add_app_tool), one row for the tests and one step
// for the demo, their fields named:
//
//     namespace {
//     [[maybe_unused]] const bool registered = registerEndToEndTool(
//         protocol::modes::merge,
//         EndToEndRow{
//             .name = "MergeTexts",
//             .selection = QStringLiteral("/0"),
//             .menuItem = QStringLiteral("Merge Texts..."),
//             .changeParameter = [](const ToolDialog &dialog) {
//                 dialog.replaceText(QStringLiteral("wordsDelimiter/field"), QStringLiteral(" +
//                 "));
//             },
//             .inspect = QStringLiteral("text"),
//             .expectedAfterCommit = {...lines after the commit...},
//             .undoStep = QStringLiteral("undo \"Undo Merge Texts\""),
//         },
//         DemoStep{...});
//     }
//
// Controls are named by their object names in the tool's page (ToolDialog), never by position.

#include "ToolDialog.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class HostSession;

// One tool as the tests drive it: what to select, where its dialog's parameter is and what a
// committed change leaves in the document. The tests run a copy of the row's sample.
struct EndToEndRow
{
    const char *name = nullptr; // the test's name
    QString selection = {};     // the path the host's "select" command takes; empty for none
    QString menuItem = {};
    std::function<void(const ToolDialog &)> changeParameter = {};
    // The host command that shows the tool's result and lines it prints after the commit; in
    // both, "{dir}" stands for the folder of the samples' copies (as in setUpCommands).
    QString inspect = {};
    QStringList expectedAfterCommit = {};
    QString undoStep = {}; // what "history" prints after the commit; empty for none
    // The sample of host/samples the tests open. Empty: "texts-and-shapes.ai".
    QString document = {};
    // Host commands run before the selection is made and the tool chosen; "{dir}" stands for
    // the folder holding the copies of the samples: "folder {dir}/target".
    QStringList setUpCommands = {};
    // Whether Enter and Return commit the dialog wherever the focus is, as soon as it opens.
    bool returnCommits = true;
    // Files the commit writes, relative to the folder of the samples' copies
    // ("target/Linked/logo.png"); a cancelled or killed run leaves none of them.
    QStringList writtenFiles = {};
};

// One step of the demo: the user selects, chooses the tool, sets a parameter (or the demo does it
// in their place on a virtual display) and commits; then the demo shows the result.
struct DemoStep
{
    QString selectionWords = {};     // the selection as the demo tells it: "Layer \"Texts\""
    QStringList selectCommands = {}; // host commands that make it, after a "deselect"
    QString scriptedAction = {}; // what the demo does in the user's place: "typing ... , Commit"
    QString screenshot = {};     // the file name of the dialog's picture
    std::function<void(const ToolDialog &)> act = {};
    // A control that shows the plug-in's answer to what act changed (a status it works out): the
    // picture is taken once it has changed. Empty: the dialog shows no answer.
    QString answerShownIn = {};
    QString commitButton = QStringLiteral("Commit"); // the label of the button that commits
    QString resultTitle = {};                        // "Text frames now:"
    QString resultCommand = {}; // the host command whose output shows the result
    // The result as the demo prints it, one line each (default: as the host printed it).
    std::function<QStringList(const QString &)> view = {};
    // In place of view, for a result best told as what changed: the lines the demo prints from
    // the result command's output before the step and after it ("\"old\" → \"new\"").
    std::function<QStringList(const QString &before, const QString &after)> changes = {};
    QStringList expected = {}; // lines the result shows after the demo's own run
    // A sample of host/samples that shows the tool better than the demo's document: opened
    // before the step and closed after it. Empty: the demo's document.
    QString document = {};
    // Host commands run before the selection is made, as the row's setUpCommands.
    QStringList setUpCommands = {};
    // To show the automatic refresh after the step: host commands that change the document
    // ("{dir}" as in setUpCommands), after which the demo lets a second pass on the host's clock
    // and shows the result again; it then holds the lines of refreshedExpected. Empty: the step
    // shows no refresh.
    QStringList refreshChanges = {};
    QString refreshWords = {}; // the changes as the demo tells them: "saved as ..."
    QStringList refreshedExpected = {};
};

struct EndToEndTool
{
    QString mode;
    EndToEndRow row;
    DemoStep step;
};

// Adds a tool, from a static initialiser in the tool's file. Returns true.
bool registerEndToEndTool(const char *mode, EndToEndRow row, DemoStep step);

// The registered tools in the order of the shared mode list.
std::vector<EndToEndTool> endToEndTools();

// Copies the samples of host/samples, with the files they link, into folder, where the tools may
// change them. False, with the reason in *error, when a file could not be copied.
bool copySamples(const QString &folder, QString *error);

// Runs set-up commands with "{dir}" replaced by samplesFolder. False, with the reason in *error,
// when the host did not answer one or refused it.
bool runSetUpCommands(HostSession &host, const QStringList &commands, const QString &samplesFolder,
                      QString *error);

// The host's "text" output as the demo shows it: the frames in reading order, each line of a
// frame's text in quotes on a row of its own, the frame's name before the first:
//     Title      "Quillset merges texts"
//                "in rows and columns"
QStringList textFrameLines(const QString &textOutput);
// The host's "artboards" output with its numbers named: "0 \"Page\": left 0, top 792, right 612,
// bottom 0 (active)".
QStringList artboardLines(const QString &artboardsOutput);
