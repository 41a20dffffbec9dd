// Rename Everything in the stand-in host: the plug-in build loaded into a host of its major
// version with the real document model and suites, documents of every family the tool renames,
// the menu command "Rename Everything...", and the scripted application sending the dialog's
// requests over the socket. One plug-in per process: each test runs in a process of its own.

#include "PluginHostTest.h"

#include "host/model/Model.h"
#include "host/suites/DocumentModule.h"
#include "platform/MainThread.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace model = host::model;
using nlohmann::json;

namespace {

constexpr int kLocked = 0x2;
constexpr int kHidden = 0x4;
constexpr int kSelected = 0x8;

const char *const kMenu = "Rename Everything...";

// ---------------------------------------------------------------- documents

using literals::tree::group;
using literals::tree::path;

// An envelope: plug-in art holding its mesh, then the group of the art it distorts.
json envelope(const std::string &name, json contents)
{
    json vertices = json::array();
    for (double y : {0.0, 50.0})
        for (double x : {0.0, 50.0})
            vertices.push_back({{"point", {x, y}},
                                {"tangents", json::array({nullptr, nullptr, nullptr, nullptr})}});
    json mesh = {
        {"type", 11},
        {"name", "Envelope mesh"},
        {"payload",
         {{"kind", "mesh"}, {"data", {{"columns", 1}, {"rows", 1}, {"vertices", vertices}}}}}};
    json art = literals::tree::art(10, name, 0,
                                   json::array({mesh, group("Contents", std::move(contents))}));
    art["payload"] = {{"kind", "envelope"}, {"data", json::object()}};
    return art;
}

json layer(const std::string &title, json art, bool locked = false, bool visible = true,
           bool selected = false)
{
    return {{"title", title},
            {"visible", visible},
            {"locked", locked},
            {"selected", selected},
            {"art", std::move(art)}};
}

// Every family the tool renames:
//   layer "Front": Outer (locked) { A, Inner (hidden) { B (selected) } }, C (selected), an
//                  unnamed path, an envelope "Env" of "In envelope", repeat art "Repeat" of a
//                  group holding "In repeat";
//   layer "Back" (locked, hidden): D, G { E (selected) };
//   layer "Middle" (locked), empty.
json everyFamily()
{
    json front = json::array(
        {group(
             "Outer",
             json::array({path("A"), group("Inner", json::array({path("B", kSelected)}), kHidden)}),
             kLocked),
         path("C", kSelected), path(""), envelope("Env", json::array({path("In envelope")})),
         literals::tree::art(17, "Repeat", 0,
                             json::array({group("Source", json::array({path("In repeat")}))}))});
    json back = json::array({path("D"), group("G", json::array({path("E", kSelected)}))});
    json document = PluginHostTest::documentOf(json::array());
    document["layers"] =
        json::array({layer("Front", front, false, true, true), layer("Back", back, true, false),
                     layer("Middle", json::array(), true)});
    document["artboards"] = json::array(
        {{{"name", "Page"}, {"position", {0, 792, 612, 0}}},
         {{"name", "Spread"}, {"position", {700, 792, 1312, 0}}, {"selected", true}},
         {{"name", "Back cover"}, {"position", {1400, 792, 2012, 0}}, {"selected", true}}});
    document["symbols"] =
        json::array({{{"name", "Star"}, {"definition", group("", json::array({path("Ray")}))}},
                     {{"name", "Hidden star"},
                      {"listed", false},
                      {"definition", group("", json::array({path("Dim ray")}))}},
                     {{"name", "Badge"}, {"definition", group("", json::array({path("Rim")}))}}});
    document["customColors"] = json::array(
        {{{"name", "[Registration]"},
          {"kind", "cmyk"},
          {"components", {1, 1, 1, 1}},
          {"registration", true}},
         {{"name", "Warm Red"}, {"kind", "cmyk"}, {"components", {0, 0.9, 0.8, 0}}, {"spot", true}},
         {{"name", "Process Teal"}, {"kind", "rgb"}, {"components", {0, 0.5, 0.5, 0}}}});
    document["gradients"] = json::array({"Sunset", "Ocean"});
    document["swatches"] = json::array({"White", "Black", "Sky"});
    document["patterns"] = json::array({"Dots", "Stripes"});
    return document;
}

// ---------------------------------------------------------------- requests and replies

// One option of the names reply.
struct Option
{
    std::string title;
    std::vector<std::string> names;
    bool operator==(const Option &) const = default;
};

void PrintTo(const Option &o, std::ostream *out)
{
    *out << "\"" << o.title << "\" {";
    for (const std::string &name : o.names)
        *out << " \"" << name << "\"";
    *out << " }";
}

const std::string getNames = "request request { renameGetNames { } }";

// A name as a text-format string: quotes and backslashes escaped, the rest as it is.
std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string setNames(long long option, const std::vector<std::string> &names)
{
    std::string text = "request request { renameSetNames { option: " + std::to_string(option);
    for (const std::string &name : names)
        text += " names: " + quoted(name);
    return text + " } }";
}

const std::string renamed = "reply response { renameSetNames { } }";

std::string refused(const std::string &error)
{
    return "reply response { renameSetNames { error: " + quoted(error) + " } }";
}

const std::string protocolError = "Protocol error, please contact support with the details.";
const std::string pathsChanged =
    "Paths list has changed by something else, please cancel the current editing and try again.";
const std::string layersChanged =
    "Layers list has changed by something else, please cancel the current editing and try again.";
const std::string artboardsChanged = "Artboards list has changed by something else, please "
                                     "cancel the current editing and try again.";

// The text of a text-format string literal's inside (octal, hex and character escapes).
std::string unescape(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        if (c >= '0' && c <= '7') {
            int value = 0;
            for (int n = 0; n < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++n)
                value = value * 8 + (text[i++] - '0');
            --i;
            out += static_cast<char>(value);
        } else if (c == 'n') {
            out += '\n';
        } else if (c == 't') {
            out += '\t';
        } else if (c == 'r') {
            out += '\r';
        } else {
            out += c;
        }
    }
    return out;
}

