/*
 * Keeps the highlight of list rows and translates between shown rows and model rows. The proxy's
 * operations map their rows first and then call the model, which changes the flags, announces each
 * changed row and finally emits selectionChanged once.
 */
#include "SelectableRowsModel.h"

#include <algorithm>

int RowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : count();
}

void RowsModel::rowChanged(int row)
{
    emit dataChanged(index(row), index(row));
}

void SelectableRowsModel::toggleSelection(int index)
{
    if (!contains(index))
        return;
    bool &selected = selectedFlag(index);
    selected = !selected;
    rowChanged(index);
    emit selectionChanged();
}

void SelectableRowsModel::selectRange(int from, int to)
{
    std::vector<int> rows;
    // Accepts the ends in either order and cuts them to the list: 5 and -2 in a list of four
    // select rows 0 to 3.
    for (int row = std::max(std::min(from, to), 0);
         row <= std::min(std::max(from, to), count() - 1); ++row)
        rows.push_back(row);
    selectRows(rows);
}

void SelectableRowsModel::selectRows(const std::vector<int> &rows)
{
    for (int row : rows) {
        // A row listed twice is announced once, as its flag is already set the second time.
        if (contains(row) && !selectedFlag(row)) {
            selectedFlag(row) = true;
            rowChanged(row);
        }
    }
    emit selectionChanged();
}

void SelectableRowsModel::selectSingle(int index)
{
    for (int row = 0; row < count(); ++row) {
        bool &selected = selectedFlag(row);
        // Only rows whose flag really changes are announced; with -1 no row matches, so all are
        // cleared.
        if (selected != (row == index)) {
            selected = row == index;
            rowChanged(row);
        }
    }
    emit selectionChanged();
}

RowsProxyModel::RowsProxyModel(QAbstractItemModel *model)
    : QSortFilterProxyModel(model)
{
    setSourceModel(model);
}

int RowsProxyModel::sourceRow(int row) const
{
    const QModelIndex source = mapToSource(index(row, 0));
    return source.isValid() ? source.row() : -1;
}

int RowsProxyModel::shownAt(int sourceRow) const
{
    const QModelIndex shown = mapFromSource(sourceModel()->index(sourceRow, 0));
    return shown.isValid() ? shown.row() : -1;
}

SelectableRowsProxyModel::SelectableRowsProxyModel(SelectableRowsModel *model)
    : RowsProxyModel(model)
    , m_rows(model)
{}

void SelectableRowsProxyModel::toggleSelection(int row)
{
    // A row that is not shown maps to -1, which the model ignores without a signal.
    m_rows->toggleSelection(sourceRow(row));
}

void SelectableRowsProxyModel::selectRange(int from, int to)
{
    // Mapped first: selecting changes rows, which the proxy may filter again.
    std::vector<int> rows;
    for (int row = std::max(std::min(from, to), 0);
         row <= std::min(std::max(from, to), rowCount() - 1); ++row)
        rows.push_back(sourceRow(row));
    m_rows->selectRows(rows);
}

void SelectableRowsProxyModel::selectSingle(int row)
{
    // Here -1 passes through and clears the whole selection, hidden rows included.
    m_rows->selectSingle(sourceRow(row));
}
