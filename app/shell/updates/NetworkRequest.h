#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

class BoundedHttpGet;

// One request to the update service at a time, redirects followed by hand (only to http and https
// addresses; a target seen twice ends the request), the JSON answer handed on as a map; a failure
// as a map holding "error". Only an http or https service address is asked. A request is bounded
// in time, in redirects and in the size of each answer: the answer is asked for plain, no more of
// it than the bound is held however it comes or whatever its status, and one that comes packed is
// not unpacked. Each step is one exchange of its own (BoundedHttpGet), since the general network
// stack reads some answers (authentication challenges, chunks) whole before anything can bound
// them. Addresses are logged without their user info.
class NetworkRequest : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        // From the start to the final answer, redirects included.
        int totalMs = 30000;
        int maxRedirects = 5;
        // Of each answer's body, a redirect's and an error's included.
        qint64 maxAnswerBytes = 64 * 1024;
        // Of each answer's heads: its status and header lines, those of the interim answers before
        // it and its chunked trailers, together.
        qint64 maxHeadBytes = 16 * 1024;
        int maxInterimAnswers = 8;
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
    // The most head bytes of one answer that the request has taken since it started.
    qint64 largestHeadTaken() const { return m_largestHeadTaken; }

    // The request URL: the service address with the query items in the service's order.
    static QUrl requestUrl(const QUrl &service, const QString &product, const QString &current,
                           bool beta, const QString &extras);

signals:
    void reply(const QVariantMap &map);

private:
    void get(const QUrl &url);
    void answered(BoundedHttpGet *exchange);
    // Ends the request: the exchange still running is abandoned and `text` handed on.
    void error(const QString &text);

    // The exchange of the request's current step.
    QPointer<BoundedHttpGet> m_current;
    QSet<QUrl> m_visited;
    int m_redirects = 0;
    qint64 m_largestAnswerHeld = 0;
    qint64 m_largestHeadTaken = 0;
    bool m_busy = false;
    QUrl m_serviceUrl;
    Limits m_limits;
    QTimer m_deadline;
};

// The computer's name as the update request reports it.
QString PlatformGetHostName();
