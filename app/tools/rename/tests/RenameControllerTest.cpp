// The Rename Everything controller with a fake connection: one new name from the parameters, the
// rebuild of the rows after each change (filter, selection, typed names, options), the settings
// read when the names arrive and written by a successful commit, the commit and its failures,
// and the log lines.
#include "RenameController.h"
#include "FakeConnection.h"
#include "RenameReplies.h"
#include "TestMain.h"

#include <panelkit/settingsstore.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

// Layers: "Layer 1", "Path", "LAYOUT"; artboards: "A", "B"; symbols: none.
protocol::Bottle_Response threeOptions()
{
    // The order here gives the option indexes used below: 0 for layers, 1 for artboards, 2 for
    // symbols. The filter "lay" used by several tests matches layers 0 and 2 but not "Path", which
    // leaves a hidden row in the middle.
    return namesReply({{"All layers", {"Layer 1", "Path", "LAYOUT"}},
                       {"All Artboards", {"A", "B"}},
                       {"Symbols", {}}});
}

// The lines logged while it lives, as "level text".
class LogLines
{
public:
    // Swaps spdlog's default logger for one that writes to a ring of the last 256 lines. An
    // instance has to exist before the action whose lines are wanted, so the tests that look at
    // the names request create it ahead of the controller.
    LogLines()
        : m_previous(spdlog::default_logger())
        , m_sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256))
    {
        m_sink->set_pattern("%l %v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("", m_sink));
    }
    // Puts the earlier logger back, so the capture ends with the scope even when a failed check
    // returns early.
    ~LogLines() { spdlog::set_default_logger(m_previous); }

    QStringList lines() const
    {
        QStringList result;
        // The formatted lines carry the platform's line ending, which is cut off so that they
        // compare equal to plain text.
        for (const std::string &line : m_sink->last_formatted())
            result << QString::fromStdString(line).remove(QRegularExpression("[\r\n]+$"));
        return result;
    }

private:
    std::shared_ptr<spdlog::logger> m_previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_sink;
};

// Runs the rebuild that the controller's writers leave queued; without it newNames() still holds
// the names of the previous pass. The second call takes up whatever is still pending after the
// first.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a _data partner once per row of that
// table. The fixture holds one controller and its connection at a time.
class RenameControllerTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<FakeConnection> m_connection;
    std::unique_ptr<RenameController> m_controller;

    // The reply is queued before the controller is built, because the constructor already asks for
    // the names. The returned reference lasts until the next open() or cleanup(), as both destroy
    // the controller it refers to.
    RenameController &open(const protocol::Bottle_Response &names = threeOptions())
    {
        m_connection = std::make_shared<FakeConnection>();
        m_connection->replyWith(names);
        m_controller = std::make_unique<RenameController>(m_connection);
        return *m_controller;
    }

    // The new names as the model's rows show them, to be compared with the controller's own
    // newNames() list.
    QStringList to() const
    {
        QStringList names;
        for (const auto &row : m_controller->rows().items())
            names << row.to;
        return names;
    }

    // Has to come before open() to have an effect, since the controller reads its settings while
    // it is being built.
    static void store(const QString &key, const QVariant &value)
    {
        panelkit::openSettings()->setValue(key, value);
    }