// The quoted text-format string that starts at `at` (just past its opening quote), unescaped;
// `at` ends past its closing quote.
std::string readQuoted(const std::string &text, std::size_t &at)
{
    std::size_t end = at;
    while (end < text.size() && text[end] != '"')
        end += text[end] == '\\' ? 2 : 1;
    std::string value = unescape(text.substr(at, end - at));
    at = end + 1;
    return value;
}

// The options of a names reply, in order. Read by hand: names can be far too long for a
// recursive regular expression.
std::vector<Option> optionsOf(const std::string &reply)
{
    static const std::string title = "title: \"";
    static const std::string name = "names: \"";
    std::vector<Option> options;
    std::size_t at = 0;
    while (at < reply.size()) {
        if (reply.compare(at, title.size(), title) == 0) {
            at += title.size();
            options.push_back({readQuoted(reply, at), {}});
        } else if (reply.compare(at, name.size(), name) == 0 && !options.empty()) {
            at += name.size();
            options.back().names.push_back(readQuoted(reply, at));
        } else {
            ++at;
        }
    }
    return options;
}

// ---------------------------------------------------------------- expectations

const std::vector<std::string> allPaths = {
    "Outer",       "A",      "Inner",     "B", "C", "Path", "Env",
    "In envelope", "Repeat", "In repeat", "D", "G", "E"};

