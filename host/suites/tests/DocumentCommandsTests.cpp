#include <filesystem>
#include <unistd.h>

#include "host/suites/tests/SuiteFixture.h"
#include "sdk/Messages.h"

using namespace host;
using namespace host::test;
using model::ArtType;
using model::Placement;

namespace {

class DocumentCommands : public SuiteFixture
{
protected:
    DocumentCommands()
    {
        host.documents().journal().close(); // commands run between host messages
    }
    static std::string sample(const std::string &name)
    {
        return std::string(QUILLSET_SAMPLES_DIR) + "/" + name;
    }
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
    EXPECT_NE(tree.find("/1/1 group \"Badge\" - bounds 300 480 400 400\n"), std::string::npos)
        << tree;
    EXPECT_NE(tree.find("    /1/1/0 path \"Badge back\""), std::string::npos) << tree;
    EXPECT_EQ(command("artboards"), "0 \"Page\" 0 792 612 0 (active)\n");
    std::string dump = command("dump");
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
    EXPECT_EQ(command("deselect /1/1/0"), "3 selected\n"); // the badge is now partly selected
    model::Document &current = *host.documents().current();
    EXPECT_FALSE(current.modified());
    EXPECT_TRUE(current.undoSteps().empty()); // selection leaves no undo step
    EXPECT_EQ(command("deselect"), "0 selected\n");
    EXPECT_NE(command("select Nothing Like This").find("error: no art or layer named"),
              std::string::npos);
    EXPECT_NE(command("select /0/99").find("error: nothing at the tree path"), std::string::npos);
    EXPECT_NE(command("select /x").find("error:"), std::string::npos);
}

TEST_F(DocumentCommands, ALayerTitleSelectsTheLayersArt)
{
    command("open " + sample("texts-and-shapes.ai"));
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
    hostObject->commands().run(*hostObject, "history", person, true);
    EXPECT_EQ(person.str(), "none\n");
    EXPECT_EQ(command("history"), ""); // a script gets no lines
}

TEST_F(DocumentCommands, OneUndoContextPerMessageAndNamedSteps)
{
    DocumentModule &module = *DocumentModule::installed();
    module.messageStarting(message());
    doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
    host.documents().journal().setTexts("Undo Merge Texts", "Redo Merge Texts");
    module.messageFinished(message(), sdk::kNoError);
    EXPECT_FALSE(host.documents().journal().isOpen());
    EXPECT_EQ(command("history"), "undo \"Undo Merge Texts\"\n");
    EXPECT_EQ(command("undo"), "Undo Merge Texts\n");
    EXPECT_TRUE(doc.currentLayer()->group()->children().empty());
    EXPECT_EQ(command("history"), "redo \"Redo Merge Texts\"\n");
    EXPECT_EQ(command("redo"), "Redo Merge Texts\n");
    EXPECT_EQ(doc.currentLayer()->group()->children().size(), 1u);
    EXPECT_NE(command("redo").find("error: nothing to redo"), std::string::npos);
}

TEST_F(DocumentCommands, MenuStateFollowsTheDocumentAndTheSelection)
{
    DocumentModule &module = *DocumentModule::installed();
    MenuState state = module.menuState();
    EXPECT_EQ(state.state & sdk::kIfDocumentOpen, sdk::kIfDocumentOpen);
    EXPECT_EQ(state.selection, 0);
    module.messageStarting(message());
    model::Art &text = doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
    doc.select(text, true);
    module.messageFinished(message(), sdk::kNoError);
    state = module.menuState();
    EXPECT_EQ(state.selection, sdk::kIfTextSelected);
    EXPECT_EQ(state.state & sdk::kIfDocumentModified, sdk::kIfDocumentModified);
    command("close");
    EXPECT_EQ(module.menuState().state, 0);
}

TEST_F(DocumentCommands, SaveOpenAndClose)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("quillset-commands-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    EXPECT_NE(command("save").find("error: the document has no file yet"), std::string::npos);
    const std::string file = (dir / "My Poster.ai").string();
    EXPECT_EQ(command("save " + file), "saved \"" + file + "\"\n");
    EXPECT_EQ(doc.fileName(), "My Poster.ai");
    EXPECT_EQ(command("open " + file), "opened \"My Poster.ai\" as document 1\n");
    EXPECT_EQ(command("activate 0"), "current document \"My Poster.ai\"\n");
    EXPECT_EQ(command("close 1"), "closed \"My Poster.ai\"\n");
    EXPECT_NE(command("activate 1").find("error: there is no document 1"), std::string::npos);
    std::string failed = command("open " + (dir / "missing.ai").string());
    EXPECT_NE(failed.find("error: Can't open document"), std::string::npos) << failed;
    fs::remove_all(dir);
}
