#include "S2AController.h"

#include <panelkit/settingsstore.h>

#include <spdlog/spdlog.h>

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

const QString kParametersStep =
    QStringLiteral("Error sending parameters to Illustrator. Something is very wrong here, please "
                   "contact support for help.\n\n%1");
const QString kCommitStep = QStringLiteral("Error sending data to Illustrator. Something is very "
                                           "wrong here, please contact support for help.\n\n%1");

const QString kGroupKey = QStringLiteral("S2AGroupOvelappingElements");
const QString kNameKey = QStringLiteral("S2ANameAfterElement");
const QString kRemoveKey = QStringLiteral("S2ARemoveOldArtboards");
const QString kLeftKey = QStringLiteral("S2APaddingLeft");
const QString kRightKey = QStringLiteral("S2APaddingRight");
const QString kTopKey = QStringLiteral("S2APaddingTop");
const QString kBottomKey = QStringLiteral("S2APaddingBottom");

constexpr double kPaddingLimit = 1000;

double storedPadding(const QSettings &settings, const QString &key)
{
    const double value = settings.value(key, 0.0).toDouble();
    // A stored text that is no number reads as if nothing were stored.
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, -kPaddingLimit, kPaddingLimit);
}

} // namespace

S2AController::S2AController(const ToolConnection &connection, QObject *parent)
    : BaseController(QStringLiteral("Selection To Artboards"), QStringLiteral("artboards"),
                     QStringLiteral("PluginS2A.qml"))
    , m_connection(connection)
{
    setParent(parent);
    const std::unique_ptr<QSettings> settings = panelkit::openSettings();
    m_groupOverlappingElements = settings->value(kGroupKey, true).toBool();
    m_nameAfterElement = settings->value(kNameKey, true).toBool();
    m_removeOldArtboards = settings->value(kRemoveKey, true).toBool();
    m_paddingLeft = storedPadding(*settings, kLeftKey);
    m_paddingRight = storedPadding(*settings, kRightKey);
    m_paddingTop = storedPadding(*settings, kTopKey);
    m_paddingBottom = storedPadding(*settings, kBottomKey);

    connect(this, &S2AController::paramsChanged, this, &S2AController::sendParameters,
            Qt::DirectConnection);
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

void S2AController::setFlag(bool &field, bool value)
{
    if (field == value)
        return;
    field = value;
    emit paramsChanged();
}

void S2AController::setPadding(double &field, double value)
{
    // Exact comparison; a NaN never equals anything, so it always counts as a change.
    if (field == value)
        return;
    field = value;
    emit paramsChanged();
}

void S2AController::setGroupOverlappingElements(bool value)
{
    setFlag(m_groupOverlappingElements, value);
}

void S2AController::setNameAfterElement(bool value)
{
    setFlag(m_nameAfterElement, value);
}

void S2AController::setRemoveOldArtboards(bool value)
{
    setFlag(m_removeOldArtboards, value);
}

void S2AController::setPaddingLeft(double value)
{
    setPadding(m_paddingLeft, value);
}

void S2AController::setPaddingRight(double value)
{
    setPadding(m_paddingRight, value);
}

void S2AController::setPaddingTop(double value)
{
    setPadding(m_paddingTop, value);
}

void S2AController::setPaddingBottom(double value)
{
    setPadding(m_paddingBottom, value);
}

void S2AController::setError(const QString &error)
{
    m_error = error;
    emit errorChanged();
}

void S2AController::storeSettings() const
{
    const std::unique_ptr<QSettings> settings = panelkit::openSettings();
    settings->setValue(kGroupKey, m_groupOverlappingElements);
    settings->setValue(kNameKey, m_nameAfterElement);
    settings->setValue(kRemoveKey, m_removeOldArtboards);
    settings->setValue(kLeftKey, m_paddingLeft);
    settings->setValue(kRightKey, m_paddingRight);
    settings->setValue(kTopKey, m_paddingTop);
    settings->setValue(kBottomKey, m_paddingBottom);
}

void S2AController::sendParameters()
{
    if (!m_connection)
        return;
    protocol::Bottle request;
    auto *params = request.mutable_request()->mutable_sel2artboardsparams();
    params->set_nameafterelement(m_nameAfterElement);
    params->set_removeoldartboards(m_removeOldArtboards);
    params->set_groupoverlappingelements(m_groupOverlappingElements);
    params->set_paddingleft(m_paddingLeft);
    params->set_paddingtop(m_paddingTop);
    params->set_paddingright(m_paddingRight);
    params->set_paddingbottom(m_paddingBottom);
    try {
        const protocol::Bottle_Response response = exchange(*m_connection, request);
        storeSettings();
        setError(QString::fromStdString(response.sel2artboardsparams().error()));
    } catch (const std::exception &e) {
        spdlog::error("Error configuring artboards: {}", e.what());
        setError(stepErrorText(kParametersStep, e));
    }
}

bool S2AController::commit()
{
    if (!m_connection) {
        spdlog::error("{}", kNoConnectionText);
        setError(QString::fromLatin1(kNoConnectionText));
        return false;
    }
    protocol::Bottle request;
    request.mutable_request()->mutable_sel2artboardsdone()->set_commit(true);
    try {
        exchange(*m_connection, request);
        return true;
    } catch (const std::exception &e) {
        setError(stepErrorText(kCommitStep, e));
        spdlog::error("Error commiting changes: {}", e.what());
        return false;
    }
}
