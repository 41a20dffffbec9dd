#include <panelkit/qmlwidget.h>

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QtTest>

// Shows every 2.1 control on one page and keeps a picture of it for people to look at
// (GALLERY_OUTPUT); the checks below only make sure that the page drew the dark look.
class TestGallery : public QObject
{
    Q_OBJECT
private slots:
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

void TestGallery::pageShowsEveryControl()
{
    QmlWidget widget(QUrl("qrc:/tests/pages/Gallery21.qml"), nullptr);
    QVERIFY2(
        widget.errors().isEmpty(),
        qPrintable(widget.errors().isEmpty() ? QString() : widget.errors().front().toString()));
    widget.resize(640, 480);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTest::qWait(100);
    const QImage image = widget.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(640, 480));

    QDir().mkpath(QFileInfo(GALLERY_OUTPUT).path());
    QVERIFY(image.save(GALLERY_OUTPUT));

    QVERIFY2(contains(image, QColor("#faca43")), "the accent of the checked switch");
    QVERIFY2(contains(image, QColor("#3A3A42")), "the ground of a button");
    QVERIFY2(contains(image, QColor("#2b2b31")), "the page");
}

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
