#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// A window on the display, as the user sees it.
struct ScreenWindow
{
    QString id;
    QPoint position;
    int width = 0;
    int height = 0;
    qint64 pid = 0; // the process that owns it, 0 when unknown
};

// The user's hands and eyes on an X display: finds windows, clicks, types and takes pictures
// with real input events (xdotool) and screen grabs (ImageMagick's import).
class Desktop
{
public:
    explicit Desktop(QString display);

    QString display() const { return m_display; }

    // The first visible window with exactly this title, waiting up to timeoutMs for one.
    std::optional<ScreenWindow> waitForWindow(const QString &title, int timeoutMs) const;
    // Waits until the window shows more than an empty (black) surface.
    bool waitForPainted(const ScreenWindow &window, int timeoutMs) const;
    bool waitForClosed(const ScreenWindow &window, int timeoutMs) const;

    // Clicks at a point of the window.
    void click(const ScreenWindow &window, QPoint at) const;
    // Clicks into a text field, selects what it holds and types text in its place.
    void replaceText(const ScreenWindow &window, QPoint field, const QString &text) const;
    void typeText(const QString &text) const;
    void key(const QString &keys) const;

    bool screenshot(const ScreenWindow &window, const QString &file) const;
    // The pixels of a rectangle of the window as they are now, to compare with those of another
    // moment; empty when they could not be taken.
    QByteArray look(const ScreenWindow &window, const QRect &area) const;

    // Runs a client program on this display and returns what it printed; ok tells whether it
    // ended with status 0 within ten seconds.
    QByteArray output(const QString &program, const QStringList &arguments,
                      bool *ok = nullptr) const;

private:
    QString run(const QString &program, const QStringList &arguments, bool *ok = nullptr) const;
    QString xdotool(const QStringList &arguments, bool *ok = nullptr) const;

    QString m_display;
};
