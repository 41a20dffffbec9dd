#include "ToolRequest.h"

#include <stdexcept>
#include <string>

const char *const kNoConnectionText = "Can't connect to Illustrator";

protocol::Bottle_Response exchange(iwpipe::IServerConnection &connection,
                                   const protocol::Bottle &request)
{
    std::string payload;
    if (!request.SerializePartialToString(&payload))
        payload.clear();
    const std::string replyText = connection.Request(payload);

    // A reply that misses required fields is read whole and judged by the checks below. One that
    // does not parse (cut short, or no envelope at all) is no response, whatever part of it the
    // parser had read before it stopped.
    protocol::Bottle reply;
    if (!reply.ParsePartialFromString(replyText) ||
        reply.letter_case() != protocol::Bottle::kResponse)
        throw std::runtime_error("Empty response");
    if (int(reply.response().data_case()) != int(request.request().data_case()))
        throw std::runtime_error("Response is incorrect");
    return reply.response();
}

namespace {

// Made on each call, from literals: the tools make their step texts while the program starts,
// before any other global of this file may exist.
QString withAdvice(const QString &sentence)
{
    return sentence +
           QLatin1String(" Something is very wrong here, please contact support for help.\n\n%1");
}

} // namespace

QString requestingStepText()
{
    return withAdvice(QStringLiteral("Error requesting information from Illustrator."));
}

QString sendingStepText(const QString &what)
{
    return withAdvice(QStringLiteral("Error sending %1 to Illustrator.").arg(what));
}

QString stepErrorText(const QString &stepText, const std::exception &cause)
{
    return QString(stepText).replace(QLatin1String("%1"), QString::fromUtf8(cause.what()));
}