// The names list of every option of the document everyFamily(), in a build that enters repeat
// art.
std::vector<Option> everyOption()
{
    return {
        {"All paths", allPaths},
        // A group whose contents are all selected is fully selected itself.
        {"Selected paths", {"Inner", "B", "C", "G", "E"}},
        {"Unselected paths",
         {"Outer", "A", "Path", "Env", "In envelope", "Repeat", "In repeat", "D"}},
        {"Visible paths", {"Outer", "A", "C", "Path", "Env", "In envelope", "Repeat", "In repeat"}},
        {"Hidden paths", {"Inner", "B", "D", "G", "E"}},
        {"Unlocked paths", {"C", "Path", "Env", "In envelope", "Repeat", "In repeat"}},
        {"Locked paths", {"Outer", "A", "Inner", "B", "D", "G", "E"}},
        {"Named paths",
         {"Outer", "A", "Inner", "B", "C", "Env", "In envelope", "Repeat", "In repeat", "D", "G",
          "E"}},
        {"Unnamed paths", {"Path"}},
        {"All layers", {"Front", "Back", "Middle"}},
        {"Selected layers", {"Front"}},
        {"Unselected layers", {"Back", "Middle"}},
        {"Visible layers", {"Front", "Middle"}},
        {"Hidden layers", {"Back"}},
        {"Unlocked layers", {"Front"}},
        {"Locked layers", {"Back", "Middle"}},
        {"All Artboards", {"Page", "Spread", "Back cover"}},
        {"Selected Artboards", {"Spread", "Back cover"}},
        {"Symbols", {"Star", "Badge"}},
        {"Gradients", {"Sunset", "Ocean"}},
        {"Spot Colors", {"[Registration]", "Warm Red", "Process Teal"}},
        {"Swatches", {"White", "Black", "Sky"}},
        {"Patterns", {"Dots", "Stripes"}},
    };
}

// The same without the names listed only from inside objects that `missing` names.
std::vector<Option> without(std::vector<Option> options, const std::vector<std::string> &missing)
{
    for (Option &o : options)
        std::erase_if(o.names, [&](const std::string &name) {
            return std::find(missing.begin(), missing.end(), name) != missing.end();
        });
    return options;
}

class RenameHostTest : public PluginHostTest
{
protected:
    // Runs "Rename Everything..." with the application's script; the replies and how it ended.
    std::vector<std::string> rename(const std::vector<std::string> &script)
    {
        const std::vector<std::string> record = invoke(kMenu, script);
        std::vector<std::string> lines = replies(record);
        if (!record.empty())
            lines.push_back(record.back());
        return lines;
    }

    // Every option as a run lists it now.
    std::vector<Option> listed()
    {
        const std::vector<std::string> lines = rename({getNames});
        EXPECT_EQ(lines.size(), 2u);
        return lines.empty() ? std::vector<Option>{} : optionsOf(lines.front());
    }

    std::vector<std::string> listed(std::size_t option)
    {
        const std::vector<Option> options = listed();
        return option < options.size() ? options[option].names : std::vector<std::string>{};
    }

    model::Document &document()
    {
        return *host::DocumentModule::installed()->documents().documents().current();
    }
};

// ---------------------------------------------------------------- listing

TEST_F(RenameHostTest, ListsEveryOptionInOrder)
{
    loadBuild();
    open(everyFamily());
    EXPECT_EQ(listed(), everyOption());
    EXPECT_TRUE(alerts().empty());
}

// Repeat art is entered from the builds for major 26 on; before, it is one object.
class RepeatArt : public RenameHostTest, public testing::WithParamInterface<std::pair<int, bool>>
{};

TEST_P(RepeatArt, ContentsListedOnlyInBuildsThatKnowIt)
{
    const auto [major, entered] = GetParam();
    loadBuild(major);
    open(everyFamily());
    EXPECT_EQ(listed(), entered ? everyOption() : without(everyOption(), {"In repeat"}));
}

INSTANTIATE_TEST_SUITE_P(Builds, RepeatArt,
                         testing::Values(std::pair{22, false}, std::pair{25, false},
                                         std::pair{26, true}, std::pair{30, true}),
                         [](const auto &info) {
                             return "Major" + std::to_string(info.param.first);
                         });

