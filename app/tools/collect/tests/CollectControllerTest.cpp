// The Collect Resources controller against a fake connection: the data asked for once, the
// documents' check marks, the linked files and fonts of the checked documents recomputed one
// event-loop turn after a change, the failures of both requests and what the commit sends.
#include "CollectController.h"
#include "CollectReplies.h"
#include "FakeConnection.h"
#include "TestMain.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// A.ai places the logo and B.ai; B.ai places the logo and a photo. Both use Arial; B also a
// font that the plug-in names with non-ASCII characters.
std::shared_ptr<FakeConnection> twoDocuments()
{
    // With both documents checked the links come to the logo and the photo: the logo is shared and
    // B.ai is a document itself. The tests keep this pointer beside the controller's to read the
    // requests and to arrange later replies.
    auto connection = std::make_shared<FakeConnection>();
    connection->replyWith(
        collectDataReply({{"/work/A.ai", {"/work/Linked/logo.png", "/work/B.ai"}, {"ArialMT"}},
                          {"/work/B.ai",
                           {"/work/Linked/logo.png", "/work/photo.jpg"},
                           {"ArialMT", "Gr\xc3\xbcn"}}}));
    return connection;
}

QStringList sentFiles(const FakeConnection &connection)
{
    // Looks at the last request alone, so it belongs after a commit. For a request of another case
    // collectprocess() gives the default message, and the list comes out empty.
    const auto request = connection.parsedRequests().back();
    QStringList files;
    for (const std::string &file : request.collectprocess().files())
        files << QString::fromStdString(file);
    return files;
}

// Runs the queued recomputation.
void nextTurn()
{
    QCoreApplication::processEvents();
}

const QString kRequestText = QStringLiteral("Error requesting information from Illustrator. "
                                            "Something is very wrong here, please contact support "
                                            "for help.\n\n");
const QString kCommitText = QStringLiteral("Error sending data to Illustrator. Something is very "
                                           "wrong here, please contact support for help.\n\n");

} // namespace

class CollectControllerTest : public QObject
{
    Q_OBJECT

private slots:
    // The constructor sends the data request itself, which is why the reply is queued before the
    // controller is built.
    void asksForTheDataOnceAndListsTheDocumentsChecked()
    {
        auto connection = twoDocuments();
        CollectController controller(connection);
        QCOMPARE(connection->requests().size(), std::size_t(1));
        QVERIFY(connection->parsedRequests().front().has_collectgetdata());
        QCOMPARE(controller.title(), QStringLiteral("Collect Resources"));
        QCOMPARE(controller.icon(), QStringLiteral("collect"));
        QCOMPARE(controller.qml(), QStringLiteral("PluginCollect.qml"));
        QCOMPARE(controller.help().size(), 4);
        QVERIFY(controller.error().isEmpty());

        const auto *model = qobject_cast<QAbstractItemModel *>(controller.sources());
        QVERIFY(model == &controller.model());
        QCOMPARE(model->rowCount(), 2);
        // The roles are written as numbers to pin their values: Qt::UserRole is 256, so the first
        // role is 257 and the second 258.
        QCOMPARE(model->roleNames().value(257), QByteArray("filename"));
        QCOMPARE(model->roleNames().value(258), QByteArray("checked"));
        QCOMPARE(model->index(0, 0).data(257).toString(), QStringLiteral("/work/A.ai"));
        QCOMPARE(model->index(1, 0).data(257).toString(), QStringLiteral("/work/B.ai"));
        QCOMPARE(model->index(1, 0).data(258), QVariant(true));
        // A role outside the table gives an invalid value: DisplayRole isn't offered, and 259 is
        // one past the last role.
        QVERIFY(!model->index(0, 0).data(Qt::DisplayRole).isValid());
        QVERIFY(!model->index(0, 0).data(259).isValid());

        QCOMPARE(controller.received().size(), std::size_t(2));
        QCOMPARE(controller.received()[1].fonts, (QStringList{"ArialMT", "Grün"}));
        // Everything checked: B.ai is a document, not a link; the logo is listed once.
        QCOMPARE(controller.links(), (QStringList{"/work/Linked/logo.png", "/work/photo.jpg"}));
        QCOMPARE(controller.fonts(), (QStringList{"ArialMT", "Grün"}));
    }

    // Check marks by row (A, B), then the lists.
    void theListsFollowTheCheckedDocuments_data()
    {
        QTest::addColumn<bool>("a");
        QTest::addColumn<bool>("b");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("fonts");
        // A.ai links to the logo and B.ai. With B.ai unchecked it no longer counts as a collected
        // document, so it appears among the links, and the photo and the second font go with it.
        QTest::newRow("only A: B.ai is a link again")
            << true << false << QStringList{"/work/B.ai", "/work/Linked/logo.png"}
            << QStringList{"ArialMT"};
        QTest::newRow("only B: the shared logo and font stay")
            << false << true << QStringList{"/work/Linked/logo.png", "/work/photo.jpg"}
            << QStringList{"ArialMT", "Grün"};
        QTest::newRow("none: both empty") << false << false << QStringList() << QStringList();
    }

