// quillset-demo: Quillset from installation to finished documents, in one run.
//
//   quillset-demo [--work DIR] [--virtual] [--interactive]
//
// Lays out a stand-in Illustrator 2026 installation, installs the plug-in into it with the
// application's installer back-end, starts the stand-in host with a sample document and runs each
// tool's step (EndToEndTools.h) from its menus. The real tool dialogs open on the user's display,
// where the user sets the parameters and commits; without a display (or with --virtual) they open
// on a virtual one, where the demo acts as the user and checks that each tool changed the
// document as it should. A picture of each dialog is saved. --interactive leaves the host's
// prompt open at the end. The previous run's files in the work folder move to "<DIR>-previous".
#include "Desktop.h"
#include "EndToEndTools.h"
#include "HostSession.h"
#include "StandInInstallation.h"
#include "ToolRun.h"
#include "VirtualDisplay.h"
#include "WorkFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kIllustratorMajor = 30;
// A person takes their time with a dialog; the demo's own hands do not.
constexpr int kPersonTimeoutMs = 30 * 60 * 1000;
constexpr int kScriptedTimeoutMs = 60 * 1000;

// The work folder once it is ready: what the run made there is listed at each stage and when it
// fails, so that the next run may move it.
QString g_work;
std::mutex g_recording;

void record()
{
    const std::lock_guard<std::mutex> lock(g_recording);
    QString error;
    if (!g_work.isEmpty() && !recordWorkFolder(g_work, &error))
        std::fprintf(stderr, "quillset-demo: %s\n", qPrintable(error));
}

// A process as /proc shows it: its id and its start time, which tell it from a later one that
// gets the same id.
struct Program
{
    pid_t id;
    QByteArray started;
};

// The fields of /proc/<id>/stat after the program's name: state, parent, ..., start time.
QList<QByteArray> statusOf(pid_t id)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = file.readAll();
    const int nameEnd = line.lastIndexOf(')');
    return nameEnd < 0 ? QList<QByteArray>() : line.mid(nameEnd + 2).split(' ');
}

constexpr int kParentField = 1;
constexpr int kStartField = 19;

// The programs this process started and the ones they started, down to the last.
std::vector<Program> descendants()
{
    std::map<pid_t, std::vector<Program>> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t id = entry.toInt(&number);
        const QList<QByteArray> fields = statusOf(id);
        if (number && fields.size() > kStartField)
            children[fields[kParentField].toInt()].push_back({id, fields[kStartField]});
    }
    std::vector<Program> found;
    std::vector<pid_t> parents = {getpid()};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const Program &child : children[parent]) {
            found.push_back(child);
            parents.push_back(child.id);
        }
    }
    return found;
}

bool hasEnded(const Program &program)
{
    const QList<QByteArray> fields = statusOf(program.id);
    return fields.size() <= kStartField || fields[0] == "Z" ||
           fields[kStartField] != program.started;
}

