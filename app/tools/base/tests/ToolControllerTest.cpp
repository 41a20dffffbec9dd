// The controllers' base over every tool step: what a valid reply, an empty reply, the server's
// "nothing" reply, a reply cut short, a reply of another step and a transport failure make of a
// step; the commit without a connection; the writers and the wiring from a change to sending.
#include "ToolController.h"
#include "FakeConnection.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/unknown_field_set.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// The "%1" is where stepErrorText puts the cause, so the full message is this sentence, a blank
// line and the cause.
const ToolStep kStep{QStringLiteral("Error doing the step. Something is very wrong here.\n\n%1")};

// Selects the request case of a step number, as a controller's fill does.
auto selectCase(int number)
{
    // MutableMessage creates the empty message of that field, which is enough to make it the
    // selected case. The number has to belong to an existing field, because reflection needs its
    // descriptor.
    return [number](protocol::Bottle_Request &request) {
        const auto *field = protocol::Bottle_Request::descriptor()->FindFieldByNumber(number);
        request.GetReflection()->MutableMessage(&request, field);
    };
}

protocol::Bottle_Response responseOfCase(int number)
{
    protocol::Bottle_Response response;
    const auto *field = protocol::Bottle_Response::descriptor()->FindFieldByNumber(number);
    response.GetReflection()->MutableMessage(&response, field);
    return response;
}

} // namespace

// A tool with one parameter, whose every exchange is the step of a given case.
class StepController : public ToolController
{
    Q_OBJECT
public:
    explicit StepController(const ToolConnection &connection)
        : ToolController(QStringLiteral("Step"), QStringLiteral("step"),
                         QStringLiteral("PluginStep.qml"), connection)
    {}

    std::optional<protocol::Bottle_Response> runStep(int number)
    {
        return request(kStep, selectCase(number));
    }
    // Case 9 is mergedone, which the Commit test confirms on the recorded request.
    bool commit() override { return commitRequest(kStep, selectCase(9)).has_value(); }
    QStringList help() const override { return {}; }

    double value = 0;
    void setValue(double v) { setParameter(value, v, &StepController::valueChanged); }
    void wire(Qt::ConnectionType type)
    {
        // The connection type is left to the test. With a direct connection the request is sent
        // inside setValue, so a test can count requests on the next line without running an event
        // loop.
        sendOnChange(&StepController::valueChanged, &StepController::sendValue, type);
    }
    void sendValue()
    {
        // Case 8 is answered by mergesetparams. Its error is handed on even when it is empty,
        // since that is how a success clears the message of an earlier failure; a failed exchange
        // gives no response and has already set its own text.
        if (const auto response = runStep(8))
            takeError(response->mergesetparams().error());
    }

signals:
    void valueChanged();
};

