#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "host/model/JsonTree.h"
#include "host/model/Mesh.h"
#include "host/model/Model.h"
#include "host/model/tests/TestPayload.h"

using namespace host::model;
namespace fs = std::filesystem;

namespace {

class DocumentFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::NotePayload::registerKind();
        RasterImage::registerKind();
        MeshGrid::registerKind();
        dir_ = fs::temp_directory_path() /
               ("quillset-model-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        PayloadRegistry::remove(test::NotePayload::kKind);
        fs::remove_all(dir_);
    }
    std::string path(const std::string &name) const { return (dir_ / name).string(); }
    void writeText(const std::string &name, const std::string &text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    fs::path dir_;
};

// Every kind of content the file keeps.
void fillEverything(Document &doc)
{
    doc.setColorModel(ColorModel::Rgb);
    doc.setRulerUnits(6);
    doc.setColorProfiles({"sRGB test", "", "Gray test"});
    Layer &top = doc.insertLayer(Placement::AboveAll);
    doc.setLayerTitle(top, "Top layer");
    doc.setLayerLocked(*doc.layerAt(1), true);
    Art &g = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    doc.setName(g, "Grüße");
    doc.setAttributes(g, attr::Expanded, attr::Expanded);
    Art &clip = doc.newRectangle({0, 10, 10, 0}, Placement::InsideOnTop, &g);
    doc.setClippingPath(clip, true);
    doc.setClipsChildren(g, true);
    Art &round = doc.newRoundedRectangle({0, 0, 20, 20}, 2, 2, Placement::InsideOnBottom, &g);
    PathStyle style;
    style.fillPaint = true;
    style.fill.kind = ColorKind::Custom;
    style.fill.custom = doc.registrationColor();
    style.fill.tint = 0.6;
    style.stroke = Color{ColorKind::Cmyk, {0.1, 0.2, 0.3, 0.4}, {}, 0};
    style.strokeWidth = 0.25;
    doc.setStyle(round, style);
    Art &placed = doc.newArt(ArtType::Placed, Placement::AboveAll, nullptr);
    doc.setPlacedFile(placed, "/tmp/Linked/picture.png");
    doc.setDictionaryEntry(placed, "u", UnicodeText{"ünïcode\n"});
    doc.setDictionaryEntry(placed, "s", std::string("plain"));
    doc.setDictionaryEntry(placed, "i", std::int64_t(-7));
    doc.setDictionaryEntry(placed, "r", 0.1);
    doc.setDictionaryEntry(placed, "b", false);
    Art &text = doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
    doc.setPayload(text, std::make_shared<test::NotePayload>("Note", Rect{1, 2, 3, 0}));
    doc.setDocumentPayload("test-styles", std::make_shared<test::NotePayload>("styles"));
    doc.select(text, true);
    Artboard board;
    board.name = "Second";
    board.position = {-10.5, 20.25, 30, -1e-3};
    board.showSafeAreas = true;
    doc.insertArtboard(board, 1);
    doc.setActiveArtboard(1);
}

} // namespace

TEST_F(DocumentFileTest, SaveAndOpenRoundTripKeepsEverything)
{
    DocumentList docs;
    Document &doc = docs.create();
    fillEverything(doc);
    const std::string text = DocumentFile::toText(doc);
    docs.save(doc, path("poster.ai"));
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.fileName(), "poster.ai");

    Document &again = docs.open(path("poster.ai"));
    EXPECT_EQ(docs.current(), &again);
    EXPECT_EQ(DocumentFile::toText(again), text);
    EXPECT_FALSE(again.modified());
    EXPECT_EQ(again.filePath(), path("poster.ai"));
    // Spot checks that the reader understood what it read.
    EXPECT_EQ(again.layers()[0]->title(), "Top layer");
    EXPECT_TRUE(again.layers()[1]->locked());
    Art &note = *again.currentLayer()->group()->firstChild();
    auto payload = std::dynamic_pointer_cast<const test::NotePayload>(note.payload());
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->text, "Note");
    EXPECT_EQ(again.selectedArt(), std::vector<Art *>{&note});
    EXPECT_EQ(again.activeArtboard(), 1);
    EXPECT_EQ(again.artboardAt(1).position.bottom, -1e-3);

    // The extension does not matter.
    docs.save(again, path("copy.eps"));
    EXPECT_EQ(DocumentFile::toText(docs.open(path("copy.eps"))), text);
}

// A file named relative to the working folder is known by its full path once opened or saved,
// so that what asks for the document's file gets a path that starts at the root.
TEST_F(DocumentFileTest, RelativeNamesBecomeFullPaths)
{
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    const fs::path here = fs::current_path();
    DocumentList docs;
    Document &doc = docs.create();
    docs.save(doc, "drawing.ai");
    EXPECT_EQ(doc.filePath(), (here / "drawing.ai").string());
    Document &again = docs.open("drawing.ai");
    EXPECT_EQ(again.filePath(), (here / "drawing.ai").string());
    Document &nested = docs.open("./../" + dir_.filename().string() + "/drawing.ai");
    EXPECT_EQ(nested.filePath().front(), '/');
    EXPECT_TRUE(fs::equivalent(nested.filePath(), here / "drawing.ai"));
    fs::current_path(before);
    // A full path stays as it was given.
    EXPECT_EQ(docs.open(path("drawing.ai")).filePath(), path("drawing.ai"));
}

TEST_F(DocumentFileTest, UnknownPayloadKindsAreKeptAsTheyWere)
{
    Document doc;
    Art &text = doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
    doc.setPayload(text, std::make_shared<test::NotePayload>("kept"));
    const std::string saved = DocumentFile::toText(doc);
    PayloadRegistry::remove(test::NotePayload::kKind);
    auto loaded = DocumentFile::fromText(saved, "x", std::make_shared<UndoJournal>());
    const Art &art = *loaded->currentLayer()->group()->firstChild();
    EXPECT_NE(dynamic_cast<const OpaquePayload *>(art.payload().get()), nullptr);
    EXPECT_EQ(DocumentFile::toText(*loaded), saved);
}

