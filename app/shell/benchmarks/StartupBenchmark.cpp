// Start-up of the program in merge mode, against a local server that answers at once: the time
// from starting the process to the first frame of the tool page, and the resident memory then.
// Beside it, a bare QML window of the same size started the same way, in the same run. Then the
// cost of a line in the application's log file, which is written at once for the crash report,
// beside the same line through a buffered file.
//
//     startup_benchmark [runs]
#include "Application.h"
#include "LogFileSink.h"
#include "MainWindow.h"
#include "Run.h"
#include "TestPipeServer.h"

#include <benchkit/Table.h>
#include <panelkit/qmlwidget.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Resident memory of this process in kB.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Reports the first frame of a Quick window on standard output and ends the process's loop.
void reportFirstFrame(QQuickWindow *window)
{
    QObject::connect(
        window, &QQuickWindow::afterRendering, qApp,
        [] {
            std::printf("first-frame rss=%ld\n", residentKilobytes());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        },
        Qt::QueuedConnection);
}

int runMergeChild(char *program, const char *pipeName)
{
    QByteArray pipe = QByteArray("--pipe=") + pipeName;
    QByteArray mode("--mode=merge");
    char *argv[] = {program, pipe.data(), mode.data(), nullptr};
    RunHooks hooks;
    hooks.installCrashHandler = [] {
        // The window is made right after this hook; catch its first frame.
        QTimer::singleShot(0, qApp, [] {
            reportFirstFrame(Application::instance()->mainWindow()->qmlWidget()->quickWindow());
        });
    };
    return run(3, argv, quillsetToolModes(), hooks);
}

int runBareChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QFile page(folder.filePath(QStringLiteral("Bare.qml")));
    if (!page.open(QIODevice::WriteOnly))
        return 1;
    page.write("import QtQuick 2.9\nRectangle { color: \"#303038\" }\n");
    page.close();
    QmlWidget widget(nullptr);
    widget.setFixedSize(600, 430);
    reportFirstFrame(widget.quickWindow());
    widget.setSource(QUrl::fromLocalFile(page.fileName()));
    widget.show();
    return app.exec();
}

struct Sample
{
    double ms = -1;
    long rssKb = -1;
};

Sample measure(const QStringList &arguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLSET_UPDATE_URL"), QStringLiteral("http://127.0.0.1:9/updates"));
    child.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    Sample sample;
    QByteArray out;
    while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
        child.waitForReadyRead(100);
        out += child.readAllStandardOutput();
        const int at = out.indexOf("first-frame rss=");
        if (at >= 0 && sample.ms < 0 && out.indexOf('\n', at) > 0) {
            sample.ms = clock.nsecsElapsed() / 1e6;
            sample.rssKb = out.mid(at + 16, out.indexOf('\n', at) - at - 16).toLong();
        }
        if (clock.elapsed() > 60000)
            break;
    }
    child.waitForFinished(10000);
    return sample;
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--merge-child") == 0)
        return runMergeChild(argv[0], argv[2]);
    if (argc == 2 && qstrcmp(argv[1], "--bare-child") == 0)
        return runBareChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<double> mergeMs, bareMs;
    std::vector<benchkit::Pair> times, memory;
    long mergeRss = -1, bareRss = -1;
    for (int i = 0; i < runs; ++i) {
        TestPipeServer server(&TestPipeServer::echoStep);
        const Sample merge =
            measure({QStringLiteral("--merge-child"), QString::fromStdString(server.name())});
        const Sample bare = measure({QStringLiteral("--bare-child")});
        mergeMs.push_back(merge.ms);
        bareMs.push_back(bare.ms);
        mergeRss = std::max(mergeRss, merge.rssKb);
        bareRss = std::max(bareRss, bare.rssKb);
        times.push_back({merge.ms / 1e3, bare.ms / 1e3});
        memory.push_back({static_cast<double>(merge.rssKb), static_cast<double>(bare.rssKb)});
    }
    benchkit::printRow("start-up to first frame, merge page (bare QML window)", times,
                       benchkit::Unit::Seconds, benchkit::noGoal());
    benchkit::printRow("resident memory at first frame, merge page (bare QML window)", memory,
                       benchkit::Unit::Kilobytes, benchkit::noGoal());
    std::printf("start to first frame, median of %d runs:\n", runs);
    std::printf("  merge tool page : %8.1f ms, resident %6ld kB\n", median(mergeMs), mergeRss);
    std::printf("  bare QML window : %8.1f ms, resident %6ld kB\n", median(bareMs), bareRss);

    QTemporaryDir folder;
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
