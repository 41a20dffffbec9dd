// The Merge Texts controller against a fake connection: what it sends, when, and what it shows.
#include "MergeController.h"
#include "FakeConnection.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Without an error the parameters part is still marked present, so paramsReply() stands for a
// success and not for an empty reply.
protocol::Bottle_Response paramsReply(const char *error = nullptr)
{
    protocol::Bottle_Response response;
    auto *params = response.mutable_mergesetparams();
    if (error)
        params->set_error(error);
    return response;
}

// The reference points to a static copy that the next call overwrites, so finish with one result
// before asking for another. At least one request must exist; the controller's constructor sends
// it.
const protocol::MergeRequestSetParams &lastParams(const FakeConnection &connection)
{
    static protocol::Bottle_Request last;
    last = connection.parsedRequests().back();
    return last.mergesetparams();
}

} // namespace

class MergeControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithSpaceAndLineBreak()
    {
        auto connection = std::make_shared<FakeConnection>();
        MergeController controller(connection);
        // No setter has been called yet, so this one request comes from the constructor, with the
        // default tokens already expanded.
        QCOMPARE(connection->requests().size(), size_t(1));
        const auto request = connection->parsedRequests().front();
        QVERIFY(request.has_mergesetparams());
        QCOMPARE(request.mergesetparams().hdelimiter(), std::string(" "));
        QCOMPARE(request.mergesetparams().vdelimiter(), std::string("\n"));
        QCOMPARE(request.mergesetparams().resetstyles(), false);
        QCOMPARE(controller.title(), QStringLiteral("Merge Texts"));
        QCOMPARE(controller.icon(), QStringLiteral("merge"));
        QCOMPARE(controller.qml(), QStringLiteral("PluginMerge.qml"));
        QVERIFY(controller.error().isEmpty());
    }

    void expandsTokens_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("sent");
        // Every typed value differs from the default "<SPACE>". An equal one would send nothing,
        // and the check would then read the opening request instead.
        QTest::newRow("tab in mixed case") << "a<tAb>b" << QByteArray("a\tb");
        QTest::newRow("all three") << "<NL><TAB><SPACE>" << QByteArray("\n\t ");
        QTest::newRow("lower case") << "<nl>|<space>" << QByteArray("\n| ");
        QTest::newRow("unclosed token") << "<TAB" << QByteArray("<TAB");
        QTest::newRow("plain text") << ", " << QByteArray(", ");
        QTest::newRow("empty") << "" << QByteArray("");
        // The section sign takes two bytes in UTF-8, so this row checks the encoding of the sent
        // bytes along with the token.
        QTest::newRow("non-ASCII")
            << QString::fromUtf8("\xc2\xa7<SPACE>") << QByteArray("\xc2\xa7 ");
    }

    void expandsTokens()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, sent);
        auto connection = std::make_shared<FakeConnection>();
        MergeController controller(connection);
        controller.setHdelimiter(typed);
        // Checked twice: once as it arrives in the request, and once from the function alone, so a
        // failure shows which half broke.
        QCOMPARE(QByteArray::fromStdString(lastParams(*connection).hdelimiter()), sent);
        QCOMPARE(QByteArray::fromStdString(expandDelimiterTokens(typed)), sent);
    }

    void sendsEachChangeOnceAndNothingForAnUnchangedValue()
    {
        auto connection = std::make_shared<FakeConnection>();
        MergeController controller(connection);
        QSignalSpy params(&controller, &MergeController::paramsChanged);
        // These three values equal the defaults, so neither a signal nor a request may follow; the
        // count stays at the constructor's 1.
        controller.setResetStyles(false);
        controller.setHdelimiter(QStringLiteral("<SPACE>"));
        controller.setVdelimiter(QStringLiteral("<NL>"));
        QCOMPARE(params.count(), 0);
        QCOMPARE(connection->requests().size(), size_t(1));

        controller.setResetStyles(true);
        QCOMPARE(params.count(), 1);
        QCOMPARE(connection->requests().size(), size_t(2));
        QCOMPARE(lastParams(*connection).resetstyles(), true);

        // An empty delimiter is a real change from "<NL>" and is sent as an empty string rather
        // than skipped.
        controller.setVdelimiter(QString());
        QCOMPARE(connection->requests().size(), size_t(3));
        QCOMPARE(lastParams(*connection).vdelimiter(), std::string());
    }

    void showsThePluginsErrorUntilTheNextSuccess()
    {
        auto connection = std::make_shared<FakeConnection>();
        MergeController controller(connection);
        QSignalSpy errors(&controller, &MergeController::errorChanged);

        // Set after construction, so it answers the setter's request and not the opening one. The
        // error can be read right after the setter because the exchange finishes within the call.
        connection->replyWith(paramsReply("Can't create the area text"));
        controller.setHdelimiter(QStringLiteral(","));
        QCOMPARE(controller.error(), QStringLiteral("Can't create the area text"));
        QCOMPARE(errors.count(), 1);

        connection->replyWith(paramsReply());
        controller.setHdelimiter(QStringLiteral(";"));
        QVERIFY(controller.error().isEmpty());
        // One signal for showing the error and one for clearing it.
        QCOMPARE(errors.count(), 2);
        QCOMPARE(controller.hdelimiter(), QStringLiteral(";"));
    }

    void reportsAFailedParametersStep()
    {
        auto connection = std::make_shared<FakeConnection>();
        // The reply has to be in place before the controller exists, because the constructor
        // already sends a request.
        connection->reply("#!send:nothing");
        MergeController controller(connection);
        // The text combines the step's own words, "merging parameters", with the reason after a
        // blank line.
        QCOMPARE(
            controller.error(),
            QStringLiteral("Error sending merging parameters to Illustrator. Something is very "
                           "wrong here, please contact support for help.\n\nEmpty response"));
        // A failed send doesn't roll the parameter back.
        QCOMPARE(controller.hdelimiter(), QStringLiteral("<SPACE>"));
    }

    void commitSendsDoneAndLeavesTheErrorAlone()
    {
        auto connection = std::make_shared<FakeConnection>();
        connection->replyWith(paramsReply("earlier trouble"));
        MergeController controller(connection);
        // Created after the constructor has taken "earlier trouble", so it counts only what
        // commit() does.
        QSignalSpy errors(&controller, &MergeController::errorChanged);
        QVERIFY(controller.commit());
        QCOMPARE(errors.count(), 0);
        // A successful commit keeps the plug-in's complaint about the parameters, unlike a
        // successful parameters step, which clears it.
        QCOMPARE(controller.error(), QStringLiteral("earlier trouble"));
        const auto done = connection->parsedRequests().back();
        QVERIFY(done.has_mergedone());
        QCOMPARE(done.mergedone().commit(), true);
    }

    void aFailedCommitReturnsFalseWithTheStepsText()
    {
        auto connection = std::make_shared<FakeConnection>();
        MergeController controller(connection);
        // Only the commit fails, since the opening request is already through. Its message says
        // "data" because the commit step is made without words of its own.
        connection->fail("receive_MessageFromServer:Broken pipe");
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(),
                 QStringLiteral("Error sending data to Illustrator. Something is very wrong here, "
                                "please contact support for help.\n\n"
                                "receive_MessageFromServer:Broken pipe"));
    }

    void withoutAConnection()
    {
        MergeController controller(nullptr);
        QSignalSpy errors(&controller, &MergeController::errorChanged);
        controller.setHdelimiter(QStringLiteral("x"));
        // With a null connection a changed parameter stays silent; the missing connection is
        // reported once the user commits.
        QCOMPARE(errors.count(), 0);
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), QStringLiteral("Can't connect to Illustrator"));
        QCOMPARE(errors.count(), 1);
    }

    void helpParagraphsInOrder()
    {
        MergeController controller(nullptr);
        // Read by property name, the way QML reaches it, and compared below with the direct call.
        const QStringList help = controller.property("help").toStringList();
        QCOMPARE(help.size(), 3);
        QVERIFY(help[0].startsWith(QStringLiteral("Text merging plugin combines")));
        QVERIFY(help[1].startsWith(QStringLiteral("You can specify custom word")));
        QVERIFY(help[2].startsWith(QStringLiteral("To use the plugin, select")));
        QCOMPARE(help, controller.help());
    }
};

// The Q_OBJECT class is defined in this source and not in a header, so its moc output must be
// included here after it.
QUILLSET_TEST_MAIN(MergeControllerTest)
#include "MergeControllerTest.moc"
