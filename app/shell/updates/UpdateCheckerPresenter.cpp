/*
 * Keeps the state shown to the user and turns the page's calls into signals. Each setter stores
 * before it emits, so handlers read the new value, and an equal value emits nothing.
 */
#include "UpdateCheckerPresenter.h"

UpdateCheckerPresenter::UpdateCheckerPresenter(const QString &appName,
                                               const QString &versionCurrent)
    : m_versionCurrent(versionCurrent)
    , m_appName(appName)
{}

void UpdateCheckerPresenter::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}

void UpdateCheckerPresenter::setStatus(const QString &status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void UpdateCheckerPresenter::setVersionNew(const QString &version)
{
    if (m_versionNew == version)
        return;
    m_versionNew = version;
    emit versionChanged();
}

void UpdateCheckerPresenter::setUrl(const QString &url)
{
    if (m_urlUpdate == url)
        return;
    m_urlUpdate = url;
    emit urlChanged();
}

void UpdateCheckerPresenter::startChecking()
{
    // Old results go before the request: a directly connected handler may set an error or status
    // at once, which must not be overwritten.
    setError(QString());
    setStatus(QStringLiteral("checking"));
    emit checkForUpdates();
}

void UpdateCheckerPresenter::later()
{
    // Emitted before forget(), so direct handlers still see the status being put off.
    emit doLater();
    forget();
    emit closed();
}

void UpdateCheckerPresenter::close()
{
    forget();
    emit closed();
}

void UpdateCheckerPresenter::forget()
{
    // Written without statusChanged, so bindings are not told of the reset.
    m_status = QStringLiteral("unknown");
}
