/*
 * Supplies what an update check needs to know: name and version come from QCoreApplication, the
 * user's choices from Settings. Choices are read on each call and not kept here, so a changed
 * setting counts from the next call. The date of the last check is the one value written back. The
 * settings pointer is used untested, so it must not be null.
 */
#include "UpdateCheckerBridge.h"

#include "LogFormat.h"
#include "Settings.h"

#include <QCoreApplication>

#include <spdlog/spdlog.h>

#ifndef QUILLSET_UPDATE_SERVICE_URL
// A build may define this itself, as a plain string literal, because QStringLiteral wraps it
// below.
#define QUILLSET_UPDATE_SERVICE_URL "https://updates.norvane.com/updates"
#endif

UpdateCheckerBridge::UpdateCheckerBridge(std::shared_ptr<Settings> settings)
    : m_settings(std::move(settings))
{}

QString UpdateCheckerBridge::appName() const
{
    return QCoreApplication::applicationName();
}

QString UpdateCheckerBridge::appVersion() const
{
    return QCoreApplication::applicationVersion();
}

bool UpdateCheckerBridge::isDisabled() const
{
    return m_settings->get(QStringLiteral("UpdateChecker/Disabled"), false).toBool();
}

bool UpdateCheckerBridge::checkForUpdates() const
{
    return m_settings->get(QStringLiteral("UpdateChecker/CheckForUpdates"), true).toBool();
}

bool UpdateCheckerBridge::includingBetas() const
{
    return m_settings->get(QStringLiteral("UpdateChecker/IncludingBetas"), false).toBool();
}

QDate UpdateCheckerBridge::lastUpdateChecked() const
{
    // With no usable date stored the result is a null QDate, so test isValid() before counting
    // days from it.
    return m_settings->get(QStringLiteral("UpdateChecker/LastUpdateChecked"), QDate()).toDate();
}

void UpdateCheckerBridge::setLastUpdateChecked(const QDate &date)
{
    m_settings->set(QStringLiteral("UpdateChecker/LastUpdateChecked"), date);
}

void UpdateCheckerBridge::logError(const QString &message)
{
    spdlog::error("{}", message);
}

// Only the variable's presence is tested: set but empty, it still wins and gives an empty QUrl.
QUrl UpdateCheckerBridge::serviceUrl() const
{
    // The environment wins, so that tests and CI runs never reach the maker's service.
    if (qEnvironmentVariableIsSet("QUILLSET_UPDATE_URL"))
        return QUrl(qEnvironmentVariable("QUILLSET_UPDATE_URL"));
    return QUrl(m_settings
                    ->get(QStringLiteral("UpdateChecker/ServiceUrl"),
                          QStringLiteral(QUILLSET_UPDATE_SERVICE_URL))
                    .toString());
}
