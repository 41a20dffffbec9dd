// The Selection To Artboards controller against a fake connection and a private settings store:
// what it sends and when, what it remembers, and what it shows.
#include "S2AController.h"
#include "FakeConnection.h"
#include "TestMain.h"

#include <panelkit/settingsstore.h>

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The spelling has to match the controller's own keys letter by letter, the first one included. A
// key changed only here would no longer be removed by init(), and its value would leak from one
// test into the next.
const char *const keys[] = {"S2AGroupOvelappingElements",
                            "S2ANameAfterElement",
                            "S2ARemoveOldArtboards",
                            "S2APaddingLeft",
                            "S2APaddingRight",
                            "S2APaddingTop",
                            "S2APaddingBottom"};

// Builds the plug-in's answer to a parameters request. The mutable_ call alone marks the
// submessage as present, so a reply without an error text still counts as the right kind of
// response.
protocol::Bottle_Response paramsReply(const char *error = nullptr)
{
    protocol::Bottle_Response response;
    auto *params = response.mutable_sel2artboardsparams();
    if (error)
        params->set_error(error);
    return response;
}

// Returns a copy, so the result does not depend on how long the parsed list lives. At least one
// request must have been sent, which the controller's constructor sees to. A last request of
// another kind would read as a default message instead of failing here.
protocol::SelectionToArtboardsRequestParams lastParams(const FakeConnection &connection)
{
    return connection.parsedRequests().back().sel2artboardsparams();
}

// Each call opens its own settings object, so a test reads what the controller really stored and
// not a value cached in the test.
std::unique_ptr<QSettings> store()
{
    return panelkit::openSettings();
}

} // namespace

