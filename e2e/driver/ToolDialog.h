#pragma once

#include "Desktop.h"

#include <QRect>
#include <QString>

#include <optional>

// A tool dialog on the display whose controls are found as a user finds them, by what they are:
// by object name, through the listing that the application writes for driven runs
// (QUILLSET_LIST_CONTROLS, app/shell/ControlsListing.h), never by a fixed position. A name
// matches the listed path itself or its end after a "/": "wordsDelimiter/field" is the text field
// of the input line "wordsDelimiter", wherever the page sits in the frame.
class ToolDialog
{
public:
    // The title of every tool dialog's window.
    static QString windowTitle();

    // A control that is not listed yet is waited for up to controlWaitMs before a click or a
    // replaceText gives up.
    ToolDialog(const Desktop &desktop, ScreenWindow window, QString controlsFolder,
               int controlWaitMs = 10000);

    const ScreenWindow &window() const { return m_window; }
    const Desktop &desktop() const { return m_desktop; }

    // The control's rectangle in the window, waiting up to timeoutMs until it is listed; empty
    // when it is not.
    std::optional<QRect> control(const QString &name, int timeoutMs = 10000) const;

    // These throw std::runtime_error, naming the listed controls, when there is no such control.
    void click(const QString &name) const;
    // Clicks into a text field, selects what it holds and types text in its place.
    void replaceText(const QString &name, const QString &text) const;
    void commit() const { click(QStringLiteral("commitButton")); }

    // How a control looks now (its pixels), and a wait of up to timeoutMs until it looks other
    // than it did: the way to tell that the dialog has shown an answer. These throw as click does.
    QByteArray look(const QString &name) const;
    bool waitForChange(const QString &name, const QByteArray &before, int timeoutMs) const;
    void cancel() const { click(QStringLiteral("cancelButton")); }

private:
    QString listing() const;
    QRect area(const QString &name) const;

    const Desktop &m_desktop;
    ScreenWindow m_window;
    QString m_listingFile;
    int m_controlWaitMs;
};
