#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP server on the loopback interface for the update checker's tests: answers each path
// with a canned response and records the request targets and the heads it saw. A response may
// also be held back, cut short, dripped, sent without end or with a length it does not keep, as a
// faulty service would.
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
        Chunked,  // the body in the chunked transfer coding
        NoLength, // the head without a length of its own, the body, then the connection closes
        Raw,      // the body as the whole answer, head included, then `repeated` without end
    };

    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray location; // a redirect target, as the Location header carries it
        Delivery delivery = Delivery::Whole;
        QByteArray headers = {};  // further header lines, each ending in CR LF
        QByteArray repeated = {}; // Raw: sent over and over after the body; empty: the end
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
    // The head of the last request, request line and header lines.
    const QByteArray &lastHead() const { return m_lastHead; }

private:
    void serve();
    void respond(QTcpSocket *socket, const Response &response);
    // Sends `part` over and over, a part more whenever the last has gone out: the client's
    // reading sets the pace.
    static void sendWithoutEnd(QTcpSocket *socket, const QByteArray &part);

    QTcpServer m_server;
    QMap<QByteArray, Response> m_responses;
    QList<QByteArray> m_targets;
    QByteArray m_lastHead;
};
