/*
 * Turns failed exchanges into the `error` text, with a log line for steps that have a prefix. Both
 * report functions end in setError(), so a tool's notifyError() override covers them too.
 */
#include "ToolController.h"

#include <spdlog/spdlog.h>

ToolController::ToolController(const QString &title, const QString &icon, const QString &qml,
                               const ToolConnection &connection)
    : BaseController(title, icon, qml)
    , m_connection(connection)
{}

void ToolController::setError(const QString &text)
{
    // No comparison with the old text: a repeated failure is announced again.
    m_error = text;
    notifyError();
}

void ToolController::takeError(const std::string &replyError)
{
    setError(QString::fromStdString(replyError));
}

void ToolController::reportFailure(const ToolStep &step, const std::exception &cause)
{
    // A null prefix means the step shows its failure but does not log it.
    if (step.logPrefix)
        spdlog::error("{}{}", step.logPrefix, cause.what());
    setError(stepErrorText(step.text, cause));
}

void ToolController::reportNoConnection(const ToolStep &step)
{
    if (step.logPrefix)
        spdlog::error("{}", kNoConnectionText);
    setError(QString::fromLatin1(kNoConnectionText));
}
