#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP server on the loopback interface for the update checker's tests: answers each path
// with a canned response and records the request targets it saw (path and raw query). A response
// may also be held back, cut short, dripped or sent without end, as a faulty service would.
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    enum class Delivery {
        Whole,
        Never,    // the request is read and never answered
        HeadOnly, // the head goes out, then nothing
        Drip,     // the head, then a byte of the body every few milliseconds, without end
        Endless,  // the head without a length, then a body without end as fast as it is read
    };

    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray location; // a redirect target, as the Location header carries it
        Delivery delivery = Delivery::Whole;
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
    void respond(QTcpSocket *socket, const Response &response);

    QTcpServer m_server;
    QMap<QByteArray, Response> m_responses;
    QList<QByteArray> m_targets;
};