// Every number in data kept as read (an unknown payload's, of art and of the document) is
// written back as it was read, whatever a double or 64 bits hold; a number no double holds at
// all is refused at open. The file written is the file read, and saving it again gives it again.
TEST_F(DocumentFileTest, NumbersInDataKeptAsReadAreWrittenBackAsRead)
{
    // The file as the writer lays it out, with `number` wherever the data holds the placeholder.
    const auto fileWith = [](const std::string &number) {
        const std::string placeholder = "\"@number@\"";
        Document doc;
        Art &art = doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
        nlohmann::json data = {{"list", {"@number@", {{"deep", {{"@number@"}}}}}},
                               {"number", "@number@"}};
        doc.setPayload(art, std::make_shared<OpaquePayload>("unheard-of", data));
        doc.setDocumentPayload("kept", std::make_shared<OpaquePayload>("unheard-of", "@number@"));
        std::string text = DocumentFile::toText(doc);
        for (auto at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + number.size()))
            text.replace(at, placeholder.size(), number);
        return text;
    };
    struct Case
    {
        std::string number;
        std::string problem; // empty: opens
    };
    const std::vector<Case> cases = {
        // Beyond 64 bits, and at their edges.
        {"18446744073709551617", ""},
        {"18446744073709551616", ""},
        {"18446744073709551615", ""},
        {"9223372036854775808", ""},
        {"9223372036854775807", ""},
        {"-9223372036854775808", ""},
        {"-9223372036854775809", ""},
        {"123456789012345678901234567890", ""},
        {"-123456789012345678901234567890", ""},
        // Negative zero, whole and not.
        {"-0", ""},
        {"-0.0", ""},
        // More digits than a double holds.
        {"0.1000000000000000000001", ""},
        {"3.14159265358979323846264338327950288", ""},
        {"9007199254740993", ""},
        {"9007199254740993.0", ""},
        // Exponents, and other ways of writing what the writer writes otherwise.
        {"1e-400", ""},
        {"4.9e-324", ""},
        {"1E2", ""},
        {"1e21", ""},
        {"2.5E+300", ""},
        {"1.50", ""},
        {"100", ""},
        // What no double holds at all.
        {"1e400", "the number '1e400' is too large"},
        {"-1e400", "the number '-1e400' is too large"},
        // Ordinary numbers, as the writer writes them.
        {"0", ""},
        {"1", ""},
        {"-7", ""},
        {"0.5", ""},
        {"1.0", ""},
        {"-0.25", ""},
        {"1e+21", ""},
        {"1.5e-07", ""},
        {"1.7976931348623157e+308", ""},
    };
    for (const Case &c : cases) {
        const std::string file = fileWith(c.number);
        std::string problem;
        try {
            const auto doc = DocumentFile::fromText(file, "x", std::make_shared<UndoJournal>());
            const std::string saved = DocumentFile::toText(*doc);
            EXPECT_EQ(saved, file) << c.number;
            const auto again = DocumentFile::fromText(saved, "x", std::make_shared<UndoJournal>());
            EXPECT_EQ(DocumentFile::toText(*again), saved) << c.number;
        } catch (const ModelError &e) {
            problem = e.what();
        }
        if (c.problem.empty())
            EXPECT_EQ(problem, "") << c.number;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.number << ": " << problem;
    }
}

// The document's own fields and a known payload's data read each number as they always did,
// however it is written.
TEST_F(DocumentFileTest, NumbersOfTypedFieldsAreReadAsTheirValues)
{
    const std::string text =
        R"({"format": "quillset-document", "version": 1, "rulerUnits": -0,)"
        R"( "artboards": [{"position": [1.50, 1E2, -0, -0.0], "pixelAspectRatio": 2.50}],)"
        R"( "layers": [{"art": [{"type": 12, "attributes": -0, "dictionary": {)"
        R"("i": {"type": "integer", "value": -0}, "r": {"type": "real", "value": 1E2}},)"
        R"( "payload": {"kind": "test-note", "data": {"text": "t",)"
        R"( "box": [1.50, 1e-400, 18446744073709551617, -0]}}}]}]})";
    const auto doc = DocumentFile::fromText(text, "x", std::make_shared<UndoJournal>());
    EXPECT_EQ(doc->rulerUnits(), 0);
    const Rect position = doc->artboardAt(0).position;
    EXPECT_EQ(position.left, 1.5);
    EXPECT_EQ(position.top, 100.0);
    EXPECT_EQ(position.right, 0.0);
    EXPECT_TRUE(std::signbit(position.bottom));
    EXPECT_EQ(doc->artboardAt(0).pixelAspectRatio, 2.5);
    const Art &art = *doc->currentLayer()->group()->firstChild();
    EXPECT_EQ(art.dictionary().at("i"), DictionaryValue(std::int64_t(0)));
    EXPECT_EQ(art.dictionary().at("r"), DictionaryValue(100.0));
    const auto note = std::dynamic_pointer_cast<const test::NotePayload>(art.payload());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->box, (Rect{1.5, 0.0, 18446744073709551616.0, 0.0}));
}

