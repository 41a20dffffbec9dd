/*
 * Finds, watches and operates windows on one X display by running xdotool and ImageMagick's import
 * as child processes. Each command passes through output(), which points the child at m_display.
 * The waiting methods poll until the state is reached or the time is up, while the input methods
 * send their events and then pause. A ScreenWindow from waitForWindow() supplies the id that the
 * other window methods pass on.
 */
#include "Desktop.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace {

constexpr int kPollMs = 100;
// Input events reach a Qt Quick window through its event loop: a short pause after each gives
// the dialog time to take them in before the next one arrives.
constexpr int kInputPauseMs = 150;

} // namespace

Desktop::Desktop(QString display)
    : m_display(std::move(display))
{}

// Blocks for up to 5 seconds while the program starts and 10 more while it runs. What it printed
// comes back even when it failed, so a caller that needs a whole result has to check `ok`, which
// may be null.
QByteArray Desktop::output(const QString &program, const QStringList &arguments, bool *ok) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForStarted(5000) && process.waitForFinished(10000);
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!finished)
        process.kill();
    return process.readAllStandardOutput();
}

// For text output: decoding as UTF-8 would damage a picture's bytes, which is why look() calls
// output() directly.
QString Desktop::run(const QString &program, const QStringList &arguments, bool *ok) const
{
    return QString::fromUtf8(output(program, arguments, ok));
}

QString Desktop::xdotool(const QStringList &arguments, bool *ok) const
{
    return run(QStringLiteral("xdotool"), arguments, ok);
}

std::optional<ScreenWindow> Desktop::waitForWindow(const QString &title, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    // xdotool takes the name as a pattern; the anchors keep a longer title that merely contains
    // this one from matching.
    const QString pattern = QLatin1Char('^') + title + QLatin1Char('$');
    for (;;) {
        bool ok = false;
        const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), pattern},
                                        &ok)
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (ok && !ids.isEmpty()) {
            ScreenWindow window;
            window.id = ids.first();
            // "X=50\nY=50\nWIDTH=600\nHEIGHT=430\nSCREEN=0"
            const QString shell = xdotool(
                {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window.id});
            for (const QString &line : shell.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QString name = line.section(QLatin1Char('='), 0, 0);
                const int value = line.section(QLatin1Char('='), 1).toInt();
                if (name == QLatin1String("X"))
                    window.position.setX(value);
                else if (name == QLatin1String("Y"))
                    window.position.setY(value);
                else if (name == QLatin1String("WIDTH"))
                    window.width = value;
                else if (name == QLatin1String("HEIGHT"))
                    window.height = value;
            }
            window.pid =
                xdotool({QStringLiteral("getwindowpid"), window.id}).trimmed().toLongLong();
            // A window without a usable size is not returned; the search starts again until the
            // deadline.
            if (window.width > 0 && window.height > 0)
                return window;
        }
        // Checked after the attempt, so even a timeout of 0 looks once.
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(kPollMs);
    }
}

bool Desktop::waitForPainted(const ScreenWindow &window, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        bool ok = false;
        // The average brightness from 0 (black) to 1 (white). An all-black window gives 0 and is
        // polled again; a mostly light page lies far above the 0.02 limit.
        const double mean =
            run(QStringLiteral("import"),
                {QStringLiteral("-silent"), QStringLiteral("-window"), window.id,
                 QStringLiteral("-format"), QStringLiteral("%[fx:mean]"), QStringLiteral("info:")},
                &ok)
                .trimmed()
                .toDouble();
        if (ok && mean > 0.02) {
            // The first frame is up; let the page finish its layout.
            QThread::msleep(300);
            return true;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kPollMs);
    }
}

bool Desktop::waitForClosed(const ScreenWindow &window, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // No visible window at all makes xdotool fail with an empty list: closed as well.
        const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"), QStringLiteral(".")});
        // Compares whole ids rather than titles, so another window with the same title does not
        // count as this one, nor does id 1234 when 123 is sought.
        if (!ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts).contains(window.id))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kPollMs);
    }
}

void Desktop::click(const ScreenWindow &window, QPoint at) const
{
    // The position counts from the window's top left corner. Moving and clicking share one xdotool
    // call, so no other command of this class comes between them.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window.id,
             QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QStringLiteral("1")});
    QThread::msleep(kInputPauseMs);
}

// The click gives the field the focus and ctrl+a selects its content, so typing replaces it.
// Typing an empty text would leave the old content in place, hence the BackSpace.
void Desktop::replaceText(const ScreenWindow &window, QPoint field, const QString &text) const
{
    click(window, field);
    key(QStringLiteral("ctrl+a"));
    if (text.isEmpty())
        key(QStringLiteral("BackSpace"));
    else
        typeText(text);
}

void Desktop::typeText(const QString &text) const
{
    // The "--" ends the options, so a text such as "-5" is typed and not read as one. At 40 ms a
    // character, about 250 characters use up the 10 seconds output() allows.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
             QStringLiteral("--"), text});
    QThread::msleep(kInputPauseMs);
}

// Names no window: the keys go to whichever has the focus, so click into the right one first.
void Desktop::key(const QString &keys) const
{
    xdotool({QStringLiteral("key"), keys});
    QThread::msleep(kInputPauseMs);
}

bool Desktop::screenshot(const ScreenWindow &window, const QString &file) const
{
    bool ok = false;
    run(QStringLiteral("import"),
        {QStringLiteral("-silent"), QStringLiteral("-window"), window.id, file}, &ok);
    return ok;
}

// The area's pixels as an uncompressed PPM, which suits comparing two looks byte by byte; empty if
// the capture failed. An area 200 wide and 30 high at (10, 20) becomes "200x30+10+20".
QByteArray Desktop::look(const ScreenWindow &window, const QRect &area) const
{
    bool ok = false;
    const QByteArray pixels = output(QStringLiteral("import"),
                                     {QStringLiteral("-silent"), QStringLiteral("-window"),
                                      window.id, QStringLiteral("-crop"),
                                      QStringLiteral("%1x%2+%3+%4")
                                          .arg(area.width())
                                          .arg(area.height())
                                          .arg(area.x())
                                          .arg(area.y()),
                                      QStringLiteral("+repage"), QStringLiteral("ppm:-")},
                                     &ok);
    return ok ? pixels : QByteArray();
}
