/*
 * Keeps one process-wide list of tools, filled while static objects are initialised, and hands out
 * sorted copies of it. The sample and set-up helpers prepare a folder and a running host before a
 * tool is driven; they stop at the first failure and write the reason through the error pointer,
 * which must then be valid. The remaining functions only reshape text the host has printed,
 * matching it row by row with patterns compiled once.
 */
#include "EndToEndTools.h"

#include "HostSession.h"

#include <protocol/ToolModes.h>

#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

std::vector<EndToEndTool> &registered()
{
    // Constructed on the first call, so a registration from another file's static initialiser
    // finds a ready vector whatever order the files are initialised in.
    static std::vector<EndToEndTool> tools;
    return tools;
}

} // namespace

bool registerEndToEndTool(const char *mode, EndToEndRow row, DemoStep step)
{
    registered().push_back({QString::fromLatin1(mode), std::move(row), std::move(step)});
    return true;
}

std::vector<EndToEndTool> endToEndTools()
{
    // Sorting works on a copy, so the registration order stays as it was. The sort is stable:
    // tools whose mode has the same position keep that order.
    std::vector<EndToEndTool> tools = registered();
    std::stable_sort(tools.begin(), tools.end(), [](const EndToEndTool &a, const EndToEndTool &b) {
        return protocol::modes::position(a.mode.toStdString()) <
               protocol::modes::position(b.mode.toStdString());
    });
    return tools;
}

bool copySamples(const QString &folder, QString *error)
{
    // All of them: a sample's links (placed files, documents placed in documents) keep their
    // relative paths, whatever kind of link they are.
    std::error_code failure;
    // The error_code overload reports a failed copy here instead of throwing. No overwrite option
    // is given, so a file that already exists in the folder is a failure, and what was copied
    // before the failure stays there.
    std::filesystem::copy(QUILLSET_SAMPLES, folder.toStdString(),
                          std::filesystem::copy_options::recursive, failure);
    if (failure) {
        *error = QStringLiteral("cannot copy the samples into %1: %2")
                     .arg(folder, QString::fromStdString(failure.message()));
        return false;
    }
    return true;
}

bool runSetUpCommands(HostSession &host, const QStringList &commands, const QString &samplesFolder,
                      QString *error)
{
    for (QString command : commands) {
        command.replace(QStringLiteral("{dir}"), samplesFolder);
        const std::optional<QString> output = host.run(command);
        // Counts only at the start of an output line: "done\nerror: no file" is a refusal, while a
        // printed value with "error: " in the middle of its line is not.
        static const QRegularExpression refused(QStringLiteral("(^|\\n)error: "));
        if (!output || output->contains(refused)) {
            *error = QStringLiteral("the host did not take \"%1\": %2")
                         .arg(command, output.value_or(QStringLiteral("no answer")));
            return false;
        }
    }
    return true;
}

namespace {

// A quoted value as the host prints it, escaped, without its line feeds: each "\n" is dropped,
// every other escape ("\\", "\"", "\r", "\x1b") kept as the host wrote it.
QString withoutLineFeeds(const QString &escaped)
{
    QString kept;
    for (int i = 0; i < escaped.size(); ++i) {
        // Takes an escape as a pair, so the second backslash of an escaped backslash cannot begin
        // another escape: a\nb becomes ab, but a\\nb keeps all its characters. A lone backslash at
        // the very end is copied as it is.
        if (escaped[i] == QLatin1Char('\\') && i + 1 < escaped.size()) {
            if (escaped[i + 1] != QLatin1Char('n'))
                kept += escaped.mid(i, 2);
            ++i;
            continue;
        }
        kept += escaped[i];
    }
    return kept;
}

} // namespace

QStringList textFrameLines(const QString &textOutput)
{
    // The name may hold escaped quotes: a backslash always takes the next character with it, so
    // only a bare quote ends the name.
    static const QRegularExpression frame(QStringLiteral("^\"((?:[^\"\\\\]|\\\\.)*)\": "));
    // Four values must stand in the brackets, but only the first two are captured: [36 700 200
    // 650] gives left 36 and top 700.
    static const QRegularExpression box(QStringLiteral("\\[(\\S+) (\\S+) \\S+ \\S+\\]"));
    static const QRegularExpression line(
        QStringLiteral("^line \\d+ \\[\\d+, \\d+\\) \"((?:[^\"\\\\]|\\\\.)*)\""));
    struct Frame
    {
        QString name;
        QStringList lines;
        bool placed = false; // whether the host gave its box
        double left = 0;
        double top = 0;
    };
    std::vector<Frame> frames;
    for (const QString &row : textOutput.split(QLatin1Char('\n'))) {
        // A header row opens a new frame, and the line rows after it belong to that frame. Rows
        // that fit neither pattern, and line rows before the first header, are dropped.
        if (const auto match = frame.match(row); match.hasMatch()) {
            Frame next;
            next.name = match.captured(1);
            // The search starts behind the header, so brackets inside a frame's name are not taken
            // for its box.
            if (const auto corner = box.match(row, match.capturedEnd()); corner.hasMatch()) {
                bool leftOk = false;
                bool topOk = false;
                next.left = corner.captured(1).toDouble(&leftOk);
                next.top = corner.captured(2).toDouble(&topOk);
                next.placed = leftOk && topOk;
            }
            frames.push_back(next);
        } else if (const auto match = line.match(row); match.hasMatch() && !frames.empty()) {
            frames.back().lines << withoutLineFeeds(match.captured(1));
        }
    }
    // Reading order: rows from the top of the page down (the host's y grows upwards), each from
    // the left; frames without a box keep the host's order after the others.
    std::stable_sort(frames.begin(), frames.end(), [](const Frame &a, const Frame &b) {
        // Two frames without a box compare as equal, which lets the stable sort keep their order.
        // Tops are compared exactly: frames at (300, 700), (36, 500) and (36, 700) come out as
        // (36, 700), (300, 700), (36, 500), and a top of 699.9 would form a row of its own.
        if (a.placed != b.placed)
            return a.placed;
        if (!a.placed)
            return false;
        if (a.top != b.top)
            return a.top > b.top;
        return a.left < b.left;
    });
    int nameWidth = 0;
    for (const Frame &each : frames)
        nameWidth = std::max(nameWidth, int(each.name.size()));
    QStringList shown;
    for (const Frame &each : frames) {
        // A frame without text still gets one row, showing its name and a pair of empty quotes.
        const QStringList lines = each.lines.isEmpty() ? QStringList{QString()} : each.lines;
        for (int i = 0; i < lines.size(); ++i)
            shown << (i == 0 ? each.name : QString()).leftJustified(nameWidth) +
                         QStringLiteral("  \"") + lines[i] + QLatin1Char('"');
    }
    return shown;
}

QStringList artboardLines(const QString &artboardsOutput)
{
    // 0 "Page" 0 792 612 0 (active)
    static const QRegularExpression board(
        QStringLiteral("^(\\d+ \"(?:[^\"\\\\]|\\\\.)*\") (\\S+) (\\S+) (\\S+) (\\S+)(.*)$"));
    QStringList shown;
    for (const QString &row : artboardsOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const auto match = board.match(row);
        // A row of another shape passes through unchanged. The values go in through a single arg
        // call, so a "%2" inside an artboard's name is not taken for a placeholder. The sixth
        // capture brings its own leading space.
        shown << (match.hasMatch()
                      ? QStringLiteral("%1: left %2, top %3, right %4, bottom %5%6")
                            .arg(match.captured(1), match.captured(2), match.captured(3),
                                 match.captured(4), match.captured(5), match.captured(6))
                      : row);
    }
    return shown;
}
