// quillset-demo: Quillset from installation to finished documents, in one run.
//
//   quillset-demo [--work DIR] [--virtual] [--interactive]
//
// Lays out a stand-in Illustrator 2026 installation, installs the plug-in into it with the
// application's installer back-end, starts the stand-in host with a sample document and runs
// "Merge Texts..." and "Convert Selection to Artboards..." from its menus. The real tool dialogs
// open on the user's display, where the user sets the parameters and commits; without a display
// (or with --virtual) they open on a virtual one, where the demo acts as the user. A picture of
// each dialog is saved. --interactive leaves the host's prompt open at the end.
#include "Desktop.h"
#include "HostSession.h"
#include "StandInInstallation.h"
#include "ToolDialogs.h"
#include "ToolRun.h"
#include "VirtualDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kIllustratorMajor = 30;
// A person takes their time with a dialog; the demo's own hands do not.
constexpr int kPersonTimeoutMs = 30 * 60 * 1000;
constexpr int kScriptedTimeoutMs = 60 * 1000;

void say(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

[[noreturn]] void fail(const QString &text, HostSession *host = nullptr)
{
    std::fprintf(stderr, "quillset-demo: %s\n", qPrintable(text));
    if (host)
        std::fprintf(stderr, "what the host printed:\n%s\n", qPrintable(host->transcript()));
    std::exit(1);
}

QString command(HostSession &host, const QString &line)
{
    const std::optional<QString> output = host.run(line);
    if (!output)
        fail(QStringLiteral("the host did not answer \"%1\"").arg(line), &host);
    return *output;
}

// The text frames, one line each: the name and the text, with line breaks shown as "/".
void showTexts(HostSession &host)
{
    static const QRegularExpression frame(QStringLiteral("^\"(.*)\": "));
    static const QRegularExpression line(QStringLiteral("^line \\d+ \\[\\d+, \\d+\\) \"(.*)\""));
    QString name;
    QStringList lines;
    auto flush = [&] {
        if (!name.isEmpty())
            say(QStringLiteral("     %1: %2").arg(name, lines.join(QStringLiteral(" / "))));
        lines.clear();
    };
    for (const QString &row : command(host, QStringLiteral("text")).split(QLatin1Char('\n'))) {
        if (const auto match = frame.match(row); match.hasMatch()) {
            flush();
            name = match.captured(1);
        } else if (const auto match = line.match(row); match.hasMatch()) {
            lines << match.captured(1).remove(QStringLiteral("\\n"));
        }
    }
    flush();
}

void showArtboards(HostSession &host)
{
    for (const QString &row : command(host, QStringLiteral("artboards")).split(QLatin1Char('\n')))
        say(QStringLiteral("     ") + row);
}

// Runs one tool from the host's menu: the dialog opens, its picture is taken, then the user (or
// the demo in their place) sets the parameters and commits.
void runTool(HostSession &host, const Desktop &desktop, bool scripted, const QString &menuItem,
             const QString &screenshot, const std::function<void(const ScreenWindow &)> &act)
{
    const int timeout = scripted ? kScriptedTimeoutMs : kPersonTimeoutMs;
    const std::optional<ScreenWindow> window =
        openToolDialog(host, desktop, menuItem, kScriptedTimeoutMs);
    if (!window)
        fail(QStringLiteral("the dialog of \"%1\" did not open").arg(menuItem), &host);
    if (scripted) {
        act(*window);
        desktop.screenshot(*window, screenshot);
        desktop.click(*window, tooldialogs::kCommit);
    } else {
        desktop.screenshot(*window, screenshot);
        say(QStringLiteral("     The dialog is open on your display: set the parameters and "
                           "press Commit."));
    }
    const std::optional<QString> output = host.finish(timeout);
    if (!output)
        fail(QStringLiteral("\"%1\" did not finish").arg(menuItem), &host);
    // The next dialog has the same title: let this one go first.
    if (!desktop.waitForClosed(*window, 10000))
        fail(QStringLiteral("the dialog of \"%1\" stayed open").arg(menuItem), &host);
    for (const QString &row : output->split(QLatin1Char('\n')))
        if (row.startsWith(QLatin1String("alert")))
            say(QStringLiteral("     ") + row);
    say(QStringLiteral("     Picture of the dialog: ") + screenshot);
}

// Hands the host's prompt to the user until "quit" or the end of input.
void interact(HostSession &host)
{
    say(QStringLiteral("\nThe host's prompt is yours (\"help\" lists the commands, \"quit\" "
                       "ends):"));
    std::string line;
    for (;;) {
        std::printf("quillset-host> ");
        std::fflush(stdout);
        if (!std::getline(std::cin, line) || line == "quit")
            break;
        const QString text = QString::fromStdString(line).trimmed();
        if (text.isEmpty())
            continue;
        // A menu command may wait on a dialog as long as the user needs.
        const std::optional<QString> output = host.run(text, kPersonTimeoutMs);
        if (!output)
            fail(QStringLiteral("the host stopped"), &host);
        if (!output->isEmpty())
            say(*output);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QString work = QDir::temp().filePath(QStringLiteral("quillset-demo"));
    bool forceVirtual = false;
    bool interactive = false;
    const QStringList arguments = application.arguments().mid(1);
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--work") && i + 1 < arguments.size())
            work = arguments[++i];
        else if (arguments[i] == QLatin1String("--virtual"))
            forceVirtual = true;
        else if (arguments[i] == QLatin1String("--interactive"))
            interactive = true;
        else
            fail(QStringLiteral("unknown argument %1\nusage: quillset-demo [--work DIR] "
                                "[--virtual] [--interactive]")
                     .arg(arguments[i]));
    }
    work = QDir(work).absolutePath();
    QDir(work).removeRecursively();
    QDir().mkpath(work + QStringLiteral("/screenshots"));

    // The demo's own runs (the installer back-end) keep their files in the work folder too.
    const QProcessEnvironment environment = HostSession::environment(work, QString());
    for (const char *name : {"TMPDIR", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, environment.value(QLatin1String(name)).toLocal8Bit());

    const QString display = qEnvironmentVariable("DISPLAY");
    const bool scripted = forceVirtual || display.isEmpty();
    VirtualDisplay virtualDisplay;
    if (scripted) {
        QString error;
        if (!virtualDisplay.start(&error))
            fail(error);
    }
    const Desktop desktop(scripted ? virtualDisplay.name() : display);

    say(QStringLiteral("Quillset demo, everything in %1").arg(work));
    const StandInInstallation illustrator(work + QStringLiteral("/Applications"),
                                          kIllustratorMajor);
    QString error;
    if (!illustrator.layOut(&error))
        fail(error);
    {
        // The back-end's log lines go to its log file as well: keep them off this screen.
        std::fflush(stdout);
        const int terminal = dup(STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        const bool installed = illustrator.installPlugin(QStringLiteral(QUILLSET_BUNDLE), &error);
        dup2(terminal, STDOUT_FILENO);
        close(quiet);
        close(terminal);
        if (!installed)
            fail(error);
    }
    say(QStringLiteral("1. %1 laid out; the installer linked the plug-in into it:\n     %2 -> %3")
            .arg(illustrator.name(), QDir(work).relativeFilePath(illustrator.pluginLink()),
                 QFileInfo(illustrator.pluginLink()).symLinkTarget()));

    const QString document = QStringLiteral(QUILLSET_SAMPLES "/texts-and-shapes.ai");
    HostSession host;
    if (!host.start({QStringLiteral(QUILLSET_HOST_PROGRAM), illustrator.folder(), document, work,
                     desktop.display()},
                    &error))
        fail(error, &host);
    say(QStringLiteral("2. The host opened %1 (dialogs on %2):")
            .arg(QFileInfo(document).fileName(),
                 scripted ? QStringLiteral("a virtual display") : display));
    say(QStringLiteral("   Text frames:"));
    showTexts(host);
    say(QStringLiteral("   Artboards:"));
    showArtboards(host);

    const QString screenshots = work + QStringLiteral("/screenshots/");
    say(QStringLiteral("3. Layer \"Texts\" selected, \"%1\" chosen%2")
            .arg(tooldialogs::merge::menuItem(),
                 scripted ? QStringLiteral(": typing \" + \" as the words delimiter, Commit")
                          : QString()));
    command(host, QStringLiteral("select /0"));
    runTool(host, desktop, scripted, tooldialogs::merge::menuItem(),
            screenshots + QStringLiteral("merge-texts.png"), [&](const ScreenWindow &window) {
                desktop.replaceText(window, tooldialogs::merge::kWordsDelimiter,
                                    QStringLiteral(" + "));
            });
    say(QStringLiteral("   Text frames now:"));
    showTexts(host);

    say(QStringLiteral("4. Layer \"Shapes\" selected, \"%1\" chosen%2")
            .arg(tooldialogs::s2a::menuItem(),
                 scripted ? QStringLiteral(": typing a padding of 10 pt on every side, Commit")
                          : QString()));
    command(host, QStringLiteral("deselect"));
    command(host, QStringLiteral("select /1"));
    runTool(host, desktop, scripted, tooldialogs::s2a::menuItem(),
            screenshots + QStringLiteral("selection-to-artboards.png"),
            [&](const ScreenWindow &window) {
                for (const QPoint field :
                     {tooldialogs::s2a::kPaddingLeft, tooldialogs::s2a::kPaddingTop,
                      tooldialogs::s2a::kPaddingRight, tooldialogs::s2a::kPaddingBottom})
                    desktop.replaceText(window, field, QStringLiteral("10"));
            });
    say(QStringLiteral("   Artboards now:"));
    showArtboards(host);
    say(QStringLiteral("   Undo history:"));
    for (const QString &row : command(host, QStringLiteral("history")).split(QLatin1Char('\n')))
        say(QStringLiteral("     ") + row);

    if (interactive)
        interact(host);
    const int exitCode = host.quit();

    QFile transcript(work + QStringLiteral("/host.txt"));
    if (transcript.open(QIODevice::WriteOnly))
        transcript.write(host.transcript().toUtf8());
    say(QStringLiteral("5. Done. Pictures: %1\n   Logs: %2 (host), %3/ (plug-in and application)")
            .arg(screenshots, transcript.fileName(), host.logFolder()));
    return exitCode == 0 ? 0 : 1;
}
