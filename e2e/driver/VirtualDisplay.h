#pragma once

#include <QProcess>
#include <QString>

// An X server of our own without a screen (Xvfb), for dialogs that must open where no display
// is, and for tests that need a display nobody else types into.
class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // Starts the server on a free display number; false with error set when it cannot.
    bool start(QString *error);
    void stop();

    // ":N" once started.
    QString name() const { return m_name; }
    // The server's process id while it runs.
    qint64 processId() const { return m_server.processId(); }

private:
    // The server ends with the process that started it, however that process ends (an exit
    // that skips destructors, a signal, a crash): a test run or demo leaves no display behind.
    class Server : public QProcess
    {
    public:
        Server();

    protected:
        void setupChildProcess() override;

    private:
        qint64 m_starter;
    };

    Server m_server;
    QString m_name;
};
