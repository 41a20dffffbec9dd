// The gradient, pattern and swatch lists of a document (suites, commands, document file, undo)
// and repeat art with its one object.
#include "host/suites/tests/SuiteFixture.h"

#include "host/core/Commands.h"
#include "host/model/DocumentFile.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace host;
using namespace host::test;
using nlohmann::json;

namespace {

// A document file with the resource lists and a repeat art holding a group of one path.
json documentWith(json gradients, json patterns, json swatches)
{
    // The outer json::array calls keep the lists of objects as arrays: a braced list of pairs that
    // start with a string would become a JSON object. The three points form a closed triangle.
    json path = {
        {"type", 2},
        {"name", "Tile"},
        {"closed", true},
        {"segments", json::array({{{"p", {0, 10}}}, {{"p", {10, 10}}}, {{"p", {10, 0}}}})}};
    // A repeat holds one child, here a group around the path. On the layer the repeat comes first
    // and a second copy of the path follows; the tests reach both by these positions.
    json repeat = {{"type", 18},
                   {"name", "Row of tiles"},
                   {"children", json::array({{{"type", 1}, {"children", json::array({path})}}})}};
    json document = {
        {"format", "quillset-document"},
        {"version", 1},
        {"artboards", json::array({{{"name", "Page"}, {"position", {0, 792, 612, 0}}}})},
        {"layers", json::array({{{"title", "Layer 1"}, {"art", json::array({repeat, path})}}})}};
    // The lists go in as given, without any check, so a test can pass a malformed one and see how
    // the loader reacts.
    document["gradients"] = std::move(gradients);
    document["patterns"] = std::move(patterns);
    document["swatches"] = std::move(swatches);
    return document;
}

class ResourceSuites : public SuiteFixture
{
protected:
    // The body of a destructor runs before the members are destroyed, so the folder name is still
    // available here.
    ~ResourceSuites() override { std::filesystem::remove_all(folder); }

    // Opens the document file's text; it becomes the current document.
    model::Document &openText(const std::string &text)
    {
        // The same file name is used again within a test, so a second call replaces the earlier
        // text.
        const std::string file = folder + "/document.ai";
        // The stream is a temporary that closes at the end of this statement, which puts the text
        // on disk before the file is opened below.
        std::ofstream(file) << text;
        return host.documents().open(file);
    }

    // One family's suite calls over untyped handles.
    struct Family
    {
        // With the handle types erased, one loop can put gradients, patterns and swatches through
        // the same checks. The title only labels failures.
        const char *title;
        std::function<sdk::ErrorCode(std::int32_t *)> count;
        std::function<sdk::ErrorCode(std::int32_t, void **)> nth;
        std::function<sdk::ErrorCode(void *, ai::UnicodeString *)> name;
        std::function<sdk::ErrorCode(void *, const ai::UnicodeString &)> setName;
    };

    // The functions capture this fixture and use its suite references, so they must not outlive
    // the test. Swatch calls take one more argument, the list, and pass null for that of the
    // current document. The order of the families has to match the rows of expected names in the
    // tests.
    std::vector<Family> families()
    {
        return {
            {"gradients", [this](std::int32_t *n) { return gradients.countGradients(n); },
             [this](std::int32_t i, void **h) {
                 // The suite writes a typed handle where the caller has a void pointer. The cast
                 // lets the call fill it directly, and the other functions cast the value back to
                 // the same type.
                 return gradients.getNthGradient(i, reinterpret_cast<sdk::GradientHandle *>(h));
             },
             [this](void *h, ai::UnicodeString *s) {
                 return gradients.getGradientName(static_cast<sdk::GradientHandle>(h), s);
             },
             [this](void *h, const ai::UnicodeString &s) {
                 return gradients.setGradientName(static_cast<sdk::GradientHandle>(h), s);
             }},
            {"patterns", [this](std::int32_t *n) { return patterns.countPatterns(n); },
             [this](std::int32_t i, void **h) {
                 return patterns.getNthPattern(i, reinterpret_cast<sdk::PatternHandle *>(h));
             },
             [this](void *h, ai::UnicodeString *s) {
                 return patterns.getPatternName(static_cast<sdk::PatternHandle>(h), s);
             },
             [this](void *h, const ai::UnicodeString &s) {
                 return patterns.setPatternName(static_cast<sdk::PatternHandle>(h), s);
             }},
            {"swatches", [this](std::int32_t *n) { return swatches.countSwatches(nullptr, n); },
             [this](std::int32_t i, void **h) {
                 return swatches.getNthSwatch(nullptr, i, reinterpret_cast<sdk::SwatchRef *>(h));
             },
             [this](void *h, ai::UnicodeString *s) {
                 return swatches.getSwatchName(static_cast<sdk::SwatchRef>(h), s);
             },
             [this](void *h, const ai::UnicodeString &s) {
                 return swatches.setSwatchName(static_cast<sdk::SwatchRef>(h), s);
             }},
        };
    }

