#pragma once

#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

// The document's element tree as a flat list with levels: each row's highlight in the list
// (`selected`), its check mark (`checked`, the elements to select) and, for folders, whether
// their contents are shown.
class SelectModel : public QAbstractListModel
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

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Only "expanded" is written: collapsing hides the row's subtree, expanding shows it again
    // as the folders inside it are expanded.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void toggleSelection(int index);
    // Highlights the rows from the smaller to the larger of the two, both included.
    Q_INVOKABLE void selectRange(int from, int to);
    // Highlights only `index`; -1 clears every highlight.
    Q_INVOKABLE void selectSingle(int index);
    // Sets the check mark of every highlighted row.
    Q_INVOKABLE void checkSelected(bool check);

    const std::vector<Element> &elements() const { return m_elements; }
    // Replaces the list (a model reset).
    void setElements(std::vector<Element> elements);

    // Highlights the row unless it already is; false when there is nothing to change.
    bool highlight(int row);
    void setChecked(int row, bool checked);

private:
    bool contains(int row) const { return row >= 0 && row < int(m_elements.size()); }
    void rowChanged(int row);
    int layoutSubtree(int row, bool show);

    std::vector<Element> m_elements;
};

// Shows the rows that no collapsed folder hides and that pass the query. Its operations take
// the rows it shows.
class SelectProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SelectProxyModel(SelectModel *model);

    Q_INVOKABLE void toggleSelection(int row);
    // Adds the shown rows between the two to the highlight; rows hidden between them stay.
    Q_INVOKABLE void selectRange(int from, int to);
    Q_INVOKABLE void selectSingle(int row);
    // Sets the check mark of the shown highlighted rows only.
    Q_INVOKABLE void checkSelected(bool check);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int sourceRow(int row) const;

    SelectModel *m_model;
};

// Whether every character of `query` is found in `name`, in order and ignoring case, each
// search starting where the previous character was found (so one character may serve two).
bool queryMatches(const QString &name, const QString &query);
// Sets `matches` of every element for `query`; the folders above a match match too.
void applyQuery(std::vector<SelectModel::Element> &elements, const QString &query);
