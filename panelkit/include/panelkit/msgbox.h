#pragma once

#include "panelkit/panelkit_global.h"

#include <QString>

#include <functional>

class QWidget;

// Message boxes of the platform. `caption` is accepted by every operation and shown nowhere.
// yesNo and savingConfirmation answer Cancel (1), Yes/Save (2) or No/Don't Save (3).
class PANELKIT_EXPORT MsgBox
{
public:
    enum Answer { Cancel = 1, Yes = 2, No = 3 };

    // Modal boxes that return once the user has pressed "OK".
    static void alert(const QString &caption, const QString &title, const QString &text,
                      QWidget *parent = nullptr);
    static void info(const QString &caption, const QString &title, const QString &text,
                     QWidget *parent = nullptr);
    // Over a shown window these return at once and call `callback` when the box is dismissed;
    // otherwise they run modally and call `callback` before returning.
    static void alert(const QString &caption, const QString &title, const QString &text,
                      QWidget *parent, std::function<void()> callback);
    static void info(const QString &caption, const QString &title, const QString &text,
                     QWidget *parent, std::function<void()> callback);

    static int yesNo(const QString &caption, const QString &title, const QString &text,
                     QWidget *parent = nullptr);
    static int savingConfirmation(const QString &caption, const QString &documentName,
                                  QWidget *parent = nullptr);
};
