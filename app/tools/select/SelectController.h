#pragma once

#include "SelectModel.h"
#include "ToolController.h"

#include <QString>

// The Select By Name dialog: the document's element tree, asked for once, filtered by a search
// query; the commit sends the positions of every checked element, shown or not.
class SelectController : public ToolController
{
    Q_OBJECT
    Q_PROPERTY(QObject *model READ model CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
public:
    explicit SelectController(const ToolConnection &connection);

    QObject *model() { return m_proxy; }
    QString query() const { return m_query; }
    void setQuery(const QString &query);

    SelectModel &elements() { return *m_model; }
    SelectProxyModel &proxy() { return *m_proxy; }

    bool commit() override;
    QStringList help() const override;

signals:
    void queryChanged();

private:
    void requestNames();
    void refilter();

    SelectModel *m_model;
    SelectProxyModel *m_proxy;
    QString m_query;
};
