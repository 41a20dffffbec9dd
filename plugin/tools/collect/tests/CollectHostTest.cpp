// Collect Resources in the stand-in host, on real files in the test's temporary folder: the
// plug-in build loaded, the scripted application asking for the list and naming the documents
// to collect, the folder dialog answered. Each case checks the collected tree, the links inside
// the collected documents, the alerts, the open and current documents, and that every source
// is left byte for byte as it was.

#include "CollectionBuilder.h"
#include "PluginHostTest.h"

#include "host/model/Model.h"
#include "host/suites/DocumentModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using namespace collecting;
namespace model = host::model;

namespace {

const std::string kItem = "Collect Resources...";
// An error alert is this start, the text of the failed step and kAlertEnd. The tests check both
// ends and look for the step's text separately.
const std::string kAlertStart = "Error collecting resources.\n";
const std::string kAlertEnd =
    "\n\nCollected files might not be linked properly, double-check before using them."
    "\n\nIt is recommended to close original projects without saving to avoid broken links.";

// A std::map is sorted by key, so the names come in byte order, upper case before lower case. The
// expected lists have to be written in that order: "A.ai", "Fonts/b.ttf", "Linked/...",
// "Poster.ai".
std::vector<std::string> keys(const std::map<std::string, std::string> &files)
{
    std::vector<std::string> names;
    for (const auto &[name, content] : files)
        names.push_back(name);
    return names;
}

// Keeps the sources in docs() and collects into target(), which the fixture does not create. A
// test writes its sources, calls start(), opens and changes documents, calls snapshot(), then
// collect(), and at the end compares with the snapshot. A font folder has to be set before
// start().
class CollectTest : public PluginHostTest
{
protected:
    fs::path docs() const { return folder() / "docs"; }
    fs::path target() const { return folder() / "target"; }
    model::DocumentList &list()
    {
        return host::DocumentModule::installed()->documents().documents();
    }
    model::Document &openFile(const fs::path &file) { return list().open(file.string()); }

    // The fonts the host knows: a folder of the test's (set before the host starts).
    static void useFontFolder(const fs::path &fonts)
    {
        fs::create_directories(fonts);
        // The variable belongs to the process, so the last argument makes this value replace one
        // set by an earlier test.
        setenv("QUILLSET_FONT_FOLDER", fonts.c_str(), 1);
    }

    // Starts the build; records the sources and the open documents.
    void start(int major = 30) { loadBuild(major); }
    // Call it after the last step of the setup and right before collect(): a document opened or a
    // file written later would count as a change made by the command.
    void snapshot()
    {
        before = fingerprints(docs());
        openBefore = openDocuments();
        modifiedBefore = modifiedDocuments();
    }

    // Runs the command: the list asked for, the documents in `checked` committed, the folder
    // dialog answered with `folderAnswer` (nullopt: cancelled). Without `dialog` the command is
    // expected to end before the application is launched (nothing recorded).
    std::vector<std::string> collect(const std::vector<fs::path> &checked,
                                     std::optional<fs::path> folderAnswer, bool dialog = true)
    {
        // The prompt reads `answer` when the dialog comes up, not when it is set here, so
        // assigning it below is early enough. Each title is recorded, so an empty `folderTitles`
        // shows that the dialog never appeared.
        host().alerts().setFolderPrompt([this](const std::string &title) {
            folderTitles.push_back(title);
            return answer;
        });
        answer = folderAnswer ? std::optional<std::string>(folderAnswer->string()) : std::nullopt;
        std::string files;
        // Each document becomes one more "files:" field of the same request. The path is quoted,
        // as it may hold spaces, quotes or braces, which would otherwise break the request text.
        for (const fs::path &file : checked)
            files += "files: " + quoted(file.string()) + " ";
        // Without a dialog there is no application to answer requests, so the command is just
        // invoked and the empty list stands for "nothing recorded".
        if (!dialog) {
            const std::string out = run("invoke " + quoted(kItem));
            EXPECT_NE(out.find("invoked"), std::string::npos) << out;
            return {};
        }
        // The order matters: the list is asked for first, then the choice is committed. The
        // replies come in the same order, so the tests find the list in the first one.
        return invoke(kItem, {"request request { collectGetData {} }",
                              "request request { collectProcess { " + files + "} }"});
    }

    // Kept in the order of the host's list, so comparing two results also notices documents that
    // changed places.
    std::vector<std::string> openDocuments()
    {
        std::vector<std::string> open;
        for (std::size_t i = 0; i < list().count(); ++i)
            open.push_back(list().at(i).filePath());
        return open;
    }

    std::vector<std::string> modifiedDocuments()
    {
        std::vector<std::string> modified;
        for (std::size_t i = 0; i < list().count(); ++i)
            if (list().at(i).modified())
                modified.push_back(list().at(i).filePath());
        return modified;
    }