namespace {

// The parameter is the step's case number, the same in the request and in the response.
class RequestPattern : public ::testing::TestWithParam<int>
{};

TEST_P(RequestPattern, SendsTheStepsCaseAndAcceptsItsResponse)
{
    // Nothing is queued, so the fake answers with the empty response of the case it was sent.
    auto connection = std::make_shared<FakeConnection>();
    StepController controller(connection);
    const auto response = controller.runStep(GetParam());
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(int(response->data_case()), GetParam());
    EXPECT_TRUE(controller.error().isEmpty());
    ASSERT_EQ(connection->parsedRequests().size(), 1u);
    EXPECT_EQ(int(connection->parsedRequests()[0].data_case()), GetParam());
}

struct BadReply
{
    const char *name;
    std::function<void(FakeConnection &, int step)> arrange;
    const char *cause;
};

TEST_P(RequestPattern, TurnsEveryBadReplyIntoTheStepsText)
{
    // Each row fails at a different point of the exchange. An empty text or a request has the
    // wrong letter; a response without a step passes that check but has case 0, which equals no
    // step's. For another step's response, step % 20 + 1 gives the next case and wraps at the end:
    // 7 gives 8 and 20 gives 1, so it exists and is never the step's own.
    const BadReply cases[] = {
        {"empty reply", [](FakeConnection &c, int) { c.reply(""); }, "Empty response"},
        {"nothing to send", [](FakeConnection &c, int) { c.reply("#!send:nothing"); },
         "Empty response"},
        {"a request instead of a response",
         [](FakeConnection &c, int step) {
             protocol::Bottle bottle;
             selectCase(step)(*bottle.mutable_request());
             c.reply(bottle.SerializePartialAsString());
         },
         "Empty response"},
        {"another step's response",
         [](FakeConnection &c, int step) { c.replyWith(responseOfCase(step % 20 + 1)); },
         "Response is incorrect"},
        {"a response of the step's case, cut short",
         [](FakeConnection &c, int step) {
             protocol::Bottle_Response response = responseOfCase(step);
             google::protobuf::Message &data = *response.GetReflection()->MutableMessage(
                 &response, protocol::Bottle_Response::descriptor()->FindFieldByNumber(step));
             // This field ends the text: a tag byte, the length 3 and the bytes of "cut". Dropping
             // two bytes leaves only "c" where three are announced, so parsing fails although the
             // right case was already read. Checking the case without the parse result would
             // accept this reply.
             data.GetReflection()->MutableUnknownFields(&data)->AddLengthDelimited(15, "cut");
             const std::string whole = responseText(response);
             c.reply(whole.substr(0, whole.size() - 2));
         },
         "Empty response"},
        {"a response without a step",
         [](FakeConnection &c, int) { c.replyWith(protocol::Bottle_Response()); },
         "Response is incorrect"},
        {"broken pipe",
         [](FakeConnection &c, int) { c.fail("receive_MessageFromServer:Broken pipe"); },
         "receive_MessageFromServer:Broken pipe"},
    };
    for (const BadReply &bad : cases) {
        SCOPED_TRACE(bad.name);
        // A new connection and controller for each row, so the error starts empty and one failure
        // has to announce exactly one change.
        auto connection = std::make_shared<FakeConnection>();
        bad.arrange(*connection, GetParam());
        StepController controller(connection);
        int announced = 0;
        QObject::connect(&controller, &ToolController::errorChanged, [&] { ++announced; });
        const auto response = controller.runStep(GetParam());
        EXPECT_FALSE(response.has_value());
        EXPECT_EQ(controller.error().toStdString(),
                  "Error doing the step. Something is very wrong here.\n\n" +
                      std::string(bad.cause));
        EXPECT_EQ(announced, 1);
    }
}

// The end of Range is exclusive, so the steps are 1 to 20. The wrap in the row for another step's
// response uses the same 20 and has to change with it.
INSTANTIATE_TEST_SUITE_P(EveryStep, RequestPattern, ::testing::Range(1, 21));

TEST(StepErrorText, PutsTheCauseAfterTheBlankLineReadAsUtf8)
{
    // The bytes c3 a9 are one letter in UTF-8 but would become two if read as Latin-1.
    const std::runtime_error cause("caf\xc3\xa9 gone");
    EXPECT_EQ(stepErrorText(kStep.text, cause),
              QString::fromUtf8("Error doing the step. Something is very wrong "
                                "here.\n\ncaf\xc3\xa9 gone"));
}

TEST(WithoutAConnection, AStepDoesNothingAndACommitSaysSo)
{
    StepController controller(nullptr);
    int announced = 0;
    QObject::connect(&controller, &ToolController::errorChanged, [&] { ++announced; });
    // The silent step has to be checked before the commit, which sets the error and would hide a
    // message left by the step.
    EXPECT_FALSE(controller.runStep(8).has_value());
    EXPECT_TRUE(controller.error().isEmpty());
    EXPECT_EQ(announced, 0);

    EXPECT_FALSE(controller.commit());
    EXPECT_EQ(controller.error(), QStringLiteral("Can't connect to Illustrator"));
    EXPECT_EQ(announced, 1);
}

TEST(Commit, AValidReplyIsAcceptedAndLeavesTheErrorAlone)
{
    auto connection = std::make_shared<FakeConnection>();
    StepController controller(connection);
    // Only one failure is queued: the first commit takes it, and the second gets the fake's
    // default response. That success keeps the old text, because accepting a reply does not by
    // itself clear the error.
    connection->fail("receive_MessageFromServer:Broken pipe");
    EXPECT_FALSE(controller.commit());
    const QString shown = controller.error();
    EXPECT_TRUE(controller.commit());
    EXPECT_EQ(controller.error(), shown);
    EXPECT_TRUE(connection->parsedRequests().back().has_mergedone());
}

TEST(Parameters, AnEqualValueDoesNothingAndANaNAlwaysCounts)
{
    auto connection = std::make_shared<FakeConnection>();
    StepController controller(connection);
    controller.wire(Qt::DirectConnection);
    // The value starts at 0, so this is no change and sends nothing.
    controller.setValue(0);
    EXPECT_EQ(connection->requests().size(), 0u);
    controller.setValue(2.5);
    EXPECT_EQ(connection->requests().size(), 1u);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal even to itself, so both calls count as changes: one request from 2.5 and two
    // from here make three.
    controller.setValue(nan);
    controller.setValue(nan);
    EXPECT_EQ(connection->requests().size(), 3u);
}

TEST(Parameters, ATakenReplyErrorShowsAndTheNextSuccessClearsIt)
{
    auto connection = std::make_shared<FakeConnection>();
    StepController controller(connection);
    controller.wire(Qt::DirectConnection);
    // This reply is valid for the exchange and carries the failure inside it, so the error shows
    // its text alone, without the step's sentence around it.
    protocol::Bottle_Response failed;
    failed.mutable_mergesetparams()->set_error("caf\xc3\xa9 failed");
    connection->replyWith(failed);
    controller.setValue(1);
    EXPECT_EQ(controller.error(), QString::fromUtf8("caf\xc3\xa9 failed"));
    // The queue is empty by now; the default response has an empty error, and taking that clears
    // the message.
    controller.setValue(2);
    EXPECT_TRUE(controller.error().isEmpty());
}

} // namespace

#include "ToolControllerTest.moc"
