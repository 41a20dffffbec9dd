#include "NetworkRequest.h"

#include "BoundedHttpGet.h"
#include "OsFacts.h"

#include <panelkit/externalopener.h>

#include <QJsonDocument>
#include <QNetworkReply>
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

// An address as the log shows it: a password in it stays out.
QString shown(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo);
}

// The error the network stack has always reported for an answer with an error status.
int networkErrorOfStatus(int status)
{
    switch (status) {
    case 400:
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        return status > 500 ? QNetworkReply::UnknownServerError
                            : QNetworkReply::UnknownContentError;
    }
}

bool isRedirection(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 ||
           status == 308;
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
    m_largestHeadTaken = 0;
    m_busy = true;
    m_deadline.start(m_limits.totalMs);
    // A malformed address (a port out of range, say) loses its fault once its query is set.
    if (!m_serviceUrl.isValid() || !panelkit::isWebLink(url)) {
        // Nothing is opened: Qt reads a local file (or waits on a FIFO) on this thread and
        // speaks other schemes. The failure comes after start, as a network failure does; a
        // malformed address has no text of its own, its error quotes what it was made from.
        const QString text =
            QStringLiteral("The service address is not a web address: %1")
                .arg(m_serviceUrl.isValid() ? shown(m_serviceUrl) : m_serviceUrl.errorString());
        QMetaObject::invokeMethod(
            this, [this, text] { error(text); }, Qt::QueuedConnection);
        return;
    }
    get(url);
}

void NetworkRequest::get(const QUrl &url)
{
    auto *exchange = new BoundedHttpGet(
        url, {m_limits.maxAnswerBytes, m_limits.maxHeadBytes, m_limits.maxInterimAnswers}, this);
    m_current = exchange;
    connect(exchange, &BoundedHttpGet::finished, this, [this, exchange] { answered(exchange); });
    exchange->start();
}

void NetworkRequest::answered(BoundedHttpGet *exchange)
{
    exchange->deleteLater();
    if (exchange != m_current)
        return;
    m_current = nullptr;
    m_largestAnswerHeld = std::max(m_largestAnswerHeld, exchange->largestBodyHeld());
    m_largestHeadTaken = std::max(m_largestHeadTaken, exchange->headBytes());
    try {
        switch (exchange->outcome()) {
        case BoundedHttpGet::Outcome::Running:
        case BoundedHttpGet::Outcome::Answered:
            break;
        case BoundedHttpGet::Outcome::Failed:
            error(QStringLiteral("Error code: %1, error message: %2")
                      .arg(exchange->networkError())
                      .arg(exchange->errorString()));
            return;
        case BoundedHttpGet::Outcome::BodyTooLarge:
            // An answer is a few hundred bytes: a larger one ends the request as soon as it
            // passes the bound, before it fills the memory.
            error(
                QStringLiteral("The answer is larger than %1 bytes").arg(m_limits.maxAnswerBytes));
            return;
        case BoundedHttpGet::Outcome::HeadTooLarge:
            error(QStringLiteral("The answer's head is larger than %1 bytes")
                      .arg(m_limits.maxHeadBytes));
            return;
        case BoundedHttpGet::Outcome::TooManyInterims:
            error(QStringLiteral("More than %1 interim answers").arg(m_limits.maxInterimAnswers));
            return;
        }
        const int status = exchange->status();
        if (status >= 400) {
            error(QStringLiteral("Error code: %1, error message: Error transferring %2 - server "
                                 "replied: %3")
                      .arg(networkErrorOfStatus(status))
                      .arg(shown(exchange->url()), QString::fromLatin1(exchange->reason())));
            return;
        }
        const QByteArray location = exchange->header("Location");
        if (isRedirection(status) && exchange->headerCount("Location") > 1) {
            // Joined, the targets would make one address that none of them named.
            error(QStringLiteral("The redirection names more than one target"));
            return;
        }
        if (isRedirection(status) && !location.isEmpty()) {
            // A relative target names a place on the server that answered.
            const QUrl target = exchange->url().resolved(QUrl::fromEncoded(location));
            if (!panelkit::isWebLink(target)) {
                error(QStringLiteral("Redirection to a non-web address: %1").arg(shown(target)));
                return;
            }
            if (m_visited.contains(target)) {
                error(QStringLiteral("Сyclic redirection to: %1").arg(shown(target)));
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
        const QByteArray coding = exchange->header("Content-Encoding").trimmed();
        if (!coding.isEmpty() && coding.compare("identity", Qt::CaseInsensitive) != 0) {
            error(QStringLiteral("The answer is packed (%1); only a plain answer is read")
                      .arg(QString::fromLatin1(coding)));
            return;
        }
        m_deadline.stop();
        m_busy = false;
        const QVariantMap map = QJsonDocument::fromJson(exchange->body()).toVariant().toMap();
        emit reply(map);
    } catch (const std::exception &e) {
        error(QStringLiteral("Update checker failed: %1").arg(QString::fromUtf8(e.what())));
    }
}

void NetworkRequest::error(const QString &text)
{
    m_deadline.stop();
    // A step still running is abandoned; nothing more comes from it.
    if (BoundedHttpGet *running = std::exchange(m_current, nullptr)) {
        running->abort();
        running->deleteLater();
    }
    m_busy = false;
    emit reply(QVariantMap{{QStringLiteral("error"), text}});
}
