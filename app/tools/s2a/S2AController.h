/*
 * Keeps seven preview settings in step between the page, the plug-in and the settings store.
 * Construction already sends one request with the stored or default values. After that a setter
 * given a new value emits paramsChanged and sends all seven together, and a failed request leaves
 * the stored set as it was. commit() sends a separate "done" message instead of the values.
 */
#pragma once

#include "ToolController.h"

#include <QString>

// The Selection To Artboards dialog: grouping, naming, removal of the old artboards and four
// paddings. Every change is sent to the plug-in at once, which rebuilds the artboards as a live
// preview; the last accepted parameters are remembered for the next run.
class S2AController : public ToolController
{
    Q_OBJECT
    Q_PROPERTY(bool groupOverlappingElements READ groupOverlappingElements WRITE
                   setGroupOverlappingElements NOTIFY paramsChanged)
    Q_PROPERTY(
        bool nameAfterElement READ nameAfterElement WRITE setNameAfterElement NOTIFY paramsChanged)
    Q_PROPERTY(bool removeOldArtboards READ removeOldArtboards WRITE setRemoveOldArtboards NOTIFY
                   paramsChanged)
    Q_PROPERTY(double paddingLeft READ paddingLeft WRITE setPaddingLeft NOTIFY paramsChanged)
    Q_PROPERTY(double paddingRight READ paddingRight WRITE setPaddingRight NOTIFY paramsChanged)
    Q_PROPERTY(double paddingTop READ paddingTop WRITE setPaddingTop NOTIFY paramsChanged)
    Q_PROPERTY(double paddingBottom READ paddingBottom WRITE setPaddingBottom NOTIFY paramsChanged)
public:
    explicit S2AController(const ToolConnection &connection, QObject *parent = nullptr);

    bool groupOverlappingElements() const { return m_groupOverlappingElements; }
    bool nameAfterElement() const { return m_nameAfterElement; }
    bool removeOldArtboards() const { return m_removeOldArtboards; }
    double paddingLeft() const { return m_paddingLeft; }
    double paddingRight() const { return m_paddingRight; }
    double paddingTop() const { return m_paddingTop; }
    double paddingBottom() const { return m_paddingBottom; }

    void setGroupOverlappingElements(bool value);
    void setNameAfterElement(bool value);
    void setRemoveOldArtboards(bool value);
    void setPaddingLeft(double value);
    void setPaddingRight(double value);
    void setPaddingTop(double value);
    void setPaddingBottom(double value);

    bool commit() override;
    // Puts all seven values into one request, so the plug-in can rebuild the preview from that
    // request alone.
    void sendParameters();
    QStringList help() const override;

signals:
    void paramsChanged();

private:
    // Writes all seven keys, also those that did not change.
    void storeSettings() const;

    bool m_groupOverlappingElements = true;
    bool m_nameAfterElement = true;
    bool m_removeOldArtboards = true;
    // Paddings may be negative, which narrows the artboard on that side. Values read from the
    // store are limited to -1000..1000; values given to the setters are not.
    double m_paddingLeft = 0;
    double m_paddingRight = 0;
    double m_paddingTop = 0;
    double m_paddingBottom = 0;
};
