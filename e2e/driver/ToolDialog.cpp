/*
 * Turns control names into positions by polling a text listing on disk, then sends clicks, typing
 * and pixel grabs to the Desktop at those positions. The listing is read afresh for each lookup,
 * so an action uses the place listed at that moment. The Desktop is held by reference and must
 * outlive the dialog object.
 */
#include "ToolDialog.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <stdexcept>

QString ToolDialog::windowTitle()
{
    return QStringLiteral("Quillset");
}

// The file name reads the pid from m_window, which is declared, and so initialised, before
// m_listingFile. A pid of 41 gives "controls-41.txt".
ToolDialog::ToolDialog(const Desktop &desktop, ScreenWindow window, QString controlsFolder,
                       int controlWaitMs)
    : m_desktop(desktop)
    , m_window(std::move(window))
    , m_listingFile(
          QDir(controlsFolder).filePath(QStringLiteral("controls-%1.txt").arg(m_window.pid)))
    , m_controlWaitMs(controlWaitMs)
{}

QString ToolDialog::listing() const
{
    // A file that cannot be opened reads as an empty listing, so control keeps polling until its
    // time is up.
    QFile file(m_listingFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::optional<QRect> ToolDialog::control(const QString &name, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    // The slash makes the match start at a whole path element: "field" matches
    // "wordsDelimiter/field" but not "textfield".
    const QString suffix = QLatin1Char('/') + name;
    for (;;) {
        const QStringList lines = listing().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const QString path = line.section(QLatin1Char('\t'), 0, 0);
            if (path != name && !path.endsWith(suffix))
                continue;
            const QStringList numbers =
                line.section(QLatin1Char('\t'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The numbers are x, y, width and height. A matching line without exactly four of them
            // is passed over, and the search goes on.
            if (numbers.size() == 4)
                return QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(),
                             numbers[3].toInt());
        }
        // Checked after the listing is read, so a timeout of 0 still gets one look.
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(100);
    }
}

QRect ToolDialog::area(const QString &name) const
{
    const std::optional<QRect> rect = control(name, m_controlWaitMs);
    if (!rect)
        throw std::runtime_error(
            QStringLiteral("the dialog shows no control \"%1\"; it lists:\n%2")
                .arg(name, listing().isEmpty() ? QStringLiteral("nothing (%1)").arg(m_listingFile)
                                               : listing())
                .toStdString());
    return *rect;
}

void ToolDialog::click(const QString &name) const
{
    m_desktop.click(m_window, area(name).center());
}

void ToolDialog::replaceText(const QString &name, const QString &text) const
{
    m_desktop.replaceText(m_window, area(name).center(), text);
}

QByteArray ToolDialog::look(const QString &name) const
{
    return m_desktop.look(m_window, area(name));
}

bool ToolDialog::waitForChange(const QString &name, const QByteArray &before, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const QByteArray now = look(name);
        // An empty grab is a failed one and does not count as a change. Each look may itself wait
        // for the control to be listed, so the call can outlast timeoutMs.
        if (!now.isEmpty() && now != before)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
}