// Ends the programs the demo started, and theirs, so that nothing writes into the work folder
// after its last list: asks them to end, waits a few seconds, then ends the ones left.
void endPrograms()
{
    const std::vector<Program> programs = descendants();
    for (const int signal : {SIGTERM, SIGKILL}) {
        for (const Program &program : programs) {
            if (!hasEnded(program))
                kill(program.id, signal);
        }
        for (int wait = 0; wait < 100; ++wait) {
            if (std::all_of(programs.begin(), programs.end(), hasEnded))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

int g_ending[2] = {-1, -1};

extern "C" void onEnding(int signal)
{
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(g_ending[1], &number, 1);
}

// Ctrl-C, or a request to end: the programs the demo started end first, then what the run made
// is listed, then the demo ends as asked.
void recordWhenEnded()
{
    if (pipe2(g_ending, O_CLOEXEC) != 0)
        return;
    std::thread([] {
        unsigned char number = 0;
        while (read(g_ending[0], &number, 1) < 0 && errno == EINTR) {
        }
        endPrograms();
        record();
        std::signal(number, SIG_DFL);
        kill(getpid(), number);
    }).detach();
    struct sigaction action
    {};
    action.sa_handler = onEnding;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void say(const QString &text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

[[noreturn]] void fail(const QString &text, HostSession *host = nullptr)
{
    std::fprintf(stderr, "quillset-demo: %s\n", qPrintable(text));
    record();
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

void showLines(const QStringList &lines)
{
    for (const QString &line : lines)
        say(QStringLiteral("     ") + line);
}

// Runs one tool's step: the selection, the tool from the host's menu, the dialog's picture, then
// the user (or the demo in their place) sets the parameters and commits; then the result.
void runStep(HostSession &host, const Desktop &desktop, bool scripted, int number,
             const EndToEndTool &tool, const QString &samples, const QString &demoDocument,
             const QString &work)
{
    const DemoStep &step = tool.step;
    const QString &menuItem = tool.row.menuItem;
    command(host, QStringLiteral("deselect"));
    if (!step.document.isEmpty())
        command(host, QStringLiteral("open \"%1/%2\"").arg(samples, step.document));
    say(QStringLiteral("%1. In %2: %3 selected, \"%4\" chosen%5")
            .arg(number)
            .arg(step.document.isEmpty() ? demoDocument : step.document, step.selectionWords,
                 menuItem, scripted ? QStringLiteral(": ") + step.scriptedAction : QString()));
    QString error;
    if (!runSetUpCommands(host, step.setUpCommands, samples, &error))
        fail(error, &host);
    for (const QString &line : step.selectCommands)
        command(host, line);
    const QString before = step.changes ? command(host, step.resultCommand) : QString();

    const int timeout = scripted ? kScriptedTimeoutMs : kPersonTimeoutMs;
    const QString screenshot = QStringLiteral("screenshots/") + step.screenshot;
    // The picture goes through the work folder's own folders, never through a link in their way.
    const auto takePicture = [&](const ScreenWindow &window) {
        bool ok = false;
        const QByteArray picture =
            desktop.output(QStringLiteral("import"),
                           {QStringLiteral("-silent"), QStringLiteral("-window"), window.id,
                            QStringLiteral("png:-")},
                           &ok);
        if (ok && !writeWorkFile(work, screenshot, picture, &error))
            fail(error, &host);
    };
    const std::optional<ToolDialog> dialog =
        openToolDialog(host, desktop, menuItem, kScriptedTimeoutMs);
    if (!dialog)
        fail(QStringLiteral("the dialog of \"%1\" did not open").arg(menuItem), &host);
    if (scripted) {
        try {
            const QByteArray answerBefore =
                step.answerShownIn.isEmpty() ? QByteArray() : dialog->look(step.answerShownIn);
            step.act(*dialog);
            // The picture shows what the user sees once the dialog has taken in the change.
            if (!step.answerShownIn.isEmpty() &&
                !dialog->waitForChange(step.answerShownIn, answerBefore, kScriptedTimeoutMs))
                fail(QStringLiteral("the dialog of \"%1\" showed no answer in \"%2\"")
                         .arg(menuItem, step.answerShownIn),
                     &host);
            takePicture(dialog->window());
            dialog->commit();
        } catch (const std::exception &e) {
            fail(QString::fromUtf8(e.what()), &host);
        }
    } else {
        takePicture(dialog->window());
        say(QStringLiteral("     The dialog is open on your display: set the parameters and "
                           "press %1.")
                .arg(step.commitButton));
    }
    const std::optional<QString> output = host.finish(timeout);
    if (!output)
        fail(QStringLiteral("\"%1\" did not finish").arg(menuItem), &host);
    // The next dialog has the same title: let this one go first.
    if (!desktop.waitForClosed(dialog->window(), 10000))
        fail(QStringLiteral("the dialog of \"%1\" stayed open").arg(menuItem), &host);
    for (const QString &row : output->split(QLatin1Char('\n')))
        if (row.startsWith(QLatin1String("alert")))
            say(QStringLiteral("     ") + row);
    say(QStringLiteral("     Picture of the dialog: ") + QDir(work).filePath(screenshot));
    record();

    // Shows the result; in the demo's own run, fails unless it holds the lines expected.
    const auto showResult = [&](const QStringList &expected, const QString &failure) {
        const QString result = command(host, step.resultCommand);
        const QStringList lines = step.changes ? step.changes(before, result)
                                  : step.view  ? step.view(result)
                                               : result.split(QLatin1Char('\n'));
        showLines(lines);
        for (const QString &line : expected) {
            if (scripted && !lines.join(QLatin1Char('\n')).contains(line))
                fail(failure.arg(line), &host);
        }
    };
    say(QStringLiteral("   ") + step.resultTitle);
    showResult(step.expected,
               QStringLiteral("\"%1\" left the document without \"%2\"").arg(menuItem));
    if (!step.refreshChanges.isEmpty()) {
        // The change announces itself; the plug-in's short timer fires a second later.
        say(QStringLiteral("   The document changed (%1); a second later the automatic refresh "
                           "has rewritten it:")
                .arg(step.refreshWords));
        if (!runSetUpCommands(host, step.refreshChanges, samples, &error))
            fail(error, &host);
        command(host, QStringLiteral("advance 1s"));
        showResult(step.refreshedExpected,
                   QStringLiteral("the automatic refresh left the document without \"%1\""));
    }
    if (!step.document.isEmpty())
        command(host, QStringLiteral("close")); // back to the demo's document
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
    // Whatever the demo and the programs it starts make is theirs to change alone.
    umask(022);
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
    QString previous;
    QString error;
    if (!prepareWorkFolder(work, &previous, &error))
        fail(error);
    g_work = work;
    recordWhenEnded();

    // The demo's own runs (the installer back-end) keep their files in the work folder too.
    const QProcessEnvironment environment = HostSession::environment(work, QString());
    for (const char *name : {"TMPDIR", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, environment.value(QLatin1String(name)).toLocal8Bit());

    const QString display = qEnvironmentVariable("DISPLAY");
    const bool scripted = forceVirtual || display.isEmpty();
    VirtualDisplay virtualDisplay;
    if (scripted && !virtualDisplay.start(&error))
        fail(error);
    const Desktop desktop(scripted ? virtualDisplay.name() : display);

    say(QStringLiteral("Quillset demo, everything in %1").arg(work));
    if (!previous.isEmpty())
        say(QStringLiteral("   (the previous run's pictures and logs are now in %1)")
                .arg(previous));
    const StandInInstallation illustrator(work + QStringLiteral("/Applications"),
                                          kIllustratorMajor);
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
    record();
    say(QStringLiteral("1. %1 laid out; the installer linked the plug-in into it:\n     %2 -> %3")
            .arg(illustrator.name(), QDir(work).relativeFilePath(illustrator.pluginLink()),
                 QFileInfo(illustrator.pluginLink()).symLinkTarget()));

    // The tools change the samples' copies, never the samples.
    const QString samples = work + QStringLiteral("/documents");
    if (!copySamples(samples, &error))
        fail(error);
    record();
    const QString document = samples + QStringLiteral("/texts-and-shapes.ai");
    HostSession host;
    if (!host.start({QStringLiteral(QUILLSET_HOST_PROGRAM), illustrator.folder(), document, work,
                     desktop.display()},
                    &error))
        fail(error, &host);
    say(QStringLiteral("2. The host opened %1 (dialogs on %2):")
            .arg(QFileInfo(document).fileName(),
                 scripted ? QStringLiteral("a virtual display") : display));
    say(QStringLiteral("   Text frames:"));
    showLines(textFrameLines(command(host, QStringLiteral("text"))));
    say(QStringLiteral("   Artboards:"));
    showLines(artboardLines(command(host, QStringLiteral("artboards"))));

    const QString screenshots = work + QStringLiteral("/screenshots/");
    int number = 3;
    for (const EndToEndTool &tool : endToEndTools())
        runStep(host, desktop, scripted, number++, tool, samples, QFileInfo(document).fileName(),
                work);
    // The other samples' steps went with their documents when the demo closed them.
    say(QStringLiteral("   Undo history of %1:").arg(QFileInfo(document).fileName()));
    showLines(command(host, QStringLiteral("history")).split(QLatin1Char('\n')));

    if (interactive)
        interact(host);
    const int exitCode = host.quit();

    const QString transcript = QStringLiteral("host.txt");
    if (!writeWorkFile(work, transcript, host.transcript().toUtf8(), &error))
        fail(error);
    record();
    say(QStringLiteral("%1. Done. Pictures: %2\n   Logs: %3 (host), %4/ (plug-in and application)")
            .arg(number)
            .arg(screenshots, QDir(work).filePath(transcript), host.logFolder()));
    return exitCode == 0 ? 0 : 1;
}
