#pragma once

#include "IUpdateCheckerBridge.h"

#include <memory>

class Settings;

// The application's side of the update checker: its name and version, the "UpdateChecker/..."
// settings and the default logger.
class UpdateCheckerBridge : public IUpdateCheckerBridge
{
public:
    explicit UpdateCheckerBridge(std::shared_ptr<Settings> settings);

    QString appName() const override;
    QString appVersion() const override;
    bool isBetaBuild() const override { return false; }
    bool isDisabled() const override;
    bool checkForUpdates() const override;
    bool includingBetas() const override;
    QDate lastUpdateChecked() const override;
    void setLastUpdateChecked(const QDate &date) override;
    QString extras() const override { return m_extras; }
    void setExtras(const QString &extras) { m_extras = extras; }
    void logError(const QString &message) override;
    // The environment variable QUILLSET_UPDATE_URL when set, else the setting
    // "UpdateChecker/ServiceUrl", else the maker's service.
    QUrl serviceUrl() const override;

private:
    std::shared_ptr<Settings> m_settings;
    QString m_extras;
};
