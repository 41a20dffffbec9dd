#include "NetworkRequest.h"

#include "OsFacts.h"

#include <panelkit/externalopener.h>

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QUrlQuery>

#include <algorithm>
#include <exception>
#include <utility>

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
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { error(QStringLiteral("No answer within %1 ms").arg(m_limits.totalMs)); });
}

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
    m_redirects = 0;
    m_largestAnswerHeld = 0;
    m_busy = true;
    m_deadline.start(m_limits.totalMs);
    if (!panelkit::isWebLink(url)) {
        // Nothing is opened: Qt reads a local file (or waits on a FIFO) on this thread and
        // speaks other schemes. The failure comes after start, as a network failure does; a
        // malformed address has no text of its own, its error quotes what it was made from.
        const QString text =
            QStringLiteral("The service address is not a web address: %1")
                .arg(m_serviceUrl.isValid() ? m_serviceUrl.toString() : m_serviceUrl.errorString());
        QMetaObject::invokeMethod(
            this, [this, text] { error(text); }, Qt::QueuedConnection);
        return;
    }
    get(url);
}

void NetworkRequest::get(const QUrl &url)
{
    // The network stack is set up by the first request, after the window's first frame.
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        connect(m_manager, &QNetworkAccessManager::finished, this, &NetworkRequest::networkReply);
    }
    QNetworkRequest request(url);
    // Qt would ask for a packed answer and unpack all of a chunk at once, past any bound: the
    // answer is asked for plain, and one that comes packed all the same is not unpacked.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = m_manager->get(request);
    // The reply takes no more from the connection than one byte past the bound, which tells
    // that the answer is too large.
    reply->setReadBufferSize(m_limits.maxAnswerBytes + 1);
    m_current = reply;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply == m_current)
            endIfTooLarge(reply);
    });
}

bool NetworkRequest::endIfTooLarge(QNetworkReply *reply)
{
    // An answer is a few hundred bytes: a larger one ends the request as soon as it passes the
    // bound, before it fills the memory.
    m_largestAnswerHeld = std::max(m_largestAnswerHeld, reply->bytesAvailable());
    if (reply->bytesAvailable() <= m_limits.maxAnswerBytes)
        return false;
    error(QStringLiteral("The answer is larger than %1 bytes").arg(m_limits.maxAnswerBytes));
    return true;
}

void NetworkRequest::networkReply(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_current)
        return;
    m_current = nullptr;
    try {
        if (reply->error() != QNetworkReply::NoError) {
            error(QStringLiteral("Error code: %1, error message: %2")
                      .arg(int(reply->error()))
                      .arg(reply->errorString()));
            return;
        }
        if (endIfTooLarge(reply))
            return;
        QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (!target.isEmpty()) {
            // A relative target names a place on the server that answered.
            target = reply->url().resolved(target);
            if (!panelkit::isWebLink(target)) {
                error(
                    QStringLiteral("Redirection to a non-web address: %1").arg(target.toString()));
                return;
            }
            if (m_visited.contains(target)) {
                error(QStringLiteral("Сyclic redirection to: %1").arg(target.toString()));
                return;
            }
            if (++m_redirects > m_limits.maxRedirects) {
                error(QStringLiteral("More than %1 redirections").arg(m_limits.maxRedirects));
                return;
            }
            m_visited.insert(target);
            get(target);
            return;
        }
        const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed();
        if (!coding.isEmpty() && coding.compare("identity", Qt::CaseInsensitive) != 0) {
            error(QStringLiteral("The answer is packed (%1); only a plain answer is read")
                      .arg(QString::fromLatin1(coding)));
            return;
        }
        m_deadline.stop();
        m_busy = false;
        const QVariantMap map = QJsonDocument::fromJson(reply->readAll()).toVariant().toMap();
        emit this->reply(map);
    } catch (const std::exception &e) {
        error(QStringLiteral("Update checker failed: %1").arg(QString::fromUtf8(e.what())));
    }
}

void NetworkRequest::error(const QString &text)
{
    m_deadline.stop();
    // Its finish, which the abort brings at once, is then ignored.
    if (QNetworkReply *running = std::exchange(m_current, nullptr))
        running->abort();
    m_busy = false;
    emit reply(QVariantMap{{QStringLiteral("error"), text}});
}
