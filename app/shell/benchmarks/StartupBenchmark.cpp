// Start-up of the shipped program in merge mode, crash handler included, against a local server
// that answers at once: the time from starting the process to its first frame on the screen, and
// its resident memory then. Beside it, in the same interleaved rounds, a minimal program that
// shows the same page with stock controls (the goal's baseline), the same page in the widget
// window that the application's design asks for, the same page after the shipped program's own
// start-up (what the start-up adds, and what the shipped frame and page add beyond it), and a bare
// window of the same size (the toolkit's floor). The frame is seen from outside, as a user sees it:
// this program watches the X server for new windows and reads back a few pixels of each until the
// page's colours are there. Then the cost of a line in the application's log file, which is written
// at once for the crash report, beside the same line through a buffered file.
//
//     app_startup_benchmark [rounds]      (needs a display: scripts/bench.sh gives it Xvfb)
#include "LogFileSink.h"
#include "TestPipeServer.h"

#include <benchkit/Table.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A pixel of a window that shows a given colour once the page is drawn.
struct Probe
{
    int x;
    int y;
    unsigned long rgb;
};

// The header and the yellow line under it: both are drawn by the frame's first paint only.
const std::vector<Probe> kPageProbes{{300, 10, 0x1F1E24}, {300, 48, 0xE5C501}};
const std::vector<Probe> kBareProbes{{300, 10, 0x303038}, {300, 48, 0x303038}};

int ignoreXError(Display *, XErrorEvent *)
{
    // A window can be smaller than a probe at first, or gone: the probe just does not match.
    return 0;
}

// The windows that appear on the display and what they show.
class WindowWatcher
{
public:
    WindowWatcher()
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        XSetErrorHandler(ignoreXError);
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, False);
    }
    ~WindowWatcher()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    WindowWatcher(const WindowWatcher &) = delete;
    WindowWatcher &operator=(const WindowWatcher &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    // Forgets the windows mapped so far.
    void forget()
    {
        readEvents();
        m_windows.clear();
    }

    // Waits until a window mapped since forget() shows every probe; false after the time-out.
    bool waitForFrame(const std::vector<Probe> &probes, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            readEvents();
            for (Window window : m_windows) {
                if (shows(window, probes))
                    return true;
            }
            // Before any window exists, sleep until the server says something; then look often.
            pollfd server{ConnectionNumber(m_display), POLLIN, 0};
            poll(&server, 1, m_windows.empty() ? 50 : 1);
        }
        return false;
    }

private:
    void readEvents()
    {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == MapNotify)
                m_windows.push_back(event.xmap.window);
            else if (event.type == UnmapNotify || event.type == DestroyNotify)
                m_windows.erase(std::remove(m_windows.begin(), m_windows.end(),
                                            event.type == UnmapNotify
                                                ? event.xunmap.window
                                                : event.xdestroywindow.window),
                                m_windows.end());
        }
    }

    bool shows(Window window, const std::vector<Probe> &probes)
    {
        for (const Probe &probe : probes) {
            XImage *image =
                XGetImage(m_display, window, probe.x, probe.y, 1, 1, AllPlanes, ZPixmap);
            if (!image)
                return false;
            const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
            XDestroyImage(image);
            if (pixel != probe.rgb)
                return false;
        }
        return true;
    }

    Display *m_display;
    std::vector<Window> m_windows;
};

// Resident memory of process `pid` in kB.
double residentKilobytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return -1;
}

struct Sample
{
    double seconds = -1;
    double rssKb = -1;
};

// Starts `program`, waits for its first frame, notes the time and memory then, and ends it.
Sample startUp(WindowWatcher &watcher, const QString &program, const QStringList &arguments,
               const std::vector<Probe> &probes, const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    watcher.forget();
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    Sample sample;
    if (child.waitForStarted(10000) && watcher.waitForFrame(probes, 60000)) {
        sample.seconds = clock.nsecsElapsed() / 1e9;
        sample.rssKb = residentKilobytes(child.processId());
    }
    child.kill();
    child.waitForFinished(10000);
    if (sample.seconds < 0) {
        std::fprintf(stderr, "%s showed no frame\n", qPrintable(program));
        std::exit(1);
    }
    return sample;
}

