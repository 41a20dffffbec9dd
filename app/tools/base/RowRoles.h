#pragma once

#include <QByteArray>
#include <QHash>
#include <QModelIndex>
#include <QVariant>

#include <initializer_list>
#include <vector>

// The roles of a list's rows in one table: each role's number, the name the page reads it by and
// how a row gives its value. A list model's data() and roleNames() both read their table:
//     const RowRoles<Item> kRoles{{FromRole, "from", rowField<&Item::from>}, ...};
template<typename Row>
class RowRoles
{
public:
    struct Role
    {
        int role;
        const char *name;
        QVariant (*value)(const Row &);
    };

    RowRoles(std::initializer_list<Role> roles)
        : m_roles(roles)
    {}

    // The value of `role` for the row of `rows` that `index` names; invalid for an index outside
    // the rows or a role not in the table.
    QVariant data(const std::vector<Row> &rows, const QModelIndex &index, int role) const
    {
        if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= rows.size())
            return {};
        for (const Role &entry : m_roles) {
            if (entry.role == role)
                return entry.value(rows[std::size_t(index.row())]);
        }
        return {};
    }

    QHash<int, QByteArray> names() const
    {
        QHash<int, QByteArray> names;
        for (const Role &entry : m_roles)
            names.insert(entry.role, entry.name);
        return names;
    }

private:
    std::vector<Role> m_roles;
};

// A role that shows a field of the row as it is.
template<auto Field, typename Row>
QVariant rowField(const Row &row)
{
    return QVariant(row.*Field);
}
