#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal window (a message box, a dialog) from the event loop, so a test that
// opens one never blocks. `answer` receives the window once it is up.
inline void answerModal(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

// What a message box showed. answerMessageBox presses the button with the text `press`, or closes
// the box without pressing one when `press` is empty.
struct BoxSeen
{
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons; // in the order they were added
    QString windowTitle;
};

inline void answerMessageBox(BoxSeen *seen, const QString &press)
{
    answerModal([seen, press](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        if (seen) {
            seen->text = box->text();
            seen->informativeText = box->informativeText();
            seen->icon = box->icon();
            seen->windowTitle = box->windowTitle();
            // Children keep the order of creation, unlike the platform's button layout.
            for (QPushButton *button : box->findChildren<QPushButton *>())
                seen->buttons.append(button->text());
        }
        for (QAbstractButton *button : box->buttons()) {
            if (!press.isEmpty() && button->text() == press) {
                button->click();
                return;
            }
        }
        box->close();
    });
}
