#include "Logging.h"

#include "AppMode.h"
#include "LogFormat.h"
#include "OsFacts.h"
#include "ToolModes.h"

#include <QCoreApplication>
#include <QDir>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>

std::optional<QString> logName(const AppMode &mode)
{
    switch (mode.mode()) {
    case AppMode::InstallerUi:
        return QStringLiteral("installer-ui");
    case AppMode::InstallerBackend:
        return QStringLiteral("installer-backend");
    case AppMode::PluginUi:
        if (isToolModeName(mode.toolMode()))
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
    return QDir::tempPath() + QLatin1Char('/') + QStringLiteral("Quillset/%1.txt").arg(*name);
}

void setupLogging(const AppMode &mode)
{
    try {
        std::vector<spdlog::sink_ptr> sinks;
        sinks.push_back(
            std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::automatic));
        if (const auto path = logFilePath(mode))
            sinks.push_back(
                std::make_shared<spdlog::sinks::basic_file_sink_mt>(path->toStdString(), true));
        auto logger = std::make_shared<spdlog::logger>(std::string(), sinks.begin(), sinks.end());
        logger->flush_on(spdlog::level::warn);
        logger->set_level(spdlog::level::info);
        spdlog::set_default_logger(logger);
        spdlog::flush_every(std::chrono::seconds(1));
    } catch (...) {
        // Logging is a help, never a reason to stop: the run goes on with the built-in logger.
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
