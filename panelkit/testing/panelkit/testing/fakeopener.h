#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace panelkit::testing {

// Stands in for the desktop's opener of links and folders while it lives: the only "xdg-open" on
// the search path, which notes the address it was given and answers `exitCode`; with a negative
// code there is no opener at all.
class FakeOpener
{
public:
    explicit FakeOpener(int exitCode = 0)
        : m_path(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(m_bin.path()));
        if (exitCode < 0)
            return;
        QFile script(m_bin.filePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                         .arg(notePath(), QString::number(exitCode))
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    ~FakeOpener() { qputenv("PATH", m_path); }
    FakeOpener(const FakeOpener &) = delete;
    FakeOpener &operator=(const FakeOpener &) = delete;

    // Whether the opener has been given an address.
    bool given() const { return QFileInfo(notePath()).size() > 0; }
    QString address() const
    {
        QFile note(notePath());
        return note.open(QIODevice::ReadOnly) ? QString::fromUtf8(note.readAll()) : QString();
    }

private:
    QString notePath() const { return m_bin.filePath(QStringLiteral("address")); }

    QTemporaryDir m_bin;
    QByteArray m_path;
};

} // namespace panelkit::testing
