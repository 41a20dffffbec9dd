/*
 * Reads an HTTP/1.1 answer from raw socket bytes with a state machine that can pause after any
 * byte. Socket signals lead to readAvailable, which feeds pieces to take; by m_state, take passes
 * them to takeLine or addBody, and finished lines go to lineDone, headDone or chunkSizeLine, which
 * choose the next state. A line cut between two pieces waits in m_line, and m_remaining counts
 * what is left of a sized body or chunk. An answer or a failure goes through end, which settles
 * m_outcome, drops the socket and emits finished; abort alone leaves m_outcome at Running.
 */
#include "BoundedHttpGet.h"

#include <QLocale>
#include <QNetworkReply>
#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>
#include <cstring>

namespace {

// A chunk-size line ("1a2b;name=value") or the line break after a chunk's data.
constexpr qint64 kMaxChunkLine = 1024;
// What is taken from the socket at a time.
constexpr qint64 kPiece = 16 * 1024;

// The '\n' is already gone when a line gets here, so lines ended by "\r\n" and by a bare "\n" come
// out alike.
QByteArray withoutCarriageReturn(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// An empty text fails, unlike with std::all_of alone, so a blank chunk size counts as malformed
// instead of converting to 0, which would read as the last chunk.
bool allOf(const QByteArray &text, bool (*test)(char))
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), test);
}

// Compares directly because bytes above 0x7F are negative where char is signed, and std::isdigit
// is undefined for those.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int networkErrorOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case QAbstractSocket::ProxyConnectionRefusedError:
        return QNetworkReply::ProxyConnectionRefusedError;
    case QAbstractSocket::ProxyConnectionClosedError:
        return QNetworkReply::ProxyConnectionClosedError;
    case QAbstractSocket::ProxyNotFoundError:
        return QNetworkReply::ProxyNotFoundError;
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return QNetworkReply::ProxyTimeoutError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

// The languages the request names, the system's first, as the network stack has always sent.
QByteArray acceptLanguage()
{
    const QLocale locale = QLocale::system();
    // The C locale's name is no language tag, so English is sent for it. Other names only need
    // their underscore changed: de_DE gives "de-DE,*".
    if (locale == QLocale::c())
        return "en,*";
    if (locale.language() == QLocale::English && locale.country() == QLocale::UnitedStates)
        return "en-US,*";
    QByteArray name = locale.name().toLatin1();
    name.replace('_', '-');
    name += ",*";
    return name;
}

} // namespace

BoundedHttpGet::BoundedHttpGet(const QUrl &url, const Limits &limits, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_limits(limits)
{}

BoundedHttpGet::~BoundedHttpGet()
{
    // Done while this object is still whole, so that no socket signal reaches it during
    // destruction.
    abort();
}

QByteArray BoundedHttpGet::requestHead(const QUrl &url)
{
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // A colon means an IPv6 address, which needs brackets to keep its own colons apart from the
    // port's: ::1 on port 8080 becomes "[::1]:8080".
    if (host.contains(':')) {
        host.prepend('[');
        host.append(']');
    }
    const int port = url.port();
    // The port is named only when it is not the scheme's default, so https on 443 sends the bare
    // host but https on 80 sends "host:80".
    if (port != -1 && port != (https ? 443 : 80)) {
        host += ':';
        host += QByteArray::number(port);
    }
    // Fully encoded parts are plain ASCII, so toLatin1 loses nothing, and a space goes out as %20
    // rather than splitting the request line. User info and fragment are not sent.
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery()) {
        target += '?';
        target += url.query(QUrl::FullyEncoded).toLatin1();
    }
    QByteArray head = "GET ";
    head += target;
    head += " HTTP/1.1\r\nHost: ";
    head += host;
    head += "\r\nAccept-Encoding: identity\r\nAccept-Language: ";
    head += acceptLanguage();
    head += "\r\nUser-Agent: Mozilla/5.0\r\nConnection: close\r\n\r\n";
    return head;
}

