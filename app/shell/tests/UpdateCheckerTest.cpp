// The update checker against a loopback HTTP server: versions offered, errors, redirects and the
// notice rule. No test reaches beyond the loopback interface.
#include "UpdateChecker.h"
#include "IUpdateCheckerBridge.h"
#include "NetworkRequest.h"
#include "OsFacts.h"
#include "Settings.h"
#include "TestHttpServer.h"
#include "TestMain.h"
#include "UpdateCheckerBridge.h"
#include "UpdateCheckerPresenter.h"
#include "VersionChecker.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

class TestBridge : public IUpdateCheckerBridge
{
public:
    QString version = QStringLiteral("2.3.5");
    bool betas = false;
    bool notify = true;
    QDate lastChecked;
    QString extrasText;
    QUrl service;
    QStringList errors;

    QString appName() const override { return QStringLiteral("Quillset"); }
    QString appVersion() const override { return version; }
    bool isBetaBuild() const override { return false; }
    bool isDisabled() const override { return false; }
    bool checkForUpdates() const override { return notify; }
    bool includingBetas() const override { return betas; }
    QDate lastUpdateChecked() const override { return lastChecked; }
    void setLastUpdateChecked(const QDate &date) override { lastChecked = date; }
    QString extras() const override { return extrasText; }
    void logError(const QString &message) override { errors.append(message); }
    QUrl serviceUrl() const override { return service; }
};

// An answer offering an update.
const QByteArray kOffer =
    R"({"version":"99.0.0","build-date":"2026-01-01","url":"https://example.invalid/dl"})";

// `data` as a service sends it under the content coding `encoding`: "gzip", or "deflate" (the zlib
// format).
QByteArray encoded(const QByteArray &data, const QByteArray &encoding)
{
    z_stream stream{};
    const int windowBits = encoding == "gzip" ? MAX_WBITS + 16 : MAX_WBITS;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(done ? int(stream.total_out) : 0);
    deflateEnd(&stream);
    return out;
}

// Opens the write end of a FIFO as soon as someone has opened its read end, so that a reader
// blocked in opening it goes on; records whether that happened.
class FifoWatch
{
public:
    explicit FifoWatch(const QByteArray &path)
        : m_thread([this, path] {
            while (!m_stop) {
                const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                    m_opened = true;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        })
    {}
    ~FifoWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    bool opened() const { return m_opened; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};

const QString kPresenterError = QStringLiteral(
    "Quillset failed to check for updates.\nTry again later or see logs for more information.");

} // namespace

class UpdateCheckerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHttpServer> m_server;
    std::shared_ptr<TestBridge> m_bridge;
    std::unique_ptr<UpdateChecker> m_checker;
    std::shared_ptr<UpdateCheckerPresenter> m_presenter;

