#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

class QNetworkAccessManager;
class QNetworkReply;

// One request to the update service at a time, redirects followed by hand (only to http and https
// addresses; a target seen twice ends the request), the JSON answer handed on as a map; a failure
// as a map holding "error". Only an http or https service address is asked. A request is bounded
// in time, in redirects and in the size of each answer: the answer is asked for plain, no more of
// it than the bound is held however it comes, and one that comes packed is not unpacked.
class NetworkRequest : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        // From the start to the final answer, redirects included.
        int totalMs = 30000;
        int maxRedirects = 5;
        // Of each answer's body, a redirect's included.
        qint64 maxAnswerBytes = 64 * 1024;
    };

    explicit NetworkRequest(QObject *parent = nullptr);

    void setServiceUrl(const QUrl &url) { m_serviceUrl = url; }
    // For tests; the defaults hold otherwise.
    void setLimits(const Limits &limits) { m_limits = limits; }
    // Dropped while a request is running.
    void start(const QString &product, const QString &current, bool beta, const QString &extras);
    bool isBusy() const { return m_busy; }
    // The most bytes of one answer that the request has held at once since it started.
    qint64 largestAnswerHeld() const { return m_largestAnswerHeld; }

    // The request URL: the service address with the query items in the service's order.
    static QUrl requestUrl(const QUrl &service, const QString &product, const QString &current,
                           bool beta, const QString &extras);

signals:
    void reply(const QVariantMap &map);

private slots:
    void networkReply(QNetworkReply *reply);

private:
    void get(const QUrl &url);
    bool endIfTooLarge(QNetworkReply *reply);
    // Ends the request: the reply still running is abandoned and `text` handed on.
    void error(const QString &text);

    QNetworkAccessManager *m_manager = nullptr;
    // The reply of the request's current step; the finish of any other is ignored.
    QPointer<QNetworkReply> m_current;
    QSet<QUrl> m_visited;
    int m_redirects = 0;
    qint64 m_largestAnswerHeld = 0;
    bool m_busy = false;
    QUrl m_serviceUrl;
    Limits m_limits;
    QTimer m_deadline;
};

// The computer's name as the update request reports it.
QString PlatformGetHostName();
