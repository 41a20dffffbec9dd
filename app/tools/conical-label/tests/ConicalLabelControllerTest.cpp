// The Conical Label controller against a fake connection: the information asked for at the
// start and the diameters proposed from it, what each change sends, the status and the errors
// it announces, and the commit.
#include "ConicalLabelController.h"
#include "ConicalLabelReplies.h"
#include "FakeConnection.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

// Lets QVariant hold the function type, which the test data columns need. The macro has to stand
// at global scope, so the type is spelled out here and not by its alias below.
Q_DECLARE_METATYPE(std::function<void(ConicalLabelController &)>)

namespace {

using Edit = std::function<void(ConicalLabelController &)>;

// Compares unequal to everything, itself included, which a setter's check for a changed value has
// to cope with.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The fixed part of the message for each of the controller's three steps. The cause is appended
// directly after the blank line, so tests compare with the text plus the cause.
const QString kInformationError =
    QStringLiteral("Error requesting information from Illustrator. Something is very wrong here, "
                   "please contact support for help.\n\n");
const QString kParametersError =
    QStringLiteral("Error sending cone parameters to Illustrator. Something is very wrong here, "
                   "please contact support for help.\n\n");
const QString kCommitError =
    QStringLiteral("Error sending data to Illustrator. Something is very wrong here, please "
                   "contact support for help.\n\n");

// The names of the controller's signals in the order they were emitted.
class SignalLog
{
public:
    // Logs only what is emitted after its creation, so the signals of the controller's start are
    // left out. The connected lambdas hold a pointer to this log, which therefore has to live as
    // long as the controller can still emit.
    explicit SignalLog(ConicalLabelController &controller)
    {
        // All five signals share one list, because separate spies would count them but not show
        // their order relative to each other.
        const std::pair<void (ConicalLabelController::*)(), const char *> announced[] = {
            {&ConicalLabelController::infoChanged, "info"},
            {&ConicalLabelController::statusChanged, "status"},
            {&ConicalLabelController::diameterTopChanged, "top"},
            {&ConicalLabelController::diameterBottomChanged, "bottom"},
            {&ConicalLabelController::alignmentChanged, "alignment"},
        };
        for (const auto &[signal, name] : announced) {
            // A local string the lambda can copy. C++17 does not allow a structured binding such
            // as `name` to be captured.
            const QString text = QLatin1String(name);
            QObject::connect(&controller, signal, &controller, [this, text] { names << text; });
        }
    }
    QStringList names;
};

// A controller that has received a label 314.15 pt wide and 50 pt high in points.
struct Started
{
    // The reply has to wait in the connection before the controller exists, because the
    // constructor already asks for the information. The width is chosen to give round diameters:
    // 314.15 / 3.1415 = 100 and 1.2 times that = 120.
    Started()
    {
        connection->replyWith(infoReply(314.15, 50, "pt", 1.0));
        controller = std::make_unique<ConicalLabelController>(connection);
    }
    // Initialised before the constructor's body uses it, and destroyed after the controller, which
    // is declared later.
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::unique_ptr<ConicalLabelController> controller;
};

} // namespace

