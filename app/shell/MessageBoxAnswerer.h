#pragma once

#include <QObject>
#include <QString>

class QTimer;

// Answers the program's message boxes by itself, for runs driven by tests: with the environment
// variable QUILLSET_ANSWER_MESSAGE_BOXES set to a button text, every message box that comes up is
// written to standard error ("message box: <title> | <text>") and answered with that button (or
// its default button when it has none of that text). The boxes are shown exactly as otherwise.
class MessageBoxAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit MessageBoxAnswerer(const QString &button, QObject *parent = nullptr);

    static void installFromEnvironment();

private:
    void answer();

    QString m_button;
    QTimer *m_timer;
};
