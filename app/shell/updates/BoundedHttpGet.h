#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

class QTcpSocket;

// One HTTP/1.1 GET over a connection of its own (TLS for an https address, with the system's
// certificate checks), that holds no more of the answer than its bounds however the answer is
// framed: the body as it arrives (by its length, in chunks or up to the close), each byte of it
// counted as it is taken from the socket, and the heads (status line and header lines of every
// interim answer, the final one and the chunked trailers together) under a bound of their own.
// The answer is asked for plain and never unpacked; the connection is not kept. Ends once, with
// `finished`: the answer whole, a failure, or the moment a bound is passed.
class BoundedHttpGet : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        qint64 maxBodyBytes = 64 * 1024;
        qint64 maxHeadBytes = 16 * 1024;
        int maxInterimAnswers = 8;
    };

    enum class Outcome {
        Running,
        Answered,
        Failed,          // networkError() and errorString() tell why
        BodyTooLarge,    // the body passed maxBodyBytes
        HeadTooLarge,    // the heads passed maxHeadBytes
        TooManyInterims, // more than maxInterimAnswers interim (1xx) answers
    };

    BoundedHttpGet(const QUrl &url, const Limits &limits, QObject *parent = nullptr);
    ~BoundedHttpGet() override;

    void start();
    // Closes the connection; `finished` does not follow.
    void abort();

    const QUrl &url() const { return m_url; }
    Outcome outcome() const { return m_outcome; }
    // In QNetworkReply's numbering, as the update check has always reported failures.
    int networkError() const { return m_networkError; }
    const QString &errorString() const { return m_errorString; }
    int status() const { return m_status; }
    const QByteArray &reason() const { return m_reason; }
    // The values of the header `name` (any case) joined by ", "; empty when absent.
    QByteArray header(const QByteArray &name) const;
    // How many header lines of that name (any case) the answer has.
    int headerCount(const QByteArray &name) const;
    const QByteArray &body() const { return m_body; }
    // The most body bytes held at once, and the most head bytes taken for one answer.
    qint64 largestBodyHeld() const { return m_largestBody; }
    qint64 headBytes() const { return m_headBytes; }

    // The request as it goes out.
    static QByteArray requestHead(const QUrl &url);

signals:
    void finished();

private:
    enum class State {
        StatusLine,
        Headers,
        LengthBody,
        ClosedBody,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailers,
        Done
    };

    void readAvailable();
    void closed();
    void socketError();
    // Takes what it can of data[at..]; returns the bytes taken.
    qsizetype take(const char *data, qsizetype size);
    // Adds to the current line up to its end; returns the bytes taken, sets `complete` when the
    // line ended (its line break dropped).
    qsizetype takeLine(const char *data, qsizetype size, qint64 maxLine, bool &complete);
    void lineDone();
    void headDone();
    void chunkSizeLine();
    void addBody(const char *data, qsizetype size);
    void end(Outcome outcome);
    void fail(int networkError, const QString &text);

    QUrl m_url;
    Limits m_limits;
    QTcpSocket *m_socket = nullptr;
    State m_state = State::StatusLine;
    Outcome m_outcome = Outcome::Running;
    int m_networkError = 0;
    QString m_errorString;
    int m_status = 0;
    QByteArray m_reason;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_line;
    QByteArray m_body;
    qint64 m_remaining = 0;
    qint64 m_headBytes = 0;
    qint64 m_largestBody = 0;
    int m_interims = 0;
};
