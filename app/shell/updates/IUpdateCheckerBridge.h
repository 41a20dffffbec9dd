#pragma once

#include <QDate>
#include <QString>
#include <QUrl>

// What the update checker needs from the application: identity, the user's choices and a log.
class IUpdateCheckerBridge
{
public:
    virtual ~IUpdateCheckerBridge() = default;

    virtual QString appName() const = 0;
    virtual QString appVersion() const = 0;
    virtual bool isBetaBuild() const = 0;
    virtual bool isDisabled() const = 0;
    virtual bool checkForUpdates() const = 0;
    virtual bool includingBetas() const = 0;
    virtual QDate lastUpdateChecked() const = 0;
    virtual void setLastUpdateChecked(const QDate &date) = 0;
    virtual QString extras() const = 0;
    virtual void logError(const QString &message) = 0;
    // The address of the update service ("/updates" on the maker's update host by default).
    virtual QUrl serviceUrl() const = 0;
};
