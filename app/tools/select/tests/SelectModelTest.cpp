// The element list and its proxy: query matching with the folders above a match, collapsing
// and expanding, and the highlight and check-mark operations on shown and hidden rows.
#include "SelectModel.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <vector>

namespace {

using Element = SelectModel::Element;

// The other fields keep the defaults of Element, with which a row is shown, unhighlighted and
// unchecked.
Element row(const char *name, int level, bool folder = false)
{
    Element element;
    element.name = QString::fromUtf8(name);
    element.level = level;
    element.folder = folder;
    return element;
}

// Layer 1 { Group A { foo, bar }, Group B { baz }, loose }, Layer 2 { Logo }
std::vector<Element> tree()
{
    // Depth first, with the level alone giving the nesting: a row belongs to the nearest row above
    // it that has a lower level. The tests count on these positions: Layer 1 is 0, Group A 1, foo
    // 2, bar 3, Group B 4, baz 5, loose 6, Layer 2 7 and Logo 8.
    return {row("Layer 1", 0, true), row("Group A", 1, true), row("foo", 2),
            row("bar", 2),           row("Group B", 1, true), row("baz", 2),
            row("loose", 1),         row("Layer 2", 0, true), row("Logo", 1)};
}

// The names the proxy shows, in order.
QStringList shown(const SelectProxyModel &proxy)
{
    QStringList names;
    for (int r = 0; r < proxy.rowCount(); ++r)
        names << proxy.index(r, 0).data(SelectModel::NameRole).toString();
    return names;
}

// The pointer to member lets one helper read the highlight or the check marks. The result holds
// rows of the full list in ascending order, never proxy rows, so hidden rows are counted too.
std::vector<int> rowsWhere(const SelectModel &model, bool Element::*flag)
{
    std::vector<int> rows;
    for (std::size_t r = 0; r < model.elements().size(); ++r)
        if (model.elements()[r].*flag)
            rows.push_back(int(r));
    return rows;
}

} // namespace

