#include "TestHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

TestHttpServer::TestHttpServer()
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::serve);
}

QUrl TestHttpServer::url(const QByteArray &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                    .arg(m_server.serverPort())
                    .arg(QString::fromLatin1(path)));
}

void TestHttpServer::serve()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray received = socket->peek(socket->bytesAvailable());
            if (!received.contains("\r\n\r\n"))
                return;
            socket->readAll();
            m_lastHead = received.left(received.indexOf("\r\n\r\n"));
            // "GET <target> HTTP/1.1"
            const QByteArray target = received.left(received.indexOf("\r\n")).split(' ').value(1);
            m_targets.append(target);
            const QByteArray path =
                target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
            respond(socket, m_responses.value(path, Response{404, "not here", {}}));
        });
    }
}

void TestHttpServer::respond(QTcpSocket *socket, const Response &response)
{
    if (response.delivery == Delivery::Never)
        return;
    if (response.delivery == Delivery::Raw) {
        socket->write(response.body);
        if (response.repeated.isEmpty())
            socket->disconnectFromHost();
        else
            sendWithoutEnd(socket, response.repeated);
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) +
                      (response.status == 200   ? " OK"
                       : response.status == 302 ? " Found"
                                                : " Not Found") +
                      "\r\nContent-Type: application/json\r\nConnection: close\r\n";
    if (response.delivery == Delivery::Drip)
        head += "Content-Length: 1000000\r\n";
    else if (response.delivery == Delivery::Chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (response.delivery != Delivery::Endless && response.delivery != Delivery::NoLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    head += response.headers;
    socket->write(head + "\r\n");
    switch (response.delivery) {
    case Delivery::Whole:
    case Delivery::NoLength:
        socket->write(response.body);
        socket->disconnectFromHost();
        break;
    case Delivery::Chunked: {
        const int chunkSize = 16 * 1024;
        for (int at = 0; at < response.body.size(); at += chunkSize) {
            const QByteArray chunk = response.body.mid(at, chunkSize);
            socket->write(QByteArray::number(chunk.size(), 16) + "\r\n");
            socket->write(chunk);
            socket->write("\r\n");
        }
        socket->write("0\r\n\r\n");
        socket->disconnectFromHost();
        break;
    }
    case Delivery::Drip: {
        auto *drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket, [socket] { socket->write(" "); });
        drip->start(10);
        break;
    }
    case Delivery::Endless:
        sendWithoutEnd(socket, QByteArray(64 * 1024, ' '));
        break;
    case Delivery::Never:
    case Delivery::Raw:
    case Delivery::HeadOnly:
        break;
    }
}

void TestHttpServer::sendWithoutEnd(QTcpSocket *socket, const QByteArray &part)
{
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, part] {
        if (socket->bytesToWrite() == 0)
            socket->write(part);
    });
    socket->write(part);
}
