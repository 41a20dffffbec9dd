/*
 * Carries the element list from the plug-in to the page and the check marks back. The constructor
 * fetches the list, applyQuery() marks the matches and m_model takes it over, while m_proxy
 * decides which rows show. A new query only emits a signal; refilter() then works on a copy of the
 * list in a later pass of the event loop. Rows must stay in the order received, because commit()
 * sends row numbers as indices.
 */
#include "SelectController.h"

#include "ToolRegistry.h"

#include <protocol/ToolModes.h>

#include <utility>

QUILLSET_APP_TOOL(SelectController, protocol::modes::select)

namespace {

const ToolStep kRequestStep{requestingStepText()};

} // namespace

SelectController::SelectController(const ToolConnection &connection)
    : ToolController(QStringLiteral("Select By Name"), QStringLiteral("select"),
                     QStringLiteral("PluginSelect.qml"), connection)
    , m_model(new SelectModel(this))
    , m_proxy(new SelectProxyModel(m_model))
{
    // Needs m_model, which the initializer list has created. The query is still empty, so every
    // element matches.
    requestNames();
    // The list follows the query once control is back in the event loop.
    connect(this, &SelectController::queryChanged, this, &SelectController::refilter,
            Qt::QueuedConnection);
}

QStringList SelectController::help() const
{
    return {
        QStringLiteral("The plugin selects all the elements that you mark with a check box. You "
                       "can select multiple elements by holding Shift and Control/Command keys. "
                       "Then you can press \"Space\" key or check one of the selected elements to "
                       "add or remove the selection check mark."),
        QStringLiteral("Use the query field to filter elements out, but note that even if the "
                       "element is hidden by the filter, but still have the check mark - it will "
                       "be selected."),
    };
}

void SelectController::setQuery(const QString &query)
{
    // Without this check, setting the same text again would reset the model for nothing.
    if (m_query == query)
        return;
    m_query = query;
    emit queryChanged();
}

void SelectController::requestNames()
{
    const auto response = request(
        kRequestStep, [](protocol::Bottle_Request &request) { request.mutable_selectgetnames(); });
    // After a failed request the model simply stays empty.
    if (!response)
        return;
    std::vector<SelectModel::Element> elements;
    for (const auto &received : response->selectgetnames().elements()) {
        SelectModel::Element element;
        element.name = QString::fromStdString(received.name());
        element.level = received.level();
        element.checked = received.selected();
        element.folder = received.folder();
        elements.push_back(std::move(element)); // expanded, so visible
    }
    // Done before the model takes the list, so that the reset already shows filtered rows.
    applyQuery(elements, m_query);
    m_model->setElements(std::move(elements));
}

void SelectController::refilter()
{
    // The copy carries highlights, check marks and collapsed folders through the reset. Two quick
    // query changes cause two calls, both using the latest text.
    std::vector<SelectModel::Element> elements = m_model->elements();
    applyQuery(elements, m_query);
    m_model->setElements(std::move(elements));
}

bool SelectController::commit()
{
    const auto response = commitRequest(kRequestStep, [this](protocol::Bottle_Request &request) {
        auto *selection = request.mutable_selectsetselection();
        const auto &elements = m_model->elements();
        // With rows 0 and 3 checked, the indices sent are 0 and 3.
        for (std::size_t row = 0; row < elements.size(); ++row) {
            if (elements[row].checked)
                selection->add_indices(int(row));
        }
    });
    if (!response)
        return false;
    const auto &reply = response->selectsetselection();
    // Called for a success too; the result depends on whether the error field is present, not on
    // its text.
    takeError(reply.error());
    return !reply.has_error();
}
