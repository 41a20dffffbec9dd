#include "InstallPlan.h"

#include "Installations.h"

#include <QDataStream>
#include <QFile>

#include <spdlog/spdlog.h>

namespace {

const QString symlinkKey = QStringLiteral("symlink");
const QString targetKey = QStringLiteral("target");
const QString enabledKey = QStringLiteral("enabled");

std::string text(const QString &value)
{
    return value.toStdString();
}

// Why the back-end will not touch an entry; empty when it may.
QString refusal(const QString &symlink, const QString &target, bool enabled)
{
    if (!isInstallationLink(symlink))
        return QStringLiteral("the link is not the plug-in link of an Illustrator installation");
    if (enabled && !isExtensionsTarget(target))
        return QStringLiteral("the target is not a plug-in build of this application");
    return {};
}

// Returns whether the entry's operations succeeded.
bool executeEntry(const QString &symlink, const QString &target, bool enabled)
{
    if (const QString reason = refusal(symlink, target, enabled); !reason.isEmpty()) {
        spdlog::error("Refusing {} -> {}: {}", text(symlink), text(target), text(reason));
        return false;
    }
    if (enabled) {
        if (entryExists(symlink)) {
            spdlog::info("Symlink {} already exists. Trying to remove it first", text(symlink));
            if (!QFile::remove(symlink)) {
                spdlog::error(" - FAILED, skipping this Illustrator");
                return false;
            }
            spdlog::info(" - removed successfully");
        }
        if (!QFile::link(target, symlink)) {
            spdlog::error("Installing {} -> {}... FAILED", text(symlink), text(target));
            return false;
        }
        spdlog::info("Installing {} -> {}... OK", text(symlink), text(target));
        return true;
    }
    if (!entryExists(symlink)) {
        spdlog::info("Skipping {} as it does not exist", text(symlink));
        return true;
    }
    if (!QFile::remove(symlink)) {
        spdlog::error("Removing {}... FAILED", text(symlink));
        return false;
    }
    spdlog::info("Removing {}... OK", text(symlink));
    return true;
}

} // namespace

QVariantMap installPlanEntry(const QString &symlink, const QString &target, bool enabled)
{
    return {{symlinkKey, symlink}, {targetKey, target}, {enabledKey, enabled}};
}

void writeInstallPlan(QDataStream &stream, const QVariantList &plan)
{
    stream << static_cast<qint32>(plan.size());
    for (const QVariant &entry : plan)
        stream << entry;
}

void readInstallPlan(QDataStream &stream, QVariantList &plan)
{
    plan.clear();
    qint32 count = 0;
    stream >> count;
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QVariant entry;
        stream >> entry;
        if (stream.status() != QDataStream::Ok)
            break;
        plan.append(entry);
    }
    if (stream.status() != QDataStream::Ok)
        plan.clear();
}

int executeInstallPlan(const QVariantList &plan)
{
    spdlog::info("Installation plan:");
    for (const QVariant &entry : plan) {
        const QVariantMap map = entry.toMap();
        spdlog::info(" - symlink: {} -> target: {}, install: {}",
                     text(map.value(symlinkKey).toString()), text(map.value(targetKey).toString()),
                     map.value(enabledKey).toBool() ? "true" : "false");
    }
    spdlog::info("Processing according to the plan");
    int errors = 0;
    for (const QVariant &entry : plan) {
        const QVariantMap map = entry.toMap();
        if (!executeEntry(map.value(symlinkKey).toString(), map.value(targetKey).toString(),
                          map.value(enabledKey).toBool()))
            ++errors;
    }
    spdlog::info("Installation done. Number of errors: {}", errors);
    return errors > 0 ? 1 : 0;
}