// Host calls that fail are not checked: the walk goes on with what it could read.
TEST_F(RenameHostTest, FailingHostCallsShortenTheWalk)
{
    loadBuild();
    open(everyFamily());
    const struct
    {
        const char *failure;
        std::vector<std::string> paths; // "All paths"
    } rows[] = {
        {"\"AI Envelope Suite\" getEnvelopeContents PARM always",
         {"Outer", "A", "Inner", "B", "C", "Path", "Env", "Repeat", "In repeat", "D", "G", "E"}},
        {"\"AI Repeat Suite\" getRepeatObject PARM always",
         {"Outer", "A", "Inner", "B", "C", "Path", "Env", "In envelope", "Repeat", "D", "G", "E"}},
        // The first layer, or its group's first child, cannot be read: its art is left out.
        {"\"AI Layer Suite\" getNthLayer PARM 1", {"D", "G", "E"}},
        {"\"AI Art Suite\" getFirstChild PARM 1", {"D", "G", "E"}},
        {"\"AI Layer Suite\" countLayers PARM 1", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.failure);
        run("failures clear");
        run(std::string("fail ") + row.failure);
        EXPECT_EQ(listed(0), row.paths);
    }
    // A name the host cannot give reads empty (the first name asked is the layer group's).
    run("failures clear");
    run("fail \"AI Art Suite\" getArtName PARM 2");
    std::vector<std::string> expected = allPaths;
    expected[0] = "";
    EXPECT_EQ(listed(0), expected);
    EXPECT_TRUE(alerts().empty());
}

// ---------------------------------------------------------------- renaming

TEST_F(RenameHostTest, RenamesEachFamilyAsOneUndoStep)
{
    loadBuild();
    open(everyFamily());
    const struct
    {
        int option;
        std::vector<std::string> names;
        const char *undo;
        const char *command;  // a host command whose listing shows the names
        const char *expected; // in that listing
    } rows[] = {
        // The unnamed path only: the others keep their names (and it is no longer unnamed).
        {8, {"Named now"}, "Undo Rename Paths", "tree", "/0/2 path \"Named now\" -"},
        {0,
         {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10", "p11", "p12"},
         "Undo Rename Paths",
         "tree",
         "path \"p12\""},
        {9, {"First", "Second", "Third"}, "Undo Rename Layers", "tree", "layer 2 \"Third\""},
        {11,
         {"Second again", "Third again"},
         "Undo Rename Layers",
         "tree",
         "layer 1 \"Second again\""},
        {16, {"One", "Two", "Three"}, "Undo Rename Artboards", "artboards", "2 \"Three\""},
        {17, {"Two again", "Three again"}, "Undo Rename Artboards", "artboards", "1 \"Two again\""},
        // The unlisted symbol keeps its name.
        {18, {"Sun", "Shield"}, "Undo Rename Symbols", "symbols", "symbol 2 \"Shield\""},
        {19, {"Dawn", "Sea"}, "Undo Rename Gradients", "gradients", "0 \"Dawn\"\n1 \"Sea\"\n"},
        {20,
         {"[Registration]", "Hot Red", "Teal"},
         "Undo Rename Custom Colors",
         "dump",
         "\"Hot Red\""},
        {21,
         {"Paper", "Ink", "Cloud"},
         "Undo Rename Swatches",
         "swatches",
         "0 \"Paper\"\n1 \"Ink\"\n2 \"Cloud\"\n"},
        {22, {"Spots", "Bars"}, "Undo Rename Patterns", "patterns", "0 \"Spots\"\n1 \"Bars\"\n"},
    };
    std::string history;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.option);
        EXPECT_EQ(rename({setNames(row.option, row.names)}),
                  (std::vector<std::string>{renamed, "ended close"}));
        EXPECT_EQ(listed(static_cast<std::size_t>(row.option)),
                  row.option == 8 ? std::vector<std::string>{} : row.names);
        const std::string listing = run(row.command);
        EXPECT_NE(listing.find(row.expected), std::string::npos) << listing;
        history += "undo \"" + std::string(row.undo) + "\"\n";
        EXPECT_EQ(this->history(), history);
    }
    EXPECT_NE(run("symbols").find("symbol 1 \"Hidden star\" unlisted"), std::string::npos);
    EXPECT_TRUE(alerts().empty());
}

