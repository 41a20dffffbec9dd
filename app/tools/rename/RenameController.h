#pragma once

#include "RenameModel.h"
#include "ToolController.h"

#include <QString>
#include <QStringList>

#include <vector>

// The Rename Everything dialog: every option's names, asked for once; the new names computed
// here, live, from a replacement, a case conversion and a name template with a counter, or from
// the name typed for a row. Each change rebuilds the rows once control is back in the event loop.
// Nothing reaches the document before the commit, which sends the chosen option's new names.
class RenameController : public ToolController
{
    Q_OBJECT
    Q_PROPERTY(QObject *model READ model CONSTANT)
    Q_PROPERTY(QString replaceWhat READ replaceWhat WRITE setReplaceWhat NOTIFY parametersChanged)
    Q_PROPERTY(QString replaceWith READ replaceWith WRITE setReplaceWith NOTIFY parametersChanged)
    Q_PROPERTY(
        QString nameTemplate READ nameTemplate WRITE setNameTemplate NOTIFY parametersChanged)
    Q_PROPERTY(int baseIndex READ baseIndex WRITE setBaseIndex NOTIFY parametersChanged)
    Q_PROPERTY(int step READ step WRITE setStep NOTIFY parametersChanged)
    Q_PROPERTY(
        bool renameSelected READ renameSelected WRITE setRenameSelected NOTIFY parametersChanged)
    Q_PROPERTY(QStringList modes READ modes CONSTANT)
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY parametersChanged)
    Q_PROPERTY(QStringList caseConversions READ caseConversions CONSTANT)
    Q_PROPERTY(
        int caseConversion READ caseConversion WRITE setCaseConversion NOTIFY parametersChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY parametersChanged)
public:
    explicit RenameController(const ToolConnection &connection, QObject *parent = nullptr);

    QObject *model() { return m_proxy; }
    QString replaceWhat() const { return m_replaceWhat; }
    QString replaceWith() const { return m_replaceWith; }
    QString nameTemplate() const { return m_nameTemplate; }
    int baseIndex() const { return m_baseIndex; }
    int step() const { return m_step; }
    bool renameSelected() const { return m_renameSelected; }
    QStringList modes() const { return m_modes; }
    int mode() const { return m_mode; }
    QStringList caseConversions() const;
    int caseConversion() const { return m_caseConversion; }
    QString filter() const { return m_proxy->filter(); }

    void setReplaceWhat(const QString &value);
    void setReplaceWith(const QString &value);
    void setNameTemplate(const QString &value);
    void setBaseIndex(int value);
    void setStep(int value);
    void setRenameSelected(bool value);
    // Another option deselects every row.
    void setMode(int value);
    void setCaseConversion(int value);
    // Keeps the shown rows' typed names and deselects every row, whether the text changed or not.
    void setFilter(const QString &value);

    RenameModel &rows() { return *m_model; }
    RenameProxyModel &proxy() { return *m_proxy; }
    // The new name of every row of the current option, in the option's order.
    const QStringList &newNames() const { return m_newNames; }

    // Rebuilds the rows and the new names from the parameters, the typed names and the selection.
    void updateNames();
    // Keeps the typed names of the rows the list shows for their option.
    void storeOverrides();
    // The new name of one row from its name and its position in the shown list.
    QString computeNewNames(const QString &name, int position) const;

    bool commit() override;
    QStringList help() const override;

signals:
    void parametersChanged();

private:
    void requestNames();
    void loadSettings();
    void storeSettings() const;
    void showFailure(const QString &text);

    RenameModel *m_model;
    RenameProxyModel *m_proxy;

    QStringList m_modes;
    std::vector<QStringList> m_names;     // per option, as listed
    std::vector<QStringList> m_overrides; // per option, the names typed for its rows
    QStringList m_newNames;

    QString m_replaceWhat;
    QString m_replaceWith;
    QString m_nameTemplate;
    int m_baseIndex = 1;
    int m_step = 1;
    bool m_renameSelected = false;
    int m_mode = -1;
    int m_caseConversion = 0;
};
