/*
 * Loads the text frames and the variable table once at construction, then lets the page filter the
 * frames, preview a format and change one frame at a time. Two kinds of row number are in use: the
 * page passes rows of the filtered proxy, while a model row is also the index sent to the plug-in,
 * so page rows go through sourceRow() first. The filter values are held here and reach the proxy
 * through applyFilter(). An exchange without a response leaves the model as it was.
 */
#include "DynamicTextsController.h"

#include "ToolRegistry.h"

#include <protocol/ToolModes.h>

#include <stdexcept>
#include <utility>

QUILLSET_APP_TOOL(DynamicTextsController, protocol::modes::dynamicTexts)

namespace {

// In these texts %1 is the place for the details of the failure.
const ToolStep kInformationStep{QStringLiteral(
    "Error requesting information from Illustrator. Please contact support for help.\n\n%1")};
const ToolStep kPreviewStep{
    QStringLiteral("Error generating preview. Please contact support for help.\n\n%1")};
const ToolStep kUpdateStep{
    QStringLiteral("Error updating text element. Please contact support for help.\n\n%1")};
const ToolStep kCommitStep{QStringLiteral(
    "Error commiting changes to Illustrator. Please contact support for help.\n\n%1")};

QString fromUtf8(const std::string &text)
{
    // The size is passed along so that a NUL inside the text does not cut it short.
    return QString::fromUtf8(text.data(), int(text.size()));
}

std::string toUtf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

DynamicTextsModel::Element element(const protocol::DynamicTextsSharedTextElement &received)
{
    // Filled by position, so the order has to match the fields of Element; swapping the two flags
    // would still compile.
    return {fromUtf8(received.name()), fromUtf8(received.content()), received.selected(),
            received.dynamic(), fromUtf8(received.format())};
}

} // namespace

DynamicTextsController::DynamicTextsController(const ToolConnection &connection)
    : ToolController(QStringLiteral("Dynamic Texts"), QStringLiteral("dynamic-texts"),
                     QStringLiteral("PluginDynamicTexts.qml"), connection)
    , m_model(new DynamicTextsModel(this))
    , m_proxy(new DynamicTextsProxyModel(m_model))
{
    // The proxy starts at 0 (all) but this class at 1 (selected), so the two are brought into step
    // before anything is loaded.
    m_proxy->setElementsToShow(1);
    // The list follows the filter once control is back in the event loop.
    connect(this, &DynamicTextsController::filterChanged, this,
            &DynamicTextsController::applyFilter, Qt::QueuedConnection);
    // Runs inside the constructor because `variables` is a CONSTANT property: it has to be
    // complete before the page reads it.
    requestInformation();
}

QStringList DynamicTextsController::help() const
{
    return {
        QStringLiteral("The plugin lets you make texts dynamic by adding parameters that get "
                       "updated automatically while you editing the document."),
        QStringLiteral("This includes many options from current date and time to the list of "
                       "fonts and inks being used in the project."),
    };
}

void DynamicTextsController::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    emit filterChanged();
}

void DynamicTextsController::setElementsToShow(int elementsToShow)
{
    if (elementsToShow < 0 || elementsToShow > 4 || elementsToShow == m_elementsToShow)
        return;
    m_elementsToShow = elementsToShow;
    emit filterChanged();
}

void DynamicTextsController::applyFilter()
{
    // Several changes in one turn of the event loop queue several calls. The first hands over the
    // latest values; the others find them already set, and the proxy does not filter again.
    m_proxy->setElementsToShow(m_elementsToShow);
    m_proxy->setQuery(m_query);
}

void DynamicTextsController::requestInformation()
{
    const auto response = request(kInformationStep, [](protocol::Bottle_Request &request) {
        request.mutable_dynamictextinformation();
    });
    if (!response)
        return;
    const auto &information = response->dynamictextinformation();
    QVariantList variables;
    for (const auto &variable : information.vars()) {
        variables.append(
            QVariantMap{{QStringLiteral("name"), fromUtf8(variable.name())},
                        {QStringLiteral("group"), fromUtf8(variable.group())},
                        {QStringLiteral("description"), fromUtf8(variable.description())}});
    }
    std::vector<DynamicTextsModel::Element> elements;
    bool anySelected = false;
    for (const auto &received : information.texts()) {
        // The received order is kept, since the position in this list is what updateElement()
        // later sends as the index.
        elements.push_back(element(received));
        anySelected = anySelected || received.selected();
    }
    // The list opens on the selected frames, or on all of them when none was selected.
    setElementsToShow(anySelected ? 1 : 0);
    applyFilter(); // before the rows arrive, so that the page opens on the right ones
    m_model->setElements(std::move(elements));
    m_variables = std::move(variables);
}

QVariantMap DynamicTextsController::elementMap(int modelRow) const
{
    if (!m_model->contains(modelRow))
        return {};
    const DynamicTextsModel::Element &element = m_model->elements()[std::size_t(modelRow)];
    return {{QStringLiteral("name"), element.name},
            {QStringLiteral("content"), element.content},
            {QStringLiteral("format"), element.format},
            {QStringLiteral("dynamic"), element.dynamic}};
}

QVariantMap DynamicTextsController::elementAt(int index) const
{
    // A proxy row that maps to no model row fails the contains() check in elementMap() and gives
    // an empty map.
    return elementMap(m_proxy->sourceRow(index));
}

QString DynamicTextsController::preview(const QString &format)
{
    const auto response = request(kPreviewStep, [&format](protocol::Bottle_Request &request) {
        request.mutable_dynamictextpreview()->set_format(toUtf8(format));
    });
    if (!response)
        return {};
    return fromUtf8(response->dynamictextpreview().content());
}

QVariantMap DynamicTextsController::updateElement(int index, bool set, const QString &format)
{
    // Resolved once, before the exchange, because the change can move rows in the filtered list.
    // If the static frames shown are model rows 0, 2 and 5, index 1 means row 2; once that frame
    // is dynamic and leaves the list, index 1 means row 5.
    const int row = m_proxy->sourceRow(index);
    if (!m_model->contains(row))
        return {};
    const auto response = request(kUpdateStep, [&](protocol::Bottle_Request &request) {
        auto *setText = request.mutable_dynamictextsettext();
        setText->set_index(row);
        setText->set_dynamic(set);
        setText->set_format(toUtf8(format));
    });
    if (response) {
        const auto &reply = response->dynamictextsettext();
        // A response can still carry a refusal. A returned text replaces the stored element;
        // otherwise the reply's error, or a fixed text when it has none, is reported in the same
        // wording as a failed exchange, and the element stays as it was.
        if (reply.has_text())
            m_model->setElement(row, element(reply.text()));
        else
            setError(stepErrorText(kUpdateStep.text,
                                   std::runtime_error(reply.has_error()
                                                          ? reply.error()
                                                          : "Got neither error nor text")));
    }
    // After a failure this is the element as stored before, so the page can go back to it.
    return elementMap(row);
}

bool DynamicTextsController::commit()
{
    const auto response = commitRequest(kCommitStep, [](protocol::Bottle_Request &request) {
        request.mutable_dynamictextdone()->set_commit(true);
    });
    if (!response)
        return false;
    // Removes an error left by an earlier step once the commit has gone through.
    setError(QString());
    return true;
}