// One run renaming several families is one undo step, named after the family renamed last; undo
// restores every name and redo brings them back; the document file keeps them.
TEST_F(RenameHostTest, OneUndoRestoresEveryNameOfTheRun)
{
    loadBuild();
    open(everyFamily());
    const json before = dump();
    const std::vector<std::string> replies =
        rename({getNames, setNames(9, {"L1", "L2", "L3"}), setNames(22, {"P1", "P2"}),
                setNames(19, {"G1", "G2"}), setNames(21, {"S1", "S2", "S3"})});
    ASSERT_EQ(replies.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(replies.begin() + 1, replies.end()),
              (std::vector<std::string>{renamed, renamed, renamed, renamed, "ended close"}));
    EXPECT_EQ(history(), "undo \"Undo Rename Swatches\"\n");
    const json after = dump();
    EXPECT_EQ(after["gradients"], json::array({"G1", "G2"}));
    EXPECT_EQ(after["patterns"], json::array({"P1", "P2"}));
    EXPECT_EQ(after["swatches"], json::array({"S1", "S2", "S3"}));
    EXPECT_EQ(after["layers"][2]["title"], "L3");

    EXPECT_EQ(run("undo"), "Undo Rename Swatches\n");
    EXPECT_EQ(dump(), before);
    run("redo");
    EXPECT_EQ(dump(), after);

    // Saved and opened again, the names are there.
    const std::string file = (folder() / "renamed.ai").string();
    run("save " + file);
    run("open " + file);
    EXPECT_EQ(dump()["patterns"], json::array({"P1", "P2"}));
}

// Names equal to the listed ones write nothing, but the request still names the undo step.
TEST_F(RenameHostTest, EqualNamesWriteNothingButNameTheStep)
{
    loadBuild();
    open(everyFamily());
    EXPECT_EQ(rename({setNames(9, {"Front", "Back", "Middle"})}),
              (std::vector<std::string>{renamed, "ended close"}));
    EXPECT_EQ(history(), ""); // nothing changed, so no step
    const json before = dump();
    EXPECT_EQ(rename({setNames(18, {"Sun", "Badge"}), setNames(9, {"Front", "Back", "Middle"}),
                      setNames(21, {"White", "Black", "Sky"})}),
              (std::vector<std::string>{renamed, renamed, renamed, "ended close"}));
    // The only change is the symbol's, under the text of the family named last.
    EXPECT_EQ(history(), "undo \"Undo Rename Swatches\"\n");
    json expected = before;
    expected["symbols"][0]["name"] = "Sun";
    EXPECT_EQ(dump(), expected);
}

// Refused requests answer their error and leave the document as it was.
TEST_F(RenameHostTest, RefusedRequestsChangeNothing)
{
    loadBuild();
    open(everyFamily());
    const json before = dump();
    const std::vector<std::string> twelve(allPaths.begin(), allPaths.end() - 1);
    const struct
    {
        const char *title;
        std::string request;
        std::string error;
    } rows[] = {
        {"past the last option", setNames(23, {"x"}), protocolError},
        {"negative", setNames(-1, {"x"}), protocolError},
        {"most negative", setNames(-2147483648LL, {}), protocolError},
        {"largest", setNames(2147483647, {"x", "y"}), protocolError},
        {"paths one short", setNames(0, twelve), pathsChanged},
        {"paths none", setNames(0, {}), pathsChanged},
        {"unnamed paths one more", setNames(8, {"a", "b"}), pathsChanged},
        {"layers one more", setNames(9, {"a", "b", "c", "d"}), layersChanged},
        {"locked layers one short", setNames(15, {"a"}), layersChanged},
        {"all artboards one short", setNames(16, {"a", "b"}), artboardsChanged},
        {"selected artboards one more", setNames(17, {"a", "b", "c"}), artboardsChanged},
        {"symbols one more", setNames(18, {"a", "b", "c"}), protocolError},
        {"patterns one more", setNames(22, {"a", "b", "c"}), protocolError},
        {"spot colours one more", setNames(20, {"a", "b", "c", "d"}), protocolError},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(rename({row.request}),
                  (std::vector<std::string>{refused(row.error), "ended close"}));
        EXPECT_EQ(dump(), before);
    }
    EXPECT_EQ(history(), "");
    EXPECT_TRUE(alerts().empty());
}

