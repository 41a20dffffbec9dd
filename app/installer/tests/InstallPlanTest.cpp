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
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    writeInstallPlan(stream, plan);
    return bytes;
}

QVariantList read(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    QVariantList plan{QStringLiteral("left over")};
    readInstallPlan(stream, plan);
    return plan;
}

TEST(InstallPlan, IsWrittenByteForByteInTheDataStreamEncoding)
{
    EXPECT_EQ(written({installPlanEntry("/l", "/t", true)}).toHex(), oneEntryPlan.toHex());
}

TEST(InstallPlan, ReadsBackWhatWasWritten)
{
    const QVariantList plan{
        installPlanEntry("/a/Plug-ins.localized/quillset.aip", "/x/quillset-2026.aip", true),
        installPlanEntry(QString::fromUtf8("/Ä b/Plug-ins.localized/quillset.aip"), "/x/q.aip",
                         false)};
    EXPECT_EQ(read(written(plan)), plan);
    EXPECT_EQ(read(oneEntryPlan), QVariantList({installPlanEntry("/l", "/t", true)}));
    EXPECT_EQ(read(written({})), QVariantList());
}

TEST(InstallPlan, AShortOrDamagedPlanIsEmpty)
{
    const QByteArray cases[] = {
        QByteArray(),
        oneEntryPlan.left(2),
        oneEntryPlan.chopped(1),
        QByteArray::fromHex("00000002") + oneEntryPlan.mid(4),
    };
    for (const QByteArray &bytes : cases)
        EXPECT_EQ(read(bytes), QVariantList()) << bytes.toHex().toStdString();
}

// Plans of any other shape than the writer's are damaged plans, read without recursing and
// without taking counts or lengths on trust.
TEST(InstallPlan, AnyOtherShapeIsADamagedPlan)
{
    const QByteArray count = QByteArray::fromHex("00000001");
    const QByteArray variantMap = QByteArray::fromHex("0000000800");
    const QByteArray symlinkKey = QByteArray::fromHex("0000000e00730079006d006c0069006e006b");
    QByteArray nested = count;
    for (int depth = 0; depth < 200000; ++depth)
        nested += QByteArray::fromHex("000000090000000001"); // a list holding one more list
    nested += QByteArray::fromHex("000000010001");
    const QByteArray pairs = oneEntryPlan.mid(9);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"lists nested 200000 deep", nested},
        {"a list holding the map",
         count + QByteArray::fromHex("000000090000000001") + oneEntryPlan.mid(4)},
        {"a negative entry count", QByteArray::fromHex("ffffffff") + oneEntryPlan.mid(4)},
        {"two billion entries", QByteArray::fromHex("7fffffff") + oneEntryPlan.mid(4)},
        {"four pairs", count + variantMap + QByteArray::fromHex("00000004") + pairs.mid(4)},
        {"a map as a value", count + variantMap + QByteArray::fromHex("00000001") + symlinkKey +
                                 variantMap + QByteArray::fromHex("00000000")},
        {"a number as the flag", count + variantMap + QByteArray::fromHex("00000001") +
                                     oneEntryPlan.mid(oneEntryPlan.size() - 24, 18) +
                                     QByteArray::fromHex("000000020000000001")},
        {"an unknown key", count + variantMap + QByteArray::fromHex("00000001") +
                               QByteArray::fromHex("000000020078000000010000")},
        {"a path of two gigabytes", count + variantMap + QByteArray::fromHex("00000001") +
                                        symlinkKey + QByteArray::fromHex("0000000a007ffffffe")},
        {"a key of odd length", count + variantMap + QByteArray::fromHex("00000001") +
                                    QByteArray::fromHex("0000000300730079")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(read(c.bytes), QVariantList()) << c.name;
}

TEST(InstallPlan, ANullTargetReadsBack)
{
    const QVariantList plan{
        installPlanEntry("/a/Plug-ins.localized/quillset.aip", QString(), false)};
    EXPECT_EQ(read(written(plan)), plan);
}

} // namespace
