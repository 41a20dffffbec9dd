// Remembered settings in a private store: what each kind of stored value reads as.
#include "RememberedSettings.h"
#include "TestMain.h"

#include <panelkit/settingsstore.h>

#include <limits>

class RememberedSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every data row too, so no row can read what an earlier one stored.
    void init() { panelkit::openSettings()->clear(); }

    void storedValuesKeepTheirTypes()
    {
        {
            // The writing object is destroyed before the reading one is made, so the values have
            // to pass through the store. Each fallback used below differs from the value stored,
            // so an entry that got lost would show.
            RememberedSettings settings;
            settings.store(QStringLiteral("Flag"), false);
            settings.store(QStringLiteral("Number"), 12.5);
            settings.store(QStringLiteral("Text"), QStringLiteral("{name}"));
        }
        const RememberedSettings settings;
        QCOMPARE(settings.flag(QStringLiteral("Flag"), true), false);
        QCOMPARE(settings.number(QStringLiteral("Number"), 0, -100, 100), 12.5);
        QCOMPARE(settings.text(QStringLiteral("Text"), QString()), QStringLiteral("{name}"));
    }

    void absentValuesReadAsTheFallback()
    {
        const RememberedSettings settings;
        QCOMPARE(settings.flag(QStringLiteral("Flag"), true), true);
        QCOMPARE(settings.number(QStringLiteral("Number"), 7, -100, 100), 7.0);
        QCOMPARE(settings.text(QStringLiteral("Text"), QStringLiteral("x")), QStringLiteral("x"));
    }

    void numbers_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("read");
        // The rows rely on the range -1000 to 1000 and the fallback 4 that numbers() passes. A
        // number out of range reads as the nearer limit, 5000 as 1000; what is no number reads as
        // 4.
        QTest::newRow("inside") << QVariant(-3.25) << -3.25;
        QTest::newRow("above") << QVariant(5000.0) << 1000.0;
        QTest::newRow("below") << QVariant(-5000) << -1000.0;
        QTest::newRow("a text that is a number") << QVariant(QStringLiteral("12")) << 12.0;
        QTest::newRow("a text that is no number") << QVariant(QStringLiteral("wide")) << 4.0;
        // NaN compares false with both limits, so a plain clamp could let it through; it has to
        // read as the fallback.
        QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 4.0;
    }

    void numbers()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, read);
        RememberedSettings settings;
        settings.store(QStringLiteral("Number"), stored);
        QCOMPARE(settings.number(QStringLiteral("Number"), 4, -1000, 1000), read);
    }
};

QUILLSET_TEST_MAIN(RememberedSettingsTest)

#include "RememberedSettingsTest.moc"
