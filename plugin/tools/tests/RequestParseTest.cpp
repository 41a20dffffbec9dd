// The one parse rule of the tools' request handlers, for every tool from one table: the
// envelope is parsed once, fields left out take their defaults; an envelope that does not parse
// whole (cut short), one without a request and a request the tool does not serve end the run.
// The tools' code is linked into this program and works on documents of the stand-in host.

#include "plugin/tools/dynamic-texts/Communicator.h"
#include "plugin/tools/dynamic-texts/DynamicTextsImpl.h"
#include "plugin/tools/merge/Communicator.h"
#include "plugin/tools/merge/MergeTextsImpl.h"
#include "plugin/tools/s2a/Communicator.h"
#include "plugin/tools/s2a/S2AImpl.h"

#include "PluginHostTest.h"
#include "sdk/Plugin.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/text_format.h>

#include <exception>
#include <functional>
#include <string>

namespace {

// An envelope in text format, serialized as it is (required fields may be missing).
std::string envelope(const std::string &text)
{
    protocol::Bottle bottle;
    google::protobuf::TextFormat::Parser parser;
    parser.AllowPartialMessage(true);
    EXPECT_TRUE(parser.ParseFromString(text, &bottle)) << text;
    return bottle.SerializePartialAsString();
}

// The reply in text format, or the text of what the handler threw.
std::string outcome(RequestDispatcher &handler, const std::string &request)
{
    try {
        protocol::Bottle reply;
        reply.ParseFromString(handler.handleRequest(request));
        std::string text;
        google::protobuf::TextFormat::Printer printer;
        printer.SetSingleLineMode(true);
        printer.PrintToString(reply, &text);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return "reply " + text;
    } catch (const std::exception &e) {
        return std::string("throws ") + e.what();
    }
}

// One tool: a run prepared on the document and its handler, and its requests.
struct Tool
{
    std::string name;
    // Prepares the tool's run and hands its handler to `use`.
    std::function<void(const std::function<void(RequestDispatcher &)> &use)> run;
    std::string fullParams;    // the parameters request, every field given
    std::string partialParams; // the same with fields left out
    std::string paramsReply;
    std::string otherToolsRequest;
};

const Tool merge{
    "Merge Texts",
    [](const std::function<void(RequestDispatcher &)> &use) {
        MergeTexts::MergeTextsImpl impl;
        impl.prepare();
        MergeTexts::Communicator communicator(&impl);
        use(communicator);
    },
    R"(request { mergeSetParams { hdelimiter: "+" vdelimiter: "/" resetStyles: true } })",
    R"(request { mergeSetParams { hdelimiter: "+" } })",
    "reply response { mergeSetParams { } }",
    "request { sel2artboardsDone { commit: true } }"};

const Tool s2a{
    "Selection To Artboards",
    [](const std::function<void(RequestDispatcher &)> &use) {
        S2A::S2AImpl impl;
        impl.prepare();
        S2A::Communicator communicator(&impl);
        use(communicator);
    },
    "request { sel2artboardsParams { nameAfterElement: true removeOldArtboards: true "
    "groupOverlappingElements: true paddingLeft: 1 paddingTop: 2 paddingRight: 3 paddingBottom: "
    "4 } }",
    "request { sel2artboardsParams { nameAfterElement: true } }",
    "reply response { sel2artboardsParams { } }",
    R"(request { mergeDone { commit: true } })"};

const Tool dynamicTexts{"Dynamic Texts",
                        [](const std::function<void(RequestDispatcher &)> &use) {
                            DynamicTexts::DynamicTextsImpl impl;
                            impl.init();
                            DynamicTexts::Communicator communicator(&impl);
                            use(communicator);
                        },
                        R"(request { dynamicTextDone { commit: false } })",
                        R"(request { dynamicTextDone { } })",
                        "reply response { dynamicTextDone { } }",
                        R"(request { mergeDone { commit: true } })"};

struct Case
{
    std::string name;
    std::function<std::string(const Tool &)> request;
    std::function<std::string(const Tool &)> expected;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

const std::string noRequest = "throws Received Bottle has no request.";
const std::string unknown = "throws Unknown message received from the client application.";

const Case cases[] = {
    {"EveryFieldGiven", [](const Tool &t) { return envelope(t.fullParams); },
     [](const Tool &t) { return t.paramsReply; }},
    {"MissingFieldsTakeTheirDefaults", [](const Tool &t) { return envelope(t.partialParams); },
     [](const Tool &t) { return t.paramsReply; }},
    {"ACutEnvelopeIsNoRequest",
     [](const Tool &t) {
         const std::string full = envelope(t.fullParams);
         return full.substr(0, full.size() - 1);
     },
     [](const Tool &) { return noRequest; }},
    {"NoRequest", [](const Tool &) { return std::string(); },
     [](const Tool &) { return noRequest; }},
    {"NotAnEnvelope", [](const Tool &) { return std::string("\xff\xff\xff", 3); },
     [](const Tool &) { return noRequest; }},
    {"AResponseLetter",
     [](const Tool &) { return envelope("response { mergeSetParams { error: \"no\" } }"); },
     [](const Tool &) { return noRequest; }},
    {"ARequestWithNoCase", [](const Tool &) { return envelope("request { }"); },
     [](const Tool &) { return unknown; }},
    {"AnotherToolsCase", [](const Tool &t) { return envelope(t.otherToolsRequest); },
     [](const Tool &) { return unknown; }},
};

class RequestParseTest : public PluginHostTest, public testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        startLinked(&PluginMain);
        // Two text frames side by side: what both tools can work on.
        open(documentOf({textArt("Left", 50, 700, 120, 30, "a"),
                         textArt("Right", 200, 700, 120, 30, "b")}),
             {"Left", "Right"});
    }
};

