/*
 * Turns edits of a cone's diameters and alignment into requests to the plug-in, and its answers
 * into properties that announce themselves. Construction asks for the label's size, derives
 * starting diameters from it and sends them, so a successful start makes two requests. Each setter
 * stores its value first and sends the complete set only if something changed. An exchange that
 * yields no response ends the step and leaves the values received earlier in place. The commit
 * carries no parameters, so it relies on the setters having sent the latest ones.
 */
#include "ConicalLabelController.h"

#include "ToolRegistry.h"

#include <protocol/ToolModes.h>

#include <algorithm>

QUILLSET_APP_TOOL(ConicalLabelController, protocol::modes::conicalLabel)

namespace {

const ToolStep kInformationStep{requestingStepText()};
const ToolStep kParametersStep{sendingStepText(QStringLiteral("cone parameters"))};
const ToolStep kCommitStep{sendingStepText()};

// The bottom diameter starts as the label's width over this factor (close to pi, on purpose not
// pi), so the first preview wraps the label about once round the cone's bottom.
constexpr double kStartingWidthFactor = 3.1415;
// Makes the proposed cone wider at the top: a label 314.15 pt wide starts with 100 pt at the
// bottom and 120 pt at the top.
constexpr double kStartingTopRatio = 1.2;

constexpr int kFirstAlignment = protocol::Top;
constexpr int kLastAlignment = protocol::Bottom;

} // namespace

ConicalLabelController::ConicalLabelController(const ToolConnection &connection)
    : ToolController(QStringLiteral("Conical Label Maker"), QStringLiteral("conical-label"),
                     QStringLiteral("PluginConicalLabel.qml"), connection)
{
    // Code outside can connect to the signals only after construction, so it has to read the
    // starting values through the getters.
    requestInformation();
}

QStringList ConicalLabelController::help() const
{
    return {
        QStringLiteral("Conical Label plugin transforms artwork so it can be applied to a conical "
                       "surface without distortion."),
        QStringLiteral("It does so by computing envelope distortion, so no plugin-specific "
                       "information is added to the project and it can be later opened even "
                       "without Conical Label plugin."),
        QStringLiteral("To use the plugin, select the artwork you want to distort, open the "
                       "plugin and enter the top and bottom cone diameters. Check the preview of "
                       "distorted artwork and click OK to commit the changes."),
    };
}

void ConicalLabelController::setDiameterTop(double value)
{
    // True only for a changed value, which has then been stored and announced, so the value's
    // signal comes before the status. A NaN never equals itself and is sent each time.
    if (setParameter(m_diameterTop, value, &ConicalLabelController::diameterTopChanged))
        sendParameters();
}

void ConicalLabelController::setDiameterBottom(double value)
{
    if (setParameter(m_diameterBottom, value, &ConicalLabelController::diameterBottomChanged))
        sendParameters();
}

void ConicalLabelController::setAlignment(int value)
{
    // Clamped before the comparison: with 2 stored, a 3 becomes 2 and sends nothing.
    if (setParameter(m_alignment, std::clamp(value, kFirstAlignment, kLastAlignment),
                     &ConicalLabelController::alignmentChanged))
        sendParameters();
}

void ConicalLabelController::requestInformation()
{
    const auto response = request(kInformationStep, [](protocol::Bottle_Request &request) {
        request.mutable_conicallabelinfo();
    });
    if (!response)
        return;
    const auto &info = response->conicallabelinfo();
    m_labelWidth = info.labelwidth();
    m_labelHeight = info.labelheight();
    m_unitScale = info.unitmultiplier();
    m_unitName = QString::fromStdString(info.unitname());
    emit infoChanged();

    // Assigned directly, not through the setters, so the three values travel in one request
    // instead of up to three.
    m_diameterBottom = m_labelWidth / kStartingWidthFactor;
    m_diameterTop = kStartingTopRatio * m_diameterBottom;
    m_alignment = kFirstAlignment;
    emit diameterTopChanged();
    emit diameterBottomChanged();
    emit alignmentChanged();
    sendParameters();
}

void ConicalLabelController::sendParameters()
{
    const auto response = request(kParametersStep, [this](protocol::Bottle_Request &request) {
        auto *params = request.mutable_conicallabelparams();
        params->set_diametertop(m_diameterTop);
        params->set_diameterbottom(m_diameterBottom);
        // The cast stays within the enumeration because the value is either clamped or the first
        // alignment.
        params->set_alignment(static_cast<protocol::eConicalLabelAlignment>(m_alignment));
    });
    if (!response)
        return;
    const auto &status = response->conicallabelparams();
    // Stored before takeError() announces the status, so listeners read the new values.
    m_flat = status.flat();
    m_overlaps = status.overlaps();
    m_circumference = status.circumference();
    // Announces the whole status, changed or not, once.
    takeError(status.error());
}

bool ConicalLabelController::commit()
{
    return commitRequest(kCommitStep,
                         [](protocol::Bottle_Request &request) {
                             request.mutable_conicallabeldone()->set_accept(true);
                         })
        .has_value();
}
