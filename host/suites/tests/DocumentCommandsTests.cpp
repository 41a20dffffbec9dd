/*
 * Runs the host's text commands against documents in memory and on disk, and compares the text
 * they print, errors included, with what is expected. The fixture's own document has number 0, so
 * a sample opened by a test becomes document 1 and the current one. Undo contexts are opened by a
 * test itself, through a pair of messageStarting and messageFinished calls or on the journal
 * directly, because the fixture leaves none open. The parameterised part at the end lets a plug-in
 * callback change things while an "invoke" command runs, then checks the one-line account of it.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "host/core/tests/TestPlugin.h"
#include "host/suites/tests/SuiteFixture.h"
#include "sdk/Messages.h"

#include <functional>

using namespace host;
using namespace host::test;
using model::ArtType;
using model::Placement;

namespace {

class DocumentCommands : public SuiteFixture
{
protected:
    // The base fixture hands over its document with an undo context already open. Left open, it
    // would take in the changes a test makes, and the steps that "history" and "undo" work on
    // would not be the ones the test set up.
    DocumentCommands()
    {
        host.documents().journal().close(); // commands run between host messages
    }
    // The file is not checked here. If a sample is missing, the failure shows up as the error text
    // that "open" prints.
    static std::string sample(const std::string &name)
    {
        return std::string(QUILLSET_SAMPLES_DIR) + "/" + name;
    }
    // Builds the go message of a menu item. Give one to messageStarting and an equal one to
    // messageFinished: the undo context is open between the two calls and closed after them.
    MessageInfo message(const char *caller = sdk::kMenuCaller)
    {
        return MessageInfo{caller, sdk::kGoSelector, nullptr, 1};
    }
};

} // namespace

TEST_F(DocumentCommands, OpenListAndDumpASample)
{
    EXPECT_EQ(command("open " + sample("texts-and-shapes.ai")),
              "opened \"texts-and-shapes.ai\" as document 1\n");
    std::string tree = command("tree");
    EXPECT_NE(tree.find("layer 0 \"Texts\" (current)\n"), std::string::npos) << tree;
    // A tree path counts from 0 at each level, so /1/1 is the second object of the second layer.
    // Bounds are left, top, right, bottom with y growing upward: this group is 100 wide and 80
    // high.
    EXPECT_NE(tree.find("/1/1 group \"Badge\" - bounds 300 480 400 400\n"), std::string::npos)
        << tree;
    EXPECT_NE(tree.find("    /1/1/0 path \"Badge back\""), std::string::npos) << tree;
    EXPECT_EQ(command("artboards"), "0 \"Page\" 0 792 612 0 (active)\n");
    std::string dump = command("dump");
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the dump begins with the brace.
    EXPECT_EQ(dump.rfind("{", 0), 0u);
    EXPECT_NE(dump.find("\"quillset-document\""), std::string::npos);
    std::string docs = command("documents");
    EXPECT_NE(docs.find("1 \"texts-and-shapes.ai\""), std::string::npos) << docs;
    EXPECT_NE(docs.find("(current)"), std::string::npos);
}

TEST_F(DocumentCommands, SelectByNameAndByTreePath)
{
    command("open " + sample("texts-and-shapes.ai"));
    EXPECT_EQ(command("select Badge"), "1 selected\n");
    EXPECT_EQ(command("select /0/0"), "2 selected\n");
    // Deselecting raises the count from 2 to 3. A group selected as a whole counts as one object;
    // once its child /1/1/0 is taken out it no longer does, and what is left of it adds 2 to the 1
    // for /0/0.
    EXPECT_EQ(command("deselect /1/1/0"), "3 selected\n"); // the badge is now partly selected
    model::Document &current = *host.documents().current();
    EXPECT_FALSE(current.modified());
    EXPECT_TRUE(current.undoSteps().empty()); // selection leaves no undo step
    EXPECT_EQ(command("deselect"), "0 selected\n");
    EXPECT_NE(command("select Nothing Like This").find("error: no art or layer named"),
              std::string::npos);
    // The path /0/99 is well formed but its last index is past the end, while /x holds no index at
    // all. Both come back as error text from the command, and neither throws into the test.
    EXPECT_NE(command("select /0/99").find("error: nothing at the tree path"), std::string::npos);
    EXPECT_NE(command("select /x").find("error:"), std::string::npos);
}

TEST_F(DocumentCommands, ALayerTitleSelectsTheLayersArt)
{
    command("open " + sample("texts-and-shapes.ai"));
    // The path form serves as the reference: its reply and the full tree text are kept, then the
    // title form must give the same two strings. The test therefore does not depend on how many
    // objects the layer holds.
    const std::string byPath = command("select /0");
    const std::string selectedByPath = command("tree");
    EXPECT_EQ(command("deselect"), "0 selected\n");
    EXPECT_EQ(command("select Texts"), byPath);
    EXPECT_EQ(command("tree"), selectedByPath);
    EXPECT_EQ(command("deselect Texts"), "0 selected\n");
    // Art of that name comes first: "Badge" is a group in layer "Shapes", not a layer.
    EXPECT_EQ(command("select Badge"), "1 selected\n");
}

TEST_F(DocumentCommands, AnEmptyHistorySaysNoneToAPerson)
{
    command("open " + sample("texts-and-shapes.ai"));
    std::ostringstream person;
    // Calls run directly because the command() helper acts as a script would, for which an empty
    // history prints nothing. The last argument, true, asks for the wording meant for a person.
    hostObject->commands().run(*hostObject, "history", person, true);
    EXPECT_EQ(person.str(), "none\n");
    EXPECT_EQ(command("history"), ""); // a script gets no lines
}

TEST_F(DocumentCommands, OneUndoContextPerMessageAndNamedSteps)
{
    DocumentModule &module = *DocumentModule::installed();
    // Opens the undo context that the new art and the texts below go into. Closing it in
    // messageFinished turns them into one step, whose name is the undo text set last before the
    // close.
    module.messageStarting(message());
    doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
    host.documents().journal().setTexts("Undo Merge Texts", "Redo Merge Texts");
    module.messageFinished(message(), sdk::kNoError);
    EXPECT_FALSE(host.documents().journal().isOpen());
    EXPECT_EQ(command("history"), "undo \"Undo Merge Texts\"\n");
    EXPECT_EQ(command("undo"), "Undo Merge Texts\n");
    EXPECT_TRUE(doc.currentLayer()->group()->children().empty());
    // Undoing moved the step from one side of the history to the other, so the listing now shows
    // it once, under its redo text. The reply to a command likewise uses the text of its own
    // direction.
    EXPECT_EQ(command("history"), "redo \"Redo Merge Texts\"\n");
    EXPECT_EQ(command("redo"), "Redo Merge Texts\n");
    EXPECT_EQ(doc.currentLayer()->group()->children().size(), 1u);
    // The single step has been redone and nothing is left on that side, so a second redo is an
    // error and not a silent success.
    EXPECT_NE(command("redo").find("error: nothing to redo"), std::string::npos);
}

TEST_F(DocumentCommands, MenuStateFollowsTheDocumentAndTheSelection)
{
    DocumentModule &module = *DocumentModule::installed();
    MenuState state = module.menuState();
    // The state word carries several flags at once, so it is masked before the comparison. The
    // selection value is compared whole, which also proves that no other selection flag is set.
    EXPECT_EQ(state.state & sdk::kIfDocumentOpen, sdk::kIfDocumentOpen);
    EXPECT_EQ(state.selection, 0);
    module.messageStarting(message());
    model::Art &text = doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
    doc.select(text, true);
    module.messageFinished(message(), sdk::kNoError);
    state = module.menuState();
    EXPECT_EQ(state.selection, sdk::kIfTextSelected);
    EXPECT_EQ(state.state & sdk::kIfDocumentModified, sdk::kIfDocumentModified);
    // The fixture's document is the only one open, so closing it leaves no document for the menu
    // to describe and the whole state word drops to 0, the modified flag included.
    command("close");
    EXPECT_EQ(module.menuState().state, 0);
}

TEST_F(DocumentCommands, SaveOpenAndClose)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("quillset-commands-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    EXPECT_NE(command("save").find("error: the document has no file yet"), std::string::npos);
    const std::string file = (dir / "My Poster.ai").string();
    // The path contains a space and is passed without quotes: the command takes the rest of the
    // line as the file name. Saving also gives the document that file, which the next check relies
    // on.
    EXPECT_EQ(command("save " + file), "saved \"" + file + "\"\n");
    EXPECT_EQ(doc.fileName(), "My Poster.ai");
    // The open document of that file.
    EXPECT_EQ(command("open " + file), "opened \"My Poster.ai\" as document 0\n");
    // A copy has the same content but another path. It must open as a document of its own, number
    // 1, since an open document is recognised by its file and not by what is in it.
    fs::copy_file(file, dir / "Copy.ai");
    EXPECT_EQ(command("open " + (dir / "Copy.ai").string()), "opened \"Copy.ai\" as document 1\n");
    EXPECT_EQ(command("activate 0"), "current document \"My Poster.ai\"\n");
    EXPECT_EQ(command("close 1"), "closed \"Copy.ai\"\n");
    EXPECT_NE(command("activate 1").find("error: there is no document 1"), std::string::npos);
    std::string failed = command("open " + (dir / "missing.ai").string());
    EXPECT_NE(failed.find("error: Can't open document"), std::string::npos) << failed;
    fs::remove_all(dir);
}

// A value from a file is printed whole and escaped wherever the host prints it: a NUL in it
// cuts no error short, and dump writes DEL and the C1 controls as escapes.
TEST_F(DocumentCommands, ValuesFromAFileArePrintedWholeAndEscaped)
{
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(testing::TempDir()) / ("quillset-printed-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The valid beginning shared by the first case, which completes it with the faulty art. The
    // second case breaks earlier, at the version, and so brings its own beginning.
    const std::string document =
        R"({"format": "quillset-document", "version": 1, "artboards": [{}], "layers": [{"art": [)";
    struct Case
    {
        std::string content;
        std::string said;
    };
    const Case cases[] = {
        {document + R"({"type": 13, "symbol": "a\u0000b"}]}]})", "there is no symbol 'a\\x00b'\n"},
        {std::string(R"({"format": "quillset-document", "version": fal)") + '\0' + "e}",
         "'fal\\x00' is not a value)\n"},
    };
    for (const Case &c : cases) {
        const std::string file = (dir / "broken.ai").string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the command reads the file. Binary mode keeps the bytes as given.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        const std::string said = command("open " + file);
        EXPECT_EQ(said.rfind("error: Can't open document", 0), 0u) << said;
        // The expected words include what follows the NUL, such as the closing quote. A message
        // cut at the NUL would still begin correctly but fail here.
        EXPECT_TRUE(said.ends_with(c.said)) << said;
    }
    fs::remove_all(dir);

    // DEL, two C1 controls and a no-break space, which is no control.
    const std::string name = std::string("a\x7f") + "b\xc2\x85" + "c\xc2\x9b" + "d\xc2\xa0";
    doc.setName(doc.newArt(ArtType::Path, Placement::AboveAll, nullptr), name);
    const std::string dump = command("dump");
    // The UTF-8 pairs C2 85 and C2 9B are the code points U+0085 and U+009B, which appear as
    // escapes. C2 A0 is U+00A0, which is printable enough to stay as its two raw bytes.
    EXPECT_NE(dump.find(std::string(R"("a\u007fb\u0085c\u009bd)") + "\xc2\xa0\""),
              std::string::npos)
        << dump;
    EXPECT_EQ(dump.find('\x7f'), std::string::npos);
    EXPECT_EQ(dump.find("\xc2\x85"), std::string::npos);
}

// Placed art gives its link as a full path: a relative link in the file is resolved against
// the document's folder when it is read. Setting it changes the document (and is listed).
TEST_F(DocumentCommands, PlacedLinksAreFullPathsAndCanBeSet)
{
    command("open " + sample("links-and-layers.ai"));
    // Normalising removes "." and ".." parts that the samples directory may contain, so the string
    // can be compared with the one the host builds.
    const std::string resolved =
        (std::filesystem::absolute(QUILLSET_SAMPLES_DIR) / "Linked/logo.png").lexically_normal();
    EXPECT_EQ(command("links"), "\"Logo\" " + resolved + "\n");

    model::Document &sampleDoc = *host.documents().current();
    model::Art &logo = *sampleDoc.layers()[0]->group()->firstChild();
    const auto &placed = SuiteRegistry::guarded<sdk::PlacedSuite>();
    ai::FilePath file;
    ASSERT_EQ(placed.getPlacedFile(h(logo), &file), sdk::kNoError);
    EXPECT_EQ(file.utf8(), resolved);
    // No message is running, so the test opens the undo context that a plug-in's change would
    // otherwise find waiting.
    host.documents().journal().open();
    EXPECT_EQ(placed.setPlacedFile(h(logo), ai::FilePath::FromUTF8("/elsewhere/logo.png")),
              sdk::kNoError);
    // An empty path is refused and must leave the link alone; the listing after the close still
    // shows the one set just before.
    EXPECT_EQ(placed.setPlacedFile(h(logo), ai::FilePath()), sdk::kBadParameterError);
    host.documents().journal().close();
    EXPECT_EQ(command("links"), "\"Logo\" /elsewhere/logo.png\n");
    EXPECT_TRUE(sampleDoc.modified());

    // Other art has no link.
    model::Art &frame = *logo.nextSibling();
    EXPECT_EQ(placed.getPlacedFile(h(frame), &file), sdk::kWrongTypeError);
    command("activate 0");
    EXPECT_EQ(command("links"), "no placed art\n");
}

// Opening a file that is open gives its document, however the path spells it, and makes it
// current; closing never asks and notes a document closed with unsaved changes.
TEST_F(DocumentCommands, OpeningAnOpenFileGivesItsDocumentAndClosingNotesUnsavedChanges)
{
    const std::string path = sample("links-and-layers.ai");
    model::DocumentList &list = host.documents();
    model::Document &first = list.open(path);
    // Makes the other document current first. Without this, the later check that reopening brings
    // the file's document to the front would pass even if open changed nothing.
    command("activate 0");
    const std::size_t count = list.count();
    // Leaves the samples directory and enters it again by name, so the path is valid only while
    // that directory is itself called "samples".
    const std::string other =
        std::string(QUILLSET_SAMPLES_DIR) + "/../samples/./links-and-layers.ai";
    EXPECT_EQ(&list.open(other), &first);
    EXPECT_EQ(list.count(), count);
    EXPECT_EQ(list.current(), &first);
    const std::string link =
        (std::filesystem::path(::testing::TempDir()) / "quillset-link-to-sample.ai").string();
    // Creating a symbolic link fails if the name exists, so one left by an interrupted run is
    // removed first. The link's target is made absolute because a relative one would be looked up
    // from the temporary folder.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(std::filesystem::absolute(path), link);
    EXPECT_EQ(&list.open(link), &first);
    std::filesystem::remove(link);

    first.setModified(true);
    list.close(first);
    list.close(doc);
    // Both documents were closed, but only the modified one is noted, and under the path it was
    // first opened with, not the later spellings.
    EXPECT_EQ(list.closedUnsaved(), std::vector<std::string>{path});
}

TEST_F(DocumentCommands, RevealedFoldersAreListed)
{
    EXPECT_EQ(command("revealed"), "no folders revealed\n");
    hostObject->alerts().reveal("/tmp/one");
    // The listing prints a folder as it is, one to a line and without quotes, so a space in the
    // name needs no special treatment.
    hostObject->alerts().reveal("/tmp/two words");
    EXPECT_EQ(command("revealed"), "/tmp/one\n/tmp/two words\n");
}

namespace {

// One way for the command to end. The name becomes part of the test's name, so it must be unique
// and made of letters and digits; the expected words leave out the final newline, which the test
// adds.
struct InvokeCase
{
    const char *name;
    // What the plug-in does inside the item's "AI Go" (an undo context is open).
    std::function<void(Host &, model::Document &)> go;
    std::string said;
};

// The art the document holds before the item is chosen.
model::Art &firstArt(model::Document &doc)
{
    return *doc.layers().front()->group()->children().front();
}

// The plug-in's settings live outside the fixture and hold a callback that captures it. They are
// reset before and after each case so that none carries over, and the host is shut down first,
// while the plug-in's settings are still in place.
class InvokeOutcome : public DocumentCommands, public testing::WithParamInterface<InvokeCase>
{
protected:
    void SetUp() override { testplugin::reset(); }
    void TearDown() override
    {
        hostObject->shutdown();
        testplugin::reset();
    }
};

} // namespace

// A commit, a cancel, a dialog that never opened, a selection made and documents written each
// read as what they were: "no change" only when nothing changed.
TEST_P(InvokeOutcome, InvokeSaysHowTheCommandEnded)
{
    model::UndoJournal &journal = host.documents().journal();
    // Puts one object and one undo step in place beforehand. "No change" therefore has to be
    // measured from the moment the command starts: the document is not empty and its history is
    // not either.
    journal.open();
    doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    journal.close();
    ASSERT_EQ(hostObject->addPlugin("test", &PluginMain), sdk::kNoError);
    testplugin::settings().onModalGo = [this] { GetParam().go(*hostObject, doc); };
    EXPECT_EQ(command("invoke Modal Run..."), GetParam().said + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, InvokeOutcome,
    testing::Values(
        InvokeCase{"Commit",
                   [](Host &, model::Document &doc) {
                       doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
                       DocumentModule::installed()->documents().documents().journal().setTexts(
                           "Undo Merge Texts", "Redo Merge Texts");
                   },
                   "invoked \"Modal Run...\": undo step \"Undo Merge Texts\""},
        InvokeCase{"Cancel",
                   [](Host &, model::Document &doc) {
                       doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
                       // Rolling back while the context is still open removes the new text frame,
                       // so closing it has nothing to record and the outcome equals never having
                       // started.
                       DocumentModule::installed()->documents().documents().journal().rollback();
                   },
                   "invoked \"Modal Run...\": no change"},
        InvokeCase{"NeverOpened",
                   [](Host &host, model::Document &) {
                       // The reply quotes the alert up to its first line break and leaves out the
                       // detail after the blank line. The untouched document is reported as well,
                       // joined by a comma.
                       host.alerts().add(Alert::Kind::Error,
                                         "Error running Quillset plugin\n\nno display");
                   },
                   "invoked \"Modal Run...\": error alert \"Error running Quillset plugin\", no "
                   "change"},
        // A silent context leaves no step of its own: the change is named all the same.
        InvokeCase{"ChangedWithoutUndoStep",
                   [](Host &, model::Document &doc) {
                       DocumentModule::installed()->documents().documents().journal().setSilent(
                           true);
                       doc.setName(firstArt(doc), "Rebuilt");
                   },
                   "invoked \"Modal Run...\": document changed, no undo step"},
        InvokeCase{"ChangedAndTakenBackWithoutUndoStep",
                   [](Host &, model::Document &doc) {
                       model::UndoJournal &journal =
                           DocumentModule::installed()->documents().documents().journal();
                       journal.setSilent(true);
                       doc.setName(firstArt(doc), "Rebuilt");
                       // Rollback also works in a silent context: silence keeps the step out of
                       // the history but the changes can still be taken back.
                       journal.rollback();
                   },
                   "invoked \"Modal Run...\": no change"},
        // Selecting, a tool makes its context silent: the selection is no undo step.
        InvokeCase{"SelectionChanged",
                   [](Host &, model::Document &doc) {
                       DocumentModule::installed()->documents().documents().journal().setSilent(
                           true);
                       doc.select(firstArt(doc), true);
                   },
                   "invoked \"Modal Run...\": selection changed, 1 selected"},
        InvokeCase{"SelectionTakenBack",
                   [](Host &, model::Document &doc) {
                       DocumentModule::installed()->documents().documents().journal().setSilent(
                           true);
                       doc.select(firstArt(doc), true);
                       // Selecting and deselecting again ends where it began. The report compares
                       // the selection before and after, so passing through another state does not
                       // count as a change.
                       doc.deselectAll();
                   },
                   "invoked \"Modal Run...\": no change"},
        InvokeCase{"DocumentsWrittenAndFolderRevealed",
                   [](Host &host, model::Document &doc) {
                       model::DocumentList &list =
                           DocumentModule::installed()->documents().documents();
                       const std::filesystem::path folder =
                           std::filesystem::path(testing::TempDir()) / "quillset-invoke";
                       std::filesystem::create_directories(folder);
                       list.save(doc, (folder / "one.ai").string(), false);
                       list.save(doc, (folder / "two.ai").string(), false);
                       // The reply puts the folder in quotes, so the quotes inside its name are
                       // escaped with a backslash. Files written are counted first and reported
                       // without a "document changed".
                       host.alerts().reveal("/tmp/collected \"here\"");
                   },
                   "invoked \"Modal Run...\": 2 documents written, folder "
                   "\"/tmp/collected \\\"here\\\"\" revealed"},
        InvokeCase{"OneDocumentWritten",
                   [](Host &, model::Document &doc) {
                       DocumentModule::installed()->documents().documents().save(
                           doc,
                           (std::filesystem::path(testing::TempDir()) / "quillset-one.ai").string(),
                           false);
                   },
                   "invoked \"Modal Run...\": 1 document written"}),
    [](const testing::TestParamInfo<InvokeCase> &info) { return info.param.name; });

TEST_F(DocumentCommands, SelectAddsToTheSelectionAndOnlyReplacesIt)
{
    command("open " + sample("texts-and-shapes.ai"));
    EXPECT_EQ(command("select Badge"), "1 selected\n");
    // Adds the layer's 6 objects to the badge already selected, giving 7. With --only the earlier
    // selection is dropped first, so the next count is 1 again.
    EXPECT_EQ(command("select Texts"), "7 selected\n");
    EXPECT_EQ(command("select --only Badge"), "1 selected\n");
    EXPECT_NE(command("select --only").find("usage: select [--only]"), std::string::npos);
}
