#pragma once

#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

// The rows of the option being renamed: each object's listed name, its computed new name, the
// name the user typed for it (if any) and whether it is selected in the list.
class RenameModel : public QAbstractListModel
{
    Q_OBJECT
public:
    struct Item
    {
        QString from;     // as the plug-in listed it
        QString to;       // the computed new name
        QString override; // typed by the user for this row; "" when none
        bool selected = false;
    };

    enum Roles {
        FromRole = Qt::UserRole + 1, // 257
        ToRole,
        OverrideRole,
        SelectedRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Only the override is written; the call succeeds for it even when the text is unchanged.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void toggleSelection(int index);
    // Selects the rows from the smaller to the larger of the two, both included; the others keep
    // their state.
    Q_INVOKABLE void selectRange(int from, int to);
    // Selects only `index`; -1 deselects every row.
    Q_INVOKABLE void selectSingle(int index);
    // Selects each of the rows that is not selected yet (rows outside the list are skipped) and
    // announces one selection change.
    void selectRows(const std::vector<int> &rows);

    // The option the rows belong to (-1 before the first); a new option clears the rows.
    int option() const { return m_option; }
    void setOption(int option);

    const std::vector<Item> &items() const { return m_items; }
    // Puts rebuilt rows in: as changed rows when their number is the same, else by a reset.
    void setItems(std::vector<Item> items);

signals:
    void overrideChanged();
    void selectionChanged();

private:
    bool contains(int row) const { return row >= 0 && row < int(m_items.size()); }
    void rowChanged(int row);

    std::vector<Item> m_items;
    int m_option = -1;
};

// The rows whose listed name contains the filter text, ignoring case (every row for an empty
// filter). Its selection operations take the rows it shows.
class RenameProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit RenameProxyModel(RenameModel *model);

    QString filter() const { return m_filter; }
    // Refilters when the text differs; no signal of its own.
    void setFilter(const QString &filter);

    // The position at which the proxy shows a source row, -1 when it is hidden.
    int shownAt(int sourceRow) const;

    Q_INVOKABLE void toggleSelection(int row);
    Q_INVOKABLE void selectRange(int from, int to);
    Q_INVOKABLE void selectSingle(int row);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int sourceRow(int row) const;

    RenameModel *m_model;
    QString m_filter;
};
