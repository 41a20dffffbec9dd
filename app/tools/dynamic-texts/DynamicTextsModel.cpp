/*
 * Holds the text frames as plain rows and filters them for the list. The model announces each
 * change, and the proxy decides per row by reading the element straight from the model, without
 * going through roles.
 */
#include "DynamicTextsModel.h"

#include "RowRoles.h"

#include <utility>

namespace {

using Element = DynamicTextsModel::Element;

// One table serves both data() and roleNames(), so a new role is added here and in the enum.
const RowRoles<Element> kRoles{
    {DynamicTextsModel::NameRole, "name", rowField<&Element::name>},
    {DynamicTextsModel::ContentRole, "content", rowField<&Element::content>},
    {DynamicTextsModel::SelectedRole, "selected", rowField<&Element::selected>},
    {DynamicTextsModel::DynamicRole, "dynamic", rowField<&Element::dynamic>},
    {DynamicTextsModel::FormatRole, "format", rowField<&Element::format>},
};

} // namespace

QVariant DynamicTextsModel::data(const QModelIndex &index, int role) const
{
    return kRoles.data(m_elements, index, role);
}

QHash<int, QByteArray> DynamicTextsModel::roleNames() const
{
    return kRoles.names();
}

void DynamicTextsModel::setElements(std::vector<Element> elements)
{
    beginResetModel();
    m_elements = std::move(elements);
    endResetModel();
}

void DynamicTextsModel::setElement(int row, Element element)
{
    if (!contains(row))
        return;
    // Stored before it is announced, because listeners read the row again on the signal.
    m_elements[std::size_t(row)] = std::move(element);
    rowChanged(row);
}

DynamicTextsProxyModel::DynamicTextsProxyModel(DynamicTextsModel *model)
    : RowsProxyModel(model)
    , m_model(model)
{}

void DynamicTextsProxyModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    // Lowered once here rather than for every row the filter visits.
    m_lowerQuery = query.toLower();
    invalidateFilter();
}

void DynamicTextsProxyModel::setElementsToShow(int elementsToShow)
{
    if (m_elementsToShow == elementsToShow)
        return;
    m_elementsToShow = elementsToShow;
    invalidateFilter();
}

bool DynamicTextsProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (!m_model->contains(sourceRow))
        return false;
    const DynamicTextsModel::Element &element = m_model->elements()[std::size_t(sourceRow)];
    // The query "FRAME 1" is held as "frame 1" and matches the name "Text frame 12" but not "Text
    // frame 2". An empty query lets every row through to the choice below.
    if (!m_lowerQuery.isEmpty() && !element.name.toLower().contains(m_lowerQuery) &&
        !element.content.toLower().contains(m_lowerQuery)) {
        return false;
    }
    switch (m_elementsToShow) {
    case 0:
        return true;
    case 1:
        return element.selected;
    case 2:
        return !element.selected;
    case 3:
        return element.dynamic;
    case 4:
        return !element.dynamic;
    // The setter does not check its range, so an unknown choice shows no rows.
    default:
        return false;
    }
}
