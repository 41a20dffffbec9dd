/*
 * Pins the byte encoding of install plans and the reader's refusals. One fixed plan is the
 * reference: the writer must produce exactly its bytes, and damaged inputs are cut or spliced from
 * it, or put together from lists of pairs where the keys and values themselves are at fault. Small
 * helpers run the writer and the reader on byte arrays in memory. A refusal is checked on both
 * sides, for an empty plan and for the exact reason.
 */
#include "InstallPlan.h"
#include "FakeInstallations.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

namespace {

// One entry, "/l" -> "/t", enabled, exactly as the back-end of every release reads it.
// clang-format off
const QByteArray oneEntryPlan = QByteArray::fromHex(
    "00000001"                                    // entry count
    "0000000800"                                  // QVariant: QVariantMap, not null
    "00000003"                                    // three pairs, in descending key order
    "0000000c007400610072006700650074"            // "target"
    "0000000a0000000004002f0074"                  // QVariant QString "/t"
    "0000000e00730079006d006c0069006e006b"        // "symlink"
    "0000000a0000000004002f006c"                  // QVariant QString "/l"
    "0000000e0065006e00610062006c00650064"        // "enabled"
    "000000010001");                              // QVariant bool true
// clang-format on

QByteArray written(const QVariantList &plan)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, so nothing has to be flushed before the return.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    writeInstallPlan(stream, plan);
    return bytes;
}

// The outcome of one reading: problem is empty when the plan was read, and otherwise says why it
// was refused.
struct ReadPlan
{
    QVariantList plan;
    QString problem;
};

ReadPlan readWithProblem(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    // The plan starts out filled, so that a reader that fails without clearing the caller's list
    // is caught by the comparisons with an empty one.
    ReadPlan read{{QStringLiteral("left over")}, {}};
    read.problem = readInstallPlan(stream, read.plan);
    return read;
}

// For plans that must be sound. A problem fails the test but does not end it, so the caller's
// comparison still runs; the bytes are shown in hex to tell which plan it was.
QVariantList read(const QByteArray &bytes)
{
    const ReadPlan read = readWithProblem(bytes);
    EXPECT_EQ(read.problem, QString()) << bytes.toHex().toStdString();
    return read.plan;
}

TEST(InstallPlan, IsWrittenByteForByteInTheDataStreamEncoding)
{
    // Compared as hex, so that a failure prints readable digits.
    EXPECT_EQ(written({installPlanEntry("/l", "/t", true)}).toHex(), oneEntryPlan.toHex());
}

TEST(InstallPlan, ReadsBackWhatWasWritten)
{
    const QVariantList plan{
        installPlanEntry("/a/Plug-ins.localized/quillset.aip", "/x/quillset-2026.aip", true),
        installPlanEntry(QString::fromUtf8("/Ä b/Plug-ins.localized/quillset.aip"), "/x/q.aip",
                         false)};
    // The round trip alone would pass if writer and reader changed the encoding together; the
    // fixed bytes on the next line rule that out. The "Ä" covers a path beyond ASCII.
    EXPECT_EQ(read(written(plan)), plan);
    EXPECT_EQ(read(oneEntryPlan), QVariantList({installPlanEntry("/l", "/t", true)}));
    // A count of zero with nothing after it is a sound plan, not a short one.
    EXPECT_EQ(read(written({})), QVariantList());
}

// A plan that cannot be read whole is not read at all, and the reader says why.
TEST(InstallPlan, AShortOrDamagedPlanIsNotRead)
{
    // The cuts fall at different depths: inside the entry count (2 bytes), inside the target's
    // value (30 bytes) and just before the flag's own byte (one byte less than the whole). The
    // rows with a replaced count keep one whole entry: a count of 2 runs out of bytes, and a count
    // of 0 leaves that entry over.
    const struct
    {
        QByteArray bytes;
        const char *problem;
    } cases[] = {
        {QByteArray(), "it ends early"},
        {oneEntryPlan.left(2), "it ends early"},
        {oneEntryPlan.chopped(1), "it ends early"},
        {oneEntryPlan.left(30), "it ends early"},
        {QByteArray::fromHex("00000002") + oneEntryPlan.mid(4), "it ends early"},
        {oneEntryPlan + QByteArray::fromHex("00"), "it goes on after its last entry"},
        {QByteArray::fromHex("00000000") + oneEntryPlan.mid(4), "it goes on after its last entry"},
    };
    for (const auto &c : cases) {
        const ReadPlan read = readWithProblem(c.bytes);
        EXPECT_EQ(read.plan, QVariantList()) << c.bytes.toHex().toStdString();
        EXPECT_EQ(read.problem, QString::fromLatin1(c.problem)) << c.bytes.toHex().toStdString();
    }
}