// Meant to be called once per object: the parsing state and m_outcome are not set back, and a
// second call would replace m_socket without closing the first.
void BoundedHttpGet::start()
{
    const bool https = m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    m_socket = https ? new QSslSocket(this) : new QTcpSocket(this);
    // The socket takes no more from the system than one piece ahead of what is read here.
    m_socket->setReadBufferSize(kPiece);
    const QByteArray head = requestHead(m_url);
    connect(m_socket, &QTcpSocket::readyRead, this, &BoundedHttpGet::readAvailable);
    connect(m_socket, &QTcpSocket::disconnected, this, &BoundedHttpGet::closed);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &BoundedHttpGet::socketError);
    if (auto *ssl = qobject_cast<QSslSocket *>(m_socket)) {
        // Over TLS the request waits for the handshake to finish, not just for the TCP connection.
        connect(ssl, &QSslSocket::encrypted, this, [this, head] { m_socket->write(head); });
        ssl->connectToHostEncrypted(m_url.host(), quint16(m_url.port(443)));
    } else {
        connect(m_socket, &QTcpSocket::connected, this, [this, head] { m_socket->write(head); });
        m_socket->connectToHost(m_url.host(), quint16(m_url.port(80)));
    }
}

void BoundedHttpGet::abort()
{
    // m_socket is cleared first, so a repeated call does nothing. The signals are cut before the
    // close, or disconnected would run closed, and deletion is deferred because this may run
    // inside one of the socket's own signals.
    if (QTcpSocket *socket = std::exchange(m_socket, nullptr)) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

QByteArray BoundedHttpGet::header(const QByteArray &name) const
{
    const QByteArray wanted = name.toLower();
    QByteArray values;
    for (const auto &[key, value] : m_headers) {
        if (key != wanted)
            continue;
        if (!values.isEmpty())
            values += ", ";
        values += value;
    }
    return values;
}

int BoundedHttpGet::headerCount(const QByteArray &name) const
{
    const QByteArray wanted = name.toLower();
    return int(std::count_if(m_headers.begin(), m_headers.end(),
                             [&](const auto &header) { return header.first == wanted; }));
}

void BoundedHttpGet::readAvailable()
{
    char piece[kPiece];
    while (m_outcome == Outcome::Running && m_socket && m_socket->bytesAvailable() > 0) {
        const qint64 size = m_socket->read(piece, kPiece);
        if (size <= 0)
            break;
        qint64 at = 0;
        // A piece can hold the end of the head, a chunk size and some data together. Each take
        // stops where its state's part ends and consumes at least one byte, so the loop moves on
        // in the new state.
        while (at < size && m_outcome == Outcome::Running)
            at += take(piece + at, qsizetype(size - at));
    }
}

void BoundedHttpGet::closed()
{
    if (m_outcome != Outcome::Running)
        return;
    // The last bytes may still sit in the socket's buffer when the close is signalled. Reading
    // them can itself end the exchange, hence the second check.
    readAvailable();
    if (m_outcome != Outcome::Running)
        return;
    // Without a length the body ends with the connection; a close after the last chunk leaves
    // only trailers out.
    if (m_state == State::ClosedBody || m_state == State::Trailers)
        end(Outcome::Answered);
    else
        fail(QNetworkReply::RemoteHostClosedError,
             QStringLiteral("Connection closed before the answer was complete"));
}

void BoundedHttpGet::socketError()
{
    if (m_outcome != Outcome::Running || !m_socket)
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    // The server's close is the regular end of a body without a length, so closed decides by state
    // whether it is an error.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        closed();
        return;
    }
    fail(networkErrorOf(error), m_socket->errorString());
}

qsizetype BoundedHttpGet::takeLine(const char *data, qsizetype size, qint64 maxLine, bool &complete)
{
    const auto *lineEnd = static_cast<const char *>(std::memchr(data, '\n', size_t(size)));
    qsizetype length = lineEnd ? qsizetype(lineEnd - data) + 1 : size;
    complete = lineEnd != nullptr;
    // One byte past the bound tells that the line is too long.
    const qint64 room = maxLine + 1 - m_line.size();
    // With a bound of 1024 and 1000 bytes already in m_line, room is 25: 24 more characters and
    // the line break still fit. A longer line is cut at the room, leaving 1025 bytes for the
    // caller to detect.
    if (length > room) {
        length = qsizetype(room);
        complete = false;
    }
    m_line.append(data, int(complete ? length - 1 : length));
    return length;
}

