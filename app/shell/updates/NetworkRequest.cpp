#include "NetworkRequest.h"

#include "OsFacts.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QUrlQuery>

#include <exception>

namespace {

QString percentEncoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString PlatformGetHostName()
{
    return QSysInfo::machineHostName();
}

NetworkRequest::NetworkRequest(QObject *parent)
    : QObject(parent)
{}

QUrl NetworkRequest::requestUrl(const QUrl &service, const QString &product, const QString &current,
                                bool beta, const QString &extras)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("product"), product);
    query.addQueryItem(QStringLiteral("current"), current);
    query.addQueryItem(QStringLiteral("host"), percentEncoded(PlatformGetHostName()));
    query.addQueryItem(QStringLiteral("os"), percentEncoded(QStringLiteral("%1 %2").arg(
                                                 osver::GetOSName(), osver::GetOSVersion())));
    if (beta)
        query.addQueryItem(QStringLiteral("beta"), QStringLiteral("1"));
    if (!extras.isEmpty())
        query.addQueryItem(QStringLiteral("extras"), percentEncoded(extras));
    QUrl url = service;
    url.setQuery(query);
    return url;
}

void NetworkRequest::start(const QString &product, const QString &current, bool beta,
                           const QString &extras)
{
    if (m_busy)
        return;
    const QUrl url = requestUrl(m_serviceUrl, product, current, beta, extras);
    m_visited.clear();
    m_busy = true;
    get(url);
}

void NetworkRequest::get(const QUrl &url)
{
    // The network stack is set up by the first request, after the window's first frame.
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        connect(m_manager, &QNetworkAccessManager::finished, this, &NetworkRequest::networkReply);
    }
    m_manager->get(QNetworkRequest(url));
}

void NetworkRequest::networkReply(QNetworkReply *reply)
{
    reply->deleteLater();
    try {
        if (reply->error() != QNetworkReply::NoError) {
            error(QStringLiteral("Error code: %1, error message: %2")
                      .arg(int(reply->error()))
                      .arg(reply->errorString()));
            return;
        }
        QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (!target.isEmpty()) {
            // A relative target names a place on the server that answered.
            target = reply->url().resolved(target);
            if (m_visited.contains(target)) {
                error(QStringLiteral("Сyclic redirection to: %1").arg(target.toString()));
                return;
            }
            m_visited.insert(target);
            get(target);
            return;
        }
        m_busy = false;
        const QVariantMap map = QJsonDocument::fromJson(reply->readAll()).toVariant().toMap();
        emit this->reply(map);
    } catch (const std::exception &e) {
        error(QStringLiteral("Update checker failed: %1").arg(QString::fromUtf8(e.what())));
    }
}

void NetworkRequest::error(const QString &text)
{
    m_busy = false;
    emit reply(QVariantMap{{QStringLiteral("error"), text}});
}