    // The sources as they were, the same documents open, none closed with unsaved changes and
    // none of those with unsaved changes marked as saved. (Setting a document's links and
    // setting them back marks it as changed, as any change does.)
    void expectNothingOfTheUsersChanged()
    {
        // Compares the whole maps, so a new file in docs() fails as well as a changed or missing
        // one. Tests that collect into docs() itself therefore compare file by file instead.
        EXPECT_EQ(fingerprints(docs()), before);
        EXPECT_EQ(openDocuments(), openBefore);
        EXPECT_TRUE(list().closedUnsaved().empty());
        // Checked in one direction only: a document modified before must still be modified, while
        // one that was unmodified may have become so.
        const std::vector<std::string> modified = modifiedDocuments();
        for (const std::string &document : modifiedBefore)
            EXPECT_NE(std::find(modified.begin(), modified.end(), document), modified.end())
                << document;
    }

    // Leaves out warnings and other kinds, so a test can count the errors of a run by themselves.
    std::vector<std::string> errorAlerts()
    {
        std::vector<std::string> texts;
        for (const host::Alert &alert : host().alerts().all())
            if (alert.kind == host::Alert::Kind::Error)
                texts.push_back(alert.text);
        return texts;
    }

    std::map<std::string, std::string> before;
    std::vector<std::string> openBefore;
    std::vector<std::string> modifiedBefore;
    std::vector<std::string> folderTitles;
    // What the folder dialog returns; nullopt stands for a cancelled dialog.
    std::optional<std::string> answer;
};

std::string str(const fs::path &path)
{
    return path.string();
}

// ------------------------------------------------------------------------- the main road

TEST_F(CollectTest, CollectsDocumentsLinkedDocumentsFilesAndFontsAndRelinksEveryLevel)
{
    useFontFolder(docs() / "fonts");
    // The returned name is what text() below needs to refer to the font. Without one the font
    // checks would mean nothing, so the test stops.
    const std::string sans = copyFont(docs() / "fonts" / "DejaVuSans.ttf", 0);
    ASSERT_FALSE(sans.empty());
    writeRandomFile(docs() / "images" / "picture.png", 5000, 1);
    writeRandomFile(docs() / "nested" / "inner.jpg", 3000, 2);
    // The link is relative to B's own folder: "inner.jpg" here is docs/nested/inner.jpg, not a
    // file beside A.
    writeDocument(docs() / "nested" / "B.ai", json::array({placed("Inner", "inner.jpg")}));
    const fs::path a = writeDocument(
        docs() / "A.ai", json::array({placed("Picture", "images/picture.png"),
                                      placed("Nested", "nested/B.ai"), text("Title", sans)}));
    start();
    // Only A is opened. B is reached through A's link alone, so the command has to load it and put
    // it away again.
    model::Document &docA = openFile(a);
    snapshot();

    const auto record = collect({a}, target());

    // The dialog's list: the document with its linked files (nested ones too) and fonts.
    const auto replies = PluginHostTest::replies(record);
    // One reply for each of the two requests. An ASSERT, as the loop below reads the first one.
    ASSERT_EQ(replies.size(), 2u);
    for (const std::string &part :
         {str(docs() / "images/picture.png"), str(docs() / "nested/B.ai"),
          str(docs() / "nested/inner.jpg"), std::string("DejaVu Sans Book")})
        EXPECT_NE(replies[0].find(part), std::string::npos) << part << "\n" << replies[0];

    // The source folders are not rebuilt: files from "images" and "nested" lie side by side in
    // "Linked". Only the checked document stands at the root.
    EXPECT_EQ(keys(contents(target())),
              (std::vector<std::string>{"A.ai", "Fonts/DejaVuSans.ttf", "Linked/B.ai",
                                        "Linked/inner.jpg", "Linked/picture.png"}));
    EXPECT_EQ(contents(target())["Linked/picture.png"], contents(docs())["images/picture.png"]);
    EXPECT_EQ(contents(target())["Fonts/DejaVuSans.ttf"], contents(docs())["fonts/DejaVuSans.ttf"]);
    // The links come in the order they were placed, as full paths into the target, with no path
    // into docs() left.
    EXPECT_EQ(linksOf(target() / "A.ai"),
              (std::vector<std::string>{str(target() / "Linked/picture.png"),
                                        str(target() / "Linked/B.ai")}));
    // B sits in "Linked" itself now, and its picture is its neighbour there. This is the second
    // level: relinking A alone would leave B pointing into docs().
    EXPECT_EQ(linksOf(target() / "Linked/B.ai"),
              (std::vector<std::string>{str(target() / "Linked/inner.jpg")}));
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(host().alerts().revealed(), std::vector<std::string>{str(target())});
    EXPECT_EQ(folderTitles, std::vector<std::string>{"Select Target Folder"});
    // A and B relinked, so written; the pictures and the font copied. The user's A was relinked
    // and set back silently: a change without an undo step.
    EXPECT_EQ(invoked(), "invoked \"Collect Resources...\": document changed, no undo step, 2 "
                         "documents written, folder \"" +
                             str(target()) + "\" revealed\n");

    // The user's document keeps its own links, is current, and B went away unsaved.
    expectNothingOfTheUsersChanged();
    // Compares addresses: the very document object that was current before has to be current
    // again, not another one opened from the same file.
    EXPECT_EQ(list().current(), &docA);
    EXPECT_NE(run("links").find(str(docs() / "images/picture.png")), std::string::npos);
    const std::string log = PluginHostTest::log();
    EXPECT_NE(log.find("Prepating initial collection structure for the UI"), std::string::npos);
    EXPECT_NE(log.find(" - font 'DejaVu Sans Book' contains of 1 file(s)"), std::string::npos);
}

// ------------------------------------------------------------------------- names

TEST_F(CollectTest, EqualNamesGetNumbersInPathOrderAndFilesWithoutExtensionEndInADot)
{
    // Different sizes give the two README files different content, though they share a name.
    writeRandomFile(docs() / "one" / "README", 10, 1);
    writeRandomFile(docs() / "two" / "README", 20, 2);
    writeRandomFile(docs() / "two" / "Poster.png", 30, 3);
    const fs::path first =
        writeDocument(docs() / "one" / "Poster.ai", json::array({placed("Read", "README")}));
    const fs::path second =
        writeDocument(docs() / "two" / "Poster.ai",
                      json::array({placed("Read", "README"), placed("Image", "Poster.png")}));
    start();
    // Opened in reverse path order and checked in reverse too, so the expected numbers can come
    // only from sorting by path: "one/Poster.ai" keeps its name and "two/Poster.ai" becomes
    // "Poster1.ai".
    openFile(second);
    openFile(first);
    snapshot();

    collect({second, first}, target());

    // Poster.png gets no number, since its extension makes it a different name from Poster.ai. The
    // second README has no extension, so its number is followed by a dot.
    EXPECT_EQ(keys(contents(target())),
              (std::vector<std::string>{"Linked/Poster.png", "Linked/README", "Linked/README1.",
                                        "Poster.ai", "Poster1.ai"}));
    EXPECT_EQ(linksOf(target() / "Poster.ai"),
              std::vector<std::string>{str(target() / "Linked/README")});
    // Each copy has to point to its own README. A mix-up of the two equal names would show here,
    // as the list of files alone would look right.
    EXPECT_EQ(linksOf(target() / "Poster1.ai"),
              (std::vector<std::string>{str(target() / "Linked/README1."),
                                        str(target() / "Linked/Poster.png")}));
    EXPECT_TRUE(alerts().empty());
    expectNothingOfTheUsersChanged();
}

TEST_F(CollectTest, OddNamesCollectEndToEnd)
{
    // Quotes and braces are part of the syntax of the scripted requests, the leading dash and the
    // percent sign can be taken for options or formats, and the last two words need several bytes
    // for a character in UTF-8.
    const std::string odd = "- quote \"x\" {} 100% été 🎨";
    writeRandomFile(docs() / odd / (odd + ".png"), 100, 1);
    const fs::path a =
        writeDocument(docs() / odd / (odd + ".ai"), json::array({placed("Odd", odd + ".png")}));
    start();
    openFile(a);
    snapshot();
    // The target folder carries the odd name too, so it also passes through the dialog's answer
    // and into every new link.
    const fs::path into = folder() / ("target " + odd);

    collect({a}, into);

    EXPECT_EQ(keys(contents(into)),
              (std::vector<std::string>{odd + ".ai", "Linked/" + odd + ".png"}));
    EXPECT_EQ(linksOf(into / (odd + ".ai")),
              std::vector<std::string>{str(into / "Linked" / (odd + ".png"))});
    EXPECT_TRUE(alerts().empty());
    expectNothingOfTheUsersChanged();
}

// ------------------------------------------------------------------------- documents

TEST_F(CollectTest, ASimpleDocumentIsCopiedFromDiskAComplexOneWrittenFromItsWindow)
{
    writeRandomFile(docs() / "p.png", 10, 1);
    // No link and no picture, so nothing in it needs relinking; Complex.ai differs by its one
    // placed file.
    const fs::path simple = writeDocument(docs() / "Simple.ai", json::array({text("T", "x")}));
    const fs::path complex =
        writeDocument(docs() / "Complex.ai", json::array({placed("P", "p.png")}));
    start();
    // Simple.ai has just the element T and Complex.ai just P, so one of the two select commands
    // fits each document.
    for (const fs::path &file : {simple, complex}) {
        openFile(file);
        run("select T");
        run("select P");
        // An unsaved change in the window: a new layer.
        asHostMessage([&] { list().current()->insertLayer(model::Placement::AboveAll); });
    }
    snapshot();

    collect({simple, complex}, target());

    // Equal to the file on disk, so the layer added in the window is not in the copy.
    EXPECT_EQ(contents(target())["Simple.ai"], contents(docs())["Simple.ai"]);
    const json written = json::parse(contents(target())["Complex.ai"]);
    // One layer from the file and one inserted in the window above.
    EXPECT_EQ(written["layers"].size(), 2u); // the window's content
    EXPECT_TRUE(alerts().empty());
    // The count covers documents written by the host. Simple.ai was copied as a file, so only
    // Complex.ai is counted.
    EXPECT_EQ(invoked(), "invoked \"Collect Resources...\": document changed, no undo step in "
                         "\"Complex.ai\", 1 document written, folder \"" +
                             str(target()) + "\" revealed\n");
    expectNothingOfTheUsersChanged();
}

struct OpenLinkedCase
{
    // "A.ai" sorts before "B.ai" and "Z.ai" after it, so B is met once after and once before the
    // document that places it.
    const char *placing; // the file name of the document that places B
    bool checked;        // B checked too
};

class OpenLinkedDocument : public CollectTest, public testing::WithParamInterface<OpenLinkedCase>
{};

// B is open and placed by the other document: it is examined once, as an open document,
// collected at the root when checked and into "Linked" when not, and its window keeps its own
// links and its unsaved changes.
TEST_P(OpenLinkedDocument, IsExaminedOnceAndKeepsItsLinks)
{
    const OpenLinkedCase c = GetParam();
    writeRandomFile(docs() / "pic.png", 10, 1);
    const fs::path b = writeDocument(docs() / "B.ai", json::array({placed("Pic", "pic.png")}));
    const fs::path a = writeDocument(docs() / c.placing, json::array({placed("Bee", "B.ai")}));
    start();
    model::Document &docB = openFile(b);
    // Gives B an unsaved change, which would be lost if the run closed B or loaded it again from
    // disk.
    asHostMessage([&] { docB.insertLayer(model::Placement::AboveAll); });
    model::Document &docA = openFile(a);
    snapshot();

    std::vector<fs::path> checked = {a};
    if (c.checked)
        checked.push_back(b);
    collect(checked, target());

    // A checked document belongs at the root, one that is merely linked in "Linked". The link in
    // the placing document has to follow that choice.
    const std::string bTarget = c.checked ? "B.ai" : "Linked/B.ai";
    std::vector<std::string> expected = {bTarget, c.placing, "Linked/pic.png"};
    // The names from keys() are sorted, and the placing document comes first or last depending on
    // the case: "A.ai, B.ai, Linked/pic.png" or "B.ai, Linked/pic.png, Z.ai" when B is checked.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys(contents(target())), expected);
    EXPECT_EQ(linksOf(target() / c.placing), std::vector<std::string>{str(target() / bTarget)});
    EXPECT_EQ(linksOf(target() / bTarget),
              std::vector<std::string>{str(target() / "Linked/pic.png")});
    const std::string log = PluginHostTest::log();
    // This line would show that B was examined a second time, as a linked document, besides the
    // examination of its open window.
    EXPECT_EQ(log.find("Processing linked document"), std::string::npos);
    EXPECT_TRUE(alerts().empty());
    expectNothingOfTheUsersChanged();
    EXPECT_EQ(list().current(), &docA);
    // The layer from the file and the unsaved one: B's window still holds what the user had in it.
    EXPECT_EQ(docB.layers().size(), 2u);
    // B was opened first, so it has index 0. It must be made current, as "links" shows the links
    // of the current document.
    run("activate 0");
    EXPECT_NE(run("links").find(str(docs() / "pic.png")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothPathOrders, OpenLinkedDocument,
                         testing::Values(OpenLinkedCase{"A.ai", false},
                                         OpenLinkedCase{"A.ai", true},
                                         OpenLinkedCase{"Z.ai", false},
                                         OpenLinkedCase{"Z.ai", true}));

TEST_F(CollectTest, OneImageInTwoDocumentsIsCopiedOnce)
{
    writeRandomFile(docs() / "shared.png", 10, 1);
    const fs::path a = writeDocument(docs() / "A.ai", json::array({placed("S", "shared.png")}));
    const fs::path b = writeDocument(docs() / "B.ai", json::array({placed("S", "shared.png")}));
    start();
    openFile(a);
    openFile(b);
    snapshot();

    collect({a, b}, target());

    // Both documents lead to the same file, so there is one copy and no "shared1.png". Numbers are
    // for different files with equal names.
    EXPECT_EQ(keys(contents(target())),
              (std::vector<std::string>{"A.ai", "B.ai", "Linked/shared.png"}));
    // The second document must point to the copy made once, not to a name of its own.
    EXPECT_EQ(linksOf(target() / "B.ai"),
              std::vector<std::string>{str(target() / "Linked/shared.png")});
    expectNothingOfTheUsersChanged();
}

// ------------------------------------------------------------------------- fonts

TEST_F(CollectTest, FontsOfTheFontServiceAreLeftOutOthersCopied)
{
    const fs::path fonts = docs() / "fonts";
    useFontFolder(fonts);
    // The folder path alone marks this font as one of the service: the file is an ordinary font
    // copied there by the test.
    const std::string service =
        copyFont(fonts / "Library/Application Support/Adobe/CoreSync/plugins/a.ttf", 0);
    // Has "Adobe" in its path too, but not the service's folders. It must be copied, which shows
    // that the one word is not enough to leave a font out.
    const std::string adobeOnly = copyFont(fonts / "Adobe/b.ttf", 1);
    const fs::path a =
        writeDocument(docs() / "A.ai", json::array({text("One", service), text("Two", adobeOnly)}));
    start();
    openFile(a);
    snapshot();

    collect({a}, target());

    // Only the font outside the service's folder arrives. Leaving the other out is not an error:
    // the document is still collected.
    EXPECT_EQ(keys(contents(target())), (std::vector<std::string>{"A.ai", "Fonts/b.ttf"}));
    EXPECT_NE(PluginHostTest::log().find(
                  " ! This looks like Adobe Font, we can't copy it for legal reasons"),
              std::string::npos);
    expectNothingOfTheUsersChanged();
}

TEST_F(CollectTest, AFontWithoutANameIsListedAsFontAndItsKey)
{
    const fs::path a = writeDocument(docs() / "A.ai", json::array({text("T", "NoSuchFont")}));
    start();
    openFile(a);
    // Every call for a font's name fails, so the list has to fall back to a name made of "Font_"
    // and the font's key.
    host().failures().inject("AI Font Suite", "getFontNameWithFlag", sdk::kCantHappenError,
                             host::FailureInjector::kAlways);

    // Nothing is checked and no folder is given: just the list, which is the first reply, matters
    // here.
    const auto replies = PluginHostTest::replies(collect({}, std::nullopt));

    ASSERT_FALSE(replies.empty());
    // The key is matched as any hexadecimal number, because its value is not fixed by the test.
    EXPECT_TRUE(std::regex_search(replies[0], std::regex("fonts: \"Font_[0-9a-f]+\"")))
        << replies[0];
    EXPECT_NE(PluginHostTest::log().find("associated with element named 'T'"), std::string::npos);
}

// ------------------------------------------------------------------------- nothing to do

TEST_F(CollectTest, CancelOrNothingCheckedAsksForNoFolder)
{
    writeRandomFile(docs() / "p.png", 10, 1);
    const fs::path a = writeDocument(docs() / "A.ai", json::array({placed("P", "p.png")}));
    start();
    openFile(a);
    snapshot();

    collect({}, target());                                    // nothing checked
    // Sends the request for the list but no collectProcess, which is how a closed dialog looks to
    // the command. Compare the run above, which commits an empty list.
    invoke(kItem, {"request request { collectGetData {} }"}); // cancelled
    EXPECT_EQ(invoked(), "invoked \"Collect Resources...\": no change\n");

    // Nothing clears `folderTitles` between the two runs, so this covers both of them.
    EXPECT_TRUE(folderTitles.empty());
    EXPECT_FALSE(fs::exists(target()));
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(host().alerts().revealed().empty());
    expectNothingOfTheUsersChanged();
}

TEST_F(CollectTest, NoSavedDocumentWarns)
{
    start();
    open(documentOf(json::array()));
    // The document stays open but its file is gone, so it does not count as a saved one.
    fs::remove(folder() / "document1.ai");

    // The warning comes before the application is launched, so there are no requests to answer.
    collect({}, std::nullopt, false);

    EXPECT_EQ(alerts(),
              std::vector<std::string>{"No supported documents opened, nothing to collect"});
}

TEST_F(CollectTest, CancellingTheFolderDialogCollectsNothing)
{
    const fs::path a = writeDocument(docs() / "A.ai", json::array());
    start();
    openFile(a);
    snapshot();

    collect({a}, std::nullopt);

    // The dialog did come up once; it is the missing answer that ends the run, before the target
    // folder is made.
    EXPECT_EQ(folderTitles, std::vector<std::string>{"Select Target Folder"});
    EXPECT_NE(PluginHostTest::log().find("User canceled the target folder selection"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(target()));
    expectNothingOfTheUsersChanged();
}

TEST_F(CollectTest, AnUnreadableLinkedEpsNamesItsParent)
{
    fs::create_directories(docs());
    // A header line and nothing after it: the file exists, so the failure comes from loading it
    // and not from looking for it.
    std::ofstream(docs() / "broken.eps") << "%!PS-Adobe-3.0 EPSF-3.0\n";
    const fs::path a = writeDocument(docs() / "A.ai", json::array({placed("E", "broken.eps")}));
    start();
    model::Document &docA = openFile(a);
    snapshot();

    // Linked documents are loaded while the list is being put together, so this failure ends the
    // command before the dialog appears.
    collect({a}, target(), false);

    const auto errors = errorAlerts();
    ASSERT_EQ(errors.size(), 1u);
    // rfind() with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The alert has to name both the broken file and the document that uses it, as the user
    // may never have opened the former.
    EXPECT_EQ(errors[0].rfind(kAlertStart + "Failed to load linked document '" +
                                  str(docs() / "broken.eps") + "'\nUsed by document '" + str(a) +
                                  "'\nMake sure the file is there and in correct format.",
                              0),
              0u)
        << errors[0];
    EXPECT_TRUE(errors[0].ends_with(kAlertEnd));
    EXPECT_TRUE(folderTitles.empty());
    expectNothingOfTheUsersChanged();
    EXPECT_EQ(list().current(), &docA);
}

// ------------------------------------------------------------------------- safety

TEST_F(CollectTest, TheDocumentsOwnFolderAsTargetTouchesNoSource)
{
    // Already lies in a folder named "Linked", which is where the collection puts its linked
    // files. With docs() as the target, source and copy would get the same path.
    writeRandomFile(docs() / "Linked" / "logo.png", 100, 1);
    const fs::path a =
        writeDocument(docs() / "A.ai", json::array({placed("L", "Linked/logo.png")}));
    start();
    openFile(a);
    snapshot();

    collect({a}, docs());

    EXPECT_TRUE(alerts().empty()) << testing::PrintToString(alerts());
    // New files are expected in docs() this time, so just the earlier ones are compared. at()
    // throws when a source has disappeared, which fails the test too.
    const auto now = fingerprints(docs());
    for (const auto &[name, print] : before)
        EXPECT_EQ(now.at(name), print) << name;
    // Both names were taken by sources, so both copies got a number, and the copied document links
    // to the numbered picture instead of the original.
    EXPECT_EQ(linksOf(docs() / "A1.ai"),
              std::vector<std::string>{str(docs() / "Linked/logo1.png")});
    EXPECT_EQ(contents(docs())["Linked/logo1.png"], contents(docs())["Linked/logo.png"]);
    // Checked by itself, as expectNothingOfTheUsersChanged() would reject the new files.
    EXPECT_EQ(openDocuments(), openBefore);
}

TEST_F(CollectTest, RecollectingAnEarlierCollectionTouchesNoSource)
{
    writeRandomFile(docs() / "logo.png", 100, 1);
    const fs::path a = writeDocument(docs() / "A.ai", json::array({placed("L", "logo.png")}));
    start();
    openFile(a);
    // The first run only prepares the second: its result becomes the source there.
    collect({a}, target());
    ASSERT_TRUE(alerts().empty());
    // The collected document opened and collected into its own collection.
    list().close(*list().current());
    const fs::path collected = target() / "A.ai";
    openFile(collected);
    // Taken after the first run and before the second. The sources now lie in target(), so the
    // snapshot of docs() would not cover them.
    const auto earlier = fingerprints(target());

    collect({collected}, target());

    EXPECT_TRUE(alerts().empty()) << testing::PrintToString(alerts());
    const auto now = fingerprints(target());
    for (const auto &[name, print] : earlier)
        EXPECT_EQ(now.at(name), print) << name;
    // The collected A.ai links to target/Linked/logo.png, which makes that picture a source as
    // well. Its new copy therefore becomes "logo1.png" and the new document links to that one.
    EXPECT_EQ(linksOf(target() / "A1.ai"),
              std::vector<std::string>{str(target() / "Linked/logo1.png")});
}

TEST_F(CollectTest, CyclesAreFollowedOnce)
{
    writeRandomFile(docs() / "p.png", 10, 1);
    // A places B, B places A and itself and a picture.
    const fs::path a = writeDocument(docs() / "A.ai", json::array({placed("B", "B.ai")}));
    // Its path is not kept, as the test never opens B; it is reached only through A.
    writeDocument(docs() / "B.ai",
                  json::array({placed("A", "A.ai"), placed("Self", "B.ai"), placed("P", "p.png")}));
    start();
    openFile(a);
    snapshot();

    collect({a}, target());

    EXPECT_TRUE(alerts().empty()) << testing::PrintToString(alerts());
    // Each file appears once and without a number, although A and B are both reached more than
    // once.
    EXPECT_EQ(keys(contents(target())),
              (std::vector<std::string>{"A.ai", "Linked/B.ai", "Linked/p.png"}));
    // The link back to A leads to the copy at the root and B's link to itself to its own copy.
    // Neither may lead to docs(), so the new paths of all documents have to be known when links
    // are set.
    EXPECT_EQ(linksOf(target() / "Linked/B.ai"),
              (std::vector<std::string>{str(target() / "A.ai"), str(target() / "Linked/B.ai"),
                                        str(target() / "Linked/p.png")}));
    expectNothingOfTheUsersChanged();
}

TEST_F(CollectTest, AnotherSpellingOfAnOpenDocumentIsThatDocument)
{
    writeRandomFile(docs() / "p.png", 10, 1);
    const fs::path b = writeDocument(docs() / "B.ai", json::array({placed("P", "p.png")}));
    // B.ai and B-link.ai are two paths to one file, and A places the second. Comparing paths as
    // text would miss that this document is already open.
    fs::create_symlink(b, docs() / "B-link.ai");
    const fs::path a = writeDocument(docs() / "A.ai", json::array({placed("B", "B-link.ai")}));
    start();
    // B is open, with unsaved changes, and not saved as a main document: it is a cloud one.
    model::Document &docB = openFile(b);
    asHostMessage([&] { docB.insertLayer(model::Placement::AboveAll); });
    // As a cloud document B is not collected on its own account; it comes in only through A's
    // link.
    docB.setCloud(true, "cloud://B");
    model::Document &docA = openFile(a);
    snapshot();

    collect({a}, target());

    EXPECT_TRUE(alerts().empty()) << testing::PrintToString(alerts());
    // The copy takes its name from the path used in the link, not from the file the link leads to.
    EXPECT_TRUE(fs::exists(target() / "Linked/B-link.ai"));
    expectNothingOfTheUsersChanged(); // B open, modified, never closed
    EXPECT_TRUE(docB.modified());
    EXPECT_EQ(list().current(), &docA);
    // B was opened first and has index 0. Its own window must still link to the picture in docs().
    run("activate 0");
    EXPECT_NE(run("links").find(str(docs() / "p.png")), std::string::npos);
}

TEST_F(CollectTest, AReadOnlySourceCollects)
{
    writeRandomFile(docs() / "p.png", 10, 1);
    const fs::path a = writeDocument(docs() / "A.ai", json::array({placed("P", "p.png")}));
    // The permissions are set after the files are written, as writeDocument() could not write to a
    // read-only file. The picture is copied and the document relinked, so both ways of collecting
    // meet a read-only source.
    fs::permissions(docs() / "p.png", fs::perms::owner_read | fs::perms::group_read);
    fs::permissions(a, fs::perms::owner_read);
    start();
    openFile(a);
    snapshot();

    collect({a}, target());

    EXPECT_TRUE(alerts().empty()) << testing::PrintToString(alerts());
    EXPECT_EQ(contents(target())["Linked/p.png"], contents(docs())["p.png"]);
    expectNothingOfTheUsersChanged();
}

// ------------------------------------------------------------------------- partial failure

struct FailureCase
{
    // Becomes the last part of the test's name through the function at the end of the list of
    // cases, so it may hold only letters and digits and must differ from case to case.
    const char *name;
    const char *suite;
    const char *function;
    int after;   // calls let through first
    // Handed on to collect(): when false, no requests are scripted, as the command is expected to
    // end before the application starts.
    bool dialog; // the failure comes after the dialog
};

class PartialFailure : public CollectTest, public testing::WithParamInterface<FailureCase>
{};

// A failure at any step: the alert, no document of the run left open, the starting document
// current, the user's documents with their links, and no partial file under a final name.
TEST_P(PartialFailure, LeavesTheUsersDocumentsAsTheyWere)
{
    const FailureCase c = GetParam();
    const fs::path fonts = docs() / "fonts";
    useFontFolder(fonts);
    const std::string sans = copyFont(fonts / "DejaVuSans.ttf", 0);
    writeRandomFile(docs() / "p1.png", 1000, 1);
    writeRandomFile(docs() / "p2.png", 1000, 2);
    writeRandomFile(docs() / "n.png", 1000, 3);
    writeDocument(docs() / "N.ai", json::array({placed("N", "n.png")}));
    // Two pictures, a nested document and a font, so that relinking, opening, writing and copying
    // fonts all take place and each case has a call to fail.
    const fs::path a =
        writeDocument(docs() / "A.ai", json::array({placed("P1", "p1.png"), placed("P2", "p2.png"),
                                                    placed("Nested", "N.ai"), text("T", sans)}));
    // A second document, opened last, is the current one. The run has to leave it to work on A, so
    // a failure in between would show if the way back were forgotten.
    const fs::path other = writeDocument(docs() / "Other.ai", json::array());
    start();
    openFile(a);
    model::Document &starting = openFile(other);
    snapshot();
    // Lets c.after calls of the function through and then fails one. Later calls work again, so
    // cleaning up after the failure has a chance to succeed.
    host().failures().inject(c.suite, c.function, sdk::kCantHappenError, 1, c.after);

    collect({a}, target(), c.dialog);

    const auto errors = errorAlerts();
    // Exactly one: a further problem during the clean-up must not bring up a second alert.
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_EQ(errors[0].rfind(kAlertStart, 0), 0u) << errors[0];
    EXPECT_TRUE(errors[0].ends_with(kAlertEnd)) << errors[0];
    expectNothingOfTheUsersChanged();
    EXPECT_EQ(list().current(), &starting);
    // Index 0 is A, opened before Other.ai. Its links are the ones the run changes for a time.
    run("activate 0");
    const std::string links = run("links");
    // In the case "secondLink" the first link has already been set to the target when the second
    // one fails, so this checks that it was set back.
    EXPECT_NE(links.find(str(docs() / "p1.png")), std::string::npos) << links;
    EXPECT_NE(links.find(str(docs() / "p2.png")), std::string::npos) << links;
    // What was copied is whole.
    const auto sources = contents(docs());
    for (const auto &[name, bytes] : contents(target())) {
        // The collection drops the source folders, so the source is found by file name alone:
        // "Linked/p1.png" is compared with "p1.png", and "Fonts/DejaVuSans.ttf" with
        // "fonts/DejaVuSans.ttf". Documents differ from their sources by their links, so for them
        // it is enough that they parse as complete JSON.
        const std::string file = fs::path(name).filename().string();
        if (file.ends_with(".png") || file.ends_with(".ttf"))
            EXPECT_EQ(bytes, sources.at(file.ends_with(".ttf") ? "fonts/" + file : file)) << name;
        else
            EXPECT_NO_THROW(json::parse(bytes)) << name;
    }
}

// The number is how many calls succeed first: "secondLink" fails the second setPlacedFile call and
// "rollBack" the fifth. "open" and "activation" fail while documents are still being examined, so
// these two end before the dialog.
INSTANTIATE_TEST_SUITE_P(
    EachStep, PartialFailure,
    testing::Values(FailureCase{"fonts", "AI Font Suite", "getFontFile", 0, true},
                    FailureCase{"secondLink", "AI Placed Suite", "setPlacedFile", 1, true},
                    FailureCase{"rollBack", "AI Placed Suite", "setPlacedFile", 4, true},
                    FailureCase{"updateLinks", "AI Document Suite", "updateLinks", 0, true},
                    FailureCase{"write", "AI Document Suite", "writeDocument", 0, true},
                    FailureCase{"open", "AI Document List Suite", "openDocument", 0, false},
                    FailureCase{"activation", "AI Document List Suite", "activateDocument", 3,
                                false}),
    [](const testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

// A copy that fails half-way (the file-size limit stands in for a full disk: permission bits do
// not stop root) leaves no truncated file under its final name.
TEST_F(CollectTest, ACopyFailingMidFileLeavesNoPartialFile)
{
    // 4 MiB against a limit of 1 MiB, so this copy has to fail on the way, while the 1000 bytes of
    // small.png fit easily.
    writeRandomFile(docs() / "big.png", 4 << 20, 1);
    writeRandomFile(docs() / "small.png", 1000, 2);
    const fs::path a = writeDocument(
        docs() / "A.ai", json::array({placed("Small", "small.png"), placed("Big", "big.png")}));
    start();
    model::Document &docA = openFile(a);
    snapshot();
    {
        // Holds only for the run itself; the braces end it before the checks.
        FileSizeLimit limit(1 << 20);
        collect({a}, target());
    }

    const auto errors = errorAlerts();
    ASSERT_EQ(errors.size(), 1u);
    // The alert names the source and the final target, not any working file used on the way.
    EXPECT_NE(errors[0].find("Error copying '" + str(docs() / "big.png") + "' to '" +
                             str(target() / "Linked/big.png") + "'"),
              std::string::npos)
        << errors[0];
    EXPECT_FALSE(fs::exists(target() / "Linked/big.png"));
    // No working file with a name starting with a dot may stay behind either. The iterator throws
    // when "Linked" is missing, so the folder is expected to exist.
    for (const auto &entry : fs::directory_iterator(target() / "Linked"))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    expectNothingOfTheUsersChanged();
    EXPECT_EQ(list().current(), &docA);
}

} // namespace

// ------------------------------------------------------------------------- the builds

namespace {

class CollectBuilds : public CollectTest, public testing::WithParamInterface<int>
{};

// The build for 24 (2020) has no "Collect Resources..." item; the one for 25 (2021) has it in
// "Export Document" and runs the command.
TEST_P(CollectBuilds, MenuTreeWithTheItemFromTwentyTwentyOne)
{
    const int major = GetParam();
    const fs::path a = writeDocument(docs() / "A.ai", json::array());
    start(major);
    openFile(a);
    const std::string menus = run("menus");
    // Compares two conditions: the item must be missing exactly when the version is below 25, so
    // one line covers both an item that should not be there and one that is absent.
    EXPECT_EQ(menus.find("Collect Resources...") == std::string::npos, major < 25) << menus;
    // Only a build with the item can run the command, and one collected document is enough to show
    // that it is connected.
    if (major >= 25) {
        collect({a}, target());
        EXPECT_TRUE(fs::exists(target() / "A.ai"));
    }
}

// The two versions on either side of the border.
INSTANTIATE_TEST_SUITE_P(Builds, CollectBuilds, testing::Values(24, 25));

// The builds for 22 to 24 contain no code of the tool: no symbol of its namespace.
TEST(CollectBuildLibraries, OnlyTheBuildsFromTwentyTwentyOneHoldTheTool)
{
    for (int major = 22; major <= 30; ++major) {
        // The libraries are named by year, which is the version plus 1996: 22 gives
        // "quillset-2018.aip" and 25 gives "quillset-2021.aip".
        const fs::path library = fs::path(QUILLSET_EXTENSIONS_DIR) /
                                 ("quillset-" + std::to_string(major + 1996) + ".aip");
        std::ifstream in(library, std::ios::binary);
        // A library that cannot be opened would read as empty and so pass as one without the tool;
        // for 22 to 24 that would hide the mistake.
        ASSERT_TRUE(in) << library;
        // The extra parentheses around the first argument keep the line from being read as the
        // declaration of a function.
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // Compiled C++ names within the namespace Collect start like this in the Itanium scheme,
        // where 7 is the length of "Collect". As above, two conditions are compared: the text has
        // to be there from 25 on and must not be there before.
        EXPECT_EQ(bytes.find("_ZN7Collect") != std::string::npos, major >= 25) << library;
    }
}

} // namespace
