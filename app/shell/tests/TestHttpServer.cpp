#include "TestHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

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
            // "GET <target> HTTP/1.1"
            const QByteArray target = received.left(received.indexOf("\r\n")).split(' ').value(1);
            m_targets.append(target);
            const QByteArray path =
                target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
            const Response response = m_responses.value(path, Response{404, "not here", {}});
            QByteArray head =
                "HTTP/1.1 " + QByteArray::number(response.status) +
                (response.status == 200   ? " OK"
                 : response.status == 302 ? " Found"
                                          : " Not Found") +
                "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                QByteArray::number(response.body.size()) + "\r\n";
            if (!response.location.isEmpty())
                head += "Location: " + response.location + "\r\n";
            socket->write(head + "\r\n" + response.body);
            socket->disconnectFromHost();
        });
    }
}
