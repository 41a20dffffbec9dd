#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <QStringList>

#include <memory>

// Makes a default logger whose lines the test can read; libpanelkit logs into the same one.
class LogCapture
{
public:
    LogCapture()
        : m_sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64))
    {
        m_sink->set_pattern("%l %v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("", m_sink));
    }
    QStringList lines() const
    {
        QStringList result;
        for (const std::string &line : m_sink->last_formatted())
            result.append(QString::fromStdString(line).trimmed());
        return result;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_sink;
};
