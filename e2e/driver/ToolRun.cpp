/*
 * Alternates between looking for the dialog's window and checking whether the run has ended, so a
 * failed start is noticed before the time is up.
 */
#include "ToolRun.h"

#include "HostSession.h"

#include <QDeadlineTimer>

std::optional<ToolDialog> openToolDialog(HostSession &host, const Desktop &desktop,
                                         const QString &menuItem, int timeoutMs)
{
    // Both attempts share this deadline: a second start gets only the time left.
    const QDeadlineTimer deadline(timeoutMs);
    for (int attempt = 0; attempt < 2; ++attempt) {
        host.begin(QStringLiteral("invoke ") + menuItem);
        for (;;) {
            if (std::optional<ScreenWindow> window =
                    desktop.waitForWindow(ToolDialog::windowTitle(), 500)) {
                if (!desktop.waitForPainted(*window, std::max<qint64>(deadline.remainingTime(), 0)))
                    return std::nullopt;
                return ToolDialog(desktop, *window, host.controlsFolder());
            }
            if (const std::optional<QString> output = host.finish(0)) {
                if (output->contains(QLatin1String("could not connect to display")))
                    break; // the next attempt
                return std::nullopt;
            }
            // Checked only between waits: with timeoutMs 1200, expiry shows after the third 500 ms
            // wait, near 1500.
            if (deadline.hasExpired())
                return std::nullopt;
        }
    }
    // Reached only when both attempts were refused a display.
    return std::nullopt;
}