// A single-option list shorter than the family renames the positions it has.
TEST_F(RenameHostTest, AShorterSingleOptionListRenamesItsPositions)
{
    loadBuild();
    open(everyFamily());
    EXPECT_EQ(rename({setNames(21, {"Paper"})}),
              (std::vector<std::string>{renamed, "ended close"}));
    EXPECT_EQ(run("swatches"), "0 \"Paper\"\n1 \"Black\"\n2 \"Sky\"\n");
    EXPECT_EQ(history(), "undo \"Undo Rename Swatches\"\n");
}

// Requests that are no rename request end the run with the alert; the document stays as it was.
TEST_F(RenameHostTest, MalformedRequestsEndTheRun)
{
    loadBuild();
    open(everyFamily());
    const json before = dump();
    const std::string noRequest =
        "Error running Quillset plugin\n\nReceived Bottle has no request.";
    const std::string unknown = "Error running Quillset plugin\n\nUnknown message received from "
                                "the client application.";
    const struct
    {
        const char *title;
        std::string request;
        std::string alert;
    } rows[] = {
        // With the default option 0 this would rename every path.
        {"a rename without its option", "partial request { renameSetNames { names: \"x\" } }",
         noRequest},
        {"another tool's request", "request request { selectGetNames { } }", unknown},
        {"a request with no case", "request request { }", unknown},
        {"a response", "request response { renameSetNames { } }", noRequest},
        {"bytes that are no envelope", "raw \xff\xfe not an envelope", noRequest},
    };
    std::size_t alertCount = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.title);
        const std::vector<std::string> lines = rename({row.request, setNames(9, {"a", "b", "c"})});
        // The request gets no reply and the run is over: the next request finds no server.
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "empty", "failed send_MessageToServer:Can't send message to server"}));
        ASSERT_EQ(alerts().size(), ++alertCount);
        EXPECT_EQ(alerts().back(), row.alert);
        EXPECT_EQ(dump(), before);
    }
    EXPECT_EQ(history(), "");
}

// Requests a broken or hostile application could send: each gets a clear answer and the host
// goes on (also run in the sanitizer build).
TEST_F(RenameHostTest, OddRequestsGetClearAnswers)
{
    loadBuild();
    open(everyFamily());
    const std::vector<std::string> many(100000, "name");
    const struct
    {
        const char *title;
        std::string request;
        std::string reply;
    } rows[] = {
        {"a long list", setNames(0, many), refused(pathsChanged)},
        {"a long single-option list", setNames(19, many), refused(protocolError)},
        {"a huge option", setNames(2147483647, many), refused(protocolError)},
        {"a negative option", setNames(-23, {"a"}), refused(protocolError)},
        // Invalid UTF-8 arrives as the replacement character.
        {"invalid UTF-8",
         R"(request request { renameSetNames { option: 19 names: "\377\376" names: "ok\300" } })",
         renamed},
        {"a long name", setNames(22, {std::string(100000, 'n'), "Bars"}), renamed},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(rename({row.request}), (std::vector<std::string>{row.reply, "ended close"}));
    }
    EXPECT_EQ(run("gradients"), "0 \"\xEF\xBF\xBD\xEF\xBF\xBD\"\n1 \"ok\xEF\xBF\xBD\"\n");
    EXPECT_EQ(listed(22), (std::vector<std::string>{std::string(100000, 'n'), "Bars"}));
    EXPECT_TRUE(alerts().empty());
}

// ---------------------------------------------------------------- the document changes meanwhile

