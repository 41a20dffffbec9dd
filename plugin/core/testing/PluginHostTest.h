#pragma once

// The fixture of the plug-in's tests in the stand-in host.
//
// loadBuild(major) makes a host of that major, loads the plug-in build made for it (from a copy
// in a fresh Plug-ins folder) and installs the scripted application beside it; startLinked()
// instead starts the plug-in code linked into the test program (its PluginHandlers, or a plug-in
// that only acquires the suites when the program has none), for tests that call plug-in code
// directly. Then: open a document given as a small literal, select art by name, invoke a menu
// item with the application's script, and read what the application recorded, the document,
// the undo history, the alerts and the plug-in's log. The temporary folder (TMPDIR) is private
// to each test. One plug-in per process: register a test program that loads builds with
// gtest_discover_tests, so that each test runs in a process of its own.
//
//     TEST_F(MyToolTest, CommitKeepsTheResult)
//     {
//         loadBuild();
//         open(documentOf({pathArt("Box", {0, 100, 50, 0})}), {"Box"});
//         const auto record = invoke("My Tool...", {"request request { ... }"});
//         EXPECT_EQ(replies(record), ...);
//         EXPECT_NE(history().find("Undo My Tool"), std::string::npos);
//     }

#include "DocumentLiterals.h"
#include "ScriptedApp.h"
#include "TempFolder.h"

#include "host/core/Host.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class PluginHostTest : public testing::Test
{
public:
    using json = nlohmann::json;

    // ---- documents (DocumentLiterals.h)
    static json documentOf(const json &art, const json &artboards = literals::defaultArtboards())
    {
        return literals::documentOf(art, artboards);
    }
    static json pathArt(const std::string &name, const std::vector<double> &box)
    {
        return literals::pathArt(name, box);
    }
    static json textArt(const std::string &name, double left, double top, double width,
                        double height, const std::string &text, double fontSize = 0)
    {
        return literals::textArt(name, left, top, width, height, text, fontSize);
    }
    static json groupArt(const std::string &name, const json &children)
    {
        return literals::groupArt(name, children);
    }

protected:
    PluginHostTest();
    ~PluginHostTest() override;
    void TearDown() override;

    // A host of `major` with the plug-in build for `major` loaded from a copy beside the
    // scripted application. Fails the test when the build does not start.
    void loadBuild(int major = 30);
    // The same with the build for `major` that lies in `builds` (a test's own builds).
    void loadBuild(int major, const std::filesystem::path &builds);
    // A host of `major` with the plug-in code linked into this program started in it: `main` is
    // its entry, &PluginMain, whose plug-in object is the program's PluginHandlers or the
    // suites-only plug-in of quillset_plugin_suites_only.
    void startLinked(sdk::PluginMainFunction *main, int major = 30);

    // Writes `document` into the temporary folder, opens it and selects the art named in
    // `selected`.
    void open(const json &document, const std::vector<std::string> &selected = {});
    void select(const std::string &name);

    // ---- running
    // Runs one host command and returns what it printed.
    std::string run(const std::string &command);
    // Invokes the menu item (name or text) with the application's script, one line a command;
    // returns what the application recorded (see ScriptedApp.cpp).
    std::vector<std::string> invoke(const std::string &item,
                                    const std::vector<std::string> &script = {});
    // What the host printed for the last invoke() ("invoked \"...\": no change").
    const std::string &invoked() const { return invoked_; }
    // The replies among the recorded lines ("reply ..." and "empty").
    static std::vector<std::string> replies(const std::vector<std::string> &record);
    // Runs `body` (plug-in code linked into the test) as the host runs a message to the
    // plug-in: inside one undo context, closed when `body` returns.
    void asHostMessage(const std::function<void()> &body);
    // The same in two steps, for a run that spans several calls of the test.
    void beginHostMessage();
    void endHostMessage();

    // ---- reading
    json dump();                       // the current document as the host saves it
    std::string history();             // the undo history
    std::vector<std::string> alerts(); // every alert's text so far
    std::string log() const;           // the plug-in's log file
    std::string printed() const { return hostOutput.str(); }

    host::Host &host() { return *hostObject; }
    const std::filesystem::path &folder() const { return temp.path(); }

private:
    void makeHost(int major);

    TempFolder temp;
    std::unique_ptr<ScriptedApp> app;
    std::ostringstream hostOutput;
    std::unique_ptr<host::Host> hostObject;
    int year = 2026;
    int documents = 0;
    std::string invoked_;
};
