/*
 * Turns the page's settings into artboard parameters for the plug-in: remembered values are loaded
 * and sent at construction, sent again whenever one changes, and followed by a closing request on
 * commit. The setters hand paramsChanged to setParameter(), and sendOnChange() ties that signal to
 * sendParameters(), so no setter sends anything itself. The fields are the shared state and must
 * be loaded before the first send. Settings are stored only once the plug-in has replied.
 */
#include "S2AController.h"

#include "RememberedSettings.h"
#include "ToolRegistry.h"

#include <protocol/ToolModes.h>

QUILLSET_APP_TOOL(S2AController, protocol::modes::selectionToArtboards)

namespace {

const ToolStep kParametersStep{sendingStepText(QStringLiteral("parameters")),
                               "Error configuring artboards: "};
const ToolStep kCommitStep{sendingStepText(), "Error commiting changes: "};

// Stored values are found again by these exact names; a changed key makes its setting fall back to
// the default.
const QString kGroupKey = QStringLiteral("S2AGroupOvelappingElements");
const QString kNameKey = QStringLiteral("S2ANameAfterElement");
const QString kRemoveKey = QStringLiteral("S2ARemoveOldArtboards");
const QString kLeftKey = QStringLiteral("S2APaddingLeft");
const QString kRightKey = QStringLiteral("S2APaddingRight");
const QString kTopKey = QStringLiteral("S2APaddingTop");
const QString kBottomKey = QStringLiteral("S2APaddingBottom");

// Applies in both directions: a remembered padding may be negative, down to -1000.
constexpr double kPaddingLimit = 1000;

// Keeps the default of 0 and the limits the same for all four sides.
double storedPadding(const RememberedSettings &settings, const QString &key)
{
    return settings.number(key, 0.0, -kPaddingLimit, kPaddingLimit);
}

} // namespace

S2AController::S2AController(const ToolConnection &connection, QObject *parent)
    : ToolController(QStringLiteral("Selection To Artboards"), QStringLiteral("artboards"),
                     QStringLiteral("PluginS2A.qml"), connection)
{
    // The base constructor is not given the parent, so it is set here.
    setParent(parent);
    const RememberedSettings settings;
    // The fields are assigned directly instead of through the setters, so loading announces no
    // change and sends nothing.
    m_groupOverlappingElements = settings.flag(kGroupKey, true);
    m_nameAfterElement = settings.flag(kNameKey, true);
    m_removeOldArtboards = settings.flag(kRemoveKey, true);
    m_paddingLeft = storedPadding(settings, kLeftKey);
    m_paddingRight = storedPadding(settings, kRightKey);
    m_paddingTop = storedPadding(settings, kTopKey);
    m_paddingBottom = storedPadding(settings, kBottomKey);

    sendOnChange(&S2AController::paramsChanged, &S2AController::sendParameters);
    // Loading sent nothing, so this first call gives the plug-in the remembered settings before
    // the user touches anything.
    sendParameters();
}

QStringList S2AController::help() const
{
    return {
        QStringLiteral(
            "Selection to Artboards plugin makes artboards based on the current selection."),
        QStringLiteral("Select the objects you want to convert to artboards, then start the "
                       "plugin, adjust the settings and click OK to accept the changes."),
    };
}

void S2AController::setGroupOverlappingElements(bool value)
{
    setParameter(m_groupOverlappingElements, value, &S2AController::paramsChanged);
}

void S2AController::setNameAfterElement(bool value)
{
    setParameter(m_nameAfterElement, value, &S2AController::paramsChanged);
}

void S2AController::setRemoveOldArtboards(bool value)
{
    setParameter(m_removeOldArtboards, value, &S2AController::paramsChanged);
}

void S2AController::setPaddingLeft(double value)
{
    setParameter(m_paddingLeft, value, &S2AController::paramsChanged);
}

void S2AController::setPaddingRight(double value)
{
    setParameter(m_paddingRight, value, &S2AController::paramsChanged);
}

void S2AController::setPaddingTop(double value)
{
    setParameter(m_paddingTop, value, &S2AController::paramsChanged);
}

void S2AController::setPaddingBottom(double value)
{
    setParameter(m_paddingBottom, value, &S2AController::paramsChanged);
}

// Writes the same seven keys the constructor reads; a new setting has to be added in both places
// and in sendParameters().
void S2AController::storeSettings() const
{
    RememberedSettings settings;
    settings.store(kGroupKey, m_groupOverlappingElements);
    settings.store(kNameKey, m_nameAfterElement);
    settings.store(kRemoveKey, m_removeOldArtboards);
    settings.store(kLeftKey, m_paddingLeft);
    settings.store(kRightKey, m_paddingRight);
    settings.store(kTopKey, m_paddingTop);
    settings.store(kBottomKey, m_paddingBottom);
}

void S2AController::sendParameters()
{
    // Every request carries all seven values, not just the changed one, so the plug-in never has
    // to combine it with an earlier request.
    const auto response = request(kParametersStep, [this](protocol::Bottle_Request &request) {
        auto *params = request.mutable_sel2artboardsparams();
        params->set_nameafterelement(m_nameAfterElement);
        params->set_removeoldartboards(m_removeOldArtboards);
        params->set_groupoverlappingelements(m_groupOverlappingElements);
        params->set_paddingleft(m_paddingLeft);
        params->set_paddingtop(m_paddingTop);
        params->set_paddingright(m_paddingRight);
        params->set_paddingbottom(m_paddingBottom);
    });
    // Without a reply nothing is stored, and the settings remembered before stay in place.
    if (!response)
        return;
    // Comes before the error is looked at, so settings the plug-in answered with an error are
    // remembered as well.
    storeSettings();
    // Called after every reply: error() is an empty string when the reply carries none.
    takeError(response->sel2artboardsparams().error());
}

// Sends no parameters, as each change has already gone out through sendParameters(). The member
// pointer selects which message of the request marks the end.
bool S2AController::commit()
{
    return commitDone(kCommitStep, &protocol::Bottle_Request::mutable_sel2artboardsdone);
}
