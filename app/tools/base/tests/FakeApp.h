#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>

// What the update banner reads of app.updates.
class FakeUpdates : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString status MEMBER status NOTIFY statusChanged)
    Q_PROPERTY(QString urlUpdate MEMBER urlUpdate CONSTANT)
public:
    QString status;
    QString urlUpdate;
    int checks = 0;
    Q_INVOKABLE void checkForUpdates() { ++checks; }
signals:
    void statusChanged();
};

// A settings store that holds nothing: every value reads as its default.
class FakeSettings : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QVariant get(const QString &, const QVariant &def = QVariant()) const
    {
        return def;
    }
};

// The window as the frames see it through app.window: the sizes they asked for.
class FakeWindow : public QObject
{
    Q_OBJECT
public:
    QList<QSize> sizes;
    Q_INVOKABLE void resize(int w, int h) { sizes.append(QSize(w, h)); }
};

// The stand-in for the application object, which the pages see as the context property "app".
// The settings, updates and About objects are stand-ins unless a test puts the real ones in.
class FakeApp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *controller READ controller CONSTANT)
    Q_PROPERTY(QObject *settings READ settings CONSTANT)
    Q_PROPERTY(QObject *updates READ updates CONSTANT)
    Q_PROPERTY(QObject *window READ window CONSTANT)
    Q_PROPERTY(QObject *about READ about CONSTANT)
    Q_PROPERTY(QUrl systemFolderUrl READ systemFolderUrl CONSTANT)
public:
    FakeSettings fakeSettings;
    FakeUpdates fakeUpdates;
    FakeWindow windowObject;
    QObject *controllerObject = nullptr;
    QObject *settingsObject = &fakeSettings;
    QObject *updatesObject = &fakeUpdates;
    QObject *aboutObject = nullptr;
    int quits = 0;

    QObject *controller() const { return controllerObject; }
    QObject *settings() const { return settingsObject; }
    QObject *updates() const { return updatesObject; }
    QObject *window() { return &windowObject; }
    QObject *about() const { return aboutObject; }
    QUrl systemFolderUrl() const { return QUrl::fromLocalFile(QStringLiteral("/tmp/Quillset")); }
    Q_INVOKABLE void quit() { ++quits; }
};