std::vector<benchkit::Pair> pairs(const std::vector<Sample> &project,
                                  const std::vector<Sample> &baseline, double Sample::*figure)
{
    std::vector<benchkit::Pair> result;
    for (std::size_t i = 0; i < project.size(); ++i)
        result.push_back({project[i].*figure, baseline[i].*figure});
    return result;
}

void printFigures(const char *name, const std::vector<Sample> &samples)
{
    std::vector<double> ms, mb;
    for (const Sample &sample : samples) {
        ms.push_back(sample.seconds * 1e3);
        mb.push_back(sample.rssKb / 1024);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(mb.begin(), mb.end());
    std::printf("  %-24s %7.1f / %7.1f / %7.1f ms   %6.1f / %6.1f / %6.1f MB\n", name, ms.front(),
                benchkit::median(ms), ms.back(), mb.front(), benchkit::median(mb), mb.back());
}

// Microseconds per info line of the usual length through sink.
double logLineMicroseconds(const spdlog::sink_ptr &sink)
{
    constexpr int lines = 20000;
    spdlog::logger logger(std::string(), sink);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < lines; ++i)
        logger.info("Request {} handled: {} objects, {} changed", i, 12, 3);
    logger.flush();
    return clock.nsecsElapsed() / 1e3 / lines;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    WindowWatcher watcher;
    if (!watcher.isOpen()) {
        std::fprintf(stderr, "no display: run under Xvfb (scripts/bench.sh does)\n");
        return 1;
    }

    // Every program sees the same environment: its own home (settings, caches), the software
    // scene graph without the toolkit's GL integration (the virtual display has no GPU, and a
    // QQuickWidget would otherwise load a software GL driver that draws nothing here), and no
    // update service to wait for.
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    environment.insert(QStringLiteral("QUILLSET_UPDATE_URL"),
                       QStringLiteral("http://127.0.0.1:9/updates"));
    QDir().mkpath(folder.filePath(QStringLiteral("home")));

    // A tool run of program against a plug-in that answers at once.
    const auto toolRun = [&](const QString &program) {
        TestPipeServer server(&TestPipeServer::echoStep);
        return startUp(watcher, program,
                       {QStringLiteral("--pipe=") + QString::fromStdString(server.name()),
                        QStringLiteral("--mode=merge")},
                       kPageProbes, environment);
    };
    const auto shipped = [&] { return toolRun(QStringLiteral(QUILLSET_PROGRAM)); };
    const auto shellPage = [&] { return toolRun(QStringLiteral(SHELL_PAGE_PROGRAM)); };
    const auto minimal = [&] {
        return startUp(watcher, QStringLiteral(MINIMAL_PROGRAM), {}, kPageProbes, environment);
    };
    const auto widget = [&] {
        return startUp(watcher, QStringLiteral(WIDGET_PROGRAM), {}, kPageProbes, environment);
    };
    const auto bare = [&] {
        return startUp(watcher, QStringLiteral(BARE_PROGRAM), {}, kBareProbes, environment);
    };

    // One unmeasured round fills the caches; then each round starts the programs in turn, each
    // taking the first place in its share of the rounds.
    shipped();
    minimal();
    widget();
    shellPage();
    bare();
    std::vector<Sample> shippedSamples, minimalSamples, widgetSamples, shellPageSamples,
        bareSamples;
    const std::vector<std::function<void()>> starts{
        [&] { shippedSamples.push_back(shipped()); },
        [&] { minimalSamples.push_back(minimal()); },
        [&] { widgetSamples.push_back(widget()); },
        [&] { shellPageSamples.push_back(shellPage()); },
        [&] { bareSamples.push_back(bare()); },
    };
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < starts.size(); ++i)
            starts[(round + i) % starts.size()]();
    }

    const auto times = pairs(shippedSamples, minimalSamples, &Sample::seconds);
    const auto memory = pairs(shippedSamples, minimalSamples, &Sample::rssKb);
    const auto widgetTimes = pairs(widgetSamples, minimalSamples, &Sample::seconds);
    const auto widgetMemory = pairs(widgetSamples, minimalSamples, &Sample::rssKb);
    const auto shellTimes = pairs(shellPageSamples, minimalSamples, &Sample::seconds);
    const auto shellMemory = pairs(shellPageSamples, minimalSamples, &Sample::rssKb);
    const auto pageTimes = pairs(shippedSamples, shellPageSamples, &Sample::seconds);
    const auto pageMemory = pairs(shippedSamples, shellPageSamples, &Sample::rssKb);
    const auto bareTimes = pairs(shippedSamples, bareSamples, &Sample::seconds);
    const auto bareMemory = pairs(shippedSamples, bareSamples, &Sample::rssKb);
    // What the shipped program must do beyond the minimal program before its first frame is
    // measured share by share in the rows after the first two.
    benchkit::printRow("start-up to first frame, merge dialog (minimal program, stock controls); "
                       "beyond it, in the rows below: the window's design, the program's own "
                       "start-up, the stock controls module that every page imports",
                       times, benchkit::Unit::Seconds, benchkit::ratioAtMost(1.1, times));
    benchkit::printRow("resident memory at first frame, merge dialog (minimal program); beyond it, "
                       "in the rows below: the window's design, the libraries of the program's "
                       "own start-up, the stock controls module that every page imports",
                       memory, benchkit::Unit::Kilobytes, benchkit::ratioAtMost(1.2, memory));
    benchkit::printRow("start-up to first frame, the minimal program's page in a QQuickWidget in a "
                       "QMainWindow, as the window's design asks (minimal program)",
                       widgetTimes, benchkit::Unit::Seconds, benchkit::noGoal());
    benchkit::printRow("resident memory at first frame, the minimal program's page in a "
                       "QQuickWidget in a QMainWindow (minimal program)",
                       widgetMemory, benchkit::Unit::Kilobytes, benchkit::noGoal());
    benchkit::printRow(
        "start-up to first frame, the minimal program's page after the application's "
        "own start-up as its run modes order it: the libraries of the protocol, the log and "
        "the controls, log file, crash handler, the plug-in's first request, the widget "
        "window (minimal program)",
        shellTimes, benchkit::Unit::Seconds, benchkit::noGoal());
    benchkit::printRow("resident memory at first frame, the minimal program's page after the "
                       "application's own start-up: the libraries of the protocol, the log and "
                       "the controls (minimal program)",
                       shellMemory, benchkit::Unit::Kilobytes, benchkit::noGoal());
    benchkit::printRow("start-up to first frame, merge dialog: its frame and page of the "
                       "application's own controls, with the stock controls module that every "
                       "page imports though this one shows none of them (removing the import "
                       "once took about 7 ms off; baseline: the minimal page after the same "
                       "start-up)",
                       pageTimes, benchkit::Unit::Seconds, benchkit::noGoal());
    benchkit::printRow("resident memory at first frame, merge dialog: its frame and page, with "
                       "the stock controls module that every page imports (removing the import "
                       "once took about 0.7 MB off; baseline: the minimal page after the same "
                       "start-up)",
                       pageMemory, benchkit::Unit::Kilobytes, benchkit::noGoal());
    benchkit::printRow("start-up to first frame, merge dialog (bare window, same size)", bareTimes,
                       benchkit::Unit::Seconds, benchkit::noGoal());
    benchkit::printRow("resident memory at first frame, merge dialog (bare window)", bareMemory,
                       benchkit::Unit::Kilobytes, benchkit::noGoal());
    std::printf("start to first frame and resident memory then, min / median / max of %d:\n",
                rounds);
    printFigures("shipped program, merge", shippedSamples);
    printFigures("minimal program", minimalSamples);
    printFigures("page in a widget window", widgetSamples);
    printFigures("page after the start-up", shellPageSamples);
    printFigures("bare window", bareSamples);

    const std::string atOnce = folder.filePath(QStringLiteral("at-once.txt")).toStdString();
    const std::string buffered = folder.filePath(QStringLiteral("buffered.txt")).toStdString();
    const int fd = ::open(atOnce.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const double atOnceUs = logLineMicroseconds(std::make_shared<LogFileSink>(fd, atOnce));
    const double bufferedUs =
        logLineMicroseconds(std::make_shared<spdlog::sinks::basic_file_sink_st>(buffered, true));
    std::printf("log line in the file, mean of 20000:\n");
    std::printf("  written at once : %8.2f us\n", atOnceUs);
    std::printf("  buffered        : %8.2f us\n", bufferedUs);
    return 0;
}
