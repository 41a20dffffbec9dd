// Rename Everything's request handler and sources called directly, as the main thread would,
// with the tool's code linked into this program against the stand-in host: the routing of option
// indices and a table of malformed and hostile requests (this program also runs in the sanitizer
// build).

#include "plugin/tools/rename/Communicator.h"
#include "plugin/tools/rename/Sources.h"

#include "PluginHostTest.h"
#include "sdk/Plugin.h"

#include <google/protobuf/text_format.h>

#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <vector>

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

std::string setNames(long long option, const std::vector<std::string> &names)
{
    protocol::Bottle bottle;
    protocol::RenameRequestSetNames *request = bottle.mutable_request()->mutable_renamesetnames();
    request->set_option(static_cast<std::int32_t>(option));
    for (const std::string &name : names)
        request->add_names(name);
    return bottle.SerializeAsString();
}

// The reply's set-names error ("" for none), or the text of what the handler threw.
std::string outcome(RequestDispatcher &handler, const std::string &request)
{
    try {
        protocol::Bottle reply;
        EXPECT_TRUE(reply.ParseFromString(handler.handleRequest(request)));
        if (reply.response().has_renamegetnames())
            return "names of " + std::to_string(reply.response().renamegetnames().options_size()) +
                   " options";
        return "error '" + reply.response().renamesetnames().error() + "'";
    } catch (const std::exception &e) {
        return std::string("throws ") + e.what();
    }
}

const std::string protocolError =
    "error 'Protocol error, please contact support with the details.'";
const std::string pathsChanged = "error 'Paths list has changed by something else, please cancel "
                                 "the current editing and try again.'";
const std::string noRequest = "throws Received Bottle has no request.";
const std::string unknown = "throws Unknown message received from the client application.";

class RenameRequestsTest : public PluginHostTest
{
protected:
    void SetUp() override
    {
        startLinked(&PluginMain);
        json document =
            documentOf({pathArt("Box", {0, 100, 50, 0}),
                        groupArt("Pair", json::array({pathArt("Left", {0, 10, 5, 0}),
                                                      pathArt("Right", {5, 10, 10, 0})}))});
        document["gradients"] = json::array({"Sunset", "Ocean"});
        document["patterns"] = json::array({"Dots"});
        open(document);
    }

    // Runs `body` with a run's sources and handler made on the current document.
    void withRun(const std::function<void(Rename::EverythingSource &, RequestDispatcher &)> &body)
    {
        asHostMessage([&] {
            Rename::EverythingSource source;
            Rename::Communicator communicator(&source);
            body(source, communicator);
        });
    }
};

TEST_F(RenameRequestsTest, OptionsAreRoutedToTheirFamilies)
{
    withRun([](Rename::EverythingSource &source, RequestDispatcher &) {
        ASSERT_EQ(source.titles().size(), 23u);
        const struct
        {
            Rename::OptionIndex option;
            std::vector<std::string> names;
        } rows[] = {
            {0, {"Box", "Pair", "Left", "Right"}},
            {8, {}},
            {9, {"Layer 1"}},
            {16, {"Page"}},
            {17, {}},
            {19, {"Sunset", "Ocean"}},
            {22, {"Dots"}},
            // Past the last option, a negative one included: an empty list.
            {23, {}},
            {std::numeric_limits<Rename::OptionIndex>::max(), {}},
            {static_cast<Rename::OptionIndex>(std::int64_t{-1}), {}},
        };
        for (const auto &row : rows)
            EXPECT_EQ(source.names(row.option), row.names) << row.option;
        EXPECT_THROW(source.setNames(23, {}), std::runtime_error);
        EXPECT_THROW(source.setNames(std::numeric_limits<Rename::OptionIndex>::max(), {}),
                     std::runtime_error);
    });
}

TEST_F(RenameRequestsTest, MalformedAndHostileRequests)
{
    const std::string whole = setNames(19, {"Dawn", "Sea"});
    const struct
    {
        const char *title;
        std::string request;
        std::string expected;
    } rows[] = {
        {"the names", envelope("request { renameGetNames { } }"), "names of 23 options"},
        {"a rename", whole, "error ''"},
        // Parsed whole or not at all: no default option 0 that would rename every path.
        {"a rename without its option", envelope("request { renameSetNames { names: \"x\" } }"),
         noRequest},
        {"a rename cut short", whole.substr(0, whole.size() - 1), noRequest},
        {"nothing", std::string(), noRequest},
        {"bytes that are no envelope", std::string("\xff\xfe\x00\x01", 4), noRequest},
        {"a response", envelope("response { renameSetNames { } }"), noRequest},
        {"another tool's request", envelope("request { selectGetNames { } }"), unknown},
        {"a request with no case", envelope("request { }"), unknown},
        {"past the last option", setNames(23, {"x"}), protocolError},
        {"negative", setNames(-1, {}), protocolError},
        {"most negative", setNames(std::numeric_limits<std::int32_t>::min(), {"x"}), protocolError},
        {"largest", setNames(std::numeric_limits<std::int32_t>::max(), {"x"}), protocolError},
        {"a long list", setNames(0, std::vector<std::string>(200000, "n")), pathsChanged},
        {"a long single-option list", setNames(22, std::vector<std::string>(200000, "n")),
         protocolError},
        {"invalid UTF-8", setNames(19, {"\xff\xfe", std::string("a\0b", 3), "\xc0"}),
         protocolError},
        {"invalid UTF-8 that fits", setNames(19, {"\xff\xfe", std::string("a\0b", 3)}), "error ''"},
        {"a long name", setNames(22, {std::string(1 << 20, 'n')}), "error ''"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.title);
        withRun([&](Rename::EverythingSource &, RequestDispatcher &handler) {
            EXPECT_EQ(outcome(handler, row.request), row.expected);
        });
    }
    // What the host made of the names it was given.
    withRun([](Rename::EverythingSource &source, RequestDispatcher &) {
        EXPECT_EQ(source.names(19),
                  (std::vector<std::string>{"\xEF\xBF\xBD\xEF\xBF\xBD", std::string("a\0b", 3)}));
        EXPECT_EQ(source.names(22), std::vector<std::string>{std::string(1 << 20, 'n')});
    });
}

} // namespace
