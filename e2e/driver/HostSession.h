#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

// The stand-in host as a separate program (quillset-host), driven through its command prompt
// the way a person at a terminal would drive it.
class HostSession
{
public:
    struct Options
    {
        QString hostProgram;
        QString installation; // the installation folder whose plug-ins the host loads
        QString document;     // opened at start, empty for none
        QString workFolder;   // temporary files, logs and settings of everything started
        QString display;      // where the tool dialogs open
    };

    HostSession() = default;
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    bool start(const Options &options, QString *error);

    // Runs one command and returns what the host printed for it, without empty lines. The
    // plug-in's log and what the application prints are not among them: they are in the log
    // folder (application-output.txt holds the application's output of the last dialog).
    std::optional<QString> run(const QString &command, int timeoutMs = 10000);

    // Starts a command that waits on a tool dialog, and later collects its output.
    void begin(const QString &command);
    std::optional<QString> finish(int timeoutMs);

    // Sends "quit" and waits for the host to end; its exit code, or -1.
    int quit(int timeoutMs = 10000);
    bool isRunning() const { return m_process.state() == QProcess::Running; }

    // Everything the host printed so far, including what no command has collected yet.
    QString transcript();
    // Where the plug-in and the application write their log files.
    QString logFolder() const;
    // Where the application lists its dialogs' controls (one file per process).
    QString controlsFolder() const { return controlsFolder(m_workFolder); }
    static QString controlsFolder(const QString &workFolder);

    // The environment the host and the application it starts run in: temporary files, logs and
    // settings under the work folder, the dialogs on display listing their controls, and no
    // network traffic.
    static QProcessEnvironment environment(const QString &workFolder, const QString &display);

private:
    std::optional<QString> readUntil(const QString &marker, int timeoutMs);

    QProcess m_process;
    QByteArray m_pending;
    QString m_transcript;
    QString m_workFolder;
    int m_commands = 0;
    QString m_awaited;
};
