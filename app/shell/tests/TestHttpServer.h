#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

// A small HTTP server on the loopback interface for the update checker's tests: answers each path
// with a canned response and records the request targets it saw (path and raw query).
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray location; // a redirect target, as the Location header carries it
    };

    TestHttpServer();

    void answer(const QByteArray &path, const Response &response) { m_responses[path] = response; }
    void answerJson(const QByteArray &path, const QByteArray &json)
    {
        answer(path, {200, json, {}});
    }
    void redirect(const QByteArray &path, const QByteArray &location)
    {
        answer(path, {302, {}, location});
    }

    QUrl url(const QByteArray &path) const;
    const QList<QByteArray> &targets() const { return m_targets; }

private:
    void serve();

    QTcpServer m_server;
    QMap<QByteArray, Response> m_responses;
    QList<QByteArray> m_targets;
};
