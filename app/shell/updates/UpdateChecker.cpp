/*
 * Runs the update check and turns the service's reply into a state for the presenter. A check
 * begins a second after start, or when the presenter asks for one; doStart sends it through
 * m_request, and onReply sets the status to "error", "none" or "free". Only a newer version goes
 * on to processUpdateFound, which decides whether updateFound is emitted as well. Between hold and
 * release, checks are put off rather than sent.
 */
#include "UpdateChecker.h"

#include "IUpdateCheckerBridge.h"
#include "VersionChecker.h"

#include <panelkit/externalopener.h>

#include <QDate>
#include <QTimer>
#include <QUrl>

#include <exception>
#include <utility>

// Shared by all instances, so the startup check happens at most once per process.
bool UpdateChecker::m_firstTime = true;

// Members are initialised in declaration order, so m_bridge must be declared after both names,
// which read the bridge before it is moved from.
UpdateChecker::UpdateChecker(std::shared_ptr<IUpdateCheckerBridge> bridge)
    : m_appName(bridge->appName())
    , m_appVersion(bridge->appVersion())
    , m_bridge(std::move(bridge))
{
    const QString shownVersion =
        m_bridge->isBetaBuild() ? QStringLiteral("%1 (beta)").arg(m_appVersion) : m_appVersion;
    m_presenter = std::make_shared<UpdateCheckerPresenter>(m_appName, shownVersion);
    connect(m_presenter.get(), &UpdateCheckerPresenter::checkForUpdates, this,
            &UpdateChecker::doStart);
    connect(m_presenter.get(), &UpdateCheckerPresenter::doLater, this, &UpdateChecker::onLater);
    connect(&m_request, &NetworkRequest::reply, this, &UpdateChecker::onReply);
}

std::shared_ptr<UpdateCheckerPresenter> UpdateChecker::presenter()
{
    // Asking for the presenter before the startup timer fires cancels the startup check.
    m_firstTime = false;
    return m_presenter;
}

void UpdateChecker::start()
{
    QTimer::singleShot(1000, this, &UpdateChecker::checkAtStartup);
}

void UpdateChecker::checkAtStartup()
{
    if (!m_firstTime)
        return;
    m_firstTime = false;
    if (!m_bridge->isDisabled())
        doStart();
}

void UpdateChecker::doStart()
{
    // However many checks are asked for while held, release starts one. A request already running
    // is not stopped by hold.
    if (m_held) {
        m_waiting = true;
        return;
    }
    m_request.setServiceUrl(m_bridge->serviceUrl());
    m_request.start(m_appName, m_appVersion, m_bridge->includingBetas(), m_bridge->extras());
}

void UpdateChecker::hold()
{
    m_held = true;
}

void UpdateChecker::release()
{
    // Cleared before doStart, which would otherwise just mark the check as waiting again.
    m_held = false;
    if (std::exchange(m_waiting, false))
        doStart();
}

void UpdateChecker::onLater()
{
    m_bridge->setLastUpdateChecked(QDate::currentDate());
}

void UpdateChecker::failed(const QString &logText)
{
    m_presenter->setError(
        QStringLiteral(
            "%1 failed to check for updates.\nTry again later or see logs for more information.")
            .arg(m_appName));
    m_presenter->setStatus(QStringLiteral("error"));
    m_bridge->logError(logText);
}

void UpdateChecker::onReply(const QVariantMap &map)
{
    const QString err = map.value(QStringLiteral("error")).toString().trimmed();
    if (!err.isEmpty()) {
        failed(QStringLiteral("Error checking for updates: %1").arg(err));
        return;
    }
    const QString version = map.value(QStringLiteral("version")).toString().trimmed();
    const QString buildDate = map.value(QStringLiteral("build-date")).toString().trimmed();
    const QString url = map.value(QStringLiteral("url")).toString().trimmed();
    const int beta = map.value(QStringLiteral("beta")).toInt();
    if (version.isEmpty() || buildDate.isEmpty() || url.isEmpty()) {
        // The arguments are filled in together, so a "%2" inside the received version is not taken
        // for a placeholder.
        failed(QStringLiteral("Error checking for updates: version = %1, date = %2, url = %3")
                   .arg(version, buildDate, url));
        return;
    }
    // The banner hands the link to the desktop's opener: a web link only, never a local program.
    if (!panelkit::isWebLink(QUrl(url, QUrl::StrictMode))) {
        failed(
            QStringLiteral("Error checking for updates: the url is not a web link: %1").arg(url));
        return;
    }

    bool newer = false;
    try {
        newer = VersionChecker::needUpdate(m_appVersion, version);
    } catch (const std::exception &e) {
        // Handled here rather than thrown back through the request's signal.
        onReply({{QStringLiteral("error"),
                  QStringLiteral("Update checker failed: %1").arg(QString::fromUtf8(e.what()))}});
        return;
    }
    if (!newer) {
        m_presenter->setStatus(QStringLiteral("none"));
        return;
    }
    m_presenter->setVersionNew(beta != 0 ? QStringLiteral("%1 (beta)").arg(version) : version);
    m_presenter->setUrl(url);
    // Set after the version and link, so that whatever reacts to the status finds both in place.
    m_presenter->setStatus(QStringLiteral("free"));
    processUpdateFound();
}

void UpdateChecker::processUpdateFound()
{
    if (!m_bridge->checkForUpdates())
        return;
    const QDate last = m_bridge->lastUpdateChecked();
    // After "later" on the 1st, the signal stays away through the 7th and returns on the 8th.
    // Without a valid date it is emitted at once.
    if (!last.isValid() || last.daysTo(QDate::currentDate()) > 6)
        emit updateFound();
}
