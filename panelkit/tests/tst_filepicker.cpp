/*
 * Sends a synthetic drag to the picker on a test page and compares what the page then reports: the
 * accepted paths and the current file. Each row names a page, the dropped URLs and both expected
 * results, and every case runs against both generations of the picker. The page must be loaded and
 * shown before the drop point can be worked out from the combo box's place in the scene.
 */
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
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QString>("current");
    // The 2.x picker (what 2.1 pages get) and the 1.0 one drop the same way.
    for (const char *generation : {"2.0", "1.0"}) {
        // The generation "1.0" selects FilePickerPage10.qml, and "2.0" fills the placeholder with
        // nothing, giving FilePickerPage.qml.
        const QString page =
            QStringLiteral("qrc:/tests/pages/FilePickerPage%1.qml")
                .arg(QLatin1String(generation) == QLatin1String("1.0") ? QStringLiteral("10")
                                                                       : QString());
        // Starts a row such as "2.0, two files" with the page already filled in. The std::ref
        // keeps the return value a reference to Qt's own row, so the columns streamed after get()
        // land in it and not in a copy.
        const auto row = [&](const char *name) {
            return std::ref(QTest::addRow("%s, %s", generation, name) << page);
        };
        row("upper-case extension").get() << QStringList{"file:///data/Logo.PNG"}
                                          << QStringList{"/data/Logo.PNG"} << "/data/Logo.PNG";
        row("blank in the name").get() << QStringList{"file:///data/my%20file.png"}
                                       << QStringList{"/data/my file.png"} << "/data/my file.png";
        // The drop is accepted and reported, yet the current file stays empty.
        row("not offered").get() << QStringList{"file:///tmp/other.jpg"}
                                 << QStringList{"/tmp/other.jpg"} << "";
        // Two files are refused as a whole, though the first would be accepted alone.
        row("two files").get() << QStringList{"file:///data/Logo.PNG", "file:///data/b.png"}
                               << QStringList{} << "";
        row("other extension").get()
            << QStringList{"file:///data/notes.txt"} << QStringList{} << "";
        // The name is "png" without a dot, so it must not pass for an extension.
        row("no extension").get() << QStringList{"file:///data/png"} << QStringList{} << "";
    }
}

void TestFilePicker::drop()
{
    QFETCH(QString, page);
    QFETCH(QStringList, urls);
    QFETCH(QStringList, accepted);
    QFETCH(QString, current);
    QmlWidget widget{QUrl(page), nullptr};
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

    // Qt Quick hands a drop to the items that took the drag on its way in, so enter and move have
    // to come first. The events do not own the mime data, which therefore lives on the stack until
    // the end.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &dropped);

    // sendEvent delivers synchronously, so the results can be read without waiting.
    QCOMPARE(widget.rootObject()->property("accepted").toStringList(), accepted);
    QCOMPARE(widget.rootObject()->property("currentFile").toString(), current);
}

QTEST_MAIN(TestFilePicker)
#include "tst_filepicker.moc"
