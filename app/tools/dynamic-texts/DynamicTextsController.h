#pragma once

#include "DynamicTextsModel.h"
#include "ToolController.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The Dynamic Texts dialog: the document's text frames and the variable table, asked for once,
// shown through a filter; a frame's format previewed, set (the frame becomes dynamic) or reset
// (static) at once in the document; the commit keeps the changes.
class DynamicTextsController : public ToolController
{
    Q_OBJECT
    Q_PROPERTY(QObject *model READ model CONSTANT)
    Q_PROPERTY(QVariantList variables READ variables CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY filterChanged)
    Q_PROPERTY(int elementsToShow READ elementsToShow WRITE setElementsToShow NOTIFY filterChanged)
public:
    explicit DynamicTextsController(const ToolConnection &connection);

    QObject *model() { return m_proxy; }
    QVariantList variables() const { return m_variables; }
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    int elementsToShow() const { return m_elementsToShow; }
    // Takes 0 to 4 only; anything else is ignored.
    void setElementsToShow(int elementsToShow);

    DynamicTextsModel &elements() { return *m_model; }
    DynamicTextsProxyModel &proxy() { return *m_proxy; }

    // The element of a shown row: "name", "content", "format" and "dynamic"; empty for a row
    // that is not shown.
    Q_INVOKABLE QVariantMap elementAt(int index) const;
    // The format expanded by the plug-in; empty when that failed (then `error` tells why).
    Q_INVOKABLE QString preview(const QString &format);
    // Makes the frame of a shown row dynamic with `format` (set) or static. Returns the frame's
    // element after the exchange, read through its model row, since the filter may have taken
    // the row out of the list; empty for a row that is not shown.
    Q_INVOKABLE QVariantMap updateElement(int index, bool set, const QString &format);

    bool commit() override;
    QStringList help() const override;

signals:
    void filterChanged();

private:
    void requestInformation();
    void applyFilter();
    QVariantMap elementMap(int modelRow) const;

    DynamicTextsModel *m_model;
    DynamicTextsProxyModel *m_proxy;
    int m_elementsToShow = 1;
    QString m_query;
    QVariantList m_variables;
};
