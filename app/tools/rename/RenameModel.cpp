#include "RenameModel.h"

#include <algorithm>
#include <utility>

int RenameModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant RenameModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !contains(index.row()))
        return {};
    const Item &item = m_items[std::size_t(index.row())];
    switch (role) {
    case FromRole:
        return item.from;
    case ToRole:
        return item.to;
    case OverrideRole:
        return item.override;
    case SelectedRole:
        return item.selected;
    default:
        return {};
    }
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
    return {
        {FromRole, "from"},
        {ToRole, "to"},
        {OverrideRole, "override"},
        {SelectedRole, "selected"},
    };
}

void RenameModel::rowChanged(int row)
{
    emit dataChanged(index(row), index(row));
}

void RenameModel::toggleSelection(int index)
{
    if (!contains(index))
        return;
    m_items[std::size_t(index)].selected = !m_items[std::size_t(index)].selected;
    rowChanged(index);
    emit selectionChanged();
}

void RenameModel::selectRange(int from, int to)
{
    std::vector<int> rows;
    for (int row = std::max(std::min(from, to), 0);
         row <= std::min(std::max(from, to), int(m_items.size()) - 1); ++row)
        rows.push_back(row);
    selectRows(rows);
}

void RenameModel::selectRows(const std::vector<int> &rows)
{
    for (int row : rows) {
        if (contains(row) && !m_items[std::size_t(row)].selected) {
            m_items[std::size_t(row)].selected = true;
            rowChanged(row);
        }
    }
    emit selectionChanged();
}

void RenameModel::selectSingle(int index)
{
    for (int row = 0; row < int(m_items.size()); ++row) {
        Item &item = m_items[std::size_t(row)];
        if (item.selected != (row == index)) {
            item.selected = row == index;
            rowChanged(row);
        }
    }
    emit selectionChanged();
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
    if (items.size() == m_items.size()) {
        m_items = std::move(items);
        if (!m_items.empty())
            emit dataChanged(index(0), index(int(m_items.size()) - 1));
        return;
    }
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

RenameProxyModel::RenameProxyModel(RenameModel *model)
    : QSortFilterProxyModel(model)
    , m_model(model)
{
    // A rebuild of the same option changes no listed name, so no row's place: the filter runs
    // when its text changes or the rows are reset, never on changed rows.
    setDynamicSortFilter(false);
    setSourceModel(model);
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

int RenameProxyModel::shownAt(int sourceRow) const
{
    const QModelIndex shown = mapFromSource(m_model->index(sourceRow));
    return shown.isValid() ? shown.row() : -1;
}

int RenameProxyModel::sourceRow(int row) const
{
    const QModelIndex source = mapToSource(index(row, 0));
    return source.isValid() ? source.row() : -1;
}

void RenameProxyModel::toggleSelection(int row)
{
    m_model->toggleSelection(sourceRow(row));
}

void RenameProxyModel::selectRange(int from, int to)
{
    std::vector<int> rows;
    for (int row = std::max(std::min(from, to), 0);
         row <= std::min(std::max(from, to), rowCount() - 1); ++row)
        rows.push_back(sourceRow(row));
    m_model->selectRows(rows);
}

void RenameProxyModel::selectSingle(int row)
{
    m_model->selectSingle(sourceRow(row));
}
