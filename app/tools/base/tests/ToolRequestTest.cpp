// The request pattern over every tool step: what a valid reply, an empty reply, the server's
// "nothing" reply, a reply of another step and a transport failure make of a step.
#include "ToolRequest.h"
#include "FakeConnection.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include <gtest/gtest.h>

namespace {

// The cause replaces %1, so each expected text below is this one with the cause after the blank
// line.
const QString kStep = QStringLiteral("Error doing the step. Something is very wrong here.\n\n%1");

// Selects the request case of a step number, as a controller's fill does.
auto selectCase(int number)
{
    // Taking a mutable message through reflection is enough to select the case; no field of it is
    // set. The number has to be a declared field of the request, since FindFieldByNumber returns
    // null for others. It is captured by value because the lambda runs after selectCase has
    // returned.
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

class RequestPattern : public ::testing::TestWithParam<int>
{};

TEST_P(RequestPattern, SendsTheStepsCaseAndAcceptsItsResponse)
{
    FakeConnection connection;
    QString failure;
    const auto response = requestStep(connection, kStep, selectCase(GetParam()), failure);
    ASSERT_TRUE(response.has_value());
    // The parameter is the step's field number in both messages, and the generated case values
    // equal the field numbers.
    EXPECT_EQ(int(response->data_case()), GetParam());
    EXPECT_TRUE(failure.isEmpty());
    ASSERT_EQ(connection.parsedRequests().size(), 1u);
    EXPECT_EQ(int(connection.parsedRequests()[0].data_case()), GetParam());
}

struct BadReply
{
    const char *name;
    std::function<void(FakeConnection &, int step)> arrange;
    const char *cause;
};

TEST_P(RequestPattern, TurnsEveryBadReplyIntoTheStepsText)
{
    // The reply of another step uses step % 20 + 1, which stays within 1 to 20 and never equals
    // the step: 1 gives 2, 19 gives 20 and 20 gives 1.
    const BadReply cases[] = {
        {"empty reply", [](FakeConnection &c, int) { c.reply(""); }, "Empty response"},
        {"nothing to send", [](FakeConnection &c, int) { c.reply("#!send:nothing"); },
         "Empty response"},
        {"a request instead of a response",
         [](FakeConnection &c, int step) {
             protocol::Bottle bottle;
             selectCase(step)(*bottle.mutable_request());
             // The partial form skips the check for required fields, so a bare case can be written
             // whatever its message declares.
             c.reply(bottle.SerializePartialAsString());
         },
         "Empty response"},
        {"another step's response",
         [](FakeConnection &c, int step) { c.replyWith(responseOfCase(step % 20 + 1)); },
         "Response is incorrect"},
        {"a response without a step",
         [](FakeConnection &c, int) { c.replyWith(protocol::Bottle_Response()); },
         "Response is incorrect"},
        {"broken pipe",
         [](FakeConnection &c, int) { c.fail("receive_MessageFromServer:Broken pipe"); },
         "receive_MessageFromServer:Broken pipe"},
    };
    for (const BadReply &bad : cases) {
        SCOPED_TRACE(bad.name);
        // A new connection per case keeps one case's arranged reply out of the next.
        FakeConnection connection;
        bad.arrange(connection, GetParam());
        QString failure;
        const auto response = requestStep(connection, kStep, selectCase(GetParam()), failure);
        EXPECT_FALSE(response.has_value());
        EXPECT_EQ(failure.toStdString(), "Error doing the step. Something is very wrong here.\n\n" +
                                             std::string(bad.cause));
    }
}

// Range leaves out its end, so the steps are 1 to 20, the same bound that step % 20 + 1 relies on.
INSTANTIATE_TEST_SUITE_P(EveryStep, RequestPattern, ::testing::Range(1, 21));

TEST(StepErrorText, PutsTheCauseAfterTheBlankLineReadAsUtf8)
{
    // The two escaped bytes are one character in UTF-8; read as Latin-1 they would become two and
    // the comparison would fail.
    const std::runtime_error cause("caf\xc3\xa9 gone");
    EXPECT_EQ(stepErrorText(kStep, cause),
              QString::fromUtf8("Error doing the step. Something is very wrong "
                                "here.\n\ncaf\xc3\xa9 gone"));
}

} // namespace
