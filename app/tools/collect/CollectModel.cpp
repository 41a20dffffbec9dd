#include "CollectModel.h"

int CollectModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CollectModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case FilenameRole:
        return row.filename;
    case CheckedRole:
        return row.checked;
    default:
        return {};
    }
}

QHash<int, QByteArray> CollectModel::roleNames() const
{
    return {{FilenameRole, "filename"}, {CheckedRole, "checked"}};
}

void CollectModel::check(int index, bool checked)
{
    if (index < 0 || index >= int(m_rows.size()) || m_rows[std::size_t(index)].checked == checked)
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
