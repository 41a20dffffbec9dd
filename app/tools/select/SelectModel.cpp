/*
 * Keeps a tree as a flat vector, where a row's subtree is the run of rows after it with a greater
 * level. Collapsing folders sets `visible` and the query sets `matches`; the two are worked out
 * separately and the proxy shows a row only when both hold. Check marks depend on neither, so
 * hidden rows keep theirs.
 */
#include "SelectModel.h"

#include "RowRoles.h"

#include <algorithm>
#include <utility>

namespace {

using Element = SelectModel::Element;

// Both data() and roleNames() use this table, so a role left out here could be neither read nor
// named in QML.
const RowRoles<Element> kRoles{
    {SelectModel::NameRole, "name", rowField<&Element::name>},
    {SelectModel::LevelRole, "level", rowField<&Element::level>},
    {SelectModel::SelectedRole, "selected", rowField<&Element::selected>},
    {SelectModel::CheckedRole, "checked", rowField<&Element::checked>},
    {SelectModel::FolderRole, "folder", rowField<&Element::folder>},
    {SelectModel::ExpandedRole, "expanded", rowField<&Element::expanded>},
};

} // namespace

QVariant SelectModel::data(const QModelIndex &index, int role) const
{
    return kRoles.data(m_elements, index, role);
}

bool SelectModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != ExpandedRole || !index.isValid() || !contains(index.row()))
        return false;
    const int row = index.row();
    Element &element = m_elements[std::size_t(row)];
    element.expanded = value.toBool();
    const int end = layoutSubtree(row, element.expanded);
    // The end is one past the subtree. If row 2 has its contents in rows 3 and 4, the end is 5 and
    // rows 2 to 4 are reported; a row without contents reports only itself.
    emit dataChanged(this->index(row), this->index(end - 1));
    return true;
}

// Shows or hides the rows below `row`; a folder inside shows its own contents only while it is
// expanded. Returns the row after the subtree.
int SelectModel::layoutSubtree(int row, bool show)
{
    // Expanding a folder that holds a collapsed one shows the inner folder's row but not its
    // contents, since the recursive call gets false. That call also returns the row to go on from,
    // so no row is visited twice.
    const int level = m_elements[std::size_t(row)].level;
    int next = row + 1;
    while (next < int(m_elements.size()) && m_elements[std::size_t(next)].level > level) {
        Element &element = m_elements[std::size_t(next)];
        element.visible = show;
        if (element.folder)
            next = layoutSubtree(next, show && element.expanded);
        else
            ++next;
    }
    return next;
}

QHash<int, QByteArray> SelectModel::roleNames() const
{
    return kRoles.names();
}

// Covers highlighted rows that are hidden as well, unlike the proxy's method of the same name.
void SelectModel::checkSelected(bool check)
{
    for (int row = 0; row < int(m_elements.size()); ++row) {
        if (m_elements[std::size_t(row)].selected)
            setChecked(row, check);
    }
}

void SelectModel::setElements(std::vector<Element> elements)
{
    beginResetModel();
    m_elements = std::move(elements);
    endResetModel();
}

void SelectModel::setChecked(int row, bool checked)
{
    // A row out of range or an unchanged mark is ignored, so views get no needless update.
    if (!contains(row) || m_elements[std::size_t(row)].checked == checked)
        return;
    m_elements[std::size_t(row)].checked = checked;
    rowChanged(row);
}

SelectProxyModel::SelectProxyModel(SelectModel *model)
    : SelectableRowsProxyModel(model)
    , m_model(model)
{}

bool SelectProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const auto &elements = m_model->elements();
    if (sourceRow < 0 || sourceRow >= int(elements.size()))
        return false;
    const SelectModel::Element &element = elements[std::size_t(sourceRow)];
    return element.visible && element.matches;
}

void SelectProxyModel::checkSelected(bool check)
{
    // The source rows are collected first, because setChecked() announces changes, and filtering
    // again during the loop could renumber the proxy's rows.
    std::vector<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        const int source = sourceRow(row);
        if (m_model->elements()[std::size_t(source)].selected)
            rows.push_back(source);
    }
    for (int row : rows)
        m_model->setChecked(row, check);
}

bool queryMatches(const QString &name, const QString &query)
{
    int position = 0;
    for (const QChar character : query) {
        // The search starts at the last hit, not after it: "aa" matches "Badge" by finding the
        // same letter at 1 twice, while "ab" fails, as no b follows. An empty query matches
        // everything.
        position = name.indexOf(character, position, Qt::CaseInsensitive);
        if (position < 0)
            return false;
    }
    return true;
}

void applyQuery(std::vector<SelectModel::Element> &elements, const QString &query)
{
    // Holds the row numbers of the elements above the current one, one per level. For levels 0, 1,
    // 2, 1 it is {0, 1} at row 2 and shrinks to {0} at row 3.
    std::vector<std::size_t> ancestors;
    for (std::size_t row = 0; row < elements.size(); ++row) {
        SelectModel::Element &element = elements[row];
        element.matches = query.isEmpty() || queryMatches(element.name, query);
        // A row is at most one level deeper than the row before it.
        const auto level = std::size_t(std::max(element.level, 0));
        if (level > ancestors.size() && row > 0)
            ancestors.push_back(row - 1);
        while (level < ancestors.size())
            ancestors.pop_back();
        if (element.matches) {
            // Ancestors come earlier in the list, so their own result is already set and cannot
            // overwrite this one.
            for (std::size_t ancestor : ancestors)
                elements[ancestor].matches = true;
        }
    }
}
