#pragma once

// The lists of the tool dialogs (Rename, Select By Name, Dynamic Texts, Collect): a list model over
// a tool's vector of rows, with a proxy that shows some of them, and, for the lists whose rows
// the user highlights, the selection operations that the page calls on the proxy: a click selects
// one row, Ctrl toggles it, Shift adds a range. Each tool keeps its rows, roles and filter.

#include <QAbstractListModel>
#include <QSortFilterProxyModel>

#include <vector>

// A list model whose rows a tool keeps: the tool gives their number.
class RowsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool contains(int row) const { return row >= 0 && row < count(); }

protected:
    virtual int count() const = 0;
    // Announces the row, all roles.
    void rowChanged(int row);
};

// A list whose rows carry the user's highlight: the tool gives each row's flag.
class SelectableRowsModel : public RowsModel
{
    Q_OBJECT
public:
    using RowsModel::RowsModel;

    Q_INVOKABLE void toggleSelection(int index);
    // Selects the rows from the smaller to the larger of the two, both included; the others keep
    // their state.
    Q_INVOKABLE void selectRange(int from, int to);
    // Selects only `index`; -1 deselects every row.
    Q_INVOKABLE void selectSingle(int index);
    // Selects each of the rows that is not selected yet (rows outside the list are skipped) and
    // announces one selection change.
    void selectRows(const std::vector<int> &rows);

signals:
    // After each of the operations above.
    void selectionChanged();

protected:
    // The highlight flag of a row of the list.
    virtual bool &selectedFlag(int row) = 0;
};

// The rows a tool's filter lets through, in the model's order, and the way between its rows and
// the model's.
class RowsProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    // Shows `model`, which owns the proxy.
    explicit RowsProxyModel(QAbstractItemModel *model);

    // The model row of a shown row; -1 for a row that is not shown.
    int sourceRow(int row) const;
    // The position at which the proxy shows a model row, -1 when it is hidden.
    int shownAt(int sourceRow) const;
};

// The selection operations of SelectableRowsModel on the rows the proxy shows.
class SelectableRowsProxyModel : public RowsProxyModel
{
    Q_OBJECT
public:
    explicit SelectableRowsProxyModel(SelectableRowsModel *model);

    Q_INVOKABLE void toggleSelection(int row);
    // Adds the shown rows between the two to the selection; rows hidden between them stay.
    Q_INVOKABLE void selectRange(int from, int to);
    Q_INVOKABLE void selectSingle(int row);

private:
    SelectableRowsModel *m_rows;
};
