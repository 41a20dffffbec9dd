#pragma once

#include "CollectModel.h"
#include "ToolController.h"

#include <QString>
#include <QStringList>

#include <vector>

// The Collect Resources dialog: the open documents with their linked files and fonts, asked for
// once; the documents to collect are checked in the list, and the linked files and fonts of the
// checked ones are shown beside it. The commit sends the checked documents' file names, after
// which the plug-in asks for the target folder and collects.
class CollectController : public ToolController
{
    Q_OBJECT
    Q_PROPERTY(QObject *sources READ sources CONSTANT)
    Q_PROPERTY(QStringList links READ links NOTIFY linksFontsChanged)
    Q_PROPERTY(QStringList fonts READ fonts NOTIFY linksFontsChanged)
public:
    // One open document as the plug-in described it.
    struct Source
    {
        QString filename;
        QStringList linked;
        QStringList fonts;
    };

    explicit CollectController(const ToolConnection &connection);

    QObject *sources() { return m_model; }
    CollectModel &model() { return *m_model; }
    const std::vector<Source> &received() const { return m_sources; }
    QStringList links() const { return m_links; }
    QStringList fonts() const { return m_fonts; }

    bool commit() override;
    QStringList help() const override;

    // Lists the linked files and fonts of the checked documents, each once and sorted by
    // character code; a linked file that is itself a checked document is left out. Runs one
    // event-loop turn after every change of a check mark.
    void updateLinksFonts();

signals:
    void linksFontsChanged();

private:
    void requestData();

    std::vector<Source> m_sources;
    CollectModel *m_model;
    QStringList m_links;
    QStringList m_fonts;
};
