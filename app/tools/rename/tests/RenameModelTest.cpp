// The rows of one option and their filter: the roles and the one writable role, and the
// selection operations on the model's rows and on the rows the filter shows.
#include "RenameModel.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <vector>

namespace {

// Gives each row a new name that differs from the listed one, "Path" becoming "Path_new", so that
// a test can tell which of the two a role or the filter reads. The rows start without an override
// and unselected.
std::vector<RenameModel::Item> items(const QStringList &names)
{
    std::vector<RenameModel::Item> rows;
    for (const QString &name : names)
        rows.push_back({name, name + QStringLiteral("_new"), QString(), false});
    return rows;
}

// Source row numbers in ascending order, read from the items themselves, so rows hidden by the
// filter are reported too.
QList<int> selectedRows(const RenameModel &model)
{
    QList<int> rows;
    for (std::size_t r = 0; r < model.items().size(); ++r)
        if (model.items()[r].selected)
            rows << int(r);
    return rows;
}

// Listed names in the proxy's order: a name's position in the result is its shown row, not its
// source row.
QStringList shown(const RenameProxyModel &proxy)
{
    QStringList names;
    for (int r = 0; r < proxy.rowCount(); ++r)
        names << proxy.index(r, 0).data(RenameModel::FromRole).toString();
    return names;
}

} // namespace

// Qt Test runs every test function on one object, so m_model is shared by all of them and init()
// has to bring it back to a known state.
class RenameModelTest : public QObject
{
    Q_OBJECT

    RenameModel m_model;
    // New for each test, so a filter set in one test does not reach the next.
    RenameProxyModel *m_proxy = nullptr;

private slots:
    // Runs before each test function and before each data row. The option is set first because
    // changing it empties the rows, as rebuiltRowsReplaceOrReset() checks; in the other order the
    // four names could be lost.
    void init()
    {
        m_proxy = new RenameProxyModel(&m_model);
        m_model.setOption(0);
        m_model.setItems(items({"Layer 1", "Path", "LAYOUT", "Logo"}));
    }

    // Qt Test calls this after a failed test as well, so no old proxy stays attached to the shared
    // model.
    void cleanup() { delete m_proxy; }

    void rolesReadTheRowsFields()
    {
        // The roles are written as numbers to pin their values: Qt::UserRole is 256, so they run
        // from 257 to 260.
        const QHash<int, QByteArray> names = m_model.roleNames();
        QCOMPARE(names.value(257), QByteArray("from"));
        QCOMPARE(names.value(258), QByteArray("to"));
        QCOMPARE(names.value(259), QByteArray("override"));
        QCOMPARE(names.value(260), QByteArray("selected"));
        const QModelIndex second = m_model.index(1);
        QCOMPARE(second.data(257).toString(), QStringLiteral("Path"));
        QCOMPARE(second.data(258).toString(), QStringLiteral("Path_new"));
        QCOMPARE(second.data(259).toString(), QString());
        QCOMPARE(second.data(260).toBool(), false);
        // Roles the model does not serve, the standard display role and the first number past its
        // own, give an invalid QVariant rather than an empty text.
        QVERIFY(!second.data(Qt::DisplayRole).isValid());
        QVERIFY(!second.data(261).isValid());
        QCOMPARE(m_model.rowCount(), 4);
    }

    void onlyTheOverrideIsWritten()
    {
        QSignalSpy overrides(&m_model, &RenameModel::overrideChanged);
        QSignalSpy changed(&m_model, &RenameModel::dataChanged);
        const QModelIndex row = m_model.index(2);
        QVERIFY(m_model.setData(row, QStringLiteral("Mine"), RenameModel::OverrideRole));
        QCOMPARE(m_model.items()[2].override, QStringLiteral("Mine"));
        QCOMPARE(overrides.count(), 1);
        QCOMPARE(changed.count(), 1);
        // The same text again succeeds and announces nothing.
        QVERIFY(m_model.setData(row, QStringLiteral("Mine"), RenameModel::OverrideRole));
        QCOMPARE(overrides.count(), 1);
        QCOMPARE(changed.count(), 1);

        // A refused write returns false and changes nothing: the fields and the signal count are
        // checked again after the three attempts.
        QVERIFY(!m_model.setData(row, QStringLiteral("x"), RenameModel::FromRole));
        QVERIFY(!m_model.setData(row, true, RenameModel::SelectedRole));
        QVERIFY(!m_model.setData(QModelIndex(), QStringLiteral("x"), RenameModel::OverrideRole));
        QCOMPARE(m_model.items()[2].from, QStringLiteral("LAYOUT"));
        QVERIFY(!m_model.items()[2].selected);
        QCOMPARE(overrides.count(), 1);

        // Through the filter: the proxy's row 1 is the source's row 2.
        m_proxy->setFilter(QStringLiteral("lay"));
        // An empty text takes back the "Mine" written above, so this is a real change made through
        // the mapped index.
        QVERIFY(m_proxy->setData(m_proxy->index(1, 0), QString(), RenameModel::OverrideRole));
        QCOMPARE(m_model.items()[2].override, QString());
    }

    // "arguments" holds one row for single and toggle and two for range. "before" and "after" are
    // source rows in ascending order, as selectedRows() returns them.
    void selectionOperations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QList<int>>("arguments");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");

