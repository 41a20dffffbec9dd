/*
 * Checks that settings written through one openSettings() call come back from another with value
 * and type intact, and where the file lies. The test points the configuration folder at a
 * temporary one before the first store is opened, so the user's own settings stay untouched. The
 * damaged file comes last, since it replaces the store the other tests write to.
 */
#include <panelkit/settingsstore.h>

#include <QDate>
#include <QPoint>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void valuesKeepTheirTypesAcrossStores_data();
    void valuesKeepTheirTypesAcrossStores();
    void storeLivesUnderOrganisationWithBlanklessName();
    void damagedFileReadsAsEmpty();

private:
    QTemporaryDir m_config;
};

void TestSettingsStore::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    // Qt's test mode would ignore XDG_CONFIG_HOME and use a folder of its own.
    QStandardPaths::setTestModeEnabled(false);
    QCoreApplication::setOrganizationName("Norvane");
    // The blank is deliberate: the file name is expected without it, as QuillSet.
    QCoreApplication::setApplicationName("Quill Set");
}

void TestSettingsStore::valuesKeepTheirTypesAcrossStores_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("double") << QVariant(12.5);
    QTest::newRow("int") << QVariant(7);
    QTest::newRow("text") << QVariant(QString("a b=c;d"));
    QTest::newRow("point") << QVariant(QPoint(50, 60));
    QTest::newRow("date") << QVariant(QDate(2025, 3, 4));
}

void TestSettingsStore::valuesKeepTheirTypesAcrossStores()
{
    QFETCH(QVariant, value);
    panelkit::openSettings()->setValue("Group/Key", value);
    const QVariant read = panelkit::openSettings()->value("Group/Key");
    // The type is compared first because QVariant's == converts between numbers: an int 7 read
    // back as a double would still count as equal.
    QCOMPARE(read.userType(), value.userType());
    QCOMPARE(read, value);
}

void TestSettingsStore::storeLivesUnderOrganisationWithBlanklessName()
{
    auto settings = panelkit::openSettings();
    settings->setValue("x", 1);
    // Writes the pending change out now, so that the file exists when it is looked for below.
    settings->sync();
    QCOMPARE(settings->status(), QSettings::NoError);
    QCOMPARE(settings->fileName(), m_config.path() + "/Norvane/QuillSet.settings");
    QVERIFY(QFile::exists(settings->fileName()));
}

void TestSettingsStore::damagedFileReadsAsEmpty()
{
    const QString path = m_config.path() + "/Norvane/QuillSet.settings";
    QVERIFY(QDir().mkpath(m_config.path() + "/Norvane"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Well-formed as an INI file, but not in the store's own format, so it counts as damaged.
    file.write("[General]\nx=true\n");
    file.close();
    auto settings = panelkit::openSettings();
    QCOMPARE(settings->status(), QSettings::FormatError);
    QVERIFY(!settings->contains("x"));
}

// No GUI application is needed: the value types used here belong to QtCore.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