TEST_F(RenameHostTest, AnArtboardAddedDuringTheRunFailsTheSelectedArtboards)
{
    loadBuild();
    open(everyFamily());
    // While the application waits, the main thread adds an artboard (the selection stays). The
    // main thread runs posted tasks only in the run's modal loop once the command has started,
    // so a task that finds the host busy comes after the snapshot.
    std::thread other([this] {
        bool added = false;
        while (!added) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            qplatform::postToMainThread(
                [&] {
                    if (!host().busy())
                        return;
                    model::Artboard board;
                    board.name = "Added";
                    board.position = {0, -100, 100, -200};
                    document().insertArtboard(board, 3);
                    added = true;
                },
                true);
        }
    });
    const std::vector<std::string> lines =
        rename({getNames, "sleep 1500", setNames(17, {"Two", "Three"})});
    other.join();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], refused(artboardsChanged));
    EXPECT_EQ(run("artboards").find("\"Two\""), std::string::npos);
}

// A host that refuses one name leaves the others written and answers no error.
TEST_F(RenameHostTest, AHostRefusalOfOneNameLeavesTheOthers)
{
    loadBuild();
    open(everyFamily());
    const struct
    {
        const char *failure;
        int option;
        std::vector<std::string> names;
        std::vector<std::string> after;
    } rows[] = {
        {"\"AI Layer Suite\" setLayerTitle PARM 1", 9, {"L1", "L2", "L3"}, {"Front", "L2", "L3"}},
        {"\"AI Pattern Suite\" setPatternName PARM 1", 22, {"P1", "P2"}, {"Dots", "P2"}},
        {"\"AI Art Suite\" setArtName PARM 1",
         1,
         {"i", "b", "c", "g", "e"},
         {"Inner", "b", "c", "g", "e"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.failure);
        run(std::string("fail ") + row.failure);
        EXPECT_EQ(rename({setNames(row.option, row.names)}),
                  (std::vector<std::string>{renamed, "ended close"}));
        EXPECT_EQ(listed(static_cast<std::size_t>(row.option)), row.after);
    }
    EXPECT_TRUE(alerts().empty());
}

// ---------------------------------------------------------------- text and cancel

TEST_F(RenameHostTest, NonAsciiNamesBothWays)
{
    loadBuild();
    json document = everyFamily();
    document["layers"][0]["title"] = "Café";
    document["gradients"] = json::array({"日没", "Océan 🌊"});
    document["layers"][1]["art"][0]["name"] = "Ünïcödé";
    open(document);
    const std::vector<Option> options = listed();
    ASSERT_EQ(options.size(), 23u);
    EXPECT_EQ(options[9].names, (std::vector<std::string>{"Café", "Back", "Middle"}));
    EXPECT_EQ(options[19].names, (std::vector<std::string>{"日没", "Océan 🌊"}));
    EXPECT_EQ(options[0].names[10], "Ünïcödé");

    const struct
    {
        int option;
        std::vector<std::string> names;
    } rows[] = {
        {9, {"Ébauche", "背面", "😀 Middle"}},
        {19, {"Ærø", "𝄞 clef"}},
        {10, {"Vordergrund – ß"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.option);
        EXPECT_EQ(rename({setNames(row.option, row.names)}),
                  (std::vector<std::string>{renamed, "ended close"}));
        EXPECT_EQ(listed(static_cast<std::size_t>(row.option)), row.names);
    }
    EXPECT_NE(run("tree").find("layer 1 \"背面\""), std::string::npos);
}

TEST_F(RenameHostTest, ACancelLeavesTheDocumentByteIdentical)
{
    loadBuild();
    open(everyFamily());
    const std::string before = run("dump");
    EXPECT_EQ(rename({getNames, getNames}).back(), "ended close");
    EXPECT_EQ(run("dump"), before);
    EXPECT_EQ(history(), "");
    EXPECT_EQ(rename({getNames, "end disconnect"}).back(), "ended disconnect");
    EXPECT_EQ(run("dump"), before);
    EXPECT_EQ(history(), "");
}

} // namespace
