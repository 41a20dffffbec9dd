#pragma once

#include "FakeConnection.h"
#include "ToolPage.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QtTest>

#include <functional>
#include <memory>

class QQuickItem;

// What every tool page's test shares: the page in a ToolPage, the controller behind it on a
// FakeConnection that stands for the plug-in, and the checks that hold for every page. A test
// opens its page in init(); cleanup() closes the page before its controller goes.
class ToolPageTestBase : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<ToolPage> m_page;
    std::shared_ptr<FakeConnection> m_connection;

    // The first item named `name` below `from` (default: the page's root).
    QQuickItem *find(const QString &name, QQuickItem *from = nullptr) const
    {
        return m_page->find(name, from);
    }

    // Closes the page, then drops its controller.
    virtual void closeRun() = 0;

    // The plug-in's error may quote a name from a document, markup included: `showError` makes
    // the page's label "error" show the text given, and a click on its link opens only a web link.
    void checkErrorLinks(const std::function<void(const std::string &)> &showError);

private slots:
    void cleanup() { closeRun(); }

    // None of the families the controls name is installed everywhere: those missing give way to
    // the default sans-serif face, never to a serif one.
    void textsAreDrawnInTheirFaces();
};

template<typename Controller>
class ToolPageTest : public ToolPageTestBase
{
protected:
    std::unique_ptr<Controller> m_controller;

    // Starts a run of the dialog on a fresh page: a fresh connection, given its first replies by
    // `answers`; the controller, which sends its first request as it is made; and its page
    // "qrc:/qml/<page>" at `size`.
    void open(const QString &page, QSize size = QSize(600, 430),
              const std::function<void(FakeConnection &)> &answers = {})
    {
        closeRun();
        m_page = std::make_unique<ToolPage>();
        m_connection = std::make_shared<FakeConnection>();
        if (answers)
            answers(*m_connection);
        m_controller = std::make_unique<Controller>(m_connection);
        QVERIFY(m_page->load(m_controller.get(), page, size));
    }

    void closeRun() override
    {
        m_page.reset();
        m_controller.reset();
    }
};
