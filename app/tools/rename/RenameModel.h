#pragma once

#include "SelectableRowsModel.h"

#include <QString>

#include <vector>

// The rows of the option being renamed: each object's listed name, its computed new name, the
// name the user typed for it (if any) and whether it is selected in the list.
class RenameModel : public SelectableRowsModel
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

    using SelectableRowsModel::SelectableRowsModel;

    QVariant data(const QModelIndex &index, int role) const override;
    // Only the override is written; the call succeeds for it even when the text is unchanged.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    // The option the rows belong to (-1 before the first); a new option clears the rows.
    int option() const { return m_option; }
    void setOption(int option);

    const std::vector<Item> &items() const { return m_items; }
    // Puts rebuilt rows in: as changed rows when their number is the same, else by a reset.
    void setItems(std::vector<Item> items);

signals:
    void overrideChanged();

protected:
    int count() const override { return int(m_items.size()); }
    bool &selectedFlag(int row) override { return m_items[std::size_t(row)].selected; }

private:
    std::vector<Item> m_items;
    int m_option = -1;
};

// The rows whose listed name contains the filter text, ignoring case (every row for an empty
// filter). Its selection operations take the rows it shows.
class RenameProxyModel : public SelectableRowsProxyModel
{
    Q_OBJECT
public:
    explicit RenameProxyModel(RenameModel *model);

    QString filter() const { return m_filter; }
    // Refilters when the text differs; no signal of its own.
    void setFilter(const QString &filter);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    RenameModel *m_model;
    QString m_filter;
};