qsizetype BoundedHttpGet::take(const char *data, qsizetype size)
{
    bool complete = false;
    switch (m_state) {
    case State::StatusLine:
    case State::Headers:
    case State::Trailers: {
        // Adding m_line.size() cancels its subtraction in takeLine, so the room is what the whole
        // head has left plus one byte. With 16380 of 16384 bytes taken, five more may be read, and
        // the fifth ends the exchange.
        const qsizetype taken =
            takeLine(data, size, m_limits.maxHeadBytes - m_headBytes + m_line.size(), complete);
        m_headBytes += taken;
        if (m_headBytes > m_limits.maxHeadBytes)
            end(Outcome::HeadTooLarge);
        else if (complete)
            lineDone();
        return taken;
    }
    case State::ChunkSize:
    case State::ChunkEnd: {
        const qsizetype taken = takeLine(data, size, kMaxChunkLine, complete);
        if (m_line.size() > kMaxChunkLine)
            fail(QNetworkReply::ProtocolFailure, QStringLiteral("Malformed chunk in the answer"));
        else if (complete)
            chunkSizeLine();
        return taken;
    }
    case State::LengthBody:
    case State::ChunkData: {
        const qsizetype taken = qsizetype(std::min<qint64>(size, m_remaining));
        m_remaining -= taken;
        addBody(data, taken);
        // addBody may just have ended the exchange; without the check, a chunk's last byte could
        // move m_state from Done back to ChunkEnd.
        if (m_outcome == Outcome::Running && m_remaining == 0) {
            if (m_state == State::LengthBody)
                end(Outcome::Answered);
            else
                m_state = State::ChunkEnd;
        }
        return taken;
    }
    case State::ClosedBody:
        addBody(data, size);
        return size;
    case State::Done:
        break;
    }
    return size;
}

void BoundedHttpGet::lineDone()
{
    const QByteArray line = withoutCarriageReturn(std::exchange(m_line, {}));
    if (m_state == State::StatusLine) {
        // "HTTP/1.1 200 OK"
        const QList<QByteArray> parts = line.split(' ');
        const QByteArray version = parts.value(0);
        const QByteArray code = parts.value(1);
        // The size test comes before version[7] is read, and value() gives empty parts for a short
        // line, which then fail here. Codes from 100 to 999 pass.
        if (!version.startsWith("HTTP/1.") || version.size() != 8 || !isDigit(version[7]) ||
            code.size() != 3 || !allOf(code, isDigit) || code[0] == '0') {
            fail(QNetworkReply::ProtocolFailure, QStringLiteral("Malformed status line"));
            return;
        }
        m_status = code.toInt();
        // For "HTTP/1.1 200 OK" this is mid(13), giving "OK"; spaces within the reason are kept,
        // and a line without a reason gives an empty one.
        m_reason = line.mid(version.size() + 1 + code.size() + 1);
        // Drops the headers of an interim answer, so that its lengths or codings cannot frame the
        // final one.
        m_headers.clear();
        m_state = State::Headers;
        return;
    }
    // Trailer lines are discarded, though their bytes count towards the head bound; the blank line
    // ends the answer.
    if (m_state == State::Trailers) {
        if (line.isEmpty())
            end(Outcome::Answered);
        return;
    }
    if (line.isEmpty()) {
        headDone();
        return;
    }
    if ((line[0] == ' ' || line[0] == '\t') && !m_headers.isEmpty()) {
        // A header continued on the next line.
        m_headers.last().second += ' ';
        m_headers.last().second += line.trimmed();
        return;
    }
    const int colon = line.indexOf(':');
    const QByteArray name = line.left(colon).toLower();
    // Without a colon indexOf gives -1, and an empty name gives 0. The blank test also rejects
    // "Name : value" and an indented line with no header before it to continue.
    if (colon <= 0 || name.contains(' ') || name.contains('\t')) {
        fail(QNetworkReply::ProtocolFailure, QStringLiteral("Malformed header line"));
        return;
    }
    m_headers.append({name, line.mid(colon + 1).trimmed()});
}