        QTest::newRow("single") << "single" << QList<int>{2} << QList<int>{0, 1} << QList<int>{2};
        QTest::newRow("single -1 deselects all")
            << "single" << QList<int>{-1} << QList<int>{0, 3} << QList<int>{};
        // A row past the end selects nothing but still drops the old selection, just as -1 does.
        QTest::newRow("single outside")
            << "single" << QList<int>{9} << QList<int>{1} << QList<int>{};
        QTest::newRow("toggle on")
            << "toggle" << QList<int>{3} << QList<int>{0} << QList<int>{0, 3};
        QTest::newRow("toggle off")
            << "toggle" << QList<int>{0} << QList<int>{0, 1} << QList<int>{1};
        // With four rows, 4 is the first number outside the list.
        QTest::newRow("toggle outside")
            << "toggle" << QList<int>{4} << QList<int>{1} << QList<int>{1};
        // The ends may come in either order: 3, 2 selects rows 2 and 3, and row 0 stays selected.
        QTest::newRow("range keeps the others")
            << "range" << QList<int>{3, 2} << QList<int>{0} << QList<int>{0, 2, 3};
        // Only the part inside the list counts: -5 to 1 becomes 0 to 1.
        QTest::newRow("range clipped")
            << "range" << QList<int>{-5, 1} << QList<int>{} << QList<int>{0, 1};
        // 7 to 9 does not meet rows 0 to 3, so the selection stays as it was; the signal is still
        // expected once.
        QTest::newRow("range outside")
            << "range" << QList<int>{7, 9} << QList<int>{2} << QList<int>{2};
    }

    void selectionOperations()
    {
        QFETCH(QString, operation);
        QFETCH(QList<int>, arguments);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        // Starts from an empty selection, so each toggle below switches its row on. A row listed
        // twice in "before" would end up off again.
        m_model.selectSingle(-1);
        for (int row : before)
            m_model.toggleSelection(row);
        // Created after the preparation, whose own signals would otherwise be counted.
        QSignalSpy selection(&m_model, &RenameModel::selectionChanged);
        if (operation == QLatin1String("single"))
            m_model.selectSingle(arguments[0]);
        else if (operation == QLatin1String("toggle"))
            m_model.toggleSelection(arguments[0]);
        else
            m_model.selectRange(arguments[0], arguments[1]);
        QCOMPARE(selectedRows(m_model), after);
        // A toggle outside the list does nothing; every other call announces itself once.
        const bool ignored = operation == QLatin1String("toggle") &&
                             (arguments[0] < 0 || arguments[0] >= m_model.rowCount());
        QCOMPARE(selection.count(), ignored ? 0 : 1);
    }

    void theFilterMatchesTheListedNameIgnoringCase()
    {
        QCOMPARE(shown(*m_proxy), (QStringList{"Layer 1", "Path", "LAYOUT", "Logo"}));
        m_proxy->setFilter(QStringLiteral("lay"));
        QCOMPARE(shown(*m_proxy), (QStringList{"Layer 1", "LAYOUT"}));
        // shownAt() goes from source row to shown row and gives -1 for a row that is hidden or
        // does not exist: under "lay", source row 2 is shown row 1, row 1 is hidden and row 4 is
        // past the end.
        QCOMPARE(m_proxy->shownAt(0), 0);
        QCOMPARE(m_proxy->shownAt(1), -1);
        QCOMPARE(m_proxy->shownAt(2), 1);
        QCOMPARE(m_proxy->shownAt(4), -1);
        // The new name does not count.
        m_proxy->setFilter(QStringLiteral("_new"));
        QCOMPARE(shown(*m_proxy), QStringList());
        m_proxy->setFilter(QString());
        QCOMPARE(m_proxy->rowCount(), 4);
    }

    void theProxysOperationsTakeShownRows()
    {
        m_proxy->setFilter(QStringLiteral("l")); // Layer 1, LAYOUT, Logo: source rows 0, 2, 3
        m_model.toggleSelection(1);              // hidden: kept by the range, dropped by single
        QSignalSpy selection(&m_model, &RenameModel::selectionChanged);

        // Shown rows 1 and 2 are source rows 2 and 3. The whole range is announced once, not once
        // for each row.
        m_proxy->selectRange(2, 1);
        QCOMPARE(selectedRows(m_model), (QList<int>{1, 2, 3}));
        QCOMPARE(selection.count(), 1);

        // Shown row 2 is source row 3, which the range has just selected, so it goes off.
        m_proxy->toggleSelection(2);
        QCOMPARE(selectedRows(m_model), (QList<int>{1, 2}));
        m_proxy->toggleSelection(5); // no such shown row
        QCOMPARE(selectedRows(m_model), (QList<int>{1, 2}));

        m_proxy->selectSingle(0);
        QCOMPARE(selectedRows(m_model), (QList<int>{0}));
        m_proxy->selectSingle(7); // unmapped: deselects all
        QCOMPARE(selectedRows(m_model), QList<int>());

        // Clipped to the shown rows 0 to 2. Source row 1 lies between the selected ones but is
        // hidden, so the range passes it over.
        m_proxy->selectRange(-3, 10);
        QCOMPARE(selectedRows(m_model), (QList<int>{0, 2, 3}));
    }

    void rebuiltRowsReplaceOrReset()
    {
        QSignalSpy resets(&m_model, &RenameModel::modelReset);
        QSignalSpy changed(&m_model, &RenameModel::dataChanged);
        // Four rows replace four, so one dataChanged over rows 0 to 3 is enough and a view can
        // keep its position.
        m_model.setItems(items({"a", "b", "c", "d"}));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 3);
        // A different number of rows needs a model reset instead.
        m_model.setItems(items({"a"}));
        QCOMPARE(resets.count(), 1);
        // Another option empties the list until new items are set, with a reset of its own.
        m_model.setOption(3);
        QCOMPARE(m_model.option(), 3);
        QCOMPARE(m_model.rowCount(), 0);
        QCOMPARE(resets.count(), 2);
    }
};

QUILLSET_TEST_MAIN(RenameModelTest)

#include "RenameModelTest.moc"