// Tests that begin with Started count from two requests, the information and the proposed
// parameters. Replies are queued before the call that fetches them; with nothing queued the fake
// connection gives a valid answer without an error.
class ConicalLabelControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutAConnectionItKeepsTheInitialValues()
    {
        // The constructor asks for the information here too, but without a connection nothing
        // arrives and the members keep their initial values.
        ConicalLabelController controller(nullptr);
        QCOMPARE(controller.title(), QStringLiteral("Conical Label Maker"));
        QCOMPARE(controller.icon(), QStringLiteral("conical-label"));
        QCOMPARE(controller.qml(), QStringLiteral("PluginConicalLabel.qml"));
        QCOMPARE(controller.labelWidth(), 0.0);
        QCOMPARE(controller.labelHeight(), 0.0);
        QCOMPARE(controller.unitScale(), 1.0);
        QCOMPARE(controller.unitName(), QStringLiteral("??"));
        QCOMPARE(controller.diameterTop(), 1.0);
        QCOMPARE(controller.diameterBottom(), 1.0);
        QCOMPARE(controller.alignment(), 0);
        QVERIFY(!controller.flat());
        QVERIFY(!controller.overlaps());
        QCOMPARE(controller.circumference(), 0.0);
        // The missing connection is not reported at the start. Only a commit turns it into an
        // error, as commitWithoutAConnection() checks.
        QVERIFY(controller.error().isEmpty());

        SignalLog log(controller);
        controller.requestInformation();
        // The setter still stores and announces its value. No answer comes back, so the log holds
        // "top" and no "status", and the request for information before it added nothing.
        controller.setDiameterTop(5);
        QCOMPARE(controller.diameterTop(), 5.0);
        QCOMPARE(log.names, QStringList({QStringLiteral("top")}));
    }

    void theStartSendsTheProposedDiametersAfterTheInformation()
    {
        Started started;
        auto &controller = *started.controller;
        QCOMPARE(controller.labelWidth(), 314.15);
        QCOMPARE(controller.labelHeight(), 50.0);
        QCOMPARE(controller.unitName(), QStringLiteral("pt"));
        QCOMPARE(controller.diameterBottom(), 314.15 / 3.1415);
        QCOMPARE(controller.diameterTop(), 1.2 * (314.15 / 3.1415));
        // The checks above repeat the controller's formulas. These two tie the results to plain
        // numbers, with a tolerance because 314.15 and 3.1415 have no exact binary form.
        QVERIFY(std::abs(controller.diameterBottom() - 100) < 1e-9);
        QVERIFY(std::abs(controller.diameterTop() - 120) < 1e-9);

        const auto requests = started.connection->parsedRequests();
        QCOMPARE(requests.size(), size_t(2));
        // The order matters: the parameters are derived from the information and cannot go first.
        QVERIFY(requests[0].has_conicallabelinfo());
        QVERIFY(requests[1].has_conicallabelparams());
        const auto &params = requests[1].conicallabelparams();
        QCOMPARE(params.diametertop(), controller.diameterTop());
        QCOMPARE(params.diameterbottom(), controller.diameterBottom());
        QCOMPARE(params.alignment(), protocol::Top);
    }

    void askingAgainAnnouncesTheInformationThenTheParametersThenTheStatus()
    {
        Started started;
        auto &controller = *started.controller;
        // Moves the alignment away from its starting value, so that the reset to 0 below is a
        // visible change. This is the third request.
        controller.setAlignment(2);
        SignalLog log(controller);
        // The bytes are the UTF-8 form of the micro sign followed by "m", so the unit's name is
        // right only if it is decoded as UTF-8.
        started.connection->replyWith(infoReply(62.83, 20, "\xc2\xb5m", 0.5));
        controller.requestInformation();
        // One "status" at the end shows that the three reset values went out together. Had each
        // been sent by its setter, a status would follow every name.
        QCOMPARE(log.names, QStringList({"info", "top", "bottom", "alignment", "status"}));
        QCOMPARE(controller.unitName(), QString::fromUtf8("\xc2\xb5m"));
        QCOMPARE(controller.unitScale(), 0.5);
        QCOMPARE(controller.alignment(), 0);
        // Two requests from the start, one for the alignment and two for asking again.
        QCOMPARE(started.connection->requests().size(), size_t(5));
        QCOMPARE(lastParams(*started.connection).diameterbottom(), 62.83 / 3.1415);
        QCOMPARE(lastParams(*started.connection).alignment(), protocol::Top);
    }

    void eachEditSendsOnceAndAnEqualValueNothing_data()
    {
        QTest::addColumn<Edit>("edit");
        // Repeats the same value in a second call, which must find nothing changed.
        QTest::addColumn<Edit>("same");
        QTest::addColumn<QString>("signal");
        QTest::newRow("top") << Edit([](auto &c) { c.setDiameterTop(80); })
                             << Edit([](auto &c) { c.setDiameterTop(80); }) << "top";
        QTest::newRow("bottom") << Edit([](auto &c) { c.setDiameterBottom(90.5); })
                                << Edit([](auto &c) { c.setDiameterBottom(90.5); }) << "bottom";
        QTest::newRow("alignment") << Edit([](auto &c) { c.setAlignment(1); })
                                   << Edit([](auto &c) { c.setAlignment(1); }) << "alignment";
        // Goes through the property's WRITE function by name, so it also checks that the
        // declaration is tied to the sending setter.
        QTest::newRow("through the property")
            << Edit([](auto &c) { c.setProperty("diameterTop", 7.5); })
            << Edit([](auto &c) { c.setProperty("diameterTop", 7.5); }) << "top";
    }

    void eachEditSendsOnceAndAnEqualValueNothing()
    {
        QFETCH(Edit, edit);
        QFETCH(Edit, same);
        QFETCH(QString, signal);
        Started started;
        SignalLog log(*started.controller);
        edit(*started.controller);
        // The value is announced before the exchange and the status after it, so a listener to the
        // first signal still sees the previous status.
        QCOMPARE(log.names, QStringList({signal, QStringLiteral("status")}));
        // The two requests of the start plus this edit. The repeated call below must leave both
        // this count and the log as they are.
        QCOMPARE(started.connection->requests().size(), size_t(3));
        same(*started.controller);
        QCOMPARE(log.names.size(), 2);
        QCOMPARE(started.connection->requests().size(), size_t(3));

        // Whichever value was edited, the request carries all three, so the plug-in never has to
        // combine it with an earlier one.
        const auto params = lastParams(*started.connection);
        QCOMPARE(params.diametertop(), started.controller->diameterTop());
        QCOMPARE(params.diameterbottom(), started.controller->diameterBottom());
        QCOMPARE(int(params.alignment()), started.controller->alignment());
    }

    void aNaNAlwaysSends()
    {
        Started started;
        auto &controller = *started.controller;
        // Four calls after the two requests of the start make six. Index 3 is the second top
        // diameter and index 5 the second bottom one, so the repeated NaNs are shown to have been
        // sent.
        controller.setDiameterTop(kNaN);
        controller.setDiameterTop(kNaN);
        controller.setDiameterBottom(kNaN);
        controller.setDiameterBottom(kNaN);
        const auto requests = started.connection->parsedRequests();
        QCOMPARE(requests.size(), size_t(6));
        QVERIFY(std::isnan(requests[3].conicallabelparams().diametertop()));
        QVERIFY(std::isnan(requests[5].conicallabelparams().diameterbottom()));
    }

    void theAlignmentIsClampedBeforeItIsCompared_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("sends");
        // The alignment starts at 0, so whatever is clamped to 0 is no change and sends nothing. A
        // 3 becomes 2, which differs from 0 and sends once. The two integer limits show that the
        // clamping does no arithmetic that could overflow.
        QTest::newRow("below") << -1 << 0 << 0;
        QTest::newRow("far below") << INT_MIN << 0 << 0;
        QTest::newRow("top") << 0 << 0 << 0;
        QTest::newRow("middle") << 1 << 1 << 1;
        QTest::newRow("bottom") << 2 << 2 << 1;
        QTest::newRow("above") << 3 << 2 << 1;
        QTest::newRow("far above") << INT_MAX << 2 << 1;
    }

    void theAlignmentIsClampedBeforeItIsCompared()
    {
        QFETCH(int, value);
        QFETCH(int, stored);
        QFETCH(int, sends);
        Started started;
        started.controller->setAlignment(value);
        QCOMPARE(started.controller->alignment(), stored);
        QCOMPARE(started.connection->requests().size(), size_t(2 + sends));
        // Holds for the rows that send nothing as well: the last parameters are then those of the
        // start, with alignment 0.
        QCOMPARE(int(lastParams(*started.connection).alignment()), stored);
    }

    void everyValidReplyAnnouncesTheStatus()
    {
        Started started;
        auto &controller = *started.controller;
        QSignalSpy status(&controller, &ConicalLabelController::statusChanged);
        // The values differ from the initial false, false and 0, so the checks below can pass only
        // if the reply was taken over.
        started.connection->replyWith(statusReply(true, true, 314.0));
        controller.setDiameterTop(100);
        QCOMPARE(status.count(), 1);
        QVERIFY(controller.flat());
        QVERIFY(controller.overlaps());
        QCOMPARE(controller.circumference(), 314.0);

        // The same status again is still announced.
        started.connection->replyWith(statusReply(true, true, 314.0));
        controller.setDiameterBottom(101);
        QCOMPARE(status.count(), 2);

        // Turns both flags back to false, which shows that an answer replaces the status and is
        // not merged into it.
        started.connection->replyWith(statusReply(false, false, 345.5));
        controller.setAlignment(1);
        QCOMPARE(status.count(), 3);
        QVERIFY(!controller.flat());
        QVERIFY(!controller.overlaps());
        QCOMPARE(controller.circumference(), 345.5);
    }

    void thePluginsErrorStaysUntilTheNextValidParameters()
    {
        Started started;
        auto &controller = *started.controller;
        QSignalSpy status(&controller, &ConicalLabelController::statusChanged);
        // Quotes, an apostrophe and a hexadecimal code have to reach the property unchanged, with
        // none of the controller's own step text put before them.
        const std::string refused = "The difference of the radii is larger than the label's "
                                    "height 'PARM' (0x5041524d)";
        // A refusal by the plug-in is still a valid reply. Its error stands alone, unlike that of
        // a failed exchange, which begins with the step's text.
        started.connection->replyWith(statusReply(true, false, 0, refused));
        controller.setDiameterTop(500);
        QCOMPARE(controller.error(), QString::fromStdString(refused));
        QCOMPARE(status.count(), 1);

        // A second error replaces the first and is not appended to it. The escaped bytes are curly
        // quotes in UTF-8.
        started.connection->replyWith(
            statusReply(false, true, 280, "Still \xe2\x80\x9cwrong\xe2\x80\x9d"));
        controller.setDiameterTop(400);
        QCOMPARE(controller.error(), QString::fromUtf8("Still \xe2\x80\x9cwrong\xe2\x80\x9d"));
        QCOMPARE(status.count(), 2);

        // A reply without an error text clears the earlier one, while its other fields are taken
        // over as usual.
        started.connection->replyWith(statusReply(false, true, 280));
        controller.setDiameterTop(130);
        QVERIFY(controller.error().isEmpty());
        QVERIFY(controller.overlaps());
        QCOMPARE(status.count(), 3);
    }

    void aFailedExchangeShowsTheStepsTextWithItsCause_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("cause");
        // The name serves both as the row's title and as the key that breakNext() gets, so each
        // kind of failure runs through the whole test below.
        for (const BrokenExchange &broken : brokenExchanges())
            QTest::newRow(broken.name) << broken.name << broken.cause;
    }

    void aFailedExchangeShowsTheStepsTextWithItsCause()
    {
        QFETCH(QString, failure);
        QFETCH(QString, cause);
        // Breaks just the next exchange, so it has to be called right before the step that is
        // meant to fail.
        const auto queueFailure = [&failure](FakeConnection &connection) {
            connection.breakNext(failure.toStdString());
        };

        // The information: nothing proposed, nothing sent after it.
        auto connection = std::make_shared<FakeConnection>();
        // Has to come before the controller is built, because the constructor makes the request
        // that is to fail.
        queueFailure(*connection);
        ConicalLabelController controller(connection);
        QCOMPARE(controller.error(), kInformationError + cause);
        // A single request: without the label's width there is nothing to derive the diameters
        // from, so no parameters follow.
        QCOMPARE(connection->requests().size(), size_t(1));
        QCOMPARE(controller.diameterTop(), 1.0);
        QCOMPARE(controller.unitName(), QStringLiteral("??"));

        // The parameters: the value stays, the error is announced as the status.
        QSignalSpy status(&controller, &ConicalLabelController::statusChanged);
        // The same controller goes on after its failed start, which shows that edits are still
        // sent although no information ever arrived.
        queueFailure(*connection);
        controller.setDiameterBottom(70);
        QCOMPARE(controller.error(), kParametersError + cause);
        // The setter stores before it sends and does not roll back, so the dialog keeps showing
        // what the user typed.
        QCOMPARE(controller.diameterBottom(), 70.0);
        QCOMPARE(status.count(), 1);

        // The next edit tries again.
        controller.setDiameterBottom(71);
        // Needs a value other than 70, since an equal one would send nothing. The valid answer
        // then removes the error.
        QVERIFY(controller.error().isEmpty());
        QCOMPARE(status.count(), 2);
    }

    void commitAcceptsAndLeavesTheErrorAlone()
    {
        Started started;
        auto &controller = *started.controller;
        // Puts an error of the plug-in's validation in place first, so there is something a
        // successful commit could wrongly clear.
        started.connection->replyWith(statusReply(false, false, 0, "earlier trouble"));
        controller.setDiameterTop(10);
        // Created after the edit, whose own status would otherwise be counted. The zero below thus
        // speaks for the commit alone.
        QSignalSpy status(&controller, &ConicalLabelController::statusChanged);
        QVERIFY(controller.commit());
        QCOMPARE(status.count(), 0);
        QCOMPARE(controller.error(), QStringLiteral("earlier trouble"));
        const auto done = started.connection->parsedRequests().back();
        // Looks at the last request, since the commit sends its acceptance after the parameters of
        // the earlier edit.
        QVERIFY(done.has_conicallabeldone());
        QVERIFY(done.conicallabeldone().accept());
    }

    void aFailedCommitGivesFalseWithTheStepsText_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("cause");
        QTest::newRow("empty reply") << "reply"
                                     << "Empty response";
        // A well-formed reply of the wrong kind: it answers parameters, not the commit, and must
        // be refused like a broken one.
        QTest::newRow("parameters instead") << "other"
                                            << "Response is incorrect";
        QTest::newRow("broken pipe") << "fail"
                                     << "Broken pipe";
    }

    void aFailedCommitGivesFalseWithTheStepsText()
    {
        QFETCH(QString, failure);
        QFETCH(QString, cause);
        Started started;
        // Queued after Started has made its two exchanges, so the commit is the request that meets
        // the failure. The remaining key, "other", falls through to the last branch.
        if (failure == QLatin1String("reply"))
            started.connection->reply(std::string());
        else if (failure == QLatin1String("fail"))
            started.connection->fail("Broken pipe");
        else
            started.connection->replyWith(statusReply(false, false, 0));
        QSignalSpy status(started.controller.get(), &ConicalLabelController::statusChanged);
        QVERIFY(!started.controller->commit());
        // The error takes the commit's own text, so the user can tell which step failed.
        QCOMPARE(started.controller->error(), kCommitError + cause);
        QCOMPARE(status.count(), 1);
    }

    void commitWithoutAConnection()
    {
        // Building the controller leaves no error, so the message and the single status below come
        // from the commit.
        ConicalLabelController controller(nullptr);
        QSignalSpy status(&controller, &ConicalLabelController::statusChanged);
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), QStringLiteral("Can't connect to Illustrator"));
        QCOMPARE(status.count(), 1);
    }

    void helpParagraphs()
    {
        ConicalLabelController controller(nullptr);
        // The property is not among those this class declares, so it is inherited, while its text
        // comes from the override of help().
        QCOMPARE(controller.property("help").toStringList(),
                 QStringList({QStringLiteral("Conical Label plugin transforms artwork so it can "
                                             "be applied to a conical surface without "
                                             "distortion."),
                              QStringLiteral("It does so by computing envelope distortion, so no "
                                             "plugin-specific information is added to the "
                                             "project and it can be later opened even without "
                                             "Conical Label plugin."),
                              QStringLiteral("To use the plugin, select the artwork you want to "
                                             "distort, open the plugin and enter the top and "
                                             "bottom cone diameters. Check the preview of "
                                             "distorted artwork and click OK to commit the "
                                             "changes.")}));
    }

    void thePropertiesAreDeclaredInOrderWithTheirSignals()
    {
        const QMetaObject &meta = ConicalLabelController::staticMetaObject;
        const char *const expected[][2] = {
            {"labelWidth", "infoChanged"},
            {"labelHeight", "infoChanged"},
            {"unitScale", "infoChanged"},
            {"unitName", "infoChanged"},
            {"diameterTop", "diameterTopChanged"},
            {"diameterBottom", "diameterBottomChanged"},
            {"alignment", "alignmentChanged"},
            {"flat", "statusChanged"},
            {"overlaps", "statusChanged"},
            {"circumference", "statusChanged"},
            {"error", "statusChanged"},
        };
        // The offset skips the inherited properties, so the table has to list just those the class
        // declares itself, in the order of the header.
        int index = meta.propertyOffset();
        for (const auto &[name, signal] : expected) {
            const QMetaProperty property = meta.property(index++);
            QCOMPARE(property.name(), name);
            QCOMPARE(property.notifySignal().name(), QByteArray(signal));
        }
        // The loop alone would miss a property added after the last one in the table; the end of
        // the index has to match the total.
        QCOMPARE(index, meta.propertyCount());
    }
};

QUILLSET_TEST_MAIN(ConicalLabelControllerTest)

#include "ConicalLabelControllerTest.moc"
