#pragma once

#include <QObject>
#include <QString>

class QTimer;

// Lists where the controls of the program's windows are, for runs driven by tests, which find a
// control by its name as a user finds it by its label: with the environment variable
// QUILLSET_LIST_CONTROLS set to a folder, the program keeps the file "controls-<process id>.txt"
// in that folder up to date. Each line names one visible QML item that has an object name, then
// its rectangle in its window's pixels: "<path>\t<x> <y> <width> <height>", where the path joins
// the object names of the item's named ancestors and its own with "/". The file changes only
// when the listing does, and is replaced in one step.
class ControlsListing : public QObject
{
    Q_OBJECT
public:
    explicit ControlsListing(const QString &folder, QObject *parent = nullptr);

    static void installFromEnvironment();

    // The listing of the visible top-level windows as they are now.
    static QString listing();
    QString file() const { return m_file; }

private:
    void update();

    QString m_file;
    QString m_written;
    QTimer *m_timer;
};
