// The one parse rule of the tools' request handlers, for every tool from one table: the
// envelope is parsed once and used with what could be read, fields left out take their
// defaults; an envelope without a request and a request the tool does not serve end the run.
// The tools' code is linked into this program and works on documents of the stand-in host.

#include "plugin/tools/dynamic-texts/Communicator.h"
#include "plugin/tools/dynamic-texts/DynamicTextsImpl.h"
#include "plugin/tools/merge/Communicator.h"
#include "plugin/tools/merge/MergeTextsImpl.h"
#include "plugin/tools/s2a/Communicator.h"
#include "plugin/tools/s2a/S2AImpl.h"

#include "PluginHostTest.h"
#include "sdk/Plugin.h"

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
    {"ATruncatedMessageIsUsedAsFarAsItWasRead",
     [](const Tool &t) {
         const std::string full = envelope(t.fullParams);
         return full.substr(0, full.size() - 1);
     },
     [](const Tool &t) { return t.paramsReply; }},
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

} // namespace