TEST_F(DocumentFileTest, InvalidFilesAreRejectedWithTheFileAndTheProblem)
{
    Document good;
    good.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    nlohmann::json base = DocumentFile::toJson(good);
    struct Case
    {
        std::string label;
        std::string text;
        std::string problem;
    };
    auto with = [&](auto change) {
        nlohmann::json j = base;
        change(j);
        return j.dump();
    };
    auto withPayload = [&](const std::string &payload) {
        return with(
            [&](auto &j) { j["layers"][0]["art"][0]["payload"] = nlohmann::json::parse(payload); });
    };
    std::vector<Case> cases = {
        {"empty", "", "not a valid document file"},
        {"garbage", "%!PS-Adobe-3.0", "not a valid document file"},
        {"not ours", R"({"hello": 1})", "not a Quillset document"},
        {"newer", with([](auto &j) { j["version"] = 7; }), "format version 7 is not supported"},
        {"no layers", with([](auto &j) { j.erase("layers"); }), "'layers' is missing"},
        {"zero layers", with([](auto &j) { j["layers"] = nlohmann::json::array(); }),
         "at least one layer"},
        {"bad type", with([](auto &j) { j["layers"][0]["art"][0]["type"] = 99; }),
         "layers[0].art[0].type: 99 is not an art type"},
        {"children in a path", with([](auto &j) {
             j["layers"][0]["art"][0]["children"] = {{{"type", 2}}};
         }),
         "layers[0].art[0]: art of type 2 cannot hold other art"},
        {"bad segment", with([](auto &j) {
             j["layers"][0]["art"][0]["segments"] = {{{"p", {1}}}};
         }),
         "layers[0].art[0].segments[0].p: must be a point"},
        {"bad payload", with([](auto &j) {
             j["layers"][0]["art"][0]["payload"] = {{"kind", "test-note"}, {"data", 5}};
         }),
         "layers[0].art[0].payload: payload 'test-note': a note needs a text"},
        {"art type past its type",
         with([](auto &j) { j["layers"][0]["art"][0]["type"] = 4294967298u; }),
         "layers[0].art[0].type: 4294967298 is not an art type"},
        {"art type past 64 bits signed",
         with([](auto &j) { j["layers"][0]["art"][0]["type"] = 18446744073709551615u; }),
         "layers[0].art[0].type: 18446744073709551615 is not an art type"},
        {"smallest wrapped type",
         R"({"format":"quillset-document","version":1,"artboards":[{}],)"
         R"("layers":[{"art":[{"type":4294967298,"segments":[{"p":[0,0]}]}]}]})",
         "layers[0].art[0].type: 4294967298 is not an art type"},
        {"dictionary integer past 64 bits signed", with([](auto &j) {
             j["layers"][0]["art"][0]["dictionary"] = {
                 {"k", {{"type", "integer"}, {"value", 18446744073709551615u}}}};
         }),
         "layers[0].art[0].dictionary.'k'.value: must be a whole number from "
         "-9223372036854775808 to 9223372036854775807"},
        {"attributes past 64 bits signed",
         with([](auto &j) { j["layers"][0]["art"][0]["attributes"] = 18446744073709551615u; }),
         "layers[0].art[0].attributes: must be from 0 to"},
        {"art type past 64 bits",
         R"({"format":"quillset-document","version":1,"artboards":[{}],)"
         R"("layers":[{"art":[{"type":18446744073709551617}]}]})",
         "layers[0].art[0].type: 18446744073709551617 is not an art type"},
        {"attributes past 64 bits",
         R"({"format":"quillset-document","version":1,"artboards":[{}],)"
         R"("layers":[{"art":[{"type":2,"attributes":-9223372036854775809}]}]})",
         "layers[0].art[0].attributes: must be from 0 to"},
        {"dictionary integer past 64 bits",
         R"({"format":"quillset-document","version":1,"artboards":[{}],"layers":[{"art":[{)"
         R"("type":2,"dictionary":{"k":{"type":"integer","value":123456789012345678901234567890}}}]}]})",
         "layers[0].art[0].dictionary.'k'.value: must be a whole number from "
         "-9223372036854775808 to 9223372036854775807"},
        {"raster width past 64 bits signed",
         withPayload(R"({"kind": "raster", "data": {"colorModel": 0,
             "box": [0, 1, 1, 0], "width": 18446744073709551615, "height": 1, "spots": []}})"),
         "layers[0].art[0].payload: payload 'raster': 'width' must be a whole number from 1 to " +
             std::to_string(RasterImage::kMaxPixels)},
        {"bad dictionary", with([](auto &j) {
             j["layers"][0]["art"][0]["dictionary"] = {{"k", {{"type", "unicode"}, {"value", 1}}}};
         }),
         "value of type 'unicode' is not valid"},
        {"ruler units", with([](auto &j) { j["rulerUnits"] = 12; }),
         "rulerUnits: must be from 0 to 11"},
        {"active artboard", with([](auto &j) { j["activeArtboard"] = 1; }),
         "activeArtboard: must be from 0 to 0"},
        {"no artboards", with([](auto &j) { j["artboards"] = nlohmann::json::array(); }),
         "at least one artboard"},
        {"raster width", withPayload(R"({"kind": "raster", "data": {"colorModel": 0,
             "box": [0, 1, 1, 0], "width": 1e20, "height": 1, "spots": []}})"),
         "layers[0].art[0].payload: payload 'raster': 'width' must be a whole number from 1 to " +
             std::to_string(RasterImage::kMaxPixels)},
        {"raster height", withPayload(R"({"kind": "raster", "data": {"colorModel": 0,
             "box": [0, 1, 1, 0], "width": 1, "height": "tall", "spots": []}})"),
         "payload 'raster': 'height' must be a whole number from 1 to"},
        {"raster box", withPayload(R"({"kind": "raster", "data": {"colorModel": 0,
             "box": [0, 1, "one", 0], "width": 1, "height": 1, "spots": []}})"),
         "payload 'raster': 'box' must be a list of 4 finite numbers"},
        {"mesh", withPayload(R"({"kind": "mesh", "data": {"rows": 1}})"),
         "payload 'mesh': 'columns' is missing"},
        {"mesh point", withPayload(R"({"kind": "mesh", "data": {"columns": 1, "rows": 1,
             "vertices": [{"point": "here", "tangents": []}, {}, {}, {}]}})"),
         "payload 'mesh': a mesh point has two finite numbers"},
        {"loader's own",
         withPayload(R"({"kind": "test-note", "data": {"text": "t", "box": "wide"}})"),
         "layers[0].art[0].payload: payload 'test-note': a value of its data is of the wrong kind"},
        {"number overflow", "{\"format\": \"quillset-document\",\n \"rulerUnits\": 1e309}",
         "at line 2, column 16: the number '1e309' is too large"},
        {"syntax", "{\"format\": \"quillset-document\",\n \"rulerUnits\": }",
         "at line 2, column 16"},
    };
    for (const Case &c : cases) {
        writeText("bad.ai", c.text);
        DocumentList docs;
        try {
            docs.open(path("bad.ai"));
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const ModelError &e) {
            EXPECT_EQ(e.fault(), Fault::BadFile);
            std::string what = e.what();
            EXPECT_NE(what.find("Can't open document '" + path("bad.ai") + "'"), std::string::npos)
                << c.label << ": " << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << c.label << ": " << what;
            EXPECT_EQ(what.find("json"), std::string::npos) << c.label << ": " << what;
        }
        EXPECT_EQ(docs.count(), 0u) << c.label;
        EXPECT_EQ(docs.current(), nullptr);
    }
}

// What the parser finds wrong is said in the host's words, with the place where it starts.
TEST_F(DocumentFileTest, TextThatIsNoDocumentIsDescribedInTheHostsWords)
{
    struct Case
    {
        std::string text;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"", "at line 1, column 1: the text ends before the document does"},
        {"{\"format\": \"quillset-document\",\n \"version\": 1", "at line 2, column 14: the text "
                                                                 "ends before the document does"},
        {"%!PS-Adobe-3.0", "at line 1, column 1: '%' is not a value"},
        {"{\"a\":\n  tru }", "at line 2, column 3: 'tru ' is not a value"},
        {"{\"a\": nul}", "at line 1, column 7: 'nul}' is not a value"},
        {"{\"a\": -x}", "at line 1, column 7: '-x' is not a number"},
        {"{\"a\": 1e309}", "at line 1, column 7: the number '1e309' is too large"},
        {"{\"a\": \"open", "at line 1, column 7: a text has no closing quote"},
        {"{\"a\": \"line\nbreak\"}", "at line 1, column 7: a text holds a control character that "
                                     "is not written as an escape"},
        {"{\"a\": \"\xff\"}", "at line 1, column 7: a text holds bytes that are not UTF-8"},
        {"{\"a\": \"\\ud800\"}", "at line 1, column 7: a text holds a \\u escape that is not a "
                                 "character"},
        {"{\"a\": \"\\q\"}", "at line 1, column 7: a text holds a backslash that starts no escape"},
        {"{\"a\" 1}", "at line 1, column 6: '1' where a ':' should follow a member's name"},
        {"{\"a\": 1 \"b\": 2}",
         "at line 1, column 9: '\"b\"' where a ',' or the object's closing '}' should be"},
        {"{1: 2}", "at line 1, column 2: '1' where a member's name in double quotes should be"},
        {"[1 true]", "at line 1, column 4: 'true' where a ',' or the list's closing ']' should be"},
        {"{\"format\": \"quillset-document\",\n \"rulerUnits\": }",
         "at line 2, column 16: '}' where a value should be"},
        {"{} {}", "at line 1, column 4: there is more after the document's end: '{'"},
        {"{\"a\": \"" + std::string(100, 'x'), "at line 1, column 7: a text has no closing quote"},
        {"{\"a\": 1, \"b\": 12345678901234567890123456789012345678901234567890x}",
         "at line 1, column 15: '1234567890123456789012345678901234567890...' is not a value"},
    };
    for (const Case &c : cases) {
        writeText("bad.ai", c.text);
        DocumentList docs;
        try {
            docs.open(path("bad.ai"));
            ADD_FAILURE() << c.text << ": accepted";
        } catch (const ModelError &e) {
            EXPECT_EQ(std::string(e.what()), "Can't open document '" + path("bad.ai") +
                                                 "': not a valid document file (" + c.problem +
                                                 ")");
        }
    }
}

