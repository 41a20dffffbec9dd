#pragma once

// Installs the scripted stand-in application (see ScriptedApp.cpp) where a plug-in under test
// looks for its application, and reads back what it recorded.

#include <filesystem>
#include <string>
#include <vector>

class ScriptedApp
{
public:
    // bundle: the "Quillset.app" folder to make; program: the built scripted application.
    ScriptedApp(std::filesystem::path bundle, const std::filesystem::path &program);

    // Replaces the script of the next run and forgets what the last run recorded.
    void setScript(const std::string &script) const;
    // The lines the last run recorded, without their line ends, once the application has
    // recorded its end ("ended ..." or "failed ..."); what there is after ten seconds otherwise.
    std::vector<std::string> record() const;

    const std::filesystem::path &bundle() const { return bundlePath; }

private:
    std::filesystem::path bundlePath;
    std::filesystem::path folder; // Contents/MacOS
};
