/*
 * Runs a host and the plug-in's entry point in this process and hands it documents through
 * short-lived files. Control takes one of two ways: a host command whose printed answer is
 * checked, or the document list directly. The second leaves the journal open after the call, so
 * later edits share one undo context until closeMessage(), the next openInMessage() or the
 * destructor ends it.
 */
#include "LinkedHost.h"

#include "host/core/Modules.h"
#include "host/model/Model.h"
#include "host/suites/DocumentModule.h"
#include "sdk/Plugin.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

host::HostOptions options(std::ostream &out)
{
    host::HostOptions o;
    o.facts = host::RuntimeFacts::fixed(o.major);
    o.out = &out;
    return o;
}

host::model::DocumentList &documentList()
{
    return host::DocumentModule::installed()->documents().documents();
}

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

} // namespace

// The host keeps a pointer to `printed`, which must therefore stay declared before `hostObject`:
// members are built in that order and destroyed in reverse.
LinkedHost::LinkedHost()
    : hostObject(options(printed))
{
    host::installModules(hostObject);
    if (hostObject.addPlugin("quillset", &PluginMain) != sdk::kNoError)
        fail("the plug-in code did not start: " + printed.str());
}

LinkedHost::~LinkedHost()
{
    closeMessage();
}

// A new name each time: the host gives back the open document of a path it knows.
fs::path LinkedHost::writeDocument(const nlohmann::json &document)
{
    const fs::path file = fs::temp_directory_path() /
                          ("quillset-linked-host-document-" + std::to_string(++openCount) + ".ai");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // host reads it.
    std::ofstream(file) << document.dump();
    return file;
}

void LinkedHost::open(const nlohmann::json &document)
{
    const fs::path file = writeDocument(document);
    std::ostringstream out;
    hostObject.commands().run(hostObject, "open \"" + file.string() + "\"", out);
    // Removed before the check, because fail() exits the process and nothing after it would run.
    fs::remove(file);
    if (out.str().find("opened") == std::string::npos)
        fail("the host did not open the document: " + out.str());
}

void LinkedHost::asHostMessage(const std::function<void()> &body)
{
    const host::MessageInfo message{sdk::kMenuCaller, sdk::kGoSelector, nullptr, 1};
    host::DocumentModule::installed()->messageStarting(message);
    body();
    host::DocumentModule::installed()->messageFinished(message, sdk::kNoError);
}

host::model::Document &LinkedHost::openInMessage(const nlohmann::json &document)
{
    closeMessage();
    const fs::path file = writeDocument(document);
    host::model::Document &opened = documentList().open(file.string());
    fs::remove(file);
    documentList().journal().open();
    return opened;
}

void LinkedHost::closeMessage()
{
    // The test makes a second call harmless, as when the destructor follows an explicit
    // closeMessage().
    if (documentList().journal().isOpen())
        documentList().journal().close();
}
