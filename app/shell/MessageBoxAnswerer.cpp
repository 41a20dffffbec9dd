/*
 * A timer looks every 20 ms for a visible modal message box, prints its texts to standard error
 * and clicks one of its buttons. It works while a box blocks its caller, because the box's own
 * event loop still runs timers.
 */
#include "MessageBoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

MessageBoxAnswerer::MessageBoxAnswerer(const QString &button, QObject *parent)
    : QObject(parent)
    , m_button(button)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::answer);
    m_timer->start(20);
}

void MessageBoxAnswerer::installFromEnvironment()
{
    if (!qEnvironmentVariableIsSet("QUILLSET_ANSWER_MESSAGE_BOXES"))
        return;
    new MessageBoxAnswerer(qEnvironmentVariable("QUILLSET_ANSWER_MESSAGE_BOXES"), qApp);
}

void MessageBoxAnswerer::answer()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    std::fprintf(stderr, "message box: %s | %s\n", box->text().toUtf8().constData(),
                 box->informativeText().toUtf8().constData());
    std::fflush(stderr);
    // The default button is the starting choice and a button with exactly the wanted text replaces
    // it. With neither, the first button is clicked; a box without buttons is left open.
    QAbstractButton *chosen = box->defaultButton();
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == m_button)
            chosen = button;
    }
    if (!chosen && !box->buttons().isEmpty())
        chosen = box->buttons().first();
    if (chosen)
        chosen->click();
}