    std::vector<std::string> listed(const Family &family)
    {
        std::vector<std::string> out;
        // If the count fails without writing, -1 keeps the loop from running and the result is an
        // empty list, which the caller's comparison then reports.
        std::int32_t count = -1;
        EXPECT_EQ(family.count(&count), sdk::kNoError);
        for (std::int32_t i = 0; i < count; ++i) {
            void *handle = nullptr;
            ai::UnicodeString name;
            EXPECT_EQ(family.nth(i, &handle), sdk::kNoError);
            EXPECT_EQ(family.name(handle, &name), sdk::kNoError);
            out.push_back(name.toUtf8());
        }
        return out;
    }

    // mkdtemp replaces the trailing X characters in the buffer it is given, so it needs a writable
    // string and not a literal. The initializer runs for each test, which gives every one a folder
    // of its own.
    std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillset-resources-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()));
    }();
    const sdk::GradientSuite &gradients = SuiteRegistry::guarded<sdk::GradientSuite>();
    const sdk::PatternSuite &patterns = SuiteRegistry::guarded<sdk::PatternSuite>();
    const sdk::SwatchListSuite &swatches = SuiteRegistry::guarded<sdk::SwatchListSuite>();
    const sdk::RepeatSuite &repeats = SuiteRegistry::guarded<sdk::RepeatSuite>();
};

} // namespace