class S2AControllerTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row. Without it the 5000 stored
    // by one test would be read by the next controller as 1000, where that test expects the
    // default 0.
    void init()
    {
        auto settings = store();
        for (const char *key : keys)
            settings->remove(QLatin1String(key));
    }

    void opensWithTheDefaultsWhenNothingIsStored()
    {
        auto connection = std::make_shared<FakeConnection>();
        S2AController controller(connection);
        // The one request comes from the constructor: the preview appears before the user changes
        // anything.
        QCOMPARE(connection->requests().size(), size_t(1));
        const auto params = lastParams(*connection);
        QVERIFY(params.groupoverlappingelements());
        QVERIFY(params.nameafterelement());
        QVERIFY(params.removeoldartboards());
        QCOMPARE(params.paddingleft(), 0.0);
        QCOMPARE(params.paddingtop(), 0.0);
        QCOMPARE(params.paddingright(), 0.0);
        QCOMPARE(params.paddingbottom(), 0.0);
        QCOMPARE(controller.title(), QStringLiteral("Selection To Artboards"));
        QCOMPARE(controller.icon(), QStringLiteral("artboards"));
        QCOMPARE(controller.qml(), QStringLiteral("PluginS2A.qml"));
        QVERIFY(controller.error().isEmpty());
    }

    void readsTheStoredValuesClampedToAThousand_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("read");
        QTest::newRow("inside") << QVariant(12.5) << 12.5;
        QTest::newRow("at the limit") << QVariant(-1000.0) << -1000.0;
        QTest::newRow("above") << QVariant(5000.0) << 1000.0;
        QTest::newRow("below") << QVariant(-1e9) << -1000.0;
        // The text converts to infinity, which is then cut to the upper limit just as 5000 is.
        QTest::newRow("infinite") << QVariant(QStringLiteral("inf")) << 1000.0;
        // A stored text that is no number reads as if nothing were stored.
        QTest::newRow("not a number") << QVariant(QStringLiteral("nan")) << 0.0;
        QTest::newRow("no number at all") << QVariant(QStringLiteral("wide")) << 0.0;
    }

    // Stores only some of the keys, so one run covers both cases: the stored switches come back
    // false, while nameAfterElement, which is not stored, keeps its default of true. The paddings
    // are checked in the getters and in the request, since both must carry the limited value.
    void readsTheStoredValuesClampedToAThousand()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, read);
        {
            // The block destroys this settings object before the controller opens the store, so
            // the values are written by then.
            auto settings = store();
            settings->setValue(QStringLiteral("S2AGroupOvelappingElements"), false);
            settings->setValue(QStringLiteral("S2ARemoveOldArtboards"), false);
            settings->setValue(QStringLiteral("S2APaddingLeft"), stored);
            settings->setValue(QStringLiteral("S2APaddingBottom"), stored);
        }
        auto connection = std::make_shared<FakeConnection>();
        S2AController controller(connection);
        QCOMPARE(controller.paddingLeft(), read);
        QCOMPARE(controller.paddingBottom(), read);
        const auto params = lastParams(*connection);
        QVERIFY(!params.groupoverlappingelements());
        QVERIFY(params.nameafterelement());
        QVERIFY(!params.removeoldartboards());
        QCOMPARE(params.paddingleft(), read);
        QCOMPARE(params.paddingbottom(), read);

        // Typed values are sent as they are.
        controller.setPaddingLeft(5000);
        QCOMPARE(lastParams(*connection).paddingleft(), 5000.0);
        // The store also takes the value unlimited. The limit applies on reading, so the next
        // controller would start with 1000.
        QCOMPARE(store()->value(QStringLiteral("S2APaddingLeft")).toDouble(), 5000.0);
    }

    // The request counts include the constructor's own: 1 at the start, 2 after the first setter,
    // 4 after two more.
    void eachChangeSendsOneRequestAndStoresAllSeven()
    {
        auto connection = std::make_shared<FakeConnection>();
        S2AController controller(connection);
        controller.setNameAfterElement(false);
        QCOMPARE(connection->requests().size(), size_t(2));
        controller.setPaddingTop(7.25);
        controller.setPaddingRight(-3);
        QCOMPARE(connection->requests().size(), size_t(4));
        const auto params = lastParams(*connection);
        QVERIFY(!params.nameafterelement());
        QCOMPARE(params.paddingtop(), 7.25);
        QCOMPARE(params.paddingright(), -3.0);

        // Grouping and the bottom padding were not touched here, yet they are in the store,
        // because each accepted change writes the whole set.
        auto settings = store();
        QCOMPARE(settings->value(QStringLiteral("S2ANameAfterElement")), QVariant(false));
        QCOMPARE(settings->value(QStringLiteral("S2AGroupOvelappingElements")), QVariant(true));
        QCOMPARE(settings->value(QStringLiteral("S2APaddingTop")), QVariant(7.25));
        QCOMPARE(settings->value(QStringLiteral("S2APaddingRight")), QVariant(-3.0));
        QCOMPARE(settings->value(QStringLiteral("S2APaddingBottom")), QVariant(0.0));
    }

    void anUnchangedValueSendsNothing()
    {
        auto connection = std::make_shared<FakeConnection>();
        S2AController controller(connection);
        // Created after the controller, so the spy counts only what the setters below emit.
        QSignalSpy params(&controller, &S2AController::paramsChanged);
        controller.setGroupOverlappingElements(true);
        controller.setNameAfterElement(true);
        controller.setRemoveOldArtboards(true);
        controller.setPaddingLeft(0);
        controller.setPaddingRight(0);
        controller.setPaddingTop(0);
        controller.setPaddingBottom(0);
        QCOMPARE(params.count(), 0);
        QCOMPARE(connection->requests().size(), size_t(1));

        // A NaN always counts as a change.
        controller.setPaddingTop(std::numeric_limits<double>::quiet_NaN());
        // NaN is unequal even to itself, so the second call is a change as well and the count is
        // 2, not 1.
        controller.setPaddingTop(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(params.count(), 2);
    }

    // The scripted reply answers one request only. The next one gets the fake's ordinary success,
    // which clears the text and so emits errorChanged a second time.
    void thePluginsErrorIsShownUntilTheNextSuccess()
    {
        auto connection = std::make_shared<FakeConnection>();
        S2AController controller(connection);
        QSignalSpy errors(&controller, &S2AController::errorChanged);
        connection->replyWith(paramsReply("Error while inserting artboard 'NESS' (0x4e455353)"));
        controller.setPaddingLeft(1);
        QCOMPARE(controller.error(), QStringLiteral("Error while inserting artboard 'NESS' "
                                                    "(0x4e455353)"));
        QCOMPARE(errors.count(), 1);
        controller.setPaddingLeft(2);
        QVERIFY(controller.error().isEmpty());
        QCOMPARE(errors.count(), 2);
    }

    // The failure column is a small script for the test below: the prefix "reply:" or "fail:"
    // picks the call on the fake connection and the rest is its argument. In the last row
    // "receive_MessageFromServer:Broken pipe" is thus both the argument and the cause shown to the
    // user.
    void aFailedRequestKeepsTheStoredSettings_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("cause");
        QTest::newRow("empty reply") << "reply:"
                                     << "Empty response";
        QTest::newRow("send nothing") << "reply:#!send:nothing"
                                      << "Empty response";
        // Stands for a response that can be parsed but answers a different request.
        QTest::newRow("other case") << "other"
                                    << "Response is incorrect";
        QTest::newRow("broken pipe") << "fail:receive_MessageFromServer:Broken pipe"
                                     << "receive_MessageFromServer:Broken pipe";
    }

    void aFailedRequestKeepsTheStoredSettings()
    {
        QFETCH(QString, failure);
        QFETCH(QString, cause);
        auto connection = std::make_shared<FakeConnection>();
        S2AController controller(connection);
        // init() removed the key, so finding 0 here shows that the constructor's successful
        // request has already stored the defaults. That is the value the failure must leave alone.
        QCOMPARE(store()->value(QStringLiteral("S2APaddingLeft")), QVariant(0.0));
        if (failure.startsWith(QLatin1String("reply:"))) {
            // Skips the six characters of "reply:". For the first row nothing remains, so the
            // reply is empty.
            connection->reply(failure.mid(6).toStdString());
        } else if (failure.startsWith(QLatin1String("fail:"))) {
            connection->fail(failure.mid(5).toStdString());
        } else {
            protocol::Bottle_Response other;
            other.mutable_sel2artboardsdone();
            connection->replyWith(other);
        }
        controller.setPaddingLeft(9);
        QCOMPARE(controller.error(),
                 QStringLiteral("Error sending parameters to Illustrator. Something is very wrong "
                                "here, please contact support for help.\n\n") +
                     cause);
        // The controller keeps the new value although sending failed, so what the user typed is
        // not lost. Only the store stays at the last accepted set.
        QCOMPARE(controller.paddingLeft(), 9.0);
        QCOMPARE(store()->value(QStringLiteral("S2APaddingLeft")), QVariant(0.0));
    }

    void commitSendsDoneAndKeepsTheErrorText()
    {
        auto connection = std::make_shared<FakeConnection>();
        // Scripted before the controller exists, because the constructor sends its request at once
        // and must receive this error.
        connection->replyWith(paramsReply("earlier trouble"));
        S2AController controller(connection);
        QSignalSpy errors(&controller, &S2AController::errorChanged);
        QVERIFY(controller.commit());
        // Unlike a successful parameters request, a successful commit leaves the error text alone,
        // so nothing is emitted.
        QCOMPARE(errors.count(), 0);
        QCOMPARE(controller.error(), QStringLiteral("earlier trouble"));
        const auto done = connection->parsedRequests().back();
        QVERIFY(done.has_sel2artboardsdone());
        QVERIFY(done.sel2artboardsdone().commit());
    }

    void aFailedCommitReturnsFalseWithTheStepsText()
    {
        auto connection = std::make_shared<FakeConnection>();
        S2AController controller(connection);
        // Set after construction, so that the empty reply meets the commit and not the
        // constructor's request.
        connection->reply(std::string());
        QVERIFY(!controller.commit());
        // The message says "sending data", where a failed parameters request says "sending
        // parameters": each kind of request brings its own text, followed by the cause.
        QCOMPARE(controller.error(),
                 QStringLiteral("Error sending data to Illustrator. Something is very wrong here, "
                                "please contact support for help.\n\nEmpty response"));
    }

    // A null connection must be survived by the constructor and the setters, which report nothing.
    // Only commit() raises the error, so the signal count goes from 0 to 1.
    void withoutAConnection()
    {
        S2AController controller(nullptr);
        QSignalSpy errors(&controller, &S2AController::errorChanged);
        controller.setPaddingLeft(3);
        QCOMPARE(errors.count(), 0);
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), QStringLiteral("Can't connect to Illustrator"));
        QCOMPARE(errors.count(), 1);
    }

    void helpParagraphs()
    {
        S2AController controller(nullptr);
        // Read by property name, the way QML reads it. If help were no longer exposed as a
        // property, the list would be empty and the comparison would fail.
        const QStringList help = controller.property("help").toStringList();
        QCOMPARE(help,
                 QStringList({QStringLiteral("Selection to Artboards plugin makes artboards based "
                                             "on the current selection."),
                              QStringLiteral("Select the objects you want to convert to "
                                             "artboards, then start the plugin, adjust the "
                                             "settings and click OK to accept the changes.")}));
    }
};

QUILLSET_TEST_MAIN(S2AControllerTest)

#include "S2AControllerTest.moc"
