/*
 * Drives a host through text commands and judges the results by words in what it prints.
 * loadBuild() or startLinked() has to come first, since the other steps use the host it makes. The
 * private folder holds the plug-in copy, the documents and the log, so the host is destroyed
 * before that folder goes.
 */
#include "PluginHostTest.h"

#include "host/core/Modules.h"
#include "host/suites/DocumentModule.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using nlohmann::json;

PluginHostTest::PluginHostTest()
{
    // Set before a host exists, so code that looks up TMPDIR later finds the test's folder.
    setenv("TMPDIR", temp.path().c_str(), 1);
}

PluginHostTest::~PluginHostTest()
{
    // Does nothing after TearDown(), which already emptied the pointer; otherwise the host still
    // ends while TMPDIR is set.
    hostObject.reset();
    unsetenv("TMPDIR");
}

void PluginHostTest::TearDown()
{
    // The plug-in shuts down (and its run ends) while the test's folder is still there.
    hostObject.reset();
}

void PluginHostTest::makeHost(int major)
{
    // Major 30 gives 2026, which names both the build (quillset-2026.aip) and the log that log()
    // reads.
    year = major + 1996;
    host::HostOptions options;
    options.major = major;
    options.facts = host::RuntimeFacts::fixed(major);
    options.out = &hostOutput;
    hostObject = std::make_unique<host::Host>(options);
    host::installModules(*hostObject);
}

void PluginHostTest::loadBuild(int major)
{
    loadBuild(major, QUILLSET_EXTENSIONS_DIR);
}

void PluginHostTest::loadBuild(int major, const fs::path &builds)
{
    makeHost(major);
    const fs::path plugins = temp.path() / "Plug-ins";
    fs::create_directories(plugins);
    const std::string file = "quillset-" + std::to_string(year) + ".aip";
    // Throws when the build is missing or the target already exists, so a test can load a given
    // major only once.
    fs::copy_file(builds / file, plugins / file);
    // Installed before the plug-in loads, in the same folder, because the plug-in looks for its
    // application beside its own file.
    app = std::make_unique<ScriptedApp>(plugins / "Quillset.app", QUILLSET_SCRIPTED_APP);
    ASSERT_EQ(hostObject->loadPlugin(plugins / file), sdk::kNoError) << hostOutput.str();
}

void PluginHostTest::startLinked(sdk::PluginMainFunction *main, int major)
{
    makeHost(major);
    // No application is installed on this path: `app` stays null, and invoke() ignores its script
    // and returns an empty record.
    ASSERT_EQ(hostObject->addPlugin("quillset", main), sdk::kNoError) << hostOutput.str();
}

void PluginHostTest::open(const json &document, const std::vector<std::string> &selected)
{
    // The count gives document1.ai, then document2.ai, so a second document never reuses the path
    // of an open one.
    const fs::path file = temp.path() / ("document" + std::to_string(++documents) + ".ai");
    std::ofstream(file) << document.dump(1);
    const std::string opened = run("open \"" + file.string() + "\"");
    ASSERT_NE(opened.find("opened"), std::string::npos) << opened;
    // A failed assertion in select() leaves only that call, so the remaining names are still
    // tried.
    for (const std::string &name : selected)
        select(name);
}

void PluginHostTest::select(const std::string &name)
{
    const std::string out = run("select \"" + name + "\"");
    ASSERT_NE(out.find("selected"), std::string::npos) << out;
}

std::string PluginHostTest::run(const std::string &command)
{
    std::ostringstream out;
    hostObject->commands().run(*hostObject, command, out);
    return out.str();
}

std::vector<std::string> PluginHostTest::invoke(const std::string &item,
                                                const std::vector<std::string> &script)
{
    std::string text;
    for (const std::string &line : script)
        text += line + "\n";
    // Has to precede the command, which may start the application; it also clears the previous
    // record.
    if (app)
        app->setScript(text);
    const std::string out = run("invoke \"" + item + "\"");
    // A fatal assertion needs a void function, so a failure here is noted and the record is still
    // returned.
    EXPECT_NE(out.find("invoked"), std::string::npos) << out << hostOutput.str();
    invoked_ = out;
    return app ? app->record() : std::vector<std::string>{};
}

std::vector<std::string> PluginHostTest::replies(const std::vector<std::string> &record)
{
    std::vector<std::string> result;
    // From "args", "reply x", "bytes y", "empty" and "ended close", only "reply x" and "empty" are
    // kept, in that order.
    for (const std::string &line : record)
        if (line.rfind("reply ", 0) == 0 || line == "empty")
            result.push_back(line);
    return result;
}

namespace {

const host::MessageInfo menuMessage{sdk::kMenuCaller, sdk::kGoSelector, nullptr, 1};

} // namespace

void PluginHostTest::beginHostMessage()
{
    host::DocumentModule *documents = host::DocumentModule::installed();
    ASSERT_NE(documents, nullptr);
    documents->messageStarting(menuMessage);
}

void PluginHostTest::endHostMessage()
{
    host::DocumentModule::installed()->messageFinished(menuMessage, sdk::kNoError);
}

void PluginHostTest::asHostMessage(const std::function<void()> &body)
{
    beginHostMessage();
    body();
    endHostMessage();
}

json PluginHostTest::dump()
{
    // Output that is not JSON makes the parse throw, which fails the test.
    return json::parse(run("dump"));
}

std::string PluginHostTest::history()
{
    return run("history");
}

std::vector<std::string> PluginHostTest::alerts()
{
    std::vector<std::string> texts;
    for (const auto &alert : hostObject->alerts().all())
        texts.push_back(alert.text);
    return texts;
}

std::string PluginHostTest::log() const
{
    // A log that does not exist gives an empty string, since the unopened stream is at its end at
    // once.
    std::ifstream in(temp.path() / "Quillset" / ("plugin-" + std::to_string(year) + "-Intel.txt"));
    return {std::istreambuf_iterator<char>(in), {}};
}