TEST_F(ResourceSuites, EachFamilyListedAndRenamedThroughItsSuiteAndUndone)
{
    // A braced list of plain strings becomes a JSON array, so the names can be passed without
    // json::array.
    model::Document &opened =
        openText(documentWith({"Sunset", "Ocean"}, {"Dots"}, {"White", "Black", "Sky"}).dump());
    // The rows follow the order of families(), since the loops below use one index for both.
    const std::vector<std::vector<std::string>> before = {
        {"Sunset", "Ocean"}, {"Dots"}, {"White", "Black", "Sky"}};
    const std::vector<Family> all = families();
    for (std::size_t k = 0; k < all.size(); ++k) {
        SCOPED_TRACE(all[k].title);
        EXPECT_EQ(listed(all[k]), before[k]);
        void *last = nullptr;
        ASSERT_EQ(all[k].nth(static_cast<std::int32_t>(before[k].size() - 1), &last),
                  sdk::kNoError);
        // The new name holds a character outside ASCII, so the conversion to and from UTF-8 is
        // tested as well.
        EXPECT_EQ(all[k].setName(last, ai::UnicodeString::FromUTF8("Renamed ✓")), sdk::kNoError);
        std::vector<std::string> after = before[k];
        // Only the last entry may change; the others must keep their names and positions.
        after.back() = "Renamed ✓";
        EXPECT_EQ(listed(all[k]), after);
        // Refused: an empty name, an index outside the list, a null out-parameter.
        EXPECT_EQ(all[k].setName(last, ai::UnicodeString()), sdk::kBadParameterError);
        // Valid indices run from 0 to size - 1. For the gradients that is 0..1, so both 2 and -1
        // are refused.
        void *none = nullptr;
        EXPECT_EQ(all[k].nth(static_cast<std::int32_t>(before[k].size()), &none),
                  sdk::kBadParameterError);
        EXPECT_EQ(all[k].nth(-1, &none), sdk::kBadParameterError);
        EXPECT_EQ(all[k].count(nullptr), sdk::kBadParameterError);
    }
    // The file keeps the names; undo takes the three renames back as one step.
    const json saved = json::parse(model::DocumentFile::toText(opened));
    // The refused empty names came after the good ones, so these values also show that a refusal
    // leaves the name as it was.
    EXPECT_EQ(saved["gradients"], json::array({"Sunset", "Renamed ✓"}));
    EXPECT_EQ(saved["patterns"], json::array({"Renamed ✓"}));
    EXPECT_EQ(saved["swatches"], json::array({"White", "Black", "Renamed ✓"}));
    // The renames were recorded while the journal was open. Closing it ends the step, which gives
    // undo one whole step to take back.
    host.documents().journal().close();
    opened.undo();
    for (std::size_t k = 0; k < all.size(); ++k)
        EXPECT_EQ(listed(all[k]), before[k]) << all[k].title;
    opened.redo();
    // One family is enough here, since all three renames belong to the same step.
    EXPECT_EQ(listed(all[0]), (std::vector<std::string>{"Sunset", "Renamed ✓"}));
    // Opens the journal again, as it was before the test closed it.
    host.documents().journal().open();
}

TEST_F(ResourceSuites, AHandleOfOneFamilyIsNoneOfAnother)
{
    openText(documentWith({"Sunset"}, {"Dots"}, {"White"}).dump());
    // A real, live gradient handle is used, so the refusals below depend on the kind of resource
    // and not on a dead pointer.
    sdk::GradientHandle gradient = nullptr;
    ASSERT_EQ(gradients.getNthGradient(0, &gradient), sdk::kNoError);
    ai::UnicodeString name;
    EXPECT_EQ(patterns.getPatternName(reinterpret_cast<sdk::PatternHandle>(gradient), &name),
              sdk::kBadHandleError);
    EXPECT_EQ(swatches.setSwatchName(reinterpret_cast<sdk::SwatchRef>(gradient),
                                     ai::UnicodeString::FromUTF8("x")),
              sdk::kBadHandleError);
    // A null handle gets the same code as one of the wrong family.
    EXPECT_EQ(gradients.getGradientName(nullptr, &name), sdk::kBadHandleError);
    // Only the current document's swatch list (the null list) exists.
    std::int32_t count = 0;
    // Any pointer other than null would do for the list; the gradient handle is merely one at
    // hand.
    EXPECT_EQ(swatches.countSwatches(reinterpret_cast<sdk::SwatchListRef>(gradient), &count),
              sdk::kBadHandleError);
    // A document without the lists has none.
    host.documents().create();
    // The suite works on the current document, which is now the new one, so the gradient opened
    // earlier is no longer counted.
    EXPECT_EQ(gradients.countGradients(&count), sdk::kNoError);
    EXPECT_EQ(count, 0);
}

