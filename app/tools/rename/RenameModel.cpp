/*
 * Holds the rename rows in a vector and serves them by role, with a filtering proxy on top. A
 * typed name enters through setData, which stores it and emits overrideChanged; rebuilt rows come
 * back through setItems. Because setOption empties the rows first, the next non-empty setItems is
 * a reset, and that makes the proxy filter the new option's names.
 */
#include "RenameModel.h"

#include "RowRoles.h"

#include <utility>

namespace {

using Item = RenameModel::Item;

const RowRoles<Item> kRoles{
    {RenameModel::FromRole, "from", rowField<&Item::from>},
    {RenameModel::ToRole, "to", rowField<&Item::to>},
    {RenameModel::OverrideRole, "override", rowField<&Item::override>},
    {RenameModel::SelectedRole, "selected", rowField<&Item::selected>},
};

} // namespace

QVariant RenameModel::data(const QModelIndex &index, int role) const
{
    return kRoles.data(m_items, index, role);
}

bool RenameModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != OverrideRole || !index.isValid() || !contains(index.row()))
        return false;
    const QString text = value.toString();
    Item &item = m_items[std::size_t(index.row())];
    if (item.override != text) {
        item.override = text;
        rowChanged(index.row());
        emit overrideChanged();
    }
    return true;
}

QHash<int, QByteArray> RenameModel::roleNames() const
{
    return kRoles.names();
}

void RenameModel::setOption(int option)
{
    beginResetModel();
    m_option = option;
    m_items.clear();
    endResetModel();
}

void RenameModel::setItems(std::vector<Item> items)
{
    // An equal count is taken to mean the same listed names, since the proxy does not filter again
    // on changed rows: 3 rows replacing 3 give dataChanged for rows 0 to 2, 3 replacing none give
    // a reset.
    if (items.size() == m_items.size()) {
        m_items = std::move(items);
        // With no rows there is no last index to name.
        if (!m_items.empty())
            emit dataChanged(index(0), index(int(m_items.size()) - 1));
        return;
    }
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

RenameProxyModel::RenameProxyModel(RenameModel *model)
    : SelectableRowsProxyModel(model)
    , m_model(model)
{
    // A rebuild of the same option changes no listed name, so no row's place: the filter runs
    // when its text changes or the rows are reset, never on changed rows.
    setDynamicSortFilter(false);
}

void RenameProxyModel::setFilter(const QString &filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    invalidateFilter();
}

bool RenameProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_filter.isEmpty())
        return true;
    const auto &items = m_model->items();
    if (sourceRow < 0 || sourceRow >= int(items.size()))
        return false;
    return items[std::size_t(sourceRow)].from.contains(m_filter, Qt::CaseInsensitive);
}
