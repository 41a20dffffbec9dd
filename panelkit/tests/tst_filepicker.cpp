#include <panelkit/qmlwidget.h>

#include <QDragEnterEvent>
#include <QMimeData>
#include <QQuickItem>
#include <QtTest>

// Dropping files on the file picker of TesselUI, as a file manager does.
class TestFilePicker : public QObject
{
    Q_OBJECT
private slots:
    void drop_data();
    void drop();
};

void TestFilePicker::drop_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QString>("current");
    QTest::newRow("upper-case extension") << QStringList{"file:///data/Logo.PNG"}
                                          << QStringList{"/data/Logo.PNG"} << "/data/Logo.PNG";
    QTest::newRow("blank in the name") << QStringList{"file:///data/my%20file.png"}
                                       << QStringList{"/data/my file.png"} << "/data/my file.png";
    QTest::newRow("not offered") << QStringList{"file:///tmp/other.jpg"}
                                 << QStringList{"/tmp/other.jpg"} << "";
    QTest::newRow("two files") << QStringList{"file:///data/Logo.PNG", "file:///data/b.png"}
                               << QStringList{} << "";
    QTest::newRow("other extension")
        << QStringList{"file:///data/notes.txt"} << QStringList{} << "";
    QTest::newRow("no extension") << QStringList{"file:///data/png"} << QStringList{} << "";
}

void TestFilePicker::drop()
{
    QFETCH(QStringList, urls);
    QFETCH(QStringList, accepted);
    QFETCH(QString, current);
    QmlWidget widget(QUrl("qrc:/tests/pages/FilePickerPage.qml"), nullptr);
    QVERIFY(widget.rootObject());
    widget.resize(320, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    auto *picker = widget.rootObject()->findChild<QQuickItem *>("picker");
    auto *combo = picker->property("comboBox").value<QQuickItem *>();
    const QPoint at = combo->mapToScene(QPointF(combo->width() / 2, combo->height() / 2)).toPoint();
    QMimeData data;
    QList<QUrl> list;
    for (const QString &url : urls)
        list.append(QUrl(url));
    data.setUrls(list);

    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &dropped);

    QCOMPARE(widget.rootObject()->property("accepted").toStringList(), accepted);
    QCOMPARE(widget.rootObject()->property("currentFile").toString(), current);
}

QTEST_MAIN(TestFilePicker)
#include "tst_filepicker.moc"
