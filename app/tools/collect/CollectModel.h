#pragma once

#include "SelectableRowsModel.h"

#include <QString>
#include <QStringList>

#include <vector>

// The open documents of the Collect Resources dialog, in the order the plug-in sent them, each
// with its check mark (the documents to collect). A check mark changed by the user is announced
// by checkedChanged only: the row's check box already shows it.
class CollectModel : public RowsModel
{
    Q_OBJECT
public:
    struct Row
    {
        QString filename;
        bool checked = true;
    };

    enum Roles {
        FilenameRole = Qt::UserRole + 1, // 257
        CheckedRole,                     // 258
    };

    using RowsModel::RowsModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Stores a changed check mark of a row of the list; anything else does nothing.
    Q_INVOKABLE void check(int index, bool checked);

    // Replaces the rows (a model reset): one checked row per file name.
    void setFiles(const QStringList &filenames);
    // The file names of the checked rows, in row order.
    QStringList checkedFiles() const;

signals:
    void checkedChanged();

protected:
    int count() const override { return int(m_rows.size()); }

private:
    std::vector<Row> m_rows;
};