// A file larger than a document may be is refused before it is read. (The bound on values is
// shown by the memory tests: millions of values take too long under the sanitizers.)
TEST_F(DocumentFileTest, FilesLargerThanTheBoundAreRefused)
{
    // Sparse files: a document's text, then nothing up to their size.
    for (const long long size : {DocumentFile::kMaxFileBytes + 1, 64LL << 30}) {
        std::ofstream(path("big.ai"), std::ios::binary) << "{}";
        fs::resize_file(path("big.ai"), static_cast<std::uintmax_t>(size));
        DocumentList docs;
        try {
            docs.open(path("big.ai"));
            ADD_FAILURE() << size << " bytes: accepted";
        } catch (const ModelError &e) {
            EXPECT_EQ(std::string(e.what()),
                      "Can't open document '" + path("big.ai") + "': it is larger than 256 MiB")
                << size << " bytes";
        }
        EXPECT_EQ(docs.count(), 0u);
    }
}

TEST_F(DocumentFileTest, MissingFileAndFailedWrite)
{
    DocumentList docs;
    try {
        docs.open(path("missing.ai"));
        ADD_FAILURE() << "opened a missing file";
    } catch (const ModelError &e) {
        EXPECT_NE(std::string(e.what()).find("missing.ai"), std::string::npos);
    }
    fs::create_directories(dir_ / "folder.ai");
    ASSERT_EQ(::mkfifo(path("pipe.ai").c_str(), 0600), 0);
    for (const char *name : {"folder.ai", "pipe.ai"}) {
        try {
            docs.open(path(name));
            ADD_FAILURE() << "opened " << name;
        } catch (const ModelError &e) {
            EXPECT_EQ(std::string(e.what()),
                      "Can't open document '" + path(name) + "': it is not a regular file");
        }
    }
    Document &doc = docs.create();
    doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    EXPECT_THROW(docs.save(doc, path("no/such/folder/x.ai")), ModelError);
    EXPECT_TRUE(doc.modified());
    EXPECT_TRUE(doc.filePath().empty());
}

// Art nested in groups: the documented depth opens, deeper files are refused by place, and a
// file nested far deeper than any stack allows is refused too.
TEST_F(DocumentFileTest, ArtNestedDeeperThanTheLimitIsRefused)
{
    Document good;
    good.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    const std::string text = DocumentFile::toText(good);
    const std::string art = "\"art\": [";
    const auto nested = [&](int depth) {
        std::string groups;
        for (int i = 1; i < depth; ++i)
            groups += "{\"type\": 1, \"children\": [";
        groups += "{\"type\": 1}";
        for (int i = 1; i < depth; ++i)
            groups += "]}";
        std::string changed = text;
        const std::size_t at = changed.find(art);
        const std::size_t end = changed.find("\n\t\t\t]", at);
        return changed.replace(at, end - at + 5, art + groups + "]");
    };
    const int limit = DocumentFile::kMaxNesting;
    {
        writeText("deep.ai", nested(limit));
        DocumentList docs;
        Document &doc = docs.open(path("deep.ai"));
        int depth = 0;
        for (const Art *a = doc.layers()[0]->group()->firstChild(); a; a = a->firstChild())
            ++depth;
        EXPECT_EQ(depth, limit);
    }
    const auto place = [](int groups) {
        std::string art = "layers[0].art[0]";
        for (int i = 1; i < groups; ++i)
            art += ".children[0]";
        return art;
    };
    // Far deeper art meets the limit on values first: art at depth g is the (3 + 2g)th value
    // from the outside (the document, its layer list, the layer, art lists and art objects).
    const int valueLimit = DocumentFile::kMaxValueNesting;
    const int firstArtPastValueLimit = (valueLimit - 2) / 2;
    struct Case
    {
        int depth;
        std::string problem;
    };
    for (const Case &c :
         {Case{limit + 1,
               place(limit + 1) + ": art is nested more than " + std::to_string(limit) + " deep"},
          Case{10000, place(firstArtPastValueLimit) + ": values are nested more than " +
                          std::to_string(valueLimit) + " deep"}}) {
        writeText("deep.ai", nested(c.depth));
        DocumentList docs;
        try {
            docs.open(path("deep.ai"));
            ADD_FAILURE() << c.depth << " deep: accepted";
        } catch (const ModelError &e) {
            EXPECT_EQ(std::string(e.what()),
                      "Can't open document '" + path("deep.ai") + "': " + c.problem);
        }
        EXPECT_EQ(docs.count(), 0u);
    }
}

