/*
 * Implements a dialog that sends its two delimiters and its reset flag to the plug-in, first from
 * the constructor and then whenever paramsChanged fires. The setters go through setParameter,
 * which leads to sendParameters by way of that signal. The members keep the text as typed, and
 * tokens are expanded only while a request is being filled. Committing is a separate step that
 * carries no parameters and relies on those already sent.
 */
#include "MergeController.h"

#include "ToolRegistry.h"

#include <protocol/ToolModes.h>

QUILLSET_APP_TOOL(MergeController, protocol::modes::merge)

namespace {

const ToolStep kParametersStep{sendingStepText(QStringLiteral("merging parameters"))};
const ToolStep kCommitStep{sendingStepText()};

} // namespace

std::string expandDelimiterTokens(const QString &text)
{
    // The order of the three replacements doesn't matter: each inserts a single white-space
    // character, which can't complete another token. Text without a whole token, such as "<TAB",
    // passes through unchanged.
    QString expanded = text;
    expanded.replace(QStringLiteral("<NL>"), QStringLiteral("\n"), Qt::CaseInsensitive);
    expanded.replace(QStringLiteral("<TAB>"), QStringLiteral("\t"), Qt::CaseInsensitive);
    expanded.replace(QStringLiteral("<SPACE>"), QStringLiteral(" "), Qt::CaseInsensitive);
    return expanded.toUtf8().toStdString();
}

MergeController::MergeController(const ToolConnection &connection)
    : ToolController(QStringLiteral("Merge Texts"), QStringLiteral("merge"),
                     QStringLiteral("PluginMerge.qml"), connection)
{
    // The connection covers later changes only; the defaults cause no signal, so the opening
    // values need the explicit call below.
    sendOnChange(&MergeController::paramsChanged, &MergeController::sendParameters);
    sendParameters();
}

QStringList MergeController::help() const
{
    return {
        QStringLiteral("Text merging plugin combines multiple text elements into one by keeping "
                       "rows and columns "
                       "intact."),
        QStringLiteral("You can specify custom word and lines delimiters and also choose if you "
                       "want to completely "
                       "reset the formatting"),
        QStringLiteral(
            "To use the plugin, select the text elements you want to merge, open the plugin and "
            "configure "
            "the options. Check the preview of merged text and click OK to commit the changes."),
    };
}

void MergeController::setHdelimiter(const QString &value)
{
    setParameter(m_hdelimiter, value, &MergeController::paramsChanged);
}

void MergeController::setVdelimiter(const QString &value)
{
    setParameter(m_vdelimiter, value, &MergeController::paramsChanged);
}

void MergeController::setResetStyles(bool value)
{
    setParameter(m_resetStyles, value, &MergeController::paramsChanged);
}

void MergeController::sendParameters()
{
    const auto response = request(kParametersStep, [this](protocol::Bottle_Request &request) {
        auto *params = request.mutable_mergesetparams();
        params->set_hdelimiter(expandDelimiterTokens(m_hdelimiter));
        params->set_vdelimiter(expandDelimiterTokens(m_vdelimiter));
        params->set_resetstyles(m_resetStyles);
    });
    // Without a response there is no plug-in error to read. With one, its error text is taken even
    // when empty, which clears an earlier error.
    if (response)
        takeError(response->mergesetparams().error());
}

bool MergeController::commit()
{
    return commitDone(kCommitStep, &protocol::Bottle_Request::mutable_mergedone);
}
