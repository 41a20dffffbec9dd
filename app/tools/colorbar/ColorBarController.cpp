/*
 * Keeps the dialog's values in step with the plug-in through request and reply exchanges.
 * Construction asks for the information once, fills the members and announces them. That signal
 * takes the same path as a later edit: it marks the values unsent at once and queues
 * sendParameters, which sends the full set rather than the one that changed. commit first sends a
 * change whose queued send has not run yet, then sends the closing request.
 */
#include "ColorBarController.h"

#include "ToolRegistry.h"

#include <protocol/ToolModes.h>

#include <algorithm>

QUILLSET_APP_TOOL(ColorBarController, protocol::modes::colorBar)

namespace {

// Each step carries the text shown ahead of the cause when its exchange fails. Without an argument
// the sending text speaks of "data" in place of "parameters".
const ToolStep kInformationStep{requestingStepText()};
const ToolStep kParametersStep{sendingStepText(QStringLiteral("parameters"))};
const ToolStep kCommitStep{sendingStepText()};

constexpr int kLastCorner = 3;

} // namespace

ColorBarController::ColorBarController(const ToolConnection &connection, QObject *parent)
    : ToolController(QStringLiteral("Color Bar"), QStringLiteral("colorbar"),
                     QStringLiteral("PluginColorBar.qml"), connection)
{
    setParent(parent);
    // Runs inside the emit, while the send connected below waits for the event loop; the flag
    // covers the time between the two.
    connect(this, &ColorBarController::parametersChanged, this, [this] { m_unsent = true; });
    sendOnChange(&ColorBarController::parametersChanged, &ColorBarController::sendParameters,
                 Qt::QueuedConnection);
    // Has to follow both connections: its emit marks the values unsent and queues the first send.
    requestInformation();
}

QStringList ColorBarController::help() const
{
    return {
        QStringLiteral("Color Bar plugin lets you make color bars from Illustrator symbols. Select "
                       "the symbol to use and the plugin will make a colorized copy of that symbol "
                       "for each ink of used by the artwork."),
        QStringLiteral("Use the 'Rows/Columns limit' fields to limit the number of elements in the "
                       "color bar and make it wrap onto the next line, or use 0 to make a single "
                       "row or column of the elements."),
        QStringLiteral("Use the 'Color bar orientation' parameter to define the main direction of "
                       "the color bar. Use the 'Horizontal step' and 'Vertical step' parameters to "
                       "adjust the gap between the color bar elements. Finally, use the 'Repeats' "
                       "field to place multiple color bar elements for each color."),
    };
}

void ColorBarController::requestInformation()
{
    const auto response = request(kInformationStep, [](protocol::Bottle_Request &request) {
        request.mutable_colorbarinformation();
    });
    // On failure the members keep their initial values and no signal is emitted, so no send
    // follows.
    if (!response)
        return;
    const auto &info = response->colorbarinformation();
    const auto &params = info.parameters();
    // Filled during construction, before QML can read the properties declared CONSTANT.
    m_unitScale = info.unitmultiplier();
    m_unitName = QString::fromStdString(info.unitname());
    m_symbols.clear();
    for (const auto &name : info.symbols())
        m_symbols.append(QString::fromStdString(name));
    // A bar whose symbol is gone from the document still shows it, at the end of the list.
    const QString barSymbol = QString::fromStdString(params.symbol());
    // The match is case-sensitive. With "Dot" and "Star" listed and "Square" on the bar, the
    // search gives -1, "Square" is appended and the index becomes 2.
    int index = static_cast<int>(m_symbols.indexOf(barSymbol));
    if (index < 0) {
        m_symbols.append(barSymbol);
        index = static_cast<int>(m_symbols.size()) - 1;
    }
    // The members are written directly, not through the setters, so received values are not
    // clamped and one emit announces them all.
    m_symbol = index;
    m_corner = params.corner();
    m_orientation = params.columnsfirst() ? 0 : 1;
    m_columns = params.columns();
    m_rows = params.rows();
    m_repeats = params.repeats();
    m_hstep = params.hstep();
    m_vstep = params.vstep();
    m_colors = QString::fromStdString(params.colors());
    // The error is still empty here: this is the dialog's first exchange.
    emit parametersChanged();
}

void ColorBarController::sendParameters()
{
    // Cleared before the request, so a change announced while it runs would mark the values unsent
    // again.
    m_unsent = false;
    const auto response = request(kParametersStep, [this](protocol::Bottle_Request &request) {
        auto *params = request.mutable_colorbarsetparameters()->mutable_parameters();
        // An index outside the list sends an empty name.
        const QString name =
            m_symbol >= 0 && m_symbol < m_symbols.size() ? m_symbols.at(m_symbol) : QString();
        params->set_symbol(name.toStdString());
        params->set_corner(m_corner);
        params->set_columnsfirst(m_orientation == 0);
        params->set_rows(m_rows);
        params->set_columns(m_columns);
        params->set_hstep(m_hstep);
        params->set_vstep(m_vstep);
        params->set_repeats(m_repeats);
        params->set_colors(m_colors.toStdString());
    });
    if (!response)
        return;
    // An error equal to the shown one is skipped, so a repeat is not announced again. An empty
    // error gets through only while a text is showing, and then clears it.
    const std::string &replyError = response->colorbarsetparameters().error();
    if (QString::fromStdString(replyError) != error())
        takeError(replyError);
}

void ColorBarController::setSymbol(int value)
{
    // std::clamp needs a low bound no greater than the high one, so an empty list, where last is
    // -1, is handled apart. With two symbols, 9 becomes 1.
    const int last = static_cast<int>(m_symbols.size()) - 1;
    setParameter(m_symbol, last < 0 ? 0 : std::clamp(value, 0, last),
                 &ColorBarController::parametersChanged);
}

void ColorBarController::setCorner(int value)
{
    setParameter(m_corner, std::clamp(value, 0, kLastCorner),
                 &ColorBarController::parametersChanged);
}

void ColorBarController::setOrientation(int value)
{
    setParameter(m_orientation, value > 0 ? 1 : 0, &ColorBarController::parametersChanged);
}

void ColorBarController::setColumns(int value)
{
    setParameter(m_columns, std::max(value, 0), &ColorBarController::parametersChanged);
}

void ColorBarController::setRows(int value)
{
    setParameter(m_rows, value, &ColorBarController::parametersChanged);
}

void ColorBarController::setRepeats(int value)
{
    setParameter(m_repeats, value, &ColorBarController::parametersChanged);
}

void ColorBarController::setHstep(double value)
{
    setParameter(m_hstep, value, &ColorBarController::parametersChanged);
}

void ColorBarController::setVstep(double value)
{
    setParameter(m_vstep, value, &ColorBarController::parametersChanged);
}

void ColorBarController::setColors(const QString &value)
{
    setParameter(m_colors, value, &ColorBarController::parametersChanged);
}

bool ColorBarController::commit()
{
    // A change made in this same turn (a field accepted as the button takes the click) has not
    // been sent yet: the committed bar must include it.
    if (m_unsent && connection())
        sendParameters();
    // The closing request takes none of the values, so it relies on the sends made before it.
    return commitDone(kCommitStep, &protocol::Bottle_Request::mutable_colorbardone);
}
