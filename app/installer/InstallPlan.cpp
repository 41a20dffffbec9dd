#include "InstallPlan.h"

#include "Installations.h"
#include "SafeFiles.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString symlinkKey = QStringLiteral("symlink");
const QString targetKey = QStringLiteral("target");
const QString enabledKey = QStringLiteral("enabled");

// The plan's shape, as the installer window writes it. Reading takes no count or length on
// trust: a plan is a handful of entries of three values each, with paths of at most a few
// thousand characters.
constexpr qint32 maxEntries = 256;
constexpr quint32 pairsPerEntry = 3;
constexpr quint32 maxStringBytes = 16 * 1024;
constexpr quint32 nullStringLength = 0xffffffff;
enum VariantType : quint32 { BoolType = 1, MapType = 8, StringType = 10 };

// Reads the parts of a plan, keeping the first thing found wrong with it. Nothing is read
// recursively and no count or length is taken on trust.
class PlanReader
{
public:
    explicit PlanReader(QDataStream &stream)
        : m_stream(stream)
    {}

    const QString &problem() const { return m_problem; }

    bool fail(const QString &problem)
    {
        if (m_problem.isEmpty())
            m_problem = problem;
        return false;
    }

    // Whether the stream held what was just read from it.
    bool read()
    {
        if (m_stream.status() == QDataStream::Ok)
            return true;
        return fail(m_stream.status() == QDataStream::ReadPastEnd
                        ? QStringLiteral("it ends early")
                        : QStringLiteral("it could not be read"));
    }

    bool readCount(qint32 &count)
    {
        m_stream >> count;
        if (!read())
            return false;
        if (count < 0 || count > maxEntries)
            return fail(QStringLiteral("its entry count %1 is not between 0 and %2")
                            .arg(count)
                            .arg(maxEntries));
        return true;
    }

    bool readString(QString &value)
    {
        quint32 bytes = 0;
        m_stream >> bytes;
        if (!read())
            return false;
        if (bytes == nullStringLength) {
            value = QString();
            return true;
        }
        if (bytes > maxStringBytes || bytes % 2 != 0)
            return fail(QStringLiteral("it holds a text of %1 bytes").arg(bytes));
        QByteArray raw(static_cast<int>(bytes), Qt::Uninitialized);
        if (m_stream.readRawData(raw.data(), raw.size()) != raw.size())
            return fail(QStringLiteral("it ends early"));
        value.resize(raw.size() / 2);
        const auto *units = reinterpret_cast<const uchar *>(raw.constData());
        const bool bigEndian = m_stream.byteOrder() == QDataStream::BigEndian;
        for (int i = 0; i < value.size(); ++i) {
            const uchar first = units[2 * i], second = units[2 * i + 1];
            value[i] = bigEndian ? QChar(second, first) : QChar(first, second);
        }
        return true;
    }

    // A variant header: its type and the null flag, which is clear for every value of a plan.
    bool readVariantType(quint32 &type, bool &isNull)
    {
        quint8 nullFlag = 0;
        m_stream >> type >> nullFlag;
        isNull = nullFlag != 0;
        return read();
    }

    // Entry number `number`: a map that holds each of the three keys once, with its type. The
    // pairs are read one by one: a map read whole would keep a repeated key's values side by side.
    bool readEntry(qint32 number, QVariantMap &entry)
    {
        const auto wrongShape = [&] {
            return fail(QStringLiteral("entry %1 is not a link, a target and a flag").arg(number));
        };
        quint32 type = 0;
        bool isNull = false;
        quint32 pairs = 0;
        if (!readVariantType(type, isNull))
            return false;
        if (type != MapType || isNull)
            return wrongShape();
        m_stream >> pairs;
        if (!read())
            return false;
        if (pairs > pairsPerEntry)
            return wrongShape();
        for (quint32 i = 0; i < pairs; ++i) {
            QString key;
            if (!readString(key) || !readVariantType(type, isNull))
                return false;
            if (isNull)
                return wrongShape();
            if (entry.contains(key))
                return fail(QStringLiteral("entry %1 holds \"%2\" twice").arg(number).arg(key));
            if (key == enabledKey && type == BoolType) {
                quint8 flag = 0;
                m_stream >> flag;
                if (!read())
                    return false;
                if (flag > 1)
                    return fail(QStringLiteral("entry %1 holds a flag that is neither true nor "
                                               "false")
                                    .arg(number));
                entry.insert(key, flag == 1);
            } else if ((key == symlinkKey || key == targetKey) && type == StringType) {
                QString value;
                if (!readString(value))
                    return false;
                entry.insert(key, value);
            } else {
                return wrongShape();
            }
        }
        // Three distinct pairs of known keys are the three keys. The target of a link to remove
        // may be a null text; the link may not.
        if (pairs != pairsPerEntry)
            return wrongShape();
        if (entry.value(symlinkKey).toString().isNull())
            return fail(QStringLiteral("entry %1 has no link").arg(number));
        return true;
    }

    bool atEnd()
    {
        return m_stream.atEnd() || fail(QStringLiteral("it goes on after its last entry"));
    }

private:
    QDataStream &m_stream;
    QString m_problem;
};

// The system's description of an error number, for the log.
std::string systemError(int code)
{
    return std::strerror(code);
}

