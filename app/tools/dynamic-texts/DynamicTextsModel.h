#pragma once

#include "SelectableRowsModel.h"

#include <QString>

#include <vector>

// The document's text frames as the plug-in describes them, in its order: the row of an element
// is the plug-in's element index. Read-only for the views.
class DynamicTextsModel : public RowsModel
{
    Q_OBJECT
public:
    struct Element
    {
        QString name;
        QString content;
        bool selected = false; // fully selected when the run started
        bool dynamic = false;  // carries a format
        QString format;
    };

    enum Roles {
        NameRole = Qt::UserRole + 1,
        ContentRole,
        SelectedRole,
        DynamicRole,
        FormatRole,
    };

    using RowsModel::RowsModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<Element> &elements() const { return m_elements; }
    // Replaces the list (a model reset).
    void setElements(std::vector<Element> elements);
    // Replaces one element and announces that row, all roles.
    void setElement(int row, Element element);

protected:
    int count() const override { return int(m_elements.size()); }

private:
    std::vector<Element> m_elements;
};

// The frames the list shows: those whose name or content holds the query (ignoring case) and
// that pass the choice of `elementsToShow` (0 all, 1 selected, 2 unselected, 3 dynamic,
// 4 static). It does not sort, so a shown row keeps its place when another one leaves.
class DynamicTextsProxyModel : public RowsProxyModel
{
    Q_OBJECT
public:
    explicit DynamicTextsProxyModel(DynamicTextsModel *model);

    QString query() const { return m_query; }
    int elementsToShow() const { return m_elementsToShow; }
    // Each filters again only for a value that differs from the stored one.
    void setQuery(const QString &query);
    void setElementsToShow(int elementsToShow);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    DynamicTextsModel *m_model;
    QString m_query;
    QString m_lowerQuery;
    int m_elementsToShow = 0;
};
