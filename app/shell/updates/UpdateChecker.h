#pragma once

#include "NetworkRequest.h"
#include "UpdateCheckerPresenter.h"

#include <QObject>
#include <QVariantMap>

#include <memory>

class IUpdateCheckerBridge;

// Asks the update service for the newest version and tells the presenter what it found.
class UpdateChecker : public QObject
{
    Q_OBJECT
public:
    explicit UpdateChecker(std::shared_ptr<IUpdateCheckerBridge> bridge);

    // Taking the presenter ends the chance of a start-up check.
    std::shared_ptr<UpdateCheckerPresenter> presenter();
    NetworkRequest &request() { return m_request; }

    void start();
    void checkAtStartup();
    void doStart();
    // While held, a check asked for waits; release() starts it, once however often it was asked.
    void hold();
    void release();
    void onLater();
    void onReply(const QVariantMap &map);
    void processUpdateFound();

signals:
    void updateFound();

private:
    void failed(const QString &logText);

    QString m_appName;
    QString m_appVersion;
    std::shared_ptr<UpdateCheckerPresenter> m_presenter;
    NetworkRequest m_request;
    std::shared_ptr<IUpdateCheckerBridge> m_bridge;
    bool m_held = false;
    bool m_waiting = false;
    static bool m_firstTime;
};