void BoundedHttpGet::headDone()
{
    if (m_status < 200) {
        // An interim answer: the final one follows on the same connection.
        if (++m_interims > m_limits.maxInterimAnswers) {
            end(Outcome::TooManyInterims);
            return;
        }
        m_state = State::StatusLine;
        return;
    }
    // These answers have no body whatever their headers say, so waiting for one would only stall.
    if (m_status == 204 || m_status == 304) {
        end(Outcome::Answered);
        return;
    }
    // Looked at before the length: when both headers are present, the chunks frame the body and
    // Content-Length is ignored.
    const QByteArray coding = header("transfer-encoding").trimmed().toLower();
    if (!coding.isEmpty()) {
        // Only chunks are read; a packed transfer is not unpacked.
        const QList<QByteArray> codings = coding.split(',');
        // "chunked" and "identity, chunked" pass; "gzip, chunked" and a lone "identity" do not.
        const bool chunked =
            codings.last().trimmed() == "chunked" &&
            std::all_of(codings.begin(), codings.end() - 1,
                        [](const QByteArray &c) { return c.trimmed() == "identity"; });
        if (!chunked) {
            fail(QNetworkReply::ProtocolFailure,
                 QStringLiteral("The answer's transfer coding is not read: %1")
                     .arg(QString::fromLatin1(coding)));
            return;
        }
        m_state = State::ChunkSize;
        return;
    }
    QByteArray length;
    bool differing = false;
    for (const auto &[key, value] : m_headers) {
        if (key != "content-length")
            continue;
        // Repeated lengths are accepted when their text is equal: 5 and 5 pass, 5 and 6 do not.
        differing = differing || (!length.isEmpty() && value != length);
        length = value;
    }
    if (length.isEmpty()) {
        m_state = State::ClosedBody;
        return;
    }
    // Eighteen digits stay within qint64, so the conversion below cannot overflow.
    if (differing || length.size() > 18 || !allOf(length, isDigit)) {
        fail(QNetworkReply::ProtocolFailure, QStringLiteral("Malformed length of the answer"));
        return;
    }
    m_remaining = length.toLongLong();
    m_state = State::LengthBody;
    // Ended here because take runs only when bytes arrive, and none are due for an empty body.
    if (m_remaining == 0)
        end(Outcome::Answered);
}

void BoundedHttpGet::chunkSizeLine()
{
    const QByteArray line = withoutCarriageReturn(std::exchange(m_line, {}));
    // The line after a chunk's data must be empty; anything else means that the size and the data
    // disagree.
    if (m_state == State::ChunkEnd) {
        if (!line.isEmpty()) {
            fail(QNetworkReply::ProtocolFailure, QStringLiteral("Malformed chunk in the answer"));
            return;
        }
        m_state = State::ChunkSize;
        return;
    }
    const int extension = line.indexOf(';');
    // "1a2b;name=value" gives "1a2b", which is 6699 bytes; extensions are ignored.
    const QByteArray size = (extension < 0 ? line : line.left(extension)).trimmed();
    // Fifteen hexadecimal digits stay within qint64; the bound ends the body long before.
    if (size.size() > 15 || !allOf(size, isHexDigit)) {
        fail(QNetworkReply::ProtocolFailure, QStringLiteral("Malformed chunk in the answer"));
        return;
    }
    m_remaining = size.toLongLong(nullptr, 16);
    m_state = m_remaining == 0 ? State::Trailers : State::ChunkData;
}

void BoundedHttpGet::addBody(const char *data, qsizetype size)
{
    // One byte past the bound tells that the body is too large.
    const qint64 room = m_limits.maxBodyBytes + 1 - m_body.size();
    // Bytes beyond the room are dropped, so m_body never grows past maxBodyBytes + 1.
    m_body.append(data, int(std::min<qint64>(size, room)));
    m_largestBody = std::max<qint64>(m_largestBody, m_body.size());
    if (m_body.size() > m_limits.maxBodyBytes)
        end(Outcome::BodyTooLarge);
}

void BoundedHttpGet::fail(int networkError, const QString &text)
{
    m_networkError = networkError;
    m_errorString = text;
    end(Outcome::Failed);
}

void BoundedHttpGet::end(Outcome outcome)
{
    // The first outcome stands; later calls neither change it nor emit finished again.
    if (m_outcome != Outcome::Running)
        return;
    m_outcome = outcome;
    m_state = State::Done;
    m_line.clear();
    abort();
    // Emitted last, with outcome and state settled. A receiver must delete this object with
    // deleteLater, since take and readAvailable still read members after the signal returns.
    emit finished();
}
