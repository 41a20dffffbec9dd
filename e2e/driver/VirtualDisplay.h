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

private:
    QProcess m_server;
    QString m_name;
};