private slots:
    // Runs before every test and every data row, so settings stored by an earlier commit cannot
    // reach the next one.
    void init() { panelkit::openSettings()->clear(); }

    void cleanup()
    {
        // The controller goes first, so that its connection is still there while it is destroyed.
        m_controller.reset();
        m_connection.reset();
    }

    // The values of a row are streamed in the order of these columns. Conversion is 0 for none, 1
    // for upper case, 2 for lower case and 3 for title case. Position counts from 0, and the
    // counter is baseIndex + step * position.
    void computesOneNewName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("replaceWhat");
        QTest::addColumn<QString>("replaceWith");
        QTest::addColumn<int>("conversion");
        QTest::addColumn<QString>("nameTemplate");
        QTest::addColumn<int>("baseIndex");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");

        // Shows the order of the steps: "Layer 1" becomes "Group 1" by the replacement, "GROUP 1"
        // by the conversion, then goes into the template. The template's own text is added after
        // the conversion.
        QTest::newRow("replace, upper, counter")
            << "Layer 1"
            << "Layer"
            << "Group" << 1 << "{name}_{##}" << 1 << 1 << 0 << "GROUP 1_01";
        // The counter is 1 + 2 * 4 = 9, written once with one digit and once padded to three.
        QTest::newRow("two counters, step 2") << "x"
                                              << ""
                                              << "" << 0 << "{#}-{###}" << 1 << 2 << 4 << "9-009";
        QTest::newRow("backwards from 0, position 0") << "x"
                                                      << ""
                                                      << "" << 0 << "{##}" << 0 << -1 << 0 << "00";
        // The minus sign counts towards the width: -1 already fills the two places of {##}, so no
        // zero is added.
        QTest::newRow("backwards, position 1") << "x"
                                               << ""
                                               << "" << 0 << "{##}" << 0 << -1 << 1 << "-1";
        QTest::newRow("backwards, position 2") << "x"
                                               << ""
                                               << "" << 0 << "{##}" << 0 << -1 << 2 << "-2";
        // 0 - 1 * 2 = -2 in three places: the sign, one zero, then the digit.
        QTest::newRow("sign before the zeros") << "x"
                                               << ""
                                               << "" << 0 << "{###}" << 0 << -1 << 2 << "-02";
        // A hyphen and an apostrophe start a new word just as a space does, hence the capital S in
        // "It'S".
        QTest::newRow("title case") << "hello-world it's"
                                    << ""
                                    << "" << 3 << "{name}" << 1 << 1 << 0 << "Hello-World It'S";
        // Only the first letter of a word changes, so "mIXED" keeps its capitals. The row also
        // covers accented letters, a tab between words and a character outside the 16-bit range.
        QTest::newRow("title case lower-cases nothing")
            << "élan 😀 mIXED\tcafé"
            << ""
            << "" << 3 << "" << 1 << 1 << 0 << "Élan 😀 MIXED\tCafé";
        QTest::newRow("lowercase") << "ÀB Ç"
                                   << ""
                                   << "" << 2 << "{name}" << 1 << 1 << 0 << "àb ç";
        // No counter is added although the position is 3; an empty template gives the same result
        // as "{name}".
        QTest::newRow("empty template is the name") << "Path 7"
                                                    << ""
                                                    << "" << 0 << "" << 1 << 1 << 3 << "Path 7";
        QTest::newRow("two counter widths")
            << "n"
            << ""
            << "" << 0 << "{#}/{####}/{#}" << 7 << 1 << 0 << "7/0007/7";
        // The width is a minimum: 1 + 1 * 11 = 12 is written in full in a one-digit counter.
        QTest::newRow("counter wider than its width") << "n"
                                                      << ""
                                                      << "" << 0 << "{#}" << 1 << 1 << 11 << "12";
        // The name goes in before the counters are filled, so a {#} that came with the name counts
        // too: 1 + 1 * 2 = 3.
        QTest::newRow("a name holding {#}") << "Item {#}"
                                            << ""
                                            << "" << 0 << "{name}" << 1 << 1 << 2 << "Item 3";
        // A {name} that is part of the inserted name stays as it is; the inserted text is not
        // expanded again.
        QTest::newRow("a name holding {name}")
            << "a{name}b"
            << ""
            << "" << 0 << "<{name}>" << 1 << 1 << 0 << "<a{name}b>";
        QTest::newRow("replacement is case-sensitive")
            << "layer Layer"
            << "Layer"
            << "X" << 0 << "{name}" << 1 << 1 << 0 << "layer X";
        QTest::newRow("replace with nothing") << "a-b-c"
                                              << "-"
                                              << "" << 0 << "{name}" << 1 << 1 << 0 << "abc";
        QTest::newRow("template without the name")
            << "anything"
            << ""
            << "" << 0 << "Frame {##}" << 1 << 1 << 1 << "Frame 02";
        // Only # signs between the braces make a counter, so {#x} is left as plain text, as is
        // {Name} with its capital.
        QTest::newRow("placeholders are case-sensitive")
            << "n"
            << ""
            << "" << 0 << "{Name}{#x}" << 1 << 1 << 0 << "{Name}{#x}";
        // 2000000000 + 2000000000 * 2 = 6000000000 does not fit in 32 bits, so the arithmetic has
        // to be done in a wider type than the int parameters.
        QTest::newRow("64-bit counter")
            << "n"
            << ""
            << "" << 0 << "{#}" << 2000000000 << 2000000000 << 2 << "6000000000";
        QTest::newRow("non-ASCII around a counter")
            << "名前"
            << ""
            << "" << 0 << "{name}・{##}" << 1 << 1 << 0 << "名前・01";
    }

    void computesOneNewName()
    {
        QFETCH(QString, name);
        QFETCH(QString, replaceWhat);
        QFETCH(QString, replaceWith);
        QFETCH(int, conversion);
        QFETCH(QString, nameTemplate);
        QFETCH(int, baseIndex);
        QFETCH(int, step);
        QFETCH(int, position);
        QFETCH(QString, expected);
        // Computing a single name needs neither a connection nor rows: computeNewNames reads just
        // the parameters and its two arguments, so no event loop has to run here.
        RenameController controller(nullptr);
        controller.setReplaceWhat(replaceWhat);
        controller.setReplaceWith(replaceWith);
        controller.setCaseConversion(conversion);
        controller.setNameTemplate(nameTemplate);
        controller.setBaseIndex(baseIndex);
        controller.setStep(step);
        QCOMPARE(controller.computeNewNames(name, position), expected);
    }

    void theFirstPassAfterAResetKeepsTheNames()
    {
        // A template read from the settings is not applied while the dialog opens: the names stay
        // as listed until something asks for another pass, which the selection below does.
        store(QStringLiteral("ReplaceEverythingNameTemplate"), QStringLiteral("{#}"));
        RenameController &controller = open();
        QCOMPARE(controller.mode(), 0);
        QCOMPARE(controller.newNames(), (QStringList{"Layer 1", "Path", "LAYOUT"}));
        controller.proxy().selectSingle(0);
        // Queued: the selection returns before the rows change.
        QCOMPARE(controller.newNames(), (QStringList{"Layer 1", "Path", "LAYOUT"}));
        settle();
        // The selection only triggered the pass. With renameSelected off, the unselected rows are
        // renamed as well.
        QCOMPARE(controller.newNames(), (QStringList{"1", "2", "3"}));
        QCOMPARE(to(), controller.newNames());
        QCOMPARE(controller.rows().items()[0].selected, true);
    }

    void theFilterCountsShownRowsOnly()
    {
        RenameController &controller = open();
        controller.setNameTemplate(QStringLiteral("{name}-{#}"));
        controller.setFilter(QStringLiteral("lay"));
        settle();
        QCOMPARE(controller.proxy().rowCount(), 2);
        // The counter follows the position in the shown list: "LAYOUT" is source row 2 but shown
        // row 1, so it gets 1 + 1 * 1 = 2. The hidden "Path" keeps its listed name.
        QCOMPARE(controller.newNames(), (QStringList{"Layer 1-1", "Path", "LAYOUT-2"}));
    }

    void renameSelectedRenamesOnlySelectedRows()
    {
        RenameController &controller = open();
        controller.setNameTemplate(QStringLiteral("{#}"));
        controller.setRenameSelected(true);
        settle();
        // With the option on and nothing selected, no row is renamed.
        QCOMPARE(controller.newNames(), (QStringList{"Layer 1", "Path", "LAYOUT"}));
        controller.proxy().selectSingle(0);
        controller.proxy().toggleSelection(2);
        settle();
        // Unselected rows still use up a number: row 2 gets 1 + 1 * 2 = 3 and not 2, since the
        // position is the one in the shown list.
        QCOMPARE(controller.newNames(), (QStringList{"1", "Path", "3"}));
        // The selection is the rows', not the names': a typed name of an unselected row stays too.
        controller.proxy().setData(controller.proxy().index(1, 0), QStringLiteral("Mine"),
                                   RenameModel::OverrideRole);
        settle();
        QCOMPARE(controller.newNames(), (QStringList{"1", "Path", "3"}));
        controller.setRenameSelected(false);
        settle();
        // The typed "Mine" leaves no trace in row 1 because the template {#} has no {name} to put
        // it into.
        QCOMPARE(controller.newNames(), (QStringList{"1", "2", "3"}));
    }

    void aTypedNameReplacesTheListedOne()
    {
        RenameController &controller = open();
        controller.setNameTemplate(QStringLiteral("{name}_x"));
        settle();
        RenameProxyModel &proxy = controller.proxy();
        // The typed name stands in for the listed one ahead of the template, so "Foo" still gets
        // its "_x".
        proxy.setData(proxy.index(1, 0), QStringLiteral("Foo"), RenameModel::OverrideRole);
        settle();
        QCOMPARE(controller.newNames(), (QStringList{"Layer 1_x", "Foo_x", "LAYOUT_x"}));
        // An empty text is how a typed name is withdrawn; the row then goes back to "Path".
        proxy.setData(proxy.index(1, 0), QString(), RenameModel::OverrideRole);
        settle();
        QCOMPARE(controller.newNames(), (QStringList{"Layer 1_x", "Path_x", "LAYOUT_x"}));
    }

    // Typed names are kept per option and per row, so they have to survive both the clearing of
    // the rows on a change of option and the hiding of rows by a filter.
    void typedNamesOutliveOptionsAndFilters()
    {
        RenameController &controller = open();
        settle();
        RenameProxyModel &proxy = controller.proxy();
        proxy.setData(proxy.index(1, 0), QStringLiteral("Typed path"), RenameModel::OverrideRole);
        settle();

        // Another option and back: the rows are rebuilt from the kept names.
        controller.setMode(1);
        settle();
        QCOMPARE(controller.newNames(), (QStringList{"A", "B"}));
        // The same proxy now shows the artboards, so row 0 is "A". Typing here must not disturb
        // the name kept for the layers.
        proxy.setData(proxy.index(0, 0), QStringLiteral("Typed board"), RenameModel::OverrideRole);
        settle();
        controller.setMode(0);
        settle();
        QCOMPARE(controller.rows().items()[1].override, QStringLiteral("Typed path"));
        QCOMPARE(controller.newNames(), (QStringList{"Layer 1", "Typed path", "LAYOUT"}));
        controller.setMode(1);
        settle();
        QCOMPARE(controller.newNames(), (QStringList{"Typed board", "B"}));
        controller.setMode(0);
        settle();

        // Hidden by the filter: kept, and used again once shown.
        controller.setFilter(QStringLiteral("lay"));
        settle();
        // The row keeps its typed name while hidden, but its new name falls back to the listed
        // "Path": a commit in this state would send the object's own name.
        QCOMPARE(controller.rows().items()[1].override, QStringLiteral("Typed path"));
        QCOMPARE(controller.newNames()[1], QStringLiteral("Path"));
        controller.setFilter(QString());
        settle();
        QCOMPARE(controller.newNames()[1], QStringLiteral("Typed path"));
    }

    void aHiddenRowLosesItsSelection()
    {
        RenameController &controller = open();
        controller.proxy().selectRange(0, 2);
        settle();
        controller.setFilter(QStringLiteral("lay"));
        // The filter has taken effect in the proxy without a return to the event loop, so shown
        // rows 0 and 1 are already source rows 0 and 2.
        controller.proxy().selectRange(0, 1);
        settle();
        QCOMPARE(controller.rows().items()[0].selected, true);
        // Selected by the first range and then hidden. setFilter cleared its flag, and the second
        // range skips it.
        QCOMPARE(controller.rows().items()[1].selected, false);
        QCOMPARE(controller.rows().items()[2].selected, true);
    }

    // Counts parametersChanged after each group of writers, to show which ones stay silent when
    // nothing changes.
    void writersClampAndDeselect()
    {
        RenameController &controller = open();
        controller.proxy().selectRange(0, 2);
        settle();
        QSignalSpy changed(&controller, &RenameController::parametersChanged);
        // Out-of-range values are pulled to the nearest end of 0 to 3. Both calls change the
        // stored value, from 0 to 3 and back to 0, so each one signals.
        controller.setCaseConversion(9);
        QCOMPARE(controller.caseConversion(), 3);
        controller.setCaseConversion(-4);
        QCOMPARE(controller.caseConversion(), 0);
        QCOMPARE(changed.count(), 2);
        controller.setMode(7); // no such option: the last one
        QCOMPARE(controller.mode(), 2);
        // Read before settle() on purpose: the old option's rows are still in the model here,
        // while option 2 has none, so after the rebuild there would be no row 0 to look at.
        QCOMPARE(controller.rows().items()[0].selected, false);
        controller.setMode(2);
        // Choosing the current option again is silent, which leaves the count at the two
        // conversions and the one change of mode.
        QCOMPARE(changed.count(), 3);
        // The filter deselects and announces itself even when the text stays.
        settle();
        controller.setMode(0);
        settle();
        controller.proxy().selectSingle(1);
        controller.setFilter(QString());
        // The fourth signal is from setMode(0), the fifth from setFilter, although the filter was
        // empty already.
        QCOMPARE(changed.count(), 5);
        QCOMPARE(controller.rows().items()[1].selected, false);
    }

    // The option is stored by its name and not by its index, so it is found again if the plug-in's
    // list changes. A name that is not in the list falls back to the first option.
    void settingsAreReadWhenTheNamesArrive_data()
    {
        QTest::addColumn<QString>("storedMode");
        QTest::addColumn<int>("mode");
        QTest::newRow("absent") << QString() << 0;
        QTest::newRow("listed") << "Symbols" << 2;
        QTest::newRow("no longer listed") << "Selected paths" << 0;
    }

    void settingsAreReadWhenTheNamesArrive()
    {
        QFETCH(QString, storedMode);
        QFETCH(int, mode);
        // A null text stands for a setting that was never written, which differs from one stored
        // as empty.
        if (!storedMode.isNull())
            store(QStringLiteral("ReplaceEverythingMode"), storedMode);
        store(QStringLiteral("ReplaceEverythingReplaceWhat"), QStringLiteral("a"));
        store(QStringLiteral("ReplaceEverythingReplaceWith"), QStringLiteral("b"));
        store(QStringLiteral("ReplaceEverythingFilter"), QStringLiteral("lay"));
        store(QStringLiteral("ReplaceEverythingRenameSelected"), true);
        store(QStringLiteral("ReplaceCaseConversion"), QStringLiteral("lowercase"));
        RenameController &controller = open();
        QCOMPARE(controller.mode(), mode);
        QCOMPARE(controller.modes(), (QStringList{"All layers", "All Artboards", "Symbols"}));
        QCOMPARE(controller.replaceWhat(), QStringLiteral("a"));
        QCOMPARE(controller.replaceWith(), QStringLiteral("b"));
        // Nothing was stored for the template, the base index or the step, so these three show
        // their defaults.
        QCOMPARE(controller.nameTemplate(), QStringLiteral("{name}"));
        QCOMPARE(controller.filter(), QStringLiteral("lay"));
        QCOMPARE(controller.renameSelected(), true);
        QCOMPARE(controller.caseConversion(), 2);
        QCOMPARE(controller.baseIndex(), 1);
        QCOMPARE(controller.step(), 1);
    }

    // An empty list leaves the mode at -1, as there is no first option to fall back to. A stored
    // conversion that is not one of the four texts counts as none.
    void noOptionsChooseNone()
    {
        store(QStringLiteral("ReplaceCaseConversion"), QStringLiteral("Sentence case"));
        RenameController &controller = open(namesReply({}));
        QCOMPARE(controller.mode(), -1);
        QCOMPARE(controller.caseConversion(), 0);
        QCOMPARE(controller.newNames(), QStringList());
    }

    void aSuccessfulCommitSendsEveryNameAndStoresTheSettings()
    {
        RenameController &controller = open();
        controller.setReplaceWhat(QStringLiteral("L"));
        controller.setReplaceWith(QStringLiteral("l"));
        controller.setNameTemplate(QStringLiteral("{name}{##}"));
        controller.setBaseIndex(5);
        controller.setStep(3);
        controller.setCaseConversion(3);
        controller.setFilter(QStringLiteral("lay"));
        settle();
        QVERIFY(panelkit::openSettings()->allKeys().isEmpty()); // nothing before the commit

        // Queued only now, as the first reply was used up by the names request in open().
        m_connection->replyWith(setNamesReply());
        QVERIFY(controller.commit());
        const auto sent = m_connection->parsedRequests().back().renamesetnames();
        QCOMPARE(sent.option(), 0);
        // Hidden rows are sent with their unchanged names.
        QCOMPARE(sent.names_size(), 3);
        // "Layer 1" becomes "layer 1" by the replacement and "Layer 1" again by Title Case, then
        // gets the counter 05. For "LAYOUT" the counter is 5 + 3 * 1 = 8, since the hidden "Path"
        // takes no number.
        QCOMPARE(QString::fromStdString(sent.names(0)), QStringLiteral("Layer 105"));
        QCOMPARE(QString::fromStdString(sent.names(1)), QStringLiteral("Path"));
        QCOMPARE(QString::fromStdString(sent.names(2)), QStringLiteral("LAYOUT08"));
        QCOMPARE(controller.error(), QString());

        const auto settings = panelkit::openSettings();
        // The seven are the two replacement texts, the template, the option, the filter, the
        // selected-only flag and the conversion. Each is written even when it equals its default,
        // as the flag does here.
        QCOMPARE(settings->allKeys().size(), 7); // never the base index and the step
        QCOMPARE(settings->value("ReplaceEverythingReplaceWhat").toString(), QStringLiteral("L"));
        QCOMPARE(settings->value("ReplaceEverythingReplaceWith").toString(), QStringLiteral("l"));
        QCOMPARE(settings->value("ReplaceEverythingNameTemplate").toString(),
                 QStringLiteral("{name}{##}"));
        QCOMPARE(settings->value("ReplaceEverythingMode").toString(), QStringLiteral("All layers"));
        QCOMPARE(settings->value("ReplaceEverythingFilter").toString(), QStringLiteral("lay"));
        QCOMPARE(settings->value("ReplaceEverythingRenameSelected").toBool(), false);
        QCOMPARE(settings->value("ReplaceCaseConversion").toString(), QStringLiteral("Title Case"));

        // The next run starts from them.
        RenameController &next = open();
        // From here on only `next` may be used; open() has destroyed the controller behind the
        // earlier reference.
        QCOMPARE(next.nameTemplate(), QStringLiteral("{name}{##}"));
        QCOMPARE(next.caseConversion(), 3);
        // The 5 and 3 of the first run are gone: numbering starts again from the defaults in each
        // run.
        QCOMPARE(next.baseIndex(), 1);
        QCOMPARE(next.step(), 1);
    }

    // A refusal is a well-formed answer that carries a text. That text reaches the user and the
    // log word for word, unlike the failures in commitFailures, which get a standard introduction.
    void aRefusedCommitShowsThePlugInsTextAndStoresNothing()
    {
        RenameController &controller = open();
        controller.setNameTemplate(QStringLiteral("{#}"));
        settle();
        const LogLines log;
        QSignalSpy errors(&controller, &RenameController::errorChanged);
        const char *refusal =
            "Layers list has changed by something else, please cancel the current editing and "
            "try again.";
        m_connection->replyWith(setNamesReply(refusal));
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), QString::fromUtf8(refusal));
        QCOMPARE(errors.count(), 1);
        QVERIFY(log.lines().contains(QStringLiteral("error ") + refusal));
        QVERIFY(panelkit::openSettings()->allKeys().isEmpty());

        // A later success clears it.
        m_connection->replyWith(setNamesReply());
        QVERIFY(controller.commit());
        QCOMPARE(controller.error(), QString());
        // One signal for the text appearing and one for its removal.
        QCOMPARE(errors.count(), 2);
    }

    // The first column says how the fake connection fails, the second is the full text for the
    // user, the third the log line, which leaves out the introduction held in `step`.
    void commitFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("logLine");
        const QString step = QStringLiteral(
            "Error requesting information from Illustrator. Something is very wrong here, please "
            "contact support for help.\n\n");
        QTest::newRow("transport") << "read:Connection reset" << step + "read:Connection reset"
                                   << "error Error requesting information: read:Connection reset";
        QTest::newRow("not a response") << "" << step + "Empty response"
                                        << "error Error requesting information: Empty response";
        // The answer can be read but is a list of names, which is not what a commit waits for.
        QTest::newRow("another case")
            << "case" << step + "Response is incorrect"
            << "error Error requesting information: Response is incorrect";
    }

    void commitFailures()
    {
        QFETCH(QString, failure);
        QFETCH(QString, error);
        QFETCH(QString, logLine);
        RenameController &controller = open();
        const LogLines log;
        // Turns the first column into a behaviour: empty means a reply of zero bytes, "case" a
        // reply of the wrong kind, and other text is the transport error itself.
        if (failure.isEmpty())
            m_connection->reply(std::string());
        else if (failure == QLatin1String("case"))
            m_connection->replyWith(threeOptions());
        else
            m_connection->fail(failure.toStdString());
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), error);
        QVERIFY2(log.lines().contains(logLine), qPrintable(log.lines().join('\n')));
        QVERIFY(panelkit::openSettings()->allKeys().isEmpty());
    }

    // Sets the connection up by hand because open() always queues a good reply. The controller
    // must still come up usable, with an empty option list and an error to show.
    void aFailedNamesRequestLeavesNoOptions()
    {
        const LogLines log;
        m_connection = std::make_shared<FakeConnection>();
        m_connection->fail("connect:Can't bind socket");
        m_controller = std::make_unique<RenameController>(m_connection);
        RenameController &controller = *m_controller;
        QCOMPARE(controller.error(),
                 QStringLiteral("Error requesting information from Illustrator. Something is very "
                                "wrong here, please contact support for help.\n\n"
                                "connect:Can't bind socket"));
        QVERIFY(log.lines().contains(
            QStringLiteral("error Error parsing names: connect:Can't bind socket")));
        QCOMPARE(controller.modes(), QStringList());
        QCOMPARE(controller.mode(), -1);

        // The count is taken after the names request, so the comparison at the end shows that a
        // commit without an option stops before it contacts the plug-in.
        const std::size_t sent = m_connection->requests().size();
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), QStringLiteral("Fatal error: renaming mode not selected"));
        QVERIFY(
            log.lines().contains(QStringLiteral("error Fatal error: renaming mode not selected")));
        QCOMPARE(m_connection->requests().size(), sent);
    }

    void theNamesAreLogged()
    {
        const LogLines log;
        open(namesReply({{"All layers", {"Layer 1", "Ébauche"}}, {"Symbols", {}}}));
        // Compares the whole log, so an extra line during opening would fail as well. An option
        // without names still gets its heading.
        QCOMPARE(log.lines(),
                 (QStringList{"info Illustrator names received:", "info - All layers:",
                              "info     Layer 1", "info     Ébauche", "info - Symbols:"}));
        QVERIFY(m_connection->parsedRequests().front().has_renamegetnames());
    }

    void namesTravelAsUtf8BothWays()
    {
        RenameController &controller =
            open(namesReply({{"All layers", {"Café", "図形", "🎨 art"}}}));
        controller.setNameTemplate(QStringLiteral("{name}→{#}"));
        settle();
        controller.proxy().selectSingle(0);
        settle();
        QCOMPARE(controller.newNames(), (QStringList{"Café→1", "図形→2", "🎨 art→3"}));
        QVERIFY(controller.commit());
        const auto sent = m_connection->parsedRequests().back().renamesetnames();
        // Compared as raw bytes, so the name has to leave as UTF-8, with the template's arrow
        // encoded the same way as the listed text.
        QCOMPARE(sent.names(2), std::string("🎨 art→3"));
    }
};

QUILLSET_TEST_MAIN(RenameControllerTest)

#include "RenameControllerTest.moc"
