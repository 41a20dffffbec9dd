#include <panelkit/qmlwidget.h>

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QtTest>

// Shows every control of a generation on one page and keeps a picture of it for people to look at
// (in GALLERY_DIR); the checks below only make sure that the page drew the generation's look.
class TestGallery : public QObject
{
    Q_OBJECT
private slots:
    void pageShowsEveryControl_data();
    void pageShowsEveryControl();
};

static bool contains(const QImage &image, QColor color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == color)
                return true;
        }
    }
    return false;
}

void TestGallery::pageShowsEveryControl_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("colors");
    // 2.1: the accent of the checked switch, the ground of a button, the page.
    QTest::newRow("2.1") << "qrc:/tests/pages/Gallery21.qml"
                         << "tesselui-2.1-gallery.png"
                         << QStringList{"#faca43", "#3A3A42", "#2b2b31"};
    // 1.0: the focused button, the disabled combo box, the check box's square.
    QTest::newRow("1.0") << "qrc:/tests/pages/Gallery10.qml"
                         << "tesselui-1.0-gallery.png"
                         << QStringList{"#DA4316", "#F0F0F0", "#ADABA2"};
}

void TestGallery::pageShowsEveryControl()
{
    QFETCH(QString, page);
    QFETCH(QString, picture);
    QFETCH(QStringList, colors);
    QmlWidget widget{QUrl(page), nullptr};
    QVERIFY2(
        widget.errors().isEmpty(),
        qPrintable(widget.errors().isEmpty() ? QString() : widget.errors().front().toString()));
    widget.resize(640, 480);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTest::qWait(100);
    const QImage image = widget.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(640, 480));

    QDir().mkpath(GALLERY_DIR);
    QVERIFY(image.save(QStringLiteral(GALLERY_DIR "/") + picture));

    for (const QString &color : colors)
        QVERIFY2(contains(image, QColor(color)), qPrintable(color));
}

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