// Plans of any other shape than the writer's are damaged plans, read without recursing and
// without taking counts or lengths on trust.
TEST(InstallPlan, AnyOtherShapeIsADamagedPlan)
{
    const QByteArray count = QByteArray::fromHex("00000001");
    const QByteArray variantMap = QByteArray::fromHex("0000000800");
    const QByteArray symlinkKey = QByteArray::fromHex("0000000e00730079006d006c0069006e006b");
    // Each level adds 9 bytes, so the input is about 1.8 MB; a reader that called itself for each
    // level would need 200000 stack frames.
    QByteArray nested = count;
    for (int depth = 0; depth < 200000; ++depth)
        nested += QByteArray::fromHex("000000090000000001"); // a list holding one more list
    nested += QByteArray::fromHex("000000010001");
    // The entry count takes 4 bytes and the variant's type and null flag 5, so this begins at the
    // pair count. Taking pairs.mid(4) drops that count as well and leaves the three pairs.
    const QByteArray pairs = oneEntryPlan.mid(9);
    const QString notAnEntry = QStringLiteral("entry 1 is not a link, a target and a flag");
    // The row with a number as the flag cuts the "enabled" key out of the reference: its last 24
    // bytes are the key (4 for the length, 14 for seven UTF-16 characters) and the 6 bytes of the
    // value. The rows with too many pairs or too long a text expect their own reason, not "it ends
    // early", although the bytes do run out: counts and lengths must be judged before what they
    // announce is read. A length of 3 bytes is refused because a UTF-16 character takes two.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString problem;
    } cases[] = {
        {"lists nested 200000 deep", nested, notAnEntry},
        {"a list holding the map",
         count + QByteArray::fromHex("000000090000000001") + oneEntryPlan.mid(4), notAnEntry},
        {"a negative entry count", QByteArray::fromHex("ffffffff") + oneEntryPlan.mid(4),
         "its entry count -1 is not between 0 and 256"},
        {"two billion entries", QByteArray::fromHex("7fffffff") + oneEntryPlan.mid(4),
         "its entry count 2147483647 is not between 0 and 256"},
        {"four pairs", count + variantMap + QByteArray::fromHex("00000004") + pairs.mid(4),
         notAnEntry},
        {"a map as a value",
         count + variantMap + QByteArray::fromHex("00000001") + symlinkKey + variantMap +
             QByteArray::fromHex("00000000"),
         notAnEntry},
        {"a number as the flag",
         count + variantMap + QByteArray::fromHex("00000001") +
             oneEntryPlan.mid(oneEntryPlan.size() - 24, 18) +
             QByteArray::fromHex("000000020000000001"),
         notAnEntry},
        {"an unknown key",
         count + variantMap + QByteArray::fromHex("00000001") +
             QByteArray::fromHex("000000020078000000010000"),
         notAnEntry},
        {"a path of two gigabytes",
         count + variantMap + QByteArray::fromHex("00000001") + symlinkKey +
             QByteArray::fromHex("0000000a007ffffffe"),
         "it holds a text of 2147483646 bytes"},
        {"a key of odd length",
         count + variantMap + QByteArray::fromHex("00000001") +
             QByteArray::fromHex("0000000300730079"),
         "it holds a text of 3 bytes"},
    };
    for (const auto &c : cases) {
        const ReadPlan read = readWithProblem(c.bytes);
        EXPECT_EQ(read.plan, QVariantList()) << c.name;
        EXPECT_EQ(read.problem, c.problem) << c.name;
    }
}

