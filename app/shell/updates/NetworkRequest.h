#pragma once

#include <QObject>
#include <QSet>
#include <QUrl>
#include <QVariantMap>

class QNetworkAccessManager;
class QNetworkReply;

// One request to the update service at a time, redirects followed by hand (a target seen twice
// ends the request), the JSON answer handed on as a map; a failure as a map holding "error".
class NetworkRequest : public QObject
{
    Q_OBJECT
public:
    explicit NetworkRequest(QObject *parent = nullptr);

    void setServiceUrl(const QUrl &url) { m_serviceUrl = url; }
    // Dropped while a request is running.
    void start(const QString &product, const QString &current, bool beta, const QString &extras);
    bool isBusy() const { return m_busy; }

    // The request URL: the service address with the query items in the service's order.
    static QUrl requestUrl(const QUrl &service, const QString &product, const QString &current,
                           bool beta, const QString &extras);

signals:
    void reply(const QVariantMap &map);

private slots:
    void networkReply(QNetworkReply *reply);

private:
    void get(const QUrl &url);
    void error(const QString &text);

    QNetworkAccessManager *m_manager = nullptr;
    QSet<QUrl> m_visited;
    bool m_busy = false;
    QUrl m_serviceUrl;
};

// The computer's name as the update request reports it.
QString PlatformGetHostName();