TEST_F(ResourceSuites, TheDocumentFileRefusesBadLists)
{
    const struct
    {
        // An empty name and a number are both bad entries at index 1, and the message has to point
        // to that entry. A plain string in place of the list is reported by the name of the list
        // alone.
        json gradients;
        const char *problem;
    } rows[] = {
        {json::array({"Sunset", ""}), "gradients[1]"},
        {json::array({"Sunset", 3}), "gradients[1]"},
        {json("Sunset"), "gradients"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.problem);
        try {
            openText(documentWith(row.gradients, json::array(), json::array()).dump());
            // Reached only if the bad document was accepted; without this line such a row would
            // pass unnoticed.
            ADD_FAILURE() << "opened";
        } catch (const model::ModelError &e) {
            // Only a ModelError is caught, so an exception of another kind still fails the test.
            EXPECT_NE(std::string(e.what()).find(row.problem), std::string::npos) << e.what();
        }
    }
    // Repeat art holds exactly one object art.
    json empty = documentWith(json::array(), json::array(), json::array());
    // The first art on the layer is the repeat. Emptying its children gives a file that is
    // otherwise valid, so the refusal is due to the missing object.
    empty["layers"][0]["art"][0]["children"] = json::array();
    EXPECT_THROW(openText(empty.dump()), model::ModelError);
}

TEST_F(ResourceSuites, RepeatArtGivesItsObjectOnlyThroughItsSuite)
{
    model::Document &opened =
        openText(documentWith(json::array(), json::array(), json::array()).dump());
    // Position 0 is the repeat and position 1 the loose path, as documentWith lays them out.
    model::Art &repeat = *opened.layers()[0]->group()->children()[0];
    model::Art &path = *opened.layers()[0]->group()->children()[1];
    sdk::ArtHandle object = nullptr;
    ASSERT_EQ(repeats.getRepeatObject(h(repeat), &object), sdk::kNoError);
    // The object is the group, the direct child of the repeat in the model, and not the path
    // inside that group.
    EXPECT_EQ(object, h(*repeat.firstChild()));
    sdk::ArtHandle child = h(path);
    // The handle was set to the path first, so null shows that the call wrote its answer. The
    // model has a child here, but the general art suite does not show it.
    EXPECT_EQ(arts.getFirstChild(h(repeat), &child), sdk::kNoError);
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(repeats.getRepeatObject(h(path), &object), sdk::kWrongTypeError);
    // The handle still held the group from the successful call, so the refused one must have
    // cleared it.
    EXPECT_EQ(object, nullptr);
    // Nothing more goes inside it.
    sdk::ArtHandle made = nullptr;
    EXPECT_EQ(arts.newArt(sdk::kPathArt, sdk::kPlaceInsideOnTop, h(repeat), &made),
              sdk::kBadParameterError);
    // Its object taken out, it has none to give.
    opened.move(*repeat.firstChild(), model::Placement::Above, &path);
    // The model lets the object be moved out even though a file with an empty repeat is refused.
    // The art is still a repeat, so the code is for a bad parameter and not for a wrong type.
    EXPECT_EQ(repeats.getRepeatObject(h(repeat), &object), sdk::kBadParameterError);
}

TEST_F(ResourceSuites, CommandsListAndRename)
{
    host.documents().journal().close(); // commands run between host messages
    openText(documentWith({"Sunset", "Ocean"}, json::array(), {"White"}).dump());
    // Entries are numbered from 0, and these numbers are what the rename commands take.
    EXPECT_EQ(command("gradients"), "0 \"Sunset\"\n1 \"Ocean\"\n");
    EXPECT_EQ(command("patterns"), "no patterns\n");
    // The name runs to the end of the line, so it may contain spaces without quotes.
    EXPECT_EQ(command("rename-gradient 1 Deep Sea"), "gradient 1 \"Deep Sea\"\n");
    EXPECT_EQ(command("gradients"), "0 \"Sunset\"\n1 \"Deep Sea\"\n");
    EXPECT_EQ(command("rename-swatch 0 Paper"), "swatch 0 \"Paper\"\n");
    // The pattern list is empty, so even index 0 is out of range and nothing is added.
    EXPECT_NE(command("rename-pattern 0 Dots").find("there is no pattern 0"), std::string::npos);
    // Without a name the command answers with its usage and does not rename the swatch to nothing.
    EXPECT_NE(command("rename-swatch 0").find("usage"), std::string::npos);
    // Like the other commands that set a document up, the renames make no undo step.
    EXPECT_EQ(command("undo"), "error: nothing to undo\n");
}