    void theListsFollowTheCheckedDocuments()
    {
        QFETCH(bool, a);
        QFETCH(bool, b);
        QFETCH(QStringList, links);
        QFETCH(QStringList, fonts);
        auto connection = twoDocuments();
        CollectController controller(connection);
        controller.model().check(0, a);
        controller.model().check(1, b);
        nextTurn();
        QCOMPARE(controller.links(), links);
        QCOMPARE(controller.fonts(), fonts);

        // No reply is arranged for the commit: the fake connection then answers with the case that
        // was asked for.
        QVERIFY(controller.commit());
        // An unchecked document is not sent, even when it is listed as a link: in the first row
        // B.ai is in links and only A.ai goes out.
        QStringList expected;
        if (a)
            expected << QStringLiteral("/work/A.ai");
        if (b)
            expected << QStringLiteral("/work/B.ai");
        QCOMPARE(sentFiles(*connection), expected);
    }

    void aSharedLinkStaysUntilItsLastDocumentIsUnchecked()
    {
        auto connection = std::make_shared<FakeConnection>();
        connection->replyWith(collectDataReply({{"/d/1.ai", {"/d/shared.png"}, {"Shared"}},
                                                {"/d/2.ai", {"/d/shared.png"}, {"Shared"}},
                                                {"/d/3.ai", {"/d/shared.png"}, {"Shared"}}}));
        CollectController controller(connection);
        // Each pass checks the lists before it unchecks its row, so they are seen with three, two
        // and one document left; only after the loop is none left.
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(controller.links(), QStringList{"/d/shared.png"});
            QCOMPARE(controller.fonts(), QStringList{"Shared"});
            controller.model().check(row, false);
            nextTurn();
        }
        QVERIFY(controller.links().isEmpty());
        QVERIFY(controller.fonts().isEmpty());
        // The received sources are kept, so checking a row again restores its link with no new
        // request.
        controller.model().check(1, true);
        nextTurn();
        QCOMPARE(controller.links(), QStringList{"/d/shared.png"});
    }

    // By character code, whatever order the plug-in sent: capitals before small letters, "Z"
    // before "a", and a character beyond U+FFFF after U+FFxx.
    void linksAndFontsAreSortedByCharacterCode()
    {
        auto connection = std::make_shared<FakeConnection>();
        connection->replyWith(collectDataReply({{"/d/A.ai",
                                                 {"/d/b.png", "/d/\xf0\x9f\x98\x80.png",
                                                  "/d/\xef\xbc\x81.png", "/d/Z.png", "/d/a.png"},
                                                 {"myriad", "Arial", "\xc3\x84gypt", "Zapf"}}}));
        CollectController controller(connection);
        // The last two names hold U+FF01 and U+1F600. Their UTF-8 bytes start with EF and F0,
        // which puts U+FF01 first; in UTF-16 the other starts with the unit D83D, below FF01, and
        // would come first.
        QCOMPARE(controller.links(),
                 (QStringList{"/d/Z.png", "/d/a.png", "/d/b.png", QString::fromUtf8("/d/！.png"),
                              QString::fromUtf8("/d/😀.png")}));
        // The capital A with dots takes two bytes starting with C3, above all ASCII letters, so it
        // follows even the small m.
        QCOMPARE(controller.fonts(),
                 (QStringList{"Arial", "Zapf", "myriad", QString::fromUtf8("Ägypt")}));
    }

    // A change of a check mark is announced by checkedChanged alone; the lists follow one turn
    // later. The same mark again, or a row outside the list, changes nothing.
    void aCheckMarkChangesTheListsOneTurnLater()
    {
        auto connection = twoDocuments();
        CollectController controller(connection);
        // The spies are made after the constructor has filled the lists, so that first
        // linksFontsChanged isn't counted.
        QSignalSpy checkedChanged(&controller.model(), &CollectModel::checkedChanged);
        QSignalSpy dataChanged(&controller.model(), &QAbstractItemModel::dataChanged);
        QSignalSpy listsChanged(&controller, &CollectController::linksFontsChanged);

        controller.model().check(1, false);
        QCOMPARE(checkedChanged.size(), 1);
        QCOMPARE(controller.model().index(1, 0).data(CollectModel::CheckedRole), QVariant(false));
        // The call is queued but hasn't run, so the old lists, photo included, are still there.
        QCOMPARE(listsChanged.size(), 0);
        QVERIFY(controller.links().contains(QStringLiteral("/work/photo.jpg")));
        nextTurn();
        QCOMPARE(listsChanged.size(), 1);
        QVERIFY(!controller.links().contains(QStringLiteral("/work/photo.jpg")));

        // Row 1 is unchecked already, row 2 is one past the end and -1 is before the start. None
        // gets as far as the signal, so the next turn has nothing to run.
        controller.model().check(1, false);
        controller.model().check(2, true);
        controller.model().check(-1, false);
        nextTurn();
        QCOMPARE(checkedChanged.size(), 1);
        QCOMPARE(listsChanged.size(), 1);
        QCOMPARE(dataChanged.size(), 0);
    }

    // The number picks the branch in the test: 0 breaks the transport, 1 sends an empty reply, 2
    // sends a response of another step.
    void aFailedDataRequestLeavesEverythingEmptyAndShowsWhy_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("cause");
        QTest::newRow("transport") << 0 << QStringLiteral("pipe broken");
        QTest::newRow("no response") << 1 << QStringLiteral("Empty response");
        QTest::newRow("another case") << 2 << QStringLiteral("Response is incorrect");
    }

    void aFailedDataRequestLeavesEverythingEmptyAndShowsWhy()
    {
        QFETCH(int, failure);
        QFETCH(QString, cause);
        auto connection = std::make_shared<FakeConnection>();
        if (failure == 0) {
            connection->fail("pipe broken");
        } else if (failure == 1) {
            connection->reply(std::string());
        } else {
            // A well-formed response whose case is the commit's, so only the comparison with the
            // requested case can turn it down.
            protocol::Bottle_Response other;
            other.mutable_collectprocess();
            connection->replyWith(other);
        }
        CollectController controller(connection);
        QCOMPARE(controller.error(), kRequestText + cause);
        QCOMPARE(controller.model().rowCount(), 0);
        QVERIFY(controller.links().isEmpty());
        QVERIFY(controller.fonts().isEmpty());

        // "Collect" still goes through, with no documents: the plug-in collects nothing.
        QVERIFY(controller.commit());
        // The case is selected even with no files, so the plug-in receives a commit with an empty
        // list.
        QVERIFY(connection->parsedRequests().back().has_collectprocess());
        QVERIFY(sentFiles(*connection).isEmpty());
    }

    void aFailedCommitShowsItsCause()
    {
        auto connection = twoDocuments();
        CollectController controller(connection);
        QSignalSpy errorChanged(&controller, &CollectController::errorChanged);
        // Arranged after the constructor's request has used up its reply, so the failure meets the
        // commit.
        connection->fail("pipe closed");
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), kCommitText + QStringLiteral("pipe closed"));
        QCOMPARE(errorChanged.size(), 1);
        QCOMPARE(sentFiles(*connection), (QStringList{"/work/A.ai", "/work/B.ai"}));
    }

    void withoutAConnectionNothingIsAskedAndTheCommitFails()
    {
        CollectController controller(nullptr);
        QCOMPARE(controller.model().rowCount(), 0);
        // A null connection leaves the error empty at construction, unlike a failed request; the
        // commit is what reports it.
        QVERIFY(controller.error().isEmpty());
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), QStringLiteral("Can't connect to Illustrator"));
    }

    // Paths are logged as they are, even those that look like format fields.
    void theReceivedAndSentDocumentsAreLogged()
    {
        auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        auto logger = std::make_shared<spdlog::logger>("collect-test", sink);
        // The default logger is shared by the whole process, so the previous one is kept to be put
        // back.
        const auto previous = spdlog::default_logger();
        spdlog::set_default_logger(logger);

        auto connection = std::make_shared<FakeConnection>();
        connection->replyWith(
            collectDataReply({{"/d/{} 100%.ai", {"/d/{0}.png"}, {"Font{}"}}, {"/d/B.ai", {}, {}}}));
        CollectController controller(connection);
        // The commit follows with no turn in between: it reads the marks from the model, so B.ai
        // is left out at once.
        controller.model().check(1, false);
        QVERIFY(controller.commit());
        spdlog::set_default_logger(previous);

        // B.ai has no links or fonts and gives one line on receipt; unchecked, it is absent from
        // the sent list.
        std::vector<std::string> expected{
            "Received projects:", " - /d/{} 100%.ai", " -- linked: /d/{0}.png",
            " -- font: Font{}",   " - /d/B.ai",       "Sending files list:",
            " - /d/{} 100%.ai"};
        std::vector<std::string> logged;
        // The raw messages carry the payload without time or level. It is a view, not a terminated
        // string, so its size is passed along.
        for (const auto &message : sink->last_raw())
            logged.emplace_back(message.payload.data(), message.payload.size());
        QCOMPARE(logged, expected);
    }
};

QUILLSET_TEST_MAIN(CollectControllerTest)

#include "CollectControllerTest.moc"
