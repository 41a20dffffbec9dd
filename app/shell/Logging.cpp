#include "Logging.h"

#include "AppMode.h"
#include "LogFileSink.h"
#include "LogFormat.h"
#include "OsFacts.h"
#include "RunFolder.h"

#include <logfiles/LogFolder.h>
#include <logfiles/LogLines.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <climits>
#include <cstdio>

namespace {

// Opens "<temporary folder>/Quillset/<log name>.txt" for the file sink, in the run's folder
// (RunFolder.h): when the shared log folder or the file in it is not this user's own, the log
// goes to the user's private folder beside it, and standard error says so. The back-end, which
// runs with the administrator's rights for the user, does not make the shared folder: it is the
// user's to make. The crash handler writes into the same folder.
std::shared_ptr<LogFileSink> openLogFileSink(const QString &path, bool makeShared)
{
    const QFileInfo file(path);
    const QString sharedFolder = QDir::cleanPath(file.absolutePath());
    const std::string fileName = QFile::encodeName(file.fileName()).toStdString();
    int fd = -1;
    const crash::RunFolder *folder = crash::chooseRunFolder(
        sharedFolder,
        [&](int chosen) {
            fd = logfiles::createLogFile(chosen, fileName);
            return fd >= 0;
        },
        makeShared);
    if (!folder || fd < 0)
        return nullptr;
    if (folder->path != sharedFolder)
        std::fprintf(stderr, "The log is in %s: %s is no folder of this user's own to write into\n",
                     QFile::encodeName(folder->path).constData(),
                     QFile::encodeName(sharedFolder).constData());
    return std::make_shared<LogFileSink>(
        fd, (folder->path + QLatin1Char('/') + file.fileName()).toStdString());
}

// Whether name, with the log's ".txt", names a file inside the log folder and nothing else.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) &&
           QFile::encodeName(name).size() + 4 <= NAME_MAX;
}

} // namespace

std::optional<QString> logName(const AppMode &mode)
{
    switch (mode.mode()) {
    case AppMode::InstallerUi:
        return QStringLiteral("installer-ui");
    case AppMode::InstallerBackend:
        return QStringLiteral("installer-backend");
    case AppMode::PluginUi:
        // Named before the mode is checked, so that an unknown mode's fatal error is logged too.
        if (isPlainFileName(mode.toolMode()))
            return mode.toolMode();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<QString> logFilePath(const AppMode &mode)
{
    const auto name = logName(mode);
    if (!name)
        return std::nullopt;
    return QDir(crash::temporaryFolder()).filePath(QStringLiteral("Quillset/%1.txt").arg(*name));
}

void setupLogging(const AppMode &mode)
{
    try {
        std::vector<spdlog::sink_ptr> sinks;
        sinks.push_back(
            std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::automatic));
        if (const auto path = logFilePath(mode)) {
            if (auto file = openLogFileSink(*path, mode.mode() != AppMode::InstallerBackend))
                sinks.push_back(std::move(file));
        }
        auto logger = std::make_shared<spdlog::logger>(std::string(), sinks.begin(), sinks.end());
        // The file sink writes each line at once, for the crash handler's copy of the log; the
        // output sink is flushed at warnings.
        logger->flush_on(spdlog::level::warn);
        logger->set_level(spdlog::level::info);
        // Messages quote texts from outside (paths, names, a server's answers): none of them
        // may start a line of its own or reach a terminal as a control sequence.
        logfiles::escapeMessages(*logger);
        spdlog::set_default_logger(logger);
    } catch (...) {
        // Logging is a help, never a reason to stop: the run goes on with the built-in logger,
        // its messages escaped too.
        try {
            logfiles::escapeMessages(*spdlog::default_logger_raw());
        } catch (...) {
        }
    }
    qInstallMessageHandler(qtMessageHandler);
}

void qtMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    switch (type) {
    case QtDebugMsg:
        spdlog::debug("{}", message);
        break;
    case QtWarningMsg:
        spdlog::warn("{}", message);
        break;
    case QtInfoMsg:
        spdlog::info("{}", message);
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        spdlog::error("{}", message);
        break;
    }
}

void logStartBanner()
{
    spdlog::info("Quillset {}, running on {} {}", QCoreApplication::applicationVersion(),
                 osver::GetOSName(), osver::GetOSVersion());
}

void shutdownLogging()
{
    qInstallMessageHandler(nullptr);
    spdlog::default_logger()->flush();
}
