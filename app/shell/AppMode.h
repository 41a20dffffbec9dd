#pragma once

#include "ParametersParser.h"

#include <QString>

#include <memory>

// The run mode of the process, chosen once from its command line.
class AppMode
{
public:
    enum Mode {
        CrashReport = 1, // "--crashdump=": the crash report of an earlier run
        InstallerUi = 2, // no mode option: the installer window
        PluginUi = 3,    // "--pipe=": one tool dialog for the plug-in
        InstallerBackend =
            4, // "--install-plugins=" or "--uninstall-plugins": the privileged back-end
    };

    // Arguments in the local 8-bit encoding, program path first.
    AppMode(int argc, char **argv);
    explicit AppMode(const QStringList &arguments);

    int mode() const { return m_mode; }
    QString pipeName() const { return m_pipeName; }
    QString toolMode() const { return m_toolMode; }
    QString installPlanPath() const;
    QString crashDumpPath() const;
    bool isUninstall() const;
    std::shared_ptr<ParametersParser> parser() const { return m_parser; }

private:
    void parseMode();

    int m_mode = 0;
    QString m_pipeName;
    QString m_toolMode;
    std::shared_ptr<ParametersParser> m_parser;
};