TEST_P(RequestParseTest, EveryToolFollowsTheRule)
{
    for (const Tool *tool : {&merge, &s2a, &dynamicTexts}) {
        asHostMessage([&] {
            tool->run([&](RequestDispatcher &handler) {
                EXPECT_EQ(outcome(handler, GetParam().request(*tool)), GetParam().expected(*tool))
                    << tool->name;
            });
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestParseTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

// Every field of `message` given, nested messages and repeated fields included, so that a cut
// can fall anywhere in it.
void fill(google::protobuf::Message &message)
{
    using Field = google::protobuf::FieldDescriptor;
    const google::protobuf::Reflection &reflection = *message.GetReflection();
    const google::protobuf::Descriptor &type = *message.GetDescriptor();
    for (int i = 0; i < type.field_count(); ++i) {
        const Field *field = type.field(i);
        if (field->containing_oneof() != nullptr &&
            i != field->containing_oneof()->field(0)->index())
            continue; // one case of a oneof
        for (int copy = 0; copy < (field->is_repeated() ? 2 : 1); ++copy) {
            const bool repeated = field->is_repeated();
            switch (field->cpp_type()) {
            case Field::CPPTYPE_MESSAGE:
                fill(repeated ? *reflection.AddMessage(&message, field)
                              : *reflection.MutableMessage(&message, field));
                break;
            case Field::CPPTYPE_STRING:
                repeated ? reflection.AddString(&message, field, "{filename}")
                         : reflection.SetString(&message, field, "{filename}");
                break;
            case Field::CPPTYPE_BOOL:
                repeated ? reflection.AddBool(&message, field, true)
                         : reflection.SetBool(&message, field, true);
                break;
            case Field::CPPTYPE_INT32:
                repeated ? reflection.AddInt32(&message, field, 300)
                         : reflection.SetInt32(&message, field, 300);
                break;
            case Field::CPPTYPE_DOUBLE:
                repeated ? reflection.AddDouble(&message, field, -40.5)
                         : reflection.SetDouble(&message, field, -40.5);
                break;
            case Field::CPPTYPE_ENUM:
                repeated ? reflection.AddEnumValue(&message, field, 1)
                         : reflection.SetEnumValue(&message, field, 1);
                break;
            default:
                ADD_FAILURE() << "no value for " << field->full_name();
            }
        }
    }
}

// Serves every request case and counts the requests it was given.
class EveryCase : public RequestDispatcher
{
public:
    explicit EveryCase(ParseRule rule)
        : RequestDispatcher("every-case", {.parse = rule})
    {
        const google::protobuf::OneofDescriptor &data =
            *Request::descriptor()->FindOneofByName("data");
        for (int i = 0; i < data.field_count(); ++i)
            serve(Case(data.field(i)->number()), [this](const Request &) {
                ++served;
                return protocol::MergeResponseDone();
            });
    }

    int served = 0;
};

class CutRequestTest : public PluginHostTest
{
protected:
    void SetUp() override { startLinked(&PluginMain); }
};

// However a request of any case is cut, under either rule, nothing of it is served: the missing
// bytes must not read as zeros, nor the missing fields as their defaults.
TEST_F(CutRequestTest, NoneIsServed)
{
    const google::protobuf::OneofDescriptor &data =
        *RequestDispatcher::Request::descriptor()->FindOneofByName("data");
    asHostMessage([&] {
        for (const auto rule : {RequestDispatcher::ParseRule::MissingFieldsTakeDefaults,
                                RequestDispatcher::ParseRule::Complete}) {
            EveryCase handler(rule);
            for (int i = 0; i < data.field_count(); ++i) {
                protocol::Bottle bottle;
                protocol::Bottle_Request &request = *bottle.mutable_request();
                fill(*request.GetReflection()->MutableMessage(&request, data.field(i)));
                const std::string whole = bottle.SerializeAsString();
                EXPECT_EQ(outcome(handler, whole), "reply response { mergeDone { } }")
                    << data.field(i)->name();
                for (std::size_t length = 0; length < whole.size(); ++length)
                    EXPECT_EQ(outcome(handler, whole.substr(0, length)), noRequest)
                        << data.field(i)->name() << " cut to " << length << " of " << whole.size();
            }
            EXPECT_EQ(handler.served, data.field_count());
        }
    });
}

} // namespace
