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

} // namespace