// A payload of a kind the host does not know keeps its data as read: however deep that data
// nests, opening, copying and writing it never go deeper than the limit on values.
TEST_F(DocumentFileTest, PayloadDataNestedDeeperThanTheLimitIsRefused)
{
    // The document, its layer list, the layer, its art list, the art and its payload hold the
    // data: that many levels are taken before the data's first list.
    constexpr int kAround = 6;
    const auto withData = [](int lists) {
        return R"({"format": "quillset-document", "version": 1,
                   "artboards": [{"position": [0, 10, 10, 0]}],
                   "layers": [{"art": [{"type": 2, "payload": {"kind": "unheard-of", "data": )" +
               std::string(static_cast<std::size_t>(lists), '[') +
               std::string(static_cast<std::size_t>(lists), ']') + "}}]}]}";
    };
    const int deepest = DocumentFile::kMaxValueNesting - kAround;
    {
        writeText("deep.ai", withData(deepest));
        DocumentList docs;
        Document &doc = docs.open(path("deep.ai"));
        const std::string text = DocumentFile::toText(doc);
        const Art &art = *doc.layers()[0]->group()->firstChild();
        Art &copy = doc.duplicate(art, Placement::AboveAll, nullptr);
        EXPECT_EQ(dynamic_cast<const OpaquePayload &>(*copy.payload()).data(),
                  dynamic_cast<const OpaquePayload &>(*art.payload()).data());
        doc.dispose(copy);
        EXPECT_EQ(DocumentFile::toText(
                      *DocumentFile::fromText(text, "again", std::make_shared<UndoJournal>())),
                  text);
    }
    std::string place = "layers[0].art[0].payload.data";
    for (int i = 1; i <= deepest; ++i)
        place += "[0]";
    for (int lists : {deepest + 1, 160000}) {
        writeText("deep.ai", withData(lists));
        DocumentList docs;
        try {
            docs.open(path("deep.ai"));
            ADD_FAILURE() << lists << " deep: accepted";
        } catch (const ModelError &e) {
            EXPECT_EQ(std::string(e.what()), "Can't open document '" + path("deep.ai") +
                                                 "': " + place + ": values are nested more than " +
                                                 std::to_string(DocumentFile::kMaxValueNesting) +
                                                 " deep");
        }
        EXPECT_EQ(docs.count(), 0u);
    }
}

class DocumentSavingTest : public DocumentFileTest
{
protected:
    static mode_t modeOf(const std::string &file)
    {
        struct stat st
        {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
        return st.st_mode & 07777;
    }
    std::string readText(const std::string &name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::set<std::string> folderEntries() const
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir_))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Saves a document with one path to `name` and opens it; the list keeps it.
    Document &saved(DocumentList &docs, const std::string &name)
    {
        Document &doc = docs.create();
        doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
        docs.save(doc, path(name));
        return doc;
    }
};

// A path of many points in groups nested as deep as art may be: the file grows with the points,
// a line each, however deep they lie, and reads back as it was.
TEST_F(DocumentSavingTest, TheFileStaysInProportionToTheDocument)
{
    constexpr std::size_t kPoints = 50'000;
    DocumentList docs;
    Document &doc = docs.create();
    Art *group = &doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    for (int depth = 2; depth < DocumentFile::kMaxNesting; ++depth)
        group = &doc.newArt(ArtType::Group, Placement::InsideOnTop, group);
    Art &path = doc.newArt(ArtType::Path, Placement::InsideOnTop, group);
    Segments segments(kPoints);
    for (std::size_t i = 0; i < kPoints; ++i)
        segments[i].anchor = segments[i].in = segments[i].out = {i * 0.25, -1.0 * i};
    doc.setSegments(path, std::move(segments));
    docs.save(doc, this->path("deep.ai"));
    // A point takes its numbers, its line and a bounded indentation.
    EXPECT_LT(fs::file_size(this->path("deep.ai")), kPoints * 40 + 64 * 1024);
    const auto again = DocumentFile::read(this->path("deep.ai"), std::make_shared<UndoJournal>());
    EXPECT_TRUE(DocumentFile::toText(*again) == readText("deep.ai"));
}

// What the reader would refuse is not saved: the old file stays as it was, the document stays
// modified, and the error says why. What the reader takes at the bounds is saved.
TEST_F(DocumentSavingTest, ADocumentTheReaderWouldRefuseIsNotSaved)
{
    // The document, its payloads and the payload hold the data's first list.
    constexpr int kAround = 3;
    const auto nestedLists = [](int lists) {
        nlohmann::json data = nlohmann::json::array();
        for (int i = 1; i < lists; ++i)
            data = nlohmann::json::array({std::move(data)});
        return std::make_shared<OpaquePayload>("unheard-of", std::move(data));
    };
    const int deepest = DocumentFile::kMaxValueNesting - kAround;
    struct Case
    {
        std::string what;
        std::function<void(Document &)> change;
        std::string problem; // empty: saved
    };
    const std::vector<Case> cases = {
        {"values nested as deep as a file may",
         [&](Document &doc) { doc.setDocumentPayload("deep", nestedLists(deepest)); }, ""},
        {"values nested deeper",
         [&](Document &doc) { doc.setDocumentPayload("deep", nestedLists(deepest + 1)); },
         "its file would nest values more than 256 deep"},
        {"a number that is not finite",
         [](Document &doc) {
             doc.setDictionaryEntry(*doc.layers()[0]->group()->firstChild(), "r",
                                    std::numeric_limits<double>::infinity());
         },
         "it holds a number that is not finite"},
        {"a number kept as written that no double holds",
         [](Document &doc) {
             doc.setDocumentPayload("kept", std::make_shared<OpaquePayload>(
                                                "unheard-of", writtenNumber("1e400", HUGE_VAL)));
         },
         "it holds a number that is not finite"},
        {"a text that is not UTF-8",
         [](Document &doc) {
             doc.setName(*doc.layers()[0]->group()->firstChild(), "caf\xC3 \xC0\x80");
         },
         "it holds a text that is not UTF-8"},
    };
    for (const Case &c : cases) {
        DocumentList docs;
        Document &doc = saved(docs, "doc.ai");
        const std::string before = readText("doc.ai");
        c.change(doc);
        try {
            docs.save(doc, path("doc.ai"));
            EXPECT_EQ(c.problem, "") << c.what << ": saved";
            EXPECT_EQ(DocumentFile::toText(docs.open(path("doc.ai"))), readText("doc.ai"))
                << c.what;
        } catch (const std::exception &e) {
            EXPECT_EQ(std::string(e.what()),
                      "Can't write document '" + path("doc.ai") + "': " + c.problem)
                << c.what;
            EXPECT_EQ(readText("doc.ai"), before) << c.what;
            EXPECT_TRUE(doc.modified()) << c.what;
        }
        EXPECT_EQ(folderEntries(), std::set<std::string>{"doc.ai"}) << c.what;
        fs::remove(path("doc.ai"));
    }
}

// Over the document's own file, and a copy over an earlier file of that name.
TEST_F(DocumentSavingTest, SavingKeepsTheFileModeAndLeavesNoTemporaryFile)
{
    for (bool becomesFile : {true, false}) {
        for (mode_t mode : {0600, 0640, 0604, 0664, 04755, 02750}) {
            DocumentList docs;
            Document &doc = saved(docs, "doc.ai");
            ASSERT_EQ(::chmod(path("doc.ai").c_str(), mode), 0);
            doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
            docs.save(doc, path("doc.ai"), becomesFile);
            EXPECT_EQ(modeOf(path("doc.ai")), mode) << becomesFile;
            EXPECT_EQ(readText("doc.ai"), DocumentFile::toText(doc)) << becomesFile;
            EXPECT_EQ(folderEntries(), std::set<std::string>{"doc.ai"}) << becomesFile;
            fs::remove(path("doc.ai"));
        }
    }
}

// Another user who plants the old fixed temporary name as a link to the saving user's file.
TEST_F(DocumentSavingTest, APlantedTemporaryLinkIsNeitherFollowedNorReplaced)
{
    writeText("private.txt", "secret");
    fs::create_symlink(path("private.txt"), path("doc.ai.saving"));
    DocumentList docs;
    Document &doc = saved(docs, "doc.ai");
    EXPECT_EQ(readText("private.txt"), "secret");
    EXPECT_TRUE(fs::is_symlink(path("doc.ai.saving")));
    EXPECT_EQ(readText("doc.ai"), DocumentFile::toText(doc));
    EXPECT_EQ(folderEntries(), (std::set<std::string>{"doc.ai", "doc.ai.saving", "private.txt"}));
}

TEST_F(DocumentSavingTest, SavingThroughALinkWritesTheLinksTarget)
{
    fs::create_directories(dir_ / "real");
    {
        DocumentList docs;
        saved(docs, "real/doc.ai");
    }
    ASSERT_EQ(::chmod(path("real/doc.ai").c_str(), 0600), 0);
    fs::create_symlink("real/doc.ai", path("relative.ai"));
    fs::create_symlink(path("relative.ai"), path("chain.ai"));
    for (const char *link : {"relative.ai", "chain.ai"}) {
        DocumentList docs;
        Document &doc = docs.open(path(link));
        doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
        docs.save(doc, doc.filePath());
        EXPECT_TRUE(fs::is_symlink(path(link))) << link;
        EXPECT_EQ(readText("real/doc.ai"), DocumentFile::toText(doc)) << link;
        EXPECT_EQ(modeOf(path("real/doc.ai")), 0600u) << link;
        EXPECT_EQ(doc.filePath(), path(link));
    }
    EXPECT_EQ(folderEntries(), (std::set<std::string>{"chain.ai", "real", "relative.ai"}));
}

TEST_F(DocumentSavingTest, AReadOnlyFileIsNotSavedOver)
{
    DocumentList docs;
    Document &doc = saved(docs, "doc.ai");
    const std::string before = readText("doc.ai");
    ASSERT_EQ(::chmod(path("doc.ai").c_str(), 0444), 0);
    doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    try {
        docs.save(doc, path("doc.ai"));
        ADD_FAILURE() << "saved over a read-only file";
    } catch (const ModelError &e) {
        EXPECT_EQ(e.fault(), Fault::BadFile);
        EXPECT_EQ(std::string(e.what()),
                  "Can't write document '" + path("doc.ai") + "': the file is read-only");
    }
    EXPECT_EQ(readText("doc.ai"), before);
    EXPECT_EQ(modeOf(path("doc.ai")), 0444u);
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(folderEntries(), std::set<std::string>{"doc.ai"});
}

// Another name of the same file shows what was saved through the first.
TEST_F(DocumentSavingTest, HardLinksLeadToTheSavedContent)
{
    DocumentList docs;
    Document &doc = saved(docs, "doc.ai");
    ASSERT_EQ(::chmod(path("doc.ai").c_str(), 0640), 0);
    fs::create_hard_link(path("doc.ai"), path("other name.ai"));
    Art &group = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    docs.save(doc, path("doc.ai"));
    EXPECT_EQ(readText("doc.ai"), DocumentFile::toText(doc));
    EXPECT_EQ(readText("other name.ai"), DocumentFile::toText(doc));
    EXPECT_TRUE(fs::equivalent(path("doc.ai"), path("other name.ai")));
    EXPECT_EQ(modeOf(path("doc.ai")), 0640u);
    // A shorter document leaves nothing of the longer one behind.
    doc.dispose(group);
    docs.save(doc, path("doc.ai"));
    EXPECT_EQ(readText("other name.ai"), DocumentFile::toText(doc));
    EXPECT_EQ(folderEntries(), (std::set<std::string>{"doc.ai", "other name.ai"}));
}

// A document shared through its group stays in that group, and one that an administrator saves
// stays its owner's. Who may give a file away depends on who runs the test: an administrator
// tries both with made-up ids, anyone else the group with a group of their own.
TEST_F(DocumentSavingTest, SavingKeepsTheOwnerAndTheGroup)
{
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    if (::geteuid() == 0) {
        owner = 4242;
        group = 4343;
    } else {
        std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
        groups.resize(
            static_cast<std::size_t>(::getgroups(static_cast<int>(groups.size()), groups.data())));
        for (gid_t g : groups)
            if (g != group) {
                group = g;
                break;
            }
        if (group == ::getegid())
            GTEST_SKIP() << "the user has no group other than their own to share a file with";
    }
    DocumentList docs;
    Document &doc = saved(docs, "doc.ai");
    ASSERT_EQ(::chmod(path("doc.ai").c_str(), 0660), 0);
    ASSERT_EQ(::chown(path("doc.ai").c_str(), owner, group), 0);
    doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    docs.save(doc, path("doc.ai"));
    struct stat st
    {};
    ASSERT_EQ(::stat(path("doc.ai").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(readText("doc.ai"), DocumentFile::toText(doc));
    EXPECT_EQ(folderEntries(), std::set<std::string>{"doc.ai"});
}

// The owner of a set-id file saves it (writing into the file takes those bits away): it keeps
// them whether the new file takes its place or its content is copied into it, but for the
// set-group-ID bit of an owner outside the file's group, which the system does not let them set.
// An administrator saves as a user of no privilege; anyone else as themselves, in their own group.
TEST_F(DocumentSavingTest, TheOwnerKeepsTheSetIdBitsTheSystemLetsThemSet)
{
    const bool admin = ::geteuid() == 0;
    const uid_t saver = admin ? 65534 : ::geteuid();
    const gid_t ownGroup = admin ? 65534 : ::getegid();
    constexpr gid_t kOtherGroup = 4343;
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    struct Case
    {
        mode_t mode;
        bool linked;
        bool inGroup;
        mode_t kept;
    };
    std::vector<Case> cases;
    for (const mode_t mode : {06755, 02775, 04644, 06644})
        for (const bool linked : {false, true})
            for (const bool inGroup : {true, false})
                cases.push_back({mode, linked, inGroup, inGroup ? mode : mode & ~S_ISGID});
    for (const Case &c : cases) {
        std::ostringstream what;
        what << std::oct << c.mode << (c.linked ? " hard-linked" : " single")
             << (c.inGroup ? " in the group" : " outside the group");
        if (!admin && !c.inGroup) {
            std::cout << what.str() << ": skipped, giving a file a group of others needs an "
                      << "administrator\n";
            continue;
        }
        DocumentList docs;
        Document &doc = saved(docs, "sid.ai");
        if (c.linked)
            fs::create_hard_link(path("sid.ai"), path("sid2.ai"));
        ASSERT_EQ(::chown(path("sid.ai").c_str(), saver, c.inGroup ? ownGroup : kOtherGroup), 0);
        ASSERT_EQ(::chmod(path("sid.ai").c_str(), c.mode), 0);
        doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            if (admin &&
                (::setgroups(1, &ownGroup) != 0 || ::setgid(ownGroup) != 0 || ::setuid(saver) != 0))
                ::_exit(2);
            try {
                docs.save(doc, path("sid.ai"));
            } catch (const ModelError &e) {
                std::fprintf(stderr, "%s\n", e.what());
                ::_exit(1);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what.str();
        EXPECT_EQ(readText("sid.ai"), DocumentFile::toText(doc)) << what.str();
        EXPECT_EQ(modeOf(path("sid.ai")), c.kept)
            << what.str() << ": " << std::oct << modeOf(path("sid.ai"));
        fs::remove(path("sid.ai"));
        fs::remove(path("sid2.ai"));
    }
}

// A folder of /tmp's kind (all may write; an entry is its owner's) where another user planted a
// link to a file of the saver's, or to a folder of the saver's that holds the file: saving
// through the link replaces that file only when the link is the folder owner's or the saver's,
// as the system follows links there, wherever the path meets the link: as the file, as a folder
// on the way, or through a link of the saver's own. Needs an administrator to give links and
// folders to other users.
TEST_F(DocumentSavingTest, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs an administrator";
    constexpr uid_t kOther = 65534;
    std::string made = (fs::temp_directory_path() / "quillset-links-XXXXXX").string();
    ASSERT_NE(::mkdtemp(made.data()), nullptr) << std::strerror(errno);
    const fs::path root = made;
    struct Case
    {
        const char *what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a shared folder", 01777, 0, kOther, false},
        {"the saver's link in a shared folder", 01777, 0, 0, true},
        {"the folder owner's link in a shared folder", 01777, kOther, kOther, true},
        {"another user's link in a folder all may write", 0777, 0, kOther, true},
        {"another user's link in a folder that keeps entries", 01775, 0, kOther, true},
    };
    enum class Meets { File, Folder, ThroughOwnLink };
    for (const Meets meets : {Meets::File, Meets::Folder, Meets::ThroughOwnLink}) {
        for (const Case &c : cases) {
            const std::string what =
                std::string(c.what) + (meets == Meets::File     ? ""
                                       : meets == Meets::Folder ? ", a folder"
                                                                : ", own link");
            const fs::path shared = root / "shared";
            fs::create_directories(shared);
            ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, 0), 0);
            ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
            const fs::path mine = root / "mine";
            fs::create_directories(mine);
            ASSERT_EQ(::chmod(mine.c_str(), 0700), 0);
            const fs::path precious = mine / "doc.ai";
            std::ofstream(precious, std::ios::binary) << "the saver's own";
            const fs::path link = shared / (meets == Meets::Folder ? "d" : "doc.ai");
            fs::create_symlink(meets == Meets::Folder ? mine : precious, link);
            ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, 0), 0);
            fs::path saved = meets == Meets::Folder ? link / "doc.ai" : link;
            if (meets == Meets::ThroughOwnLink) {
                saved = root / "own.ai";
                fs::create_symlink(link, saved);
            }

            DocumentList docs;
            Document &doc = docs.create();
            doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
            try {
                docs.save(doc, saved.string());
                EXPECT_TRUE(c.followed) << what << ": followed";
            } catch (const ModelError &e) {
                EXPECT_FALSE(c.followed) << what << ": " << e.what();
                EXPECT_EQ(std::string(e.what()),
                          "Can't write document '" + saved.string() + "': '" + link.string() +
                              "' is another user's link in a folder that all may write, and "
                              "saving does not follow it")
                    << what;
            }
            std::ifstream in(precious, std::ios::binary);
            const std::string content(std::istreambuf_iterator<char>(in), {});
            EXPECT_EQ(content == "the saver's own", !c.followed) << what;
            EXPECT_TRUE(fs::is_symlink(link)) << what;
            EXPECT_EQ(std::distance(fs::directory_iterator(mine), {}), 1) << what;
            fs::remove_all(shared);
            fs::remove_all(mine);
            fs::remove(root / "own.ai");
        }
    }
    fs::remove_all(root);
}

// A small file system of its own in the test's folder, for as long as the object lives.
class Mounted
{
public:
    // `type` "tmpfs" or "ramfs"; `options` as mount -o takes them. Empty when mounting is not
    // permitted: why() then says so.
    Mounted(const fs::path &at, const char *type, const char *options)
        : at_(at)
    {
        fs::create_directories(at_);
        if (::mount(type, at_.c_str(), type, MS_NOSUID | MS_NODEV, options) == 0)
            mounted_ = true;
        else
            why_ = std::string("cannot mount a ") + type + " (" + std::strerror(errno) + ")";
    }
    ~Mounted()
    {
        if (mounted_)
            ::umount2(at_.c_str(), MNT_DETACH);
    }
    Mounted(const Mounted &) = delete;
    Mounted &operator=(const Mounted &) = delete;
    bool mounted() const { return mounted_; }
    const std::string &why() const { return why_; }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string why_;
};

// The temporary file an error says the document is saved in, or empty.
std::string savedInstead(const std::string &error)
{
    const std::string before = "saved in '";
    const auto start = error.find(before);
    const auto end = error.rfind("' instead");
    if (start == std::string::npos || end == std::string::npos || end < start + before.size())
        return {};
    return error.substr(start + before.size(), end - start - before.size());
}

// A full disk while the content goes into the old file (a file with another name): the space is
// asked for first, so the file under both names stays as it was, and the new content is whole
// in the temporary file that the error names.
TEST_F(DocumentSavingTest, AFullDiskLeavesAFileWithOtherNamesAsItWas)
{
    const Mounted small(dir_ / "small", "tmpfs", "size=1m,mode=0755");
    if (!small.mounted())
        GTEST_SKIP() << small.why();
    for (bool becomesFile : {true, false}) {
        DocumentList docs;
        Document &doc = saved(docs, "small/doc.ai");
        // A file that runs as its owner: the temporary file that keeps its content must not.
        ASSERT_EQ(::chmod(path("small/doc.ai").c_str(), 06755), 0);
        fs::create_hard_link(path("small/doc.ai"), path("small/other name.ai"));
        const std::string before = readText("small/doc.ai");
        Art &art = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
        doc.setName(art, std::string(64 * 1024, 'x'));
        const std::string text = DocumentFile::toText(doc);
        // Room for the temporary file and three pages more: less than the old file must grow.
        struct statvfs disk
        {};
        ASSERT_EQ(::statvfs(path("small").c_str(), &disk), 0);
        const std::size_t page = disk.f_frsize;
        const std::size_t room = (text.size() + page - 1) / page * page + 3 * page;
        ASSERT_GT(disk.f_bavail * page, room);
        std::ofstream(path("small/filler"), std::ios::binary)
            << std::string(disk.f_bavail * page - room, '\0');
        ASSERT_EQ(::statvfs(path("small").c_str(), &disk), 0);
        ASSERT_EQ(disk.f_bavail * page, room) << "the filler took more or less than asked";

        std::string error;
        try {
            docs.save(doc, path("small/doc.ai"), becomesFile);
            ADD_FAILURE() << "saved on a full disk";
        } catch (const ModelError &e) {
            EXPECT_EQ(e.fault(), Fault::BadFile);
            error = e.what();
        }
        const std::string temporary = savedInstead(error);
        ASSERT_FALSE(temporary.empty()) << error;
        EXPECT_EQ(error, "Can't write document '" + path("small/doc.ai") +
                             "': " + std::strerror(ENOSPC) +
                             "; the file is unchanged and the document is saved in '" + temporary +
                             "' instead");
        EXPECT_EQ(fs::path(temporary).parent_path(), dir_ / "small");
        EXPECT_EQ(fs::path(temporary).filename().string().rfind(".doc.ai.", 0), 0u) << temporary;
        // Compared whole, without printing 64 KB on a failure.
        EXPECT_TRUE(readText("small/doc.ai") == before) << "changed, " << becomesFile;
        EXPECT_TRUE(readText("small/other name.ai") == before) << "changed, " << becomesFile;
        EXPECT_TRUE(fs::equivalent(path("small/doc.ai"), path("small/other name.ai")));
        EXPECT_EQ(modeOf(path("small/doc.ai")), 06755u) << becomesFile;
        EXPECT_EQ(modeOf(temporary), 0755u) << becomesFile;
        std::ifstream saved(temporary, std::ios::binary);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(saved), {}) == text)
            << "not the new content, " << becomesFile;
        EXPECT_TRUE(doc.modified());
        for (const auto &entry : fs::directory_iterator(dir_ / "small"))
            fs::remove(entry.path());
    }
}

// An extended attribute as stored: its value, or nothing when the file has none of that name.
std::optional<std::string> attribute(const std::string &file, const char *name)
{
    std::array<char, 4096> value{};
    const ssize_t size = ::getxattr(file.c_str(), name, value.data(), value.size());
    if (size < 0)
        return std::nullopt;
    return std::string(value.data(), static_cast<std::size_t>(size));
}

// An access control list in the form the system keeps it as an extended attribute: the owner,
// the group and others with the permissions of `mode`, and one more user with read and write.
std::string accessControlList(mode_t mode, uid_t user)
{
    std::string bytes;
    const auto add = [&bytes](std::uint32_t value, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    const std::uint32_t anyone = 0xffffffff;
    add(2, 4); // version
    const std::array<std::array<std::uint32_t, 3>, 5> entries = {{
        {0x01, (mode >> 6) & 7, anyone}, // the owner
        {0x02, 6, user},                 // another user
        {0x04, (mode >> 3) & 7, anyone}, // the group
        {0x10, 6, anyone},               // the mask
        {0x20, mode & 7, anyone},        // others
    }};
    for (const auto &[tag, permissions, id] : entries) {
        add(tag, 2);
        add(permissions, 2);
        add(id, 4);
    }
    return bytes;
}

// The new file that takes the document's place has the old one's extended attributes and access
// control list, and no list the folder would give a new file.
TEST_F(DocumentSavingTest, SavingKeepsExtendedAttributesAndTheAccessControlList)
{
    if (::setxattr(dir_.c_str(), "user.probe", "1", 1, 0) != 0)
        GTEST_SKIP() << "the test folder " << dir_ << " keeps no user attributes ("
                     << std::strerror(errno) << ")";
    const std::string acl = accessControlList(0640, 4242);
    const char *const kAcl = "system.posix_acl_access";
    struct Case
    {
        const char *what;
        bool withAttributes; // the document has a user attribute and an access control list
        bool folderDefault;  // the folder gives new files an access control list
    };
    const Case cases[] = {
        {"a user attribute and an access control list", true, false},
        {"both, in a folder that gives new files a list", true, true},
        {"none, in a folder that gives new files a list", false, true},
    };
    for (const Case &c : cases) {
        for (bool becomesFile : {true, false}) {
            const std::string name = std::string("doc") + (becomesFile ? "" : " copy") + ".ai";
            DocumentList docs;
            Document &doc = saved(docs, name);
            ASSERT_EQ(::chmod(path(name).c_str(), 0640), 0);
            if (c.withAttributes) {
                ASSERT_EQ(::setxattr(path(name).c_str(), "user.note", "kept", 4, 0), 0);
                ASSERT_EQ(::setxattr(path(name).c_str(), kAcl, acl.data(), acl.size(), 0), 0)
                    << std::strerror(errno);
            }
            if (c.folderDefault) {
                ASSERT_EQ(
                    ::setxattr(dir_.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0),
                    0)
                    << std::strerror(errno);
            }
            const std::optional<std::string> note = attribute(path(name), "user.note");
            const std::optional<std::string> list = attribute(path(name), kAcl);
            const mode_t mode = modeOf(path(name)); // the list's mask is the group's part
            doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
            docs.save(doc, path(name), becomesFile);
            EXPECT_EQ(readText(name), DocumentFile::toText(doc)) << c.what;
            EXPECT_EQ(attribute(path(name), "user.note"), note) << c.what << ", " << becomesFile;
            EXPECT_EQ(attribute(path(name), kAcl), list) << c.what << ", " << becomesFile;
            EXPECT_EQ(modeOf(path(name)), mode) << c.what << ", " << becomesFile;
            EXPECT_EQ(folderEntries(), std::set<std::string>{name}) << c.what;
            ::removexattr(dir_.c_str(), "system.posix_acl_default");
            fs::remove(path(name));
        }
    }
}

// A file system that can neither reserve space nor keep extended attributes: the file that takes
// the document's place is still a new one, and content that goes into the old file still gets
// its room first.
TEST_F(DocumentSavingTest, SavingWorksWhereSpaceCannotBeReservedNorAttributesKept)
{
    const Mounted plain(dir_ / "plain", "ramfs", "mode=0755");
    if (!plain.mounted())
        GTEST_SKIP() << plain.why();
    for (bool otherName : {false, true}) {
        DocumentList docs;
        Document &doc = saved(docs, "plain/doc.ai");
        if (otherName)
            fs::create_hard_link(path("plain/doc.ai"), path("plain/other name.ai"));
        struct stat before
        {};
        ASSERT_EQ(::stat(path("plain/doc.ai").c_str(), &before), 0);
        Art &art = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
        doc.setName(art, std::string(64 * 1024, 'x'));
        docs.save(doc, path("plain/doc.ai"));
        struct stat after
        {};
        ASSERT_EQ(::stat(path("plain/doc.ai").c_str(), &after), 0);
        EXPECT_EQ(after.st_ino == before.st_ino, otherName);
        EXPECT_TRUE(readText("plain/doc.ai") == DocumentFile::toText(doc)) << otherName;
        if (otherName) {
            EXPECT_TRUE(readText("plain/other name.ai") == DocumentFile::toText(doc));
        }
        for (const auto &entry : fs::directory_iterator(dir_ / "plain"))
            fs::remove(entry.path());
    }
}

TEST(DocumentListTest, WindowsActivationAndClose)
{
    DocumentList docs;
    Document &a = docs.create();
    Document &b = docs.create();
    EXPECT_EQ(docs.current(), &b);
    docs.addWindow(a);
    EXPECT_EQ(docs.count(), 3u);
    docs.activate(a);
    EXPECT_EQ(docs.current(), &a);
    EXPECT_EQ(docs.find(&b), &b);
    docs.close(a);
    EXPECT_EQ(docs.count(), 1u);
    EXPECT_EQ(docs.current(), &b);
    EXPECT_EQ(docs.find(&a), nullptr);
    EXPECT_NE(b.fileName().rfind("Untitled-", 0), std::string::npos);
}
