/*
 * Keeps the rows and their check marks and hands them to views through one table of roles;
 * setFiles replaces every row without emitting checkedChanged, so its caller refreshes whatever
 * depends on the marks.
 */
#include "CollectModel.h"

#include "RowRoles.h"

namespace {

using Row = CollectModel::Row;

const RowRoles<Row> kRoles{
    {CollectModel::FilenameRole, "filename", rowField<&Row::filename>},
    {CollectModel::CheckedRole, "checked", rowField<&Row::checked>},
};

} // namespace

QVariant CollectModel::data(const QModelIndex &index, int role) const
{
    return kRoles.data(m_rows, index, role);
}

QHash<int, QByteArray> CollectModel::roleNames() const
{
    return kRoles.names();
}

void CollectModel::check(int index, bool checked)
{
    // The index is tested first because m_rows is read right after it. An unchanged mark returns
    // before the signal, so it causes no rebuilding of the lists.
    if (!contains(index) || m_rows[std::size_t(index)].checked == checked)
        return;
    m_rows[std::size_t(index)].checked = checked;
    emit checkedChanged();
}

void CollectModel::setFiles(const QStringList &filenames)
{
    beginResetModel();
    m_rows.clear();
    for (const QString &filename : filenames)
        m_rows.push_back({filename, true});
    endResetModel();
}

QStringList CollectModel::checkedFiles() const
{
    QStringList files;
    for (const Row &row : m_rows) {
        if (row.checked)
            files << row.filename;
    }
    return files;
}
