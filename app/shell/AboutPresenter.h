/*
 * Offers version, beta flag and year to QML as constant properties, which bindings read without
 * expecting a change signal.
 */
#pragma once

#include <QObject>
#include <QString>

// What the About page shows.
class AboutPresenter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(bool betaVersion READ betaVersion CONSTANT)
    Q_PROPERTY(int year READ year CONSTANT)
public:
    QString version() const;
    bool betaVersion() const { return false; }
    int year() const { return 2025; }
};