// Every entry holds each of the plan's three keys once, with its type: an entry that lacks one,
// repeats one (a data-stream map may hold a key twice) or holds anything else is a damaged plan.
TEST(InstallPlan, AnEntryThatIsNotExactlyALinkATargetAndAFlagIsADamagedPlan)
{
    const PlanPair target{"target", QStringLiteral("/t")};
    const PlanPair link{"symlink", QStringLiteral("/l")};
    const PlanPair on{"enabled", true};
    const PlanPair off{"enabled", false};
    // A bool's type and null flag followed by a byte of choice, since a bool streamed by Qt cannot
    // give 2 or 255.
    const auto flagByte = [](const char *hex) {
        return PlanPair{
            "enabled", {}, QByteArray::fromHex("0000000100") + QByteArray::fromHex(hex)};
    };
    const QString notAnEntry = QStringLiteral("entry 1 is not a link, a target and a flag");
    const QString neitherTrueNorFalse =
        QStringLiteral("entry 1 holds a flag that is neither true nor false");
    // The number of pairs is judged before repeats: the flag twice among three pairs is named as a
    // repeat, while the same repeat among four pairs is only a wrong shape. Keys are compared with
    // their case, and a text or number is not converted to a flag. In the last row the first entry
    // is sound, yet the whole plan must come back empty; entries are numbered from 1.
    const struct
    {
        const char *name;
        QVector<QVector<PlanPair>> entries;
        QString problem;
    } cases[] = {
        {"no flag", {{target, link}}, notAnEntry},
        {"only a link", {{link}}, notAnEntry},
        {"no pairs", {{}}, notAnEntry},
        {"the flag twice, true then false", {{link, on, off}}, "entry 1 holds \"enabled\" twice"},
        {"the link twice", {{target, link, link}}, "entry 1 holds \"symlink\" twice"},
        {"the target twice", {{target, target, on}}, "entry 1 holds \"target\" twice"},
        {"four pairs, the flag twice", {{target, link, on, off}}, notAnEntry},
        {"a key of another case", {{target, link, {"Enabled", true}}}, notAnEntry},
        {"an unknown key", {{target, link, {"extra", QStringLiteral("x")}}}, notAnEntry},
        {"the flag as a text", {{target, link, {"enabled", QStringLiteral("true")}}}, notAnEntry},
        {"the flag as a number", {{target, link, {"enabled", 1}}}, notAnEntry},
        {"the link as a flag", {{target, {"symlink", true}, on}}, notAnEntry},
        {"a flag byte 2", {{target, link, flagByte("02")}}, neitherTrueNorFalse},
        {"a flag byte 255", {{target, link, flagByte("ff")}}, neitherTrueNorFalse},
        {"a null flag",
         {{target, link, {"enabled", {}, QByteArray::fromHex("000000010100")}}},
         notAnEntry},
        {"a null link", {{target, {"symlink", QString()}, on}}, "entry 1 has no link"},
        {"a second entry without its flag",
         {{target, link, on}, {target, link}},
         "entry 2 is not a link, a target and a flag"},
    };
    for (const auto &c : cases) {
        const ReadPlan read = readWithProblem(planBytes(c.entries));
        EXPECT_EQ(read.plan, QVariantList()) << c.name;
        EXPECT_EQ(read.problem, c.problem) << c.name;
    }
    // The same pairs in any order are a sound entry.
    EXPECT_EQ(
        read(planBytes({{link, on, target}, {off, target, link}})),
        QVariantList({installPlanEntry("/l", "/t", true), installPlanEntry("/l", "/t", false)}));
}

TEST(InstallPlan, ANullTargetReadsBack)
{
    // Unlike a null link, a null target does not damage the plan; here it stands in an entry that
    // is switched off.
    const QVariantList plan{
        installPlanEntry("/a/Plug-ins.localized/quillset.aip", QString(), false)};
    EXPECT_EQ(read(written(plan)), plan);
}

} // namespace