class SelectModelTest : public QObject
{
    Q_OBJECT

private slots:
    void matchesQueryCharactersInOrder_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        // In "cab" the a at position 1 is followed by the b at 2. In "bca" the a comes last with
        // no b after it, so the next row fails although both letters are present.
        QTest::newRow("AB on cab") << "AB"
                                   << "cab" << true;
        QTest::newRow("AB on bca") << "AB"
                                   << "bca" << false;
        QTest::newRow("oo on Logo") << "oo"
                                    << "Logo" << true;
        // The search for the next character begins at the place of the last match, not after it,
        // so the single o of "Log" serves both characters of the query. Stepping past each match
        // would break this row and the next.
        QTest::newRow("oo on Log, one o for both") << "oo"
                                                   << "Log" << true;
        QTest::newRow("aa on a") << "aa"
                                 << "a" << true;
        QTest::newRow("ba on abc") << "ba"
                                   << "abc" << false;
        QTest::newRow("case ignored") << "LOGO"
                                      << "logo" << true;
        QTest::newRow("missing character") << "x"
                                           << "Logo" << false;
        // Case must be folded for accented letters as well, so a comparison that lowers only A to
        // Z would fail here.
        QTest::newRow("beyond the ASCII letters") << "ÉT"
                                                  << "été" << true;
    }
    void matchesQueryCharactersInOrder()
    {
        QFETCH(QString, query);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(queryMatches(name, query), matches);
    }

    void emptyQueryMatchesEveryRow()
    {
        std::vector<Element> elements = tree();
        // Cleared by hand because the rows of tree() already match by default. Otherwise the test
        // would pass even if applyQuery did nothing for an empty query.
        for (Element &element : elements)
            element.matches = false;
        applyQuery(elements, QString());
        for (const Element &element : elements)
            QVERIFY(element.matches);
    }

    void folderAboveAMatchIsShownAndOtherSiblingsHidden()
    {
        SelectModel model;
        SelectProxyModel proxy(&model);
        std::vector<Element> elements = tree();
        // Only foo matches by its own name. Layer 1 and Group A are shown for being above it,
        // while bar, its sibling, has no f and is hidden.
        applyQuery(elements, QStringLiteral("foo"));
        model.setElements(elements);
        QCOMPARE(shown(proxy), (QStringList{"Layer 1", "Group A", "foo"}));

        // The same elements are used again without a reset, so applyQuery has to overwrite the
        // result of the earlier query in both directions: foo drops out, and loose and Logo come
        // in. Group A goes too, as nothing inside it matches.
        applyQuery(elements, QStringLiteral("Lo"));
        model.setElements(elements);
        QCOMPARE(shown(proxy), (QStringList{"Layer 1", "loose", "Layer 2", "Logo"}));
    }

    void everyRowStartsShown()
    {
        SelectModel model;
        SelectProxyModel proxy(&model);
        model.setElements(tree());
        QCOMPARE(proxy.rowCount(), 9);
        QCOMPARE(model.roleNames().value(SelectModel::ExpandedRole), QByteArray("expanded"));
        QCOMPARE(model.index(0).data(SelectModel::ExpandedRole), QVariant(true));
        // The name is offered under NameRole only; the standard display role gives an invalid
        // value.
        QCOMPARE(model.index(2).data(Qt::DisplayRole), QVariant());
    }

    void collapsingHidesTheSubtreeAndExpandingKeepsCollapsedChildren()
    {
        SelectModel model;
        SelectProxyModel proxy(&model);
        model.setElements(tree());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        QVERIFY(model.setData(model.index(0), false, SelectModel::ExpandedRole));
        QCOMPARE(shown(proxy), (QStringList{"Layer 1", "Layer 2", "Logo"}));
        // One signal spans the folder and everything beneath it, rows 0 to 6, ending just before
        // Layer 2 at 7. The rows beneath must be included because whether they are shown depends
        // on the folder.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toModelIndex().row(), 0);
        QCOMPARE(changed[0][1].toModelIndex().row(), 6);

        // Group A collapsed while Layer 1 is: its content stays hidden when Layer 1 opens.
        QVERIFY(model.setData(model.index(1), false, SelectModel::ExpandedRole));
        QVERIFY(model.setData(model.index(0), true, SelectModel::ExpandedRole));
        QCOMPARE(shown(proxy),
                 (QStringList{"Layer 1", "Group A", "Group B", "baz", "loose", "Layer 2", "Logo"}));

        // The write goes through the proxy with a proxy index and reaches the model. Opening Group
        // A brings back foo and bar, from seven rows to nine.
        QVERIFY(proxy.setData(proxy.index(1, 0), true, SelectModel::ExpandedRole));
        QCOMPARE(proxy.rowCount(), 9);
    }

    void onlyExpandedIsWritable()
    {
        SelectModel model;
        model.setElements(tree());
        QVERIFY(!model.setData(model.index(0), false, SelectModel::CheckedRole));
        QVERIFY(!model.setData(model.index(0), QStringLiteral("x"), SelectModel::NameRole));
        // An invalid index is refused by returning false, as are the roles other than ExpandedRole
        // above.
        QVERIFY(!model.setData(QModelIndex(), false, SelectModel::ExpandedRole));
        QCOMPARE(model.elements()[0].expanded, true);
    }

    void highlightOperations()
    {
        SelectModel model;
        model.setElements(tree());
        model.selectSingle(3);
        QCOMPARE(rowsWhere(model, &Element::selected), (std::vector<int>{3}));
        model.toggleSelection(5);
        model.toggleSelection(42); // outside: nothing
        QCOMPARE(rowsWhere(model, &Element::selected), (std::vector<int>{3, 5}));
        model.toggleSelection(3);
        QCOMPARE(rowsWhere(model, &Element::selected), (std::vector<int>{5}));
        // The bounds may come in either order, and the range adds to the highlight: row 5 stays.
        model.selectRange(8, 7);
        QCOMPARE(rowsWhere(model, &Element::selected), (std::vector<int>{5, 7, 8}));
        // The part of the range outside the list is cut off, so -3 to 0 adds row 0 alone.
        model.selectRange(-3, 0);
        QCOMPARE(rowsWhere(model, &Element::selected), (std::vector<int>{0, 5, 7, 8}));
        model.checkSelected(true);
        QCOMPARE(rowsWhere(model, &Element::checked), (std::vector<int>{0, 5, 7, 8}));
        // A row outside the list still clears the old highlight, unlike toggleSelection, which
        // then leaves everything as it was.
        model.selectSingle(-1);
        QCOMPARE(rowsWhere(model, &Element::selected), (std::vector<int>{}));
    }

    void selectSingleReportsOnlyChangedRows()
    {
        SelectModel model;
        model.setElements(tree());
        model.selectSingle(2);
        // The spy is created after the first highlight, so it records only the move from row 2 to
        // row 4: one signal for the row that loses the highlight and one for the row that gains
        // it.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.selectSingle(4);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[0][0].toModelIndex().row(), 2);
        QCOMPARE(changed[1][0].toModelIndex().row(), 4);
    }

    void proxyRangeSkipsHiddenRowsAndKeepsHighlights()
    {
        SelectModel model;
        SelectProxyModel proxy(&model);
        model.setElements(tree());
        model.setData(model.index(1), false, SelectModel::ExpandedRole); // hides foo and bar
        model.selectSingle(8);                                           // Logo
        // Shown: Layer 1, Group A, Group B, baz, loose, Layer 2, Logo
        proxy.selectRange(2, 0);
        // Proxy rows 0 to 2 are rows 0, 1 and 4 of the full list. Mapping only the two ends and
        // filling in between would also highlight the hidden foo and bar at 2 and 3. Logo keeps
        // its highlight because a range adds.
        QCOMPARE(rowsWhere(model, &Element::selected), (std::vector<int>{0, 1, 4, 8}));
        proxy.selectRange(-1, -1); // unmapped: nothing
        QCOMPARE(rowsWhere(model, &Element::selected), (std::vector<int>{0, 1, 4, 8}));
    }

    void proxyChecksOnlyShownHighlightedRows()
    {
        SelectModel model;
        SelectProxyModel proxy(&model);
        std::vector<Element> elements = tree();
        elements[2].selected = true; // foo
        elements[3].selected = true; // bar, hidden by the query below
        elements[8].selected = true; // Logo
        elements[3].checked = true;
        // The query has to be applied before setElements, as the model takes over the matches
        // flags it is given. bar has no o and is hidden, though still highlighted and checked.
        applyQuery(elements, QStringLiteral("o"));
        model.setElements(elements);
        QVERIFY(!shown(proxy).contains("bar"));

        proxy.checkSelected(false);
        // bar keeps its check mark: it is highlighted, but the proxy passes over rows that are not
        // shown. The same operation on the model itself would have cleared it.
        QCOMPARE(rowsWhere(model, &Element::checked), (std::vector<int>{3}));
        proxy.checkSelected(true);
        QCOMPARE(rowsWhere(model, &Element::checked), (std::vector<int>{2, 3, 8}));
    }

    void proxyMapsRowsForSingleAndToggle()
    {
        SelectModel model;
        SelectProxyModel proxy(&model);
        model.setElements(tree());
        // Leaves Layer 1, Layer 2 and Logo shown, so proxy rows 0, 1 and 2 stand for rows 0, 7 and
        // 8 of the full list.
        model.setData(model.index(0), false, SelectModel::ExpandedRole);
        proxy.selectSingle(2); // Logo
        QCOMPARE(rowsWhere(model, &Element::selected), (std::vector<int>{8}));
        proxy.toggleSelection(1); // Layer 2
        QCOMPARE(rowsWhere(model, &Element::selected), (std::vector<int>{7, 8}));
        // An unmapped row clears the highlight here, whereas selectRange with unmapped ends
        // changes nothing.
        proxy.selectSingle(-1);
        QCOMPARE(rowsWhere(model, &Element::selected), (std::vector<int>{}));
    }
};

QUILLSET_TEST_MAIN(SelectModelTest)
#include "SelectModelTest.moc"
