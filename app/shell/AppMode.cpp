/*
 * Turns the command line into one run mode: the arguments become a string list, ParametersParser
 * splits them, and parseMode picks the mode from the keys present.
 */
#include "AppMode.h"

namespace {

QStringList fromLocal8Bit(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

AppMode::AppMode(int argc, char **argv)
    : AppMode(fromLocal8Bit(argc, argv))
{}

AppMode::AppMode(const QStringList &arguments)
    : m_parser(std::make_shared<ParametersParser>(arguments))
{
    parseMode();
}

void AppMode::parseMode()
{
    // The first match wins, so "crashdump" together with "pipe" gives CrashReport. Pipe name and
    // tool mode are filled only for PluginUi and stay empty otherwise.
    const QStringList keys = m_parser->args();
    if (keys.contains(QStringLiteral("crashdump"))) {
        m_mode = CrashReport;
    } else if (keys.contains(QStringLiteral("install-plugins")) ||
               keys.contains(QStringLiteral("uninstall-plugins"))) {
        m_mode = InstallerBackend;
    } else if (keys.contains(QStringLiteral("pipe"))) {
        m_mode = PluginUi;
        m_pipeName = m_parser->arg(QStringLiteral("pipe"), QString());
        m_toolMode = m_parser->arg(QStringLiteral("mode"), QString());
    } else {
        m_mode = InstallerUi;
    }
}

// Read from the parser on demand; empty when the option is absent, as in an uninstall run.
QString AppMode::installPlanPath() const
{
    return m_parser->arg(QStringLiteral("install-plugins"), QString());
}

QString AppMode::crashDumpPath() const
{
    return m_parser->arg(QStringLiteral("crashdump"), QString());
}

bool AppMode::isUninstall() const
{
    return m_parser->args().contains(QStringLiteral("uninstall-plugins"));
}
