#pragma once

#include "SelectableRowsModel.h"

#include <QString>

#include <vector>

// The document's element tree as a flat list with levels: each row's highlight in the list
// (`selected`), its check mark (`checked`, the elements to select) and, for folders, whether
// their contents are shown.
class SelectModel : public SelectableRowsModel
{
    Q_OBJECT
public:
    struct Element
    {
        QString name;
        int level = 0;
        bool selected = false; // highlighted in the list
        bool checked = false;  // to be selected in the document
        bool folder = false;
        bool expanded = true;
        bool visible = true; // no ancestor folder is collapsed
        bool matches = true; // passes the search query
    };

    enum Roles {
        NameRole = Qt::UserRole + 1,
        LevelRole,
        SelectedRole,
        CheckedRole,
        FolderRole,
        ExpandedRole,
    };

    using SelectableRowsModel::SelectableRowsModel;

    QVariant data(const QModelIndex &index, int role) const override;
    // Only "expanded" is written: collapsing hides the row's subtree, expanding shows it again
    // as the folders inside it are expanded.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    // Sets the check mark of every highlighted row.
    Q_INVOKABLE void checkSelected(bool check);

    const std::vector<Element> &elements() const { return m_elements; }
    // Replaces the list (a model reset).
    void setElements(std::vector<Element> elements);

    void setChecked(int row, bool checked);

protected:
    int count() const override { return int(m_elements.size()); }
    bool &selectedFlag(int row) override { return m_elements[std::size_t(row)].selected; }

private:
    int layoutSubtree(int row, bool show);

    std::vector<Element> m_elements;
};

// Shows the rows that no collapsed folder hides and that pass the query. Its operations take
// the rows it shows.
class SelectProxyModel : public SelectableRowsProxyModel
{
    Q_OBJECT
public:
    explicit SelectProxyModel(SelectModel *model);

    // Sets the check mark of the shown highlighted rows only.
    Q_INVOKABLE void checkSelected(bool check);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    SelectModel *m_model;
};

// Whether every character of `query` is found in `name`, in order and ignoring case, each
// search starting where the previous character was found (so one character may serve two).
bool queryMatches(const QString &name, const QString &query);
// Sets `matches` of every element for `query`; the folders above a match match too.
void applyQuery(std::vector<SelectModel::Element> &elements, const QString &query);
