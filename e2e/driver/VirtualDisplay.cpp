#include "VirtualDisplay.h"

#include <QDeadlineTimer>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

VirtualDisplay::Server::Server()
    : m_starter(getpid())
{}

void VirtualDisplay::Server::setupChildProcess()
{
    // Runs in the child between fork and exec. The starter may already be gone by now.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != m_starter)
        _exit(1);
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

bool VirtualDisplay::start(QString *error)
{
    // The server picks a free display number and writes it to the descriptor given: its
    // standard output here, which nothing else writes to. It keeps serving when its last client
    // leaves (-noreset): a server that resets in that moment refuses the next application that
    // connects, and tests start one application after another.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(5000)) {
        *error = QStringLiteral("cannot start Xvfb: ") + m_server.errorString();
        return false;
    }
    QByteArray number;
    const QDeadlineTimer deadline(15000);
    while (!number.contains('\n') && !deadline.hasExpired()) {
        if (m_server.state() != QProcess::Running) {
            *error = QStringLiteral("Xvfb ended before it was ready");
            return false;
        }
        m_server.waitForReadyRead(100);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        *error = QStringLiteral("Xvfb gave no display number in time");
        stop();
        return false;
    }
    m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

void VirtualDisplay::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(3000)) {
        m_server.kill();
        m_server.waitForFinished(3000);
    }
}
