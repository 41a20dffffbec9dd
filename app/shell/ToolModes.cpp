/*
 * Converts the protocol's mode names to a string list once, on first use, and answers lookups from
 * it.
 */
#include "ToolModes.h"

#include <protocol/ToolModes.h>

const QStringList &toolModeNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *mode : protocol::modes::all)
            list << QString::fromLatin1(mode);
        return list;
    }();
    return names;
}

bool isToolModeName(const QString &name)
{
    return toolModeNames().contains(name);
}
