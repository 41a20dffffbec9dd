// The listing of named controls that test runs ask for: names with their named ancestors, the
// rectangle in the window's pixels wherever the page sits in the window, hidden items left out,
// and the file rewritten when the page changes.
#include "ControlsListing.h"

#include <panelkit/qmlwidget.h>

#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// An unnamed Item stands between box and inner, to show that it leaves no gap or extra step in the
// listed name box/inner.
const char *const kPage = R"(
import QtQuick 2.9
Item {
    width: 300; height: 200
    Rectangle {
        objectName: "box"
        x: 10; y: 20; width: 30; height: 40
        Item {
            Rectangle { objectName: "inner"; x: 5; y: 6; width: 10; height: 12 }
        }
    }
    Rectangle { objectName: "hidden"; visible: false; width: 5; height: 5 }
    Rectangle { objectName: "moving"; x: 100; y: 100; width: 20; height: 20 }
}
)";

} // namespace

class ControlsListingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through Qt's parent link, so it dangles once cleanup() has reset the
    // window.
    QmlWidget *m_page = nullptr;

    QString read(const QString &file) const
    {
        QFile listing(file);
        return listing.open(QIODevice::ReadOnly) ? QString::fromUtf8(listing.readAll()) : QString();
    }

private slots:
    void init()
    {
        QFile page(m_folder.filePath(QStringLiteral("Page.qml")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(kPage);
        // Closing flushes the text, so the page is complete on disk before setSource() reads it.
        page.close();
        // The page sits 7 pixels in from the window's corner.
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(7, 7, 7, 7);
        m_page = new QmlWidget(m_window.get());
        layout->addWidget(m_page);
        m_page->setSource(QUrl::fromLocalFile(page.fileName()));
        // 300 by 200 for the page plus 7 on each side gives 314 by 214, so the page keeps its own
        // size.
        m_window->resize(314, 214);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void namesTheVisibleControlsWithTheirPlaceInTheWindow()
    {
        const QString listing = ControlsListing::listing();
        const QStringList lines = listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Each place adds up its ancestors and the margin: box is at 7+10=17 and 7+20=27, inner at
        // 17+5=22 and 27+6=33. Sizes stay as they are.
        QCOMPARE(lines, (QStringList{QStringLiteral("box\t17 27 30 40"),
                                     QStringLiteral("box/inner\t22 33 10 12"),
                                     QStringLiteral("moving\t107 107 20 20")}));
    }

    void keepsTheFileUpToDate()
    {
        ControlsListing listing(m_folder.filePath(QStringLiteral("controls")));
        // The constructor takes a folder; the file inside it carries the process id.
        QVERIFY(listing.file().endsWith(
            QStringLiteral("/controls/controls-%1.txt").arg(QCoreApplication::applicationPid())));
        // The file is written some time after the change, so QTRY_VERIFY keeps the event loop
        // running and asks again until the line appears or time runs out.
        QTRY_VERIFY(read(listing.file()).contains(QStringLiteral("moving\t107 107 20 20")));
        // 50 plus the margin of 7 makes the expected 57.
        m_page->rootObject()->findChild<QQuickItem *>(QStringLiteral("moving"))->setX(50);
        QTRY_VERIFY(read(listing.file()).contains(QStringLiteral("moving\t57 107 20 20")));
        // Hiding box hides its child as well, and as box/inner also contains the searched text,
        // one check covers both lines.
        m_page->rootObject()->findChild<QQuickItem *>(QStringLiteral("box"))->setVisible(false);
        QTRY_VERIFY(!read(listing.file()).contains(QStringLiteral("box")));
    }
};

QTEST_MAIN(ControlsListingTest)

#include "ControlsListingTest.moc"
