// The virtual display of the demo and the dialog tests: it keeps serving between one client and the
// next, and it goes when the process that started it goes, however that process ends.
#include "VirtualDisplay.h"
#include "Desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr char kChildVariable[] = "QUILLSET_VIRTUAL_DISPLAY_CHILD";

// True while the process runs; a process that ended and waits for its parent to collect it no
// longer does.
bool running(pid_t process)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the state follows the last ')'.
    const QByteArray line = status.readAll();
    const int end = line.lastIndexOf(')');
    return end >= 0 && line.size() > end + 2 && line[end + 2] != 'Z' && line[end + 2] != 'X';
}

TEST(VirtualDisplay, KeepsServingBetweenClients)
{
    VirtualDisplay display;
    QString error;
    ASSERT_TRUE(display.start(&error)) << error.toStdString();
    const Desktop desktop(display.name());
    // A property of the root window lasts as long as the server does not reset: a server that
    // resets when its last client leaves forgets it, and refuses a client that comes meanwhile.
    bool ok = false;
    desktop.output(QStringLiteral("xprop"),
                   {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("QUILLSET_MARK"),
                    QStringLiteral("8s"), QStringLiteral("-set"), QStringLiteral("QUILLSET_MARK"),
                    QStringLiteral("kept")},
                   &ok);
    ASSERT_TRUE(ok) << "xprop could not set the mark";
    for (int client = 1; client <= 5; ++client) {
        const QByteArray mark =
            desktop.output(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("QUILLSET_MARK")}, &ok);
        EXPECT_TRUE(ok) << "client " << client << " could not connect";
        EXPECT_TRUE(mark.contains("\"kept\"")) << "client " << client << ": " << mark.constData();
    }
}

// Run as a child by the test below: starts a display, says its name and dies at once, so that
// nothing of its own can stop the display.
TEST(VirtualDisplay, StarterThatDies)
{
    if (qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP() << "the child of EndsWithItsStarter";
    VirtualDisplay display;
    QString error;
    if (!display.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::_Exit(2);
    }
    std::printf("display %s server %d\n", qPrintable(display.name()),
                static_cast<int>(display.processId()));
    std::fflush(stdout);
    std::raise(SIGKILL);
}

TEST(VirtualDisplay, EndsWithItsStarter)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                {QStringLiteral("--gtest_filter=VirtualDisplay.StarterThatDies")});
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().constData();
    const QByteArray output = child.readAllStandardOutput();
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("display (:\\d+) server (\\d+)"))
            .match(QString::fromLatin1(output));
    ASSERT_TRUE(said.hasMatch()) << output.constData();
    const QString display = said.captured(1);
    const pid_t server = said.captured(2).toInt();
    ASSERT_GT(server, 0) << output.constData();
    const QDeadlineTimer deadline(20000);
    while (running(server) && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_FALSE(running(server)) << "the display " << display.toStdString()
                                  << " outlived the process that started it";
}

} // namespace