    // Starts a check the way the banner does and waits for its final status.
    QString check()
    {
        QSignalSpy replies(&m_checker->request(), &NetworkRequest::reply);
        emit m_presenter->checkForUpdates();
        if (!replies.wait(10000))
            return QStringLiteral("timed out");
        return m_presenter->status();
    }

private slots:
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_bridge = std::make_shared<TestBridge>();
        m_bridge->service = m_server->url("/updates");
        m_checker = std::make_unique<UpdateChecker>(m_bridge);
        m_presenter = m_checker->presenter();
    }

    void cleanup()
    {
        m_presenter.reset();
        m_checker.reset();
        m_server.reset();
    }

    void versionComparison_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("update");
        QTest::newRow("numeric patch") << "2.3.9"
                                       << "2.3.10" << true;
        QTest::newRow("two parts") << "2.3.9"
                                   << "2.4" << true;
        QTest::newRow("equal") << "2.3.5"
                               << "2.3.5" << false;
        QTest::newRow("fourth part ignored") << "2.3.5"
                                             << "2.3.5.1" << false;
        QTest::newRow("older") << "2.3.5"
                               << "2.2.99" << false;
        QTest::newRow("major") << "2.3.5"
                               << " 3 " << true;
    }

    void versionComparison()
    {
        QFETCH(QString, current);
        QFETCH(QString, offered);
        QFETCH(bool, update);
        QCOMPARE(VersionChecker::needUpdate(current, offered), update);
    }

    void unparsableVersions()
    {
        for (const char *bad : {"2.x", "2..3", "", "2.3.-1"}) {
            try {
                VersionChecker::parse_version(QString::fromLatin1(bad));
                QFAIL(bad);
            } catch (const std::runtime_error &e) {
                QCOMPARE(
                    QByteArray(e.what()),
                    QByteArray("VersionChecker::parse_version(): can't parse version into number"));
            }
        }
    }

    void newVersionOffered()
    {
        m_bridge->version = QStringLiteral("2.3.9");
        m_checker = std::make_unique<UpdateChecker>(m_bridge);
        m_presenter = m_checker->presenter();
        m_server->answerJson(
            "/updates",
            "{\"version\":\" 2.3.10 \",\"build-date\":\"2025-03-01\",\"url\":\"https://x/dl\"}");
        QSignalSpy found(m_checker.get(), &UpdateChecker::updateFound);
        QCOMPARE(check(), QStringLiteral("free"));
        QCOMPARE(m_presenter->versionNew(), QStringLiteral("2.3.10"));
        QCOMPARE(m_presenter->urlUpdate(), QStringLiteral("https://x/dl"));
        QCOMPARE(found.count(), 1);
        QVERIFY(m_bridge->errors.isEmpty());
    }

    void noNewerVersion()
    {
        m_server->answerJson(
            "/updates",
            "{\"version\":\"2.3.5.1\",\"build-date\":\"2025-03-01\",\"url\":\"https://x/dl\"}");
        QCOMPARE(check(), QStringLiteral("none"));
        QVERIFY(m_presenter->versionNew().isEmpty());
    }

    void betaOffered()
    {
        m_server->answerJson(
            "/updates",
            "{\"version\":\"2.4\",\"build-date\":\"d\",\"url\":\"https://x/u\",\"beta\":true}");
        QCOMPARE(check(), QStringLiteral("free"));
        QCOMPARE(m_presenter->versionNew(), QStringLiteral("2.4 (beta)"));
    }

    void errorAnswerKeepsTheEarlierOffer()
    {
        m_server->answerJson("/updates",
                             "{\"version\":\"2.4\",\"build-date\":\"d\",\"url\":\"https://x/u\"}");
        QCOMPARE(check(), QStringLiteral("free"));
        m_server->answerJson(
            "/updates", "{\"error\":\"  service down  "
                        "\",\"version\":\"9.9\",\"build-date\":\"d\",\"url\":\"https://x/v\"}");
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_presenter->error(), kPresenterError);
        QCOMPARE(m_presenter->versionNew(), QStringLiteral("2.4"));
        QCOMPARE(m_presenter->urlUpdate(), QStringLiteral("https://x/u"));
        QCOMPARE(m_bridge->errors,
                 QStringList{QStringLiteral("Error checking for updates: service down")});
    }

    // The banner hands the answer's link to the desktop's opener: only a web link is taken.
    void onlyAWebLinkIsOffered_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("offered");
        QTest::newRow("https") << "https://example.invalid/quillset/download" << true;
        QTest::newRow("http") << "http://example.invalid/dl?v=99.0.0" << true;
        QTest::newRow("local program") << "file:///bin/sh" << false;
        QTest::newRow("bare path") << "/bin/sh" << false;
        QTest::newRow("desktop entry") << "/usr/share/applications/quillset.desktop" << false;
        QTest::newRow("option") << "--help" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("share") << "smb://server/share/setup.exe" << false;
        QTest::newRow("no host") << "https:///etc/passwd" << false;
        QTest::newRow("not a well-formed link") << "https://example.invalid/a b" << false;
    }

    void onlyAWebLinkIsOffered()
    {
        QFETCH(QString, link);
        QFETCH(bool, offered);
        const QJsonObject answer{{QStringLiteral("version"), QStringLiteral("99.0.0")},
                                 {QStringLiteral("build-date"), QStringLiteral("2026-01-01")},
                                 {QStringLiteral("url"), link}};
        m_server->answerJson("/updates", QJsonDocument(answer).toJson());
        if (offered) {
            QCOMPARE(check(), QStringLiteral("free"));
            QCOMPARE(m_presenter->urlUpdate(), link);
            QVERIFY(m_bridge->errors.isEmpty());
            return;
        }
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_presenter->error(), kPresenterError);
        QVERIFY(m_presenter->urlUpdate().isEmpty());
        QVERIFY(m_presenter->versionNew().isEmpty());
        QCOMPARE(
            m_bridge->errors,
            QStringList{QStringLiteral("Error checking for updates: the url is not a web link: %1")
                            .arg(link)});
    }

    void networkError()
    {
        m_bridge->service = m_server->url("/missing");
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_bridge->errors.size(), 1);
        QVERIFY2(m_bridge->errors[0].startsWith(
                     QStringLiteral("Error checking for updates: Error code: 203, error "
                                    "message: ")),
                 qPrintable(m_bridge->errors[0]));
    }

    void unparsableOfferedVersion()
    {
        m_server->answerJson("/updates",
                             "{\"version\":\"2.x\",\"build-date\":\"d\",\"url\":\"https://x/u\"}");
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_bridge->errors,
                 QStringList{QStringLiteral("Error checking for updates: Update checker failed: "
                                            "VersionChecker::parse_version(): can't parse version "
                                            "into number")});
        QVERIFY(!m_checker->request().isBusy());
    }

    void bodyThatIsNotJson()
    {
        m_server->answer("/updates", {200, "<html>maintenance</html>", {}});
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_bridge->errors, QStringList{QStringLiteral(
                                       "Error checking for updates: version = , date = , url = ")});
    }

    void missingFieldIsAnError()
    {
        m_server->answerJson("/updates", "{\"version\":\"9.0\",\"url\":\"u\"}");
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_bridge->errors,
                 QStringList{QStringLiteral(
                     "Error checking for updates: version = 9.0, date = , url = u")});
    }

    void redirectChainEndsAtACycle()
    {
        m_bridge->service = m_server->url("/a");
        m_server->redirect("/a", m_server->url("/b").toEncoded());
        m_server->redirect("/b", m_server->url("/c").toEncoded());
        m_server->redirect("/c", m_server->url("/b").toEncoded());
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_bridge->errors,
                 QStringList{QStringLiteral("Error checking for updates: Сyclic redirection to: %1")
                                 .arg(m_server->url("/b").toString())});
        QCOMPARE(m_server->targets().size(), 3);
    }

    void redirectBackToTheStartIsFollowedOnce()
    {
        m_bridge->service = m_server->url("/a");
        m_server->redirect("/a", m_server->url("/b").toEncoded());
        m_server->redirect("/b", m_server->url("/a").toEncoded());
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_server->targets().size(), 3);
        QVERIFY(m_bridge->errors.value(0).endsWith(m_server->url("/b").toString()));
    }

    // Two targets are no target: the check neither joins them nor picks one.
    void aRedirectionNamingTwoTargetsEndsTheCheck()
    {
        m_bridge->service = m_server->url("/a");
        m_server->answer("/a", {302,
                                {},
                                m_server->url("/b").toEncoded(),
                                TestHttpServer::Delivery::Whole,
                                "Location: " + m_server->url("/c").toEncoded() + "\r\n"});
        m_server->answerJson("/b", kOffer);
        m_server->answerJson("/c", kOffer);
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_bridge->errors,
                 QStringList{QStringLiteral(
                     "Error checking for updates: The redirection names more than one target")});
        QCOMPARE(m_server->targets().size(), 1);
    }

    void relativeRedirectIsResolvedAgainstTheReply()
    {
        m_bridge->service = m_server->url("/old/updates");
        m_server->redirect("/old/updates", "../updates");
        m_server->answerJson("/updates",
                             "{\"version\":\"3.0\",\"build-date\":\"d\",\"url\":\"https://x/u\"}");
        QCOMPARE(check(), QStringLiteral("free"));
        QCOMPARE(m_server->targets().last(), QByteArray("/updates"));
    }

    // A redirect that leaves the web ends the check: no local file or inline text is an answer.
    void redirectsStayOnTheWeb_data()
    {
        QTest::addColumn<QByteArray>("location"); // empty: a file made for the test
        QTest::newRow("answer in a local file") << QByteArray();
        QTest::newRow("system file") << QByteArray("file:///etc/passwd");
        QTest::newRow("inline answer")
            << QByteArray("data:application/json,") + QUrl::toPercentEncoding(kOffer);
        QTest::newRow("file on another host") << QByteArray("file://otherhost/share/answer.json");
    }

    void redirectsStayOnTheWeb()
    {
        QFETCH(QByteArray, location);
        QTemporaryDir dir;
        if (location.isEmpty()) {
            QFile answer(dir.filePath(QStringLiteral("answer.json")));
            QVERIFY(answer.open(QIODevice::WriteOnly) && answer.write(kOffer) == kOffer.size());
            location = QUrl::fromLocalFile(answer.fileName()).toEncoded();
        }
        m_server->redirect("/updates", location);
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_bridge->errors,
                 QStringList{QStringLiteral(
                                 "Error checking for updates: Redirection to a non-web address: %1")
                                 .arg(QUrl::fromEncoded(location).toString())});
        QVERIFY(m_presenter->urlUpdate().isEmpty());
        QVERIFY(!m_checker->request().isBusy());
    }

    // Each redirect of the chain names a new place: a handful of them is followed, no more.
    void redirectChainIsBounded_data()
    {
        const int bound = NetworkRequest::Limits().maxRedirects;
        QTest::addColumn<int>("hops");
        QTest::newRow("at the bound") << bound;
        QTest::newRow("one more") << bound + 1;
        QTest::newRow("a thousand") << 1000;
    }

    void redirectChainIsBounded()
    {
        QFETCH(int, hops);
        const int bound = NetworkRequest::Limits().maxRedirects;
        const auto hop = [](int i) { return "/hop/" + QByteArray::number(i); };
        m_bridge->service = m_server->url(hop(0));
        for (int i = 0; i < hops; ++i)
            m_server->redirect(hop(i), m_server->url(hop(i + 1)).toEncoded());
        m_server->answerJson(hop(hops), kOffer);
        if (hops <= bound) {
            QCOMPARE(check(), QStringLiteral("free"));
            QCOMPARE(m_server->targets().size(), hops + 1);
            return;
        }
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_bridge->errors,
                 QStringList{QStringLiteral("Error checking for updates: More than %1 redirections")
                                 .arg(bound)});
        QCOMPARE(m_server->targets().size(), bound + 1);
    }

    // An answer is a few hundred bytes: one past the bound ends the check as it arrives.
    void answerSizeIsBounded_data()
    {
        const int bound = int(NetworkRequest::Limits().maxAnswerBytes);
        QTest::addColumn<int>("size"); // negative: without end
        QTest::addColumn<bool>("taken");
        QTest::newRow("at the bound") << bound << true;
        QTest::newRow("a byte more") << bound + 1 << false;
        QTest::newRow("without end") << -1 << false;
    }

    void answerSizeIsBounded()
    {
        QFETCH(int, size);
        QFETCH(bool, taken);
        if (size < 0)
            m_server->answer("/updates", {200, {}, {}, TestHttpServer::Delivery::Endless});
        else
            m_server->answerJson("/updates", kOffer + QByteArray(size - kOffer.size(), ' '));
        if (taken) {
            QCOMPARE(check(), QStringLiteral("free"));
            return;
        }
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_bridge->errors,
                 QStringList{QStringLiteral("Error checking for updates: The answer is larger than "
                                            "%1 bytes")
                                 .arg(NetworkRequest::Limits().maxAnswerBytes)});
        QVERIFY(!m_checker->request().isBusy());
    }

    // However an answer comes (packed, in chunks, one byte or endless ones, without a length or
    // with a false one, as a redirection, an authentication challenge or after interim answers),
    // the check holds no more of it than the bound, ends as soon as it passes it, and asks for it
    // unpacked; a packed answer is not unpacked. Its heads have a bound of their own.
    void anAnswerIsBoundedHoweverItComes_data()
    {
        const int bound = int(NetworkRequest::Limits().maxAnswerBytes);
        const int large = 8 * 1024 * 1024;
        const QString tooLarge = QStringLiteral("The answer is larger than %1 bytes").arg(bound);
        const QString headTooLarge = QStringLiteral("The answer's head is larger than %1 bytes")
                                         .arg(NetworkRequest::Limits().maxHeadBytes);
        const auto packed = [](const char *coding) {
            return QStringLiteral("The answer is packed (%1); only a plain answer is read")
                .arg(QLatin1String(coding));
        };
        const auto length = [](qint64 n) {
            return "Content-Length: " + QByteArray::number(n) + "\r\n";
        };
        QTest::addColumn<int>("status"); // 302: a redirection to an answer that fits
        QTest::addColumn<int>("delivery");
        QTest::addColumn<QByteArray>("coding");   // empty: plain
        QTest::addColumn<int>("size");            // of the answer before packing
        QTest::addColumn<QByteArray>("headers");  // Raw: the answer's opening, head included
        QTest::addColumn<QString>("failure");     // empty: the offer is taken
        QTest::addColumn<QByteArray>("repeated"); // Raw: sent without end after the opening
        const int whole = int(TestHttpServer::Delivery::Whole);
        const int chunked = int(TestHttpServer::Delivery::Chunked);
        const int noLength = int(TestHttpServer::Delivery::NoLength);
        const auto row = [](const char *name, int status, int delivery, const QByteArray &coding,
                            int size, const QByteArray &headers, const QString &failure) {
            QTest::newRow(name) << status << delivery << coding << size << headers << failure
                                << QByteArray();
        };
        row("chunked, at the bound", 200, chunked, {}, bound, {}, {});
        row("chunked, a byte more", 200, chunked, {}, bound + 1, {}, tooLarge);
        row("without a length", 200, noLength, {}, large, {}, tooLarge);
        row("a length shorter than the body", 200, noLength, {}, large, length(kOffer.size()), {});
        row("a length longer than the body", 200, noLength, {}, bound + 1, length(1 << 30),
            tooLarge);
        row("a redirection's body", 302, whole, {}, large, {}, tooLarge);
        row("gzip, small", 200, whole, "gzip", kOffer.size(), {}, packed("gzip"));
        row("gzip, a byte more than the bound unpacked", 200, whole, "gzip", bound + 1, {},
            packed("gzip"));
        row("gzip, 8 MiB unpacked", 200, whole, "gzip", large, {}, packed("gzip"));
        row("gzip, chunked, 8 MiB unpacked", 200, chunked, "gzip", large, {}, packed("gzip"));
        row("deflate, 8 MiB unpacked", 200, whole, "deflate", large, {}, packed("deflate"));
        row("gzip, a redirection's body of 8 MiB unpacked", 302, whole, "gzip", large, {}, {});

        // Answers written out as a hostile service sends them, most of them without end.
        const auto raw = [](const char *name, const QByteArray &opening, const QString &failure,
                            const QByteArray &repeated) {
            QTest::newRow(name) << 0 << int(TestHttpServer::Delivery::Raw) << QByteArray() << 0
                                << opening << failure << repeated;
        };
        const QByteArray block(64 * 1024, 'x');
        const QByteArray chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        const QByteArray challenge401 =
            "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n";
        const QByteArray challenge407 = "HTTP/1.1 407 Proxy Authentication Required\r\n"
                                        "Proxy-Authenticate: Basic realm=\"x\"\r\n";
        const QByteArray bigLength = "Content-Length: 1073741824\r\n\r\n";
        const QByteArray closes = "Connection: close\r\n\r\n";
        const QByteArray chunks = "Transfer-Encoding: chunked\r\n\r\n";
        const QByteArray fullChunk = "10000\r\n" + block + "\r\n";
        raw("401, a large body with its length", challenge401 + bigLength, tooLarge, block);
        raw("407, a large body with its length", challenge407 + bigLength, tooLarge, block);
        raw("401, a body without a length", challenge401 + closes, tooLarge, block);
        raw("407, a body without a length", challenge407 + closes, tooLarge, block);
        raw("401, a chunked body", challenge401 + chunks, tooLarge, fullChunk);
        raw("407, a chunked body", challenge407 + chunks, tooLarge, fullChunk);
        raw("one huge chunk", chunkedHead + "7fffffffffff\r\n", tooLarge, block);
        raw("one-byte chunks", chunkedHead, tooLarge, QByteArray("1\r\nx\r\n").repeated(10000));
        raw("an endless chunk-size line", chunkedHead,
            QStringLiteral("Error code: 399, error message: Malformed chunk in the answer"),
            QByteArray(1024, '0'));
        raw("endless trailers",
            chunkedHead + QByteArray::number(kOffer.size(), 16) + "\r\n" + kOffer + "\r\n0\r\n",
            headTooLarge, "X-Trailer: " + QByteArray(200, 'y') + "\r\n");
        raw("an endless status line", "HTTP/1.1 200 ", headTooLarge, block);
        raw("an endless header line", "HTTP/1.1 200 OK\r\nX-Long: ", headTooLarge, block);
        raw("endless header lines", "HTTP/1.1 200 OK\r\n", headTooLarge, "X-H: v\r\n");
        raw("endless interim answers", {},
            QStringLiteral("More than %1 interim answers")
                .arg(NetworkRequest::Limits().maxInterimAnswers),
            "HTTP/1.1 100 Continue\r\n\r\n");
        raw("a few interim answers, then the offer",
            QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(5) + "HTTP/1.1 200 OK\r\n" +
                length(kOffer.size()) + "\r\n" + kOffer,
            {}, {});
        raw("chunks of an offer, with trailers",
            chunkedHead + "5;ext=1\r\n" + kOffer.left(5) + "\r\n" +
                QByteArray::number(kOffer.size() - 5, 16) + "\r\n" + kOffer.mid(5) +
                "\r\n0\r\nX-Trailer: y\r\n\r\n",
            {}, {});
    }

    void anAnswerIsBoundedHoweverItComes()
    {
        QFETCH(int, status);
        QFETCH(int, delivery);
        QFETCH(QByteArray, coding);
        QFETCH(int, size);
        QFETCH(QByteArray, headers);
        QFETCH(QString, failure);
        QFETCH(QByteArray, repeated);
        if (delivery == int(TestHttpServer::Delivery::Raw)) {
            m_server->answer("/updates",
                             {0, headers, {}, TestHttpServer::Delivery::Raw, {}, repeated});
        } else {
            QByteArray body = kOffer + QByteArray(std::max(0, size - int(kOffer.size())), ' ');
            if (!coding.isEmpty()) {
                body = encoded(body, coding);
                QVERIFY(!body.isEmpty());
                headers += "Content-Encoding: " + coding + "\r\n";
            }
            QByteArray location;
            if (status == 302) {
                location = m_server->url("/final").toEncoded();
                m_server->answerJson("/final", kOffer);
            }
            m_server->answer("/updates",
                             {status, body, location, TestHttpServer::Delivery(delivery), headers});
        }
        QCOMPARE(check(), failure.isEmpty() ? QStringLiteral("free") : QStringLiteral("error"));
        if (!failure.isEmpty())
            QCOMPARE(m_bridge->errors,
                     QStringList{QStringLiteral("Error checking for updates: ") + failure});
        const NetworkRequest::Limits limits;
        // One byte past a bound is how the check knows that an answer passed it.
        QVERIFY2(m_checker->request().largestAnswerHeld() <= limits.maxAnswerBytes + 1,
                 qPrintable(QString::number(m_checker->request().largestAnswerHeld())));
        QVERIFY2(m_checker->request().largestHeadTaken() <= limits.maxHeadBytes + 1,
                 qPrintable(QString::number(m_checker->request().largestHeadTaken())));
        QVERIFY(m_server->lastHead().contains("\r\nAccept-Encoding: identity\r\n"));
        QVERIFY(!m_checker->request().isBusy());
    }

    // A password in an address the check names stays out of the log.
    void addressesAreLoggedWithoutUserInfo_data()
    {
        QTest::addColumn<QByteArray>("location"); // empty: the service answers "Not Found"
        QTest::addColumn<QString>("logged");      // a part of the log line
        QTest::newRow("an error answer") << QByteArray() << "server replied: Not Found";
        QTest::newRow("a redirection off the web")
            << QByteArray("file://user:secret@otherhost/answer.json")
            << "Redirection to a non-web address: file://otherhost/answer.json";
        QTest::newRow("a cyclic redirection") << QByteArray("/updates") << "Сyclic redirection";
    }

    void addressesAreLoggedWithoutUserInfo()
    {
        QFETCH(QByteArray, location);
        QFETCH(QString, logged);
        QUrl service = m_server->url(location.isEmpty() ? "/missing" : "/updates");
        service.setUserInfo(QStringLiteral("user:secret"));
        m_bridge->service = service;
        // A relative target keeps the user info of the address it is resolved against.
        if (!location.isEmpty())
            m_server->redirect("/updates",
                               service.resolved(QUrl::fromEncoded(location)).toEncoded());
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_bridge->errors.size(), 1);
        QVERIFY2(m_bridge->errors[0].contains(logged), qPrintable(m_bridge->errors[0]));
        QVERIFY2(!m_bridge->errors[0].contains(QLatin1String("secret")),
                 qPrintable(m_bridge->errors[0]));
    }

    // Only an http or https address is asked; any other ends the check at once, with nothing
    // opened, read or spoken to.
    void onlyAWebServiceAddressIsAsked_data()
    {
        QTest::addColumn<QString>("address"); // "file" and "fifo": made for the test
        QTest::newRow("answer in a local file") << "file";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("system file") << "file:///etc/passwd";
        QTest::newRow("ftp") << "ftp://127.0.0.1:9/updates";
        QTest::newRow("inline answer") << QStringLiteral("data:application/json,") +
                                              QString::fromLatin1(QUrl::toPercentEncoding(kOffer));
        QTest::newRow("resource") << "qrc:/updates.json";
        QTest::newRow("empty") << "";
        QTest::newRow("bare path") << "/srv/updates.json";
        QTest::newRow("no host") << "http:///updates";
        QTest::newRow("malformed") << "http://[::1/updates";
        QTest::newRow("port out of range") << "http://127.0.0.1:65536/updates";
    }

    void onlyAWebServiceAddressIsAsked()
    {
        QFETCH(QString, address);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("answer"));
        QUrl service(address);
        std::unique_ptr<FifoWatch> fifo;
        if (address == QLatin1String("file")) {
            QFile answer(path);
            QVERIFY(answer.open(QIODevice::WriteOnly) && answer.write(kOffer) == kOffer.size());
            service = QUrl::fromLocalFile(path);
        } else if (address == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            fifo = std::make_unique<FifoWatch>(QFile::encodeName(path));
            service = QUrl::fromLocalFile(path);
        }
        m_bridge->service = service;
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_bridge->errors.size(), 1);
        const QString &logged = m_bridge->errors[0];
        QVERIFY2(logged.startsWith(QStringLiteral(
                     "Error checking for updates: The service address is not a web address:")),
                 qPrintable(logged));
        // A malformed address is named by the text it was made from.
        QVERIFY2(logged.contains(service.isValid() ? service.toString() : address),
                 qPrintable(logged));
        QVERIFY(m_presenter->urlUpdate().isEmpty());
        QVERIFY(!m_checker->request().isBusy());
        if (fifo)
            QVERIFY(!fifo->opened());
    }

    // A service that takes the request and does not finish its answer: the check ends at its
    // time limit (shortened here).
    void aServiceThatDoesNotFinishIsLeft_data()
    {
        QTest::addColumn<int>("delivery");
        QTest::newRow("never answers") << int(TestHttpServer::Delivery::Never);
        QTest::newRow("head, then nothing") << int(TestHttpServer::Delivery::HeadOnly);
        QTest::newRow("drips") << int(TestHttpServer::Delivery::Drip);
    }

    void aServiceThatDoesNotFinishIsLeft()
    {
        QFETCH(int, delivery);
        NetworkRequest::Limits limits;
        limits.totalMs = 300;
        m_checker->request().setLimits(limits);
        m_server->answer("/updates", {200, kOffer, {}, TestHttpServer::Delivery(delivery)});
        QCOMPARE(check(), QStringLiteral("error"));
        QCOMPARE(m_bridge->errors, QStringList{QStringLiteral(
                                       "Error checking for updates: No answer within 300 ms")});
        QVERIFY(!m_checker->request().isBusy());
        // The next check is a new request, answered as usual.
        m_checker->request().setLimits({});
        m_server->answerJson("/updates", kOffer);
        QCOMPARE(check(), QStringLiteral("free"));
    }

    void secondStartWhileBusyIsDropped()
    {
        m_server->answerJson("/updates",
                             "{\"version\":\"3.0\",\"build-date\":\"d\",\"url\":\"https://x/u\"}");
        QSignalSpy replies(&m_checker->request(), &NetworkRequest::reply);
        emit m_presenter->checkForUpdates();
        QVERIFY(m_checker->request().isBusy());
        emit m_presenter->checkForUpdates();
        QVERIFY(replies.wait(10000));
        QTest::qWait(200);
        QCOMPARE(replies.count(), 1);
        QCOMPARE(m_server->targets().size(), 1);
    }

    void aCheckAskedForWhileHeldStartsOnceOnRelease()
    {
        m_server->answerJson("/updates",
                             "{\"version\":\"3.0\",\"build-date\":\"d\",\"url\":\"https://x/u\"}");
        QSignalSpy replies(&m_checker->request(), &NetworkRequest::reply);
        m_checker->hold();
        emit m_presenter->checkForUpdates();
        emit m_presenter->checkForUpdates();
        QVERIFY(!m_checker->request().isBusy());
        m_checker->release();
        QVERIFY(m_checker->request().isBusy());
        QVERIFY(replies.wait(10000));
        QCOMPARE(m_presenter->status(), QStringLiteral("free"));
        m_checker->release();
        QTest::qWait(200);
        QCOMPARE(replies.count(), 1);
        QCOMPARE(m_server->targets().size(), 1);
    }

    void queryItemsInOrder()
    {
        m_bridge->betas = true;
        m_bridge->extrasText = QString::fromUtf8("dynamic-texts \xc3\xbc&x=1");
        m_server->answerJson("/updates",
                             "{\"version\":\"1.0\",\"build-date\":\"d\",\"url\":\"https://x/u\"}");
        QCOMPARE(check(), QStringLiteral("none"));
        const QByteArray expected =
            "/updates?product=Quillset&current=2.3.5&host=" +
            QUrl::toPercentEncoding(PlatformGetHostName()) + "&os=" +
            QUrl::toPercentEncoding(osver::GetOSName() + QLatin1Char(' ') + osver::GetOSVersion()) +
            "&beta=1&extras=dynamic-texts%20%C3%BC%26x%3D1";
        QCOMPARE(m_server->targets().value(0), expected);
    }

    void noticeRule_data()
    {
        QTest::addColumn<int>("daysAgo"); // -1: never put off
        QTest::addColumn<bool>("notify");
        QTest::addColumn<bool>("found");
        QTest::newRow("never put off") << -1 << true << true;
        QTest::newRow("six days ago") << 6 << true << false;
        QTest::newRow("seven days ago") << 7 << true << true;
        QTest::newRow("today") << 0 << true << false;
        QTest::newRow("not wanted") << -1 << false << false;
    }

    void noticeRule()
    {
        QFETCH(int, daysAgo);
        QFETCH(bool, notify);
        QFETCH(bool, found);
        m_bridge->notify = notify;
        m_bridge->lastChecked = daysAgo < 0 ? QDate() : QDate::currentDate().addDays(-daysAgo);
        m_server->answerJson("/updates",
                             "{\"version\":\"3.0\",\"build-date\":\"d\",\"url\":\"https://x/u\"}");
        QSignalSpy spy(m_checker.get(), &UpdateChecker::updateFound);
        QCOMPARE(check(), QStringLiteral("free"));
        QCOMPARE(spy.count(), found ? 1 : 0);
    }

    void laterRemembersTodayAndSilencesTheStatus()
    {
        m_server->answerJson("/updates",
                             "{\"version\":\"3.0\",\"build-date\":\"d\",\"url\":\"https://x/u\"}");
        QCOMPARE(check(), QStringLiteral("free"));
        QSignalSpy status(m_presenter.get(), &UpdateCheckerPresenter::statusChanged);
        QSignalSpy closed(m_presenter.get(), &UpdateCheckerPresenter::closed);
        m_presenter->later();
        QCOMPARE(m_bridge->lastChecked, QDate::currentDate());
        QCOMPARE(m_presenter->status(), QStringLiteral("unknown"));
        QCOMPARE(status.count(), 0);
        QCOMPARE(closed.count(), 1);
    }

    void startCheckingClearsTheError()
    {
        m_presenter->setError(QStringLiteral("old"));
        QSignalSpy errors(m_presenter.get(), &UpdateCheckerPresenter::errorChanged);
        m_server->answerJson("/updates",
                             "{\"version\":\"1.0\",\"build-date\":\"d\",\"url\":\"https://x/u\"}");
        QSignalSpy replies(&m_checker->request(), &NetworkRequest::reply);
        m_presenter->startChecking();
        QCOMPARE(m_presenter->status(), QStringLiteral("checking"));
        QVERIFY(m_presenter->error().isEmpty());
        QVERIFY(replies.wait(10000));
        QCOMPARE(m_presenter->status(), QStringLiteral("none"));
        QCOMPARE(errors.count(), 1);
    }

    void bridgeReadsTheSettings()
    {
        auto settings = std::make_shared<Settings>();
        UpdateCheckerBridge bridge(settings);
        settings->removeFolder(QStringLiteral("UpdateChecker"));
        QVERIFY(bridge.checkForUpdates());
        QVERIFY(!bridge.includingBetas());
        QVERIFY(!bridge.isDisabled());
        QVERIFY(!bridge.lastUpdateChecked().isValid());
        bridge.setLastUpdateChecked(QDate(2025, 5, 6));
        QCOMPARE(settings->get(QStringLiteral("UpdateChecker/LastUpdateChecked")),
                 QVariant(QDate(2025, 5, 6)));
        settings->set(QStringLiteral("UpdateChecker/CheckForUpdates"), false);
        QVERIFY(!bridge.checkForUpdates());

        qunsetenv("QUILLSET_UPDATE_URL");
        settings->set(QStringLiteral("UpdateChecker/ServiceUrl"),
                      QStringLiteral("http://127.0.0.1:1/u"));
        QCOMPARE(bridge.serviceUrl(), QUrl(QStringLiteral("http://127.0.0.1:1/u")));
        settings->removeValue(QStringLiteral("UpdateChecker/ServiceUrl"));
        QCOMPARE(bridge.serviceUrl(), QUrl(QStringLiteral("https://updates.norvane.com/updates")));
        qputenv("QUILLSET_UPDATE_URL", "http://127.0.0.1:2/u");
        QCOMPARE(bridge.serviceUrl(), QUrl(QStringLiteral("http://127.0.0.1:2/u")));
    }
};

QUILLSET_TEST_MAIN(UpdateCheckerTest)

#include "UpdateCheckerTest.moc"