// Whether the folder at path may not be looked into: it is there, as far as one can tell, but
// listing it is not allowed.
bool cannotBeRead(const QString &path)
{
    const FileDescriptor folder(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return !folder.isValid() && (errno == EACCES || errno == EPERM);
}

// Why the back-end will not touch an entry; empty when it may.
QString refusal(const QString &symlink, const QString &target, bool enabled)
{
    if (!isInstallationLink(symlink))
        return cannotBeRead(QFileInfo(QFileInfo(symlink).path()).path())
                   ? QStringLiteral("the link's installation folder cannot be read")
                   : QStringLiteral("the link is not the plug-in link of an Illustrator "
                                    "installation");
    if (!enabled)
        return {};
    if (!isExtensionsTarget(target))
        return QStringLiteral("the target is not a plug-in build of this application");
    struct stat info
    {};
    // A build that is missing is linked all the same; anything else there than a file is not.
    if (lstat(QFile::encodeName(target).constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return QStringLiteral("the target is not a regular file");
    return {};
}

// The plug-in folder of a link, opened without following symbolic links; invalid when it is
// missing. reason tells why an existing folder is not used.
FileDescriptor openPluginFolder(const QString &symlink, QString &reason)
{
    FileDescriptor folder = openFolderWithoutLinks(QFileInfo(symlink).path());
    if (!folder.isValid()) {
        if (errno == EACCES || errno == EPERM)
            reason = QStringLiteral("the link's folder cannot be read");
        else if (errno != ENOENT)
            reason = QStringLiteral("the way to the link's folder passes a symbolic link");
        return folder;
    }
    struct stat info
    {};
    if (fstat(folder.get(), &info) != 0 || (info.st_uid != 0 && info.st_uid != invokingUser()))
        reason = QStringLiteral("the link's folder belongs to another user");
    return folder;
}

// Returns whether the entry's operations succeeded. The entry is judged with the calling
// thread's identity, the user's in the back-end, so that nothing is refused, found or reported
// that the user could not have seen; the link is then removed and made with the administrator's
// rights, relative to the folder that was opened and checked, whatever its path leads to
// meanwhile.
bool executeEntry(const QString &symlink, const QString &target, bool enabled)
{
    QString reason = refusal(symlink, target, enabled);
    FileDescriptor folder;
    if (reason.isEmpty())
        folder = openPluginFolder(symlink, reason);
    const QByteArray name = QFile::encodeName(QFileInfo(symlink).fileName());
    bool linkExists = false;
    if (reason.isEmpty() && folder.isValid()) {
        struct stat info
        {};
        linkExists = fstatat(folder.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (!linkExists && errno != ENOENT)
            reason = QStringLiteral("the link's folder cannot be read");
    }
    if (!reason.isEmpty()) {
        spdlog::error("Refusing {} -> {}: {}", symlink.toStdString(), target.toStdString(),
                      reason.toStdString());
        return false;
    }
    // Each write answers 0 or the system's error number.
    const auto removeLink = [&] {
        const ActingAsAdministrator administrator;
        return unlinkat(folder.get(), name.constData(), 0) == 0 ? 0 : errno;
    };
    const auto makeLink = [&] {
        const ActingAsAdministrator administrator;
        return symlinkat(QFile::encodeName(target).constData(), folder.get(), name.constData()) == 0
                   ? 0
                   : errno;
    };
    if (enabled) {
        if (linkExists) {
            spdlog::info("Symlink {} already exists. Trying to remove it first",
                         symlink.toStdString());
            if (const int error = removeLink()) {
                spdlog::error(" - FAILED, skipping this Illustrator ({}: {})",
                              symlink.toStdString(), systemError(error));
                return false;
            }
            spdlog::info(" - removed successfully");
        }
        // A missing plug-in folder was left unopened.
        if (const int error = folder.isValid() ? makeLink() : ENOENT) {
            spdlog::error("Installing {} -> {}... FAILED: {}", symlink.toStdString(),
                          target.toStdString(), systemError(error));
            return false;
        }
        spdlog::info("Installing {} -> {}... OK", symlink.toStdString(), target.toStdString());
        return true;
    }
    if (!linkExists) {
        spdlog::info("Skipping {} as it does not exist", symlink.toStdString());
        return true;
    }
    if (const int error = removeLink()) {
        spdlog::error("Removing {}... FAILED: {}", symlink.toStdString(), systemError(error));
        return false;
    }
    spdlog::info("Removing {}... OK", symlink.toStdString());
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

QString readInstallPlan(QDataStream &stream, QVariantList &plan)
{
    plan.clear();
    PlanReader reader(stream);
    qint32 count = 0;
    if (reader.readCount(count)) {
        for (qint32 number = 1; number <= count; ++number) {
            QVariantMap entry;
            if (!reader.readEntry(number, entry))
                break;
            plan.append(entry);
        }
    }
    if (reader.problem().isEmpty())
        reader.atEnd();
    if (!reader.problem().isEmpty())
        plan.clear();
    return reader.problem();
}

int executeInstallPlan(const QVariantList &plan)
{
    spdlog::info("Installation plan:");
    for (const QVariant &entry : plan) {
        const QVariantMap map = entry.toMap();
        spdlog::info(" - symlink: {} -> target: {}, install: {}",
                     map.value(symlinkKey).toString().toStdString(),
                     map.value(targetKey).toString().toStdString(),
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
