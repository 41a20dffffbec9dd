#include "HostSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <utility>

#include <sys/stat.h>

namespace {

const QString kMarker = QStringLiteral("@@ end of command ");

// The host prints its own lines only: the plug-in's log and the application's output go to
// their files in the log folder.
bool isNoise(const QString &line)
{
    return line.isEmpty();
}

} // namespace

HostSession::~HostSession()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QProcessEnvironment HostSession::environment(const QString &workFolder, const QString &display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir work(workFolder);
    // Closed to others' writes whatever the umask; the runtime folder to everyone but the user.
    for (const auto &[folder, mode] : {std::pair{"tmp", 0755}, {"config", 0755}, {"runtime", 0700}})
        mkdir(QFile::encodeName(work.filePath(QLatin1String(folder))).constData(),
              static_cast<mode_t>(mode));
    QFile::setPermissions(work.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("TMPDIR"), work.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("DISPLAY"), display);
    // The dialogs are for a person to see: on the display, not drawn off screen.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The update check goes to a closed local port and fails at once, without the network.
    environment.insert(QStringLiteral("QUILLSET_UPDATE_URL"),
                       QStringLiteral("http://127.0.0.1:9/updates"));
    // The dialogs list where their controls are, so that the driver finds them by name.
    environment.insert(QStringLiteral("QUILLSET_LIST_CONTROLS"), controlsFolder(workFolder));
    return environment;
}

QString HostSession::transcript()
{
    if (m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(200);
    const QByteArray more = m_process.readAll();
    m_pending += more;
    m_transcript += QString::fromUtf8(more);
    return m_transcript;
}

QString HostSession::controlsFolder(const QString &workFolder)
{
    return QDir(workFolder).filePath(QStringLiteral("controls"));
}

QString HostSession::logFolder() const
{
    return QDir(m_workFolder).filePath(QStringLiteral("tmp/Quillset"));
}

bool HostSession::start(const Options &options, QString *error)
{
    m_workFolder = options.workFolder;
    m_process.setProcessEnvironment(environment(options.workFolder, options.display));
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{QStringLiteral("--no-echo"), QStringLiteral("--installation"),
                          options.installation};
    if (!options.document.isEmpty())
        arguments << options.document;
    m_process.start(options.hostProgram, arguments);
    if (!m_process.waitForStarted(5000)) {
        *error =
            QStringLiteral("cannot start %1: %2").arg(options.hostProgram, m_process.errorString());
        return false;
    }
    // The start-up output (plug-in start, documents opened) ends at the first command's answer.
    if (!run(QStringLiteral("echo started"))) {
        *error = QStringLiteral("the host did not start:\n") + m_transcript;
        return false;
    }
    return true;
}

void HostSession::begin(const QString &command)
{
    m_awaited = kMarker + QString::number(++m_commands);
    m_process.write((command + QLatin1Char('\n')).toUtf8());
    m_process.write((QStringLiteral("echo ") + m_awaited + QLatin1Char('\n')).toUtf8());
    // Nothing else may run this process's event loop before the dialog is up: hand the lines
    // to the host now.
    while (m_process.bytesToWrite() > 0 && m_process.waitForBytesWritten(5000)) {
    }
}

std::optional<QString> HostSession::finish(int timeoutMs)
{
    return readUntil(m_awaited, timeoutMs);
}

std::optional<QString> HostSession::run(const QString &command, int timeoutMs)
{
    begin(command);
    return finish(timeoutMs);
}

std::optional<QString> HostSession::readUntil(const QString &marker, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const QByteArray wanted = (marker + QLatin1Char('\n')).toUtf8();
    for (;;) {
        // Takes in what the pipe holds now, even when the time is already up.
        m_process.waitForReadyRead(0);
        const QByteArray more = m_process.readAll();
        m_pending += more;
        m_transcript += QString::fromUtf8(more);
        const int at = m_pending.indexOf(wanted);
        if (at >= 0) {
            const QString output = QString::fromUtf8(m_pending.left(at));
            m_pending.remove(0, at + wanted.size());
            QStringList lines;
            for (const QString &line : output.split(QLatin1Char('\n')))
                if (!isNoise(line))
                    lines << line;
            return lines.join(QLatin1Char('\n'));
        }
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return std::nullopt;
        m_process.waitForReadyRead(
            std::min<qint64>(50, std::max<qint64>(1, deadline.remainingTime())));
    }
}

int HostSession::quit(int timeoutMs)
{
    if (m_process.state() != QProcess::Running)
        return -1;
    m_process.write("quit\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(timeoutMs))
        return -1;
    m_transcript += QString::fromUtf8(m_process.readAll());
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}
