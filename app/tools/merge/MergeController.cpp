#include "MergeController.h"

namespace {

const QString kParametersStep =
    QStringLiteral("Error sending merging parameters to Illustrator. Something is very wrong here, "
                   "please contact support for "
                   "help.\n\n%1");
const QString kCommitStep = QStringLiteral("Error sending data to Illustrator. Something is very "
                                           "wrong here, please contact support for help.\n\n%1");

} // namespace

std::string expandDelimiterTokens(const QString &text)
{
    QString expanded = text;
    expanded.replace(QStringLiteral("<NL>"), QStringLiteral("\n"), Qt::CaseInsensitive);
    expanded.replace(QStringLiteral("<TAB>"), QStringLiteral("\t"), Qt::CaseInsensitive);
    expanded.replace(QStringLiteral("<SPACE>"), QStringLiteral(" "), Qt::CaseInsensitive);
    return expanded.toUtf8().toStdString();
}

MergeController::MergeController(const ToolConnection &connection)
    : BaseController(QStringLiteral("Merge Texts"), QStringLiteral("merge"),
                     QStringLiteral("PluginMerge.qml"))
    , m_connection(connection)
{
    connect(this, &MergeController::paramsChanged, this, &MergeController::sendParameters,
            Qt::DirectConnection);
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
    if (m_hdelimiter == value)
        return;
    m_hdelimiter = value;
    emit paramsChanged();
}

void MergeController::setVdelimiter(const QString &value)
{
    if (m_vdelimiter == value)
        return;
    m_vdelimiter = value;
    emit paramsChanged();
}

void MergeController::setResetStyles(bool value)
{
    if (m_resetStyles == value)
        return;
    m_resetStyles = value;
    emit paramsChanged();
}

void MergeController::setError(const QString &error)
{
    m_error = error;
    emit errorChanged();
}

void MergeController::sendParameters()
{
    if (!m_connection)
        return;
    QString failure;
    const auto response = requestStep(
        *m_connection, kParametersStep,
        [this](protocol::Bottle_Request &request) {
            auto *params = request.mutable_mergesetparams();
            params->set_hdelimiter(expandDelimiterTokens(m_hdelimiter));
            params->set_vdelimiter(expandDelimiterTokens(m_vdelimiter));
            params->set_resetstyles(m_resetStyles);
        },
        failure);
    if (!response) {
        setError(failure);
        return;
    }
    setError(QString::fromStdString(response->mergesetparams().error()));
}

bool MergeController::commit()
{
    if (!m_connection) {
        setError(QString::fromLatin1(kNoConnectionText));
        return false;
    }
    QString failure;
    const auto response = requestStep(
        *m_connection, kCommitStep,
        [](protocol::Bottle_Request &request) { request.mutable_mergedone()->set_commit(true); },
        failure);
    if (!response) {
        setError(failure);
        return false;
    }
    return true;
}
