#include "ToolModes.h"

const QStringList &toolModeNames()
{
    static const QStringList names = {
        QStringLiteral("conical-label"), QStringLiteral("rename"),
        QStringLiteral("select"),        QStringLiteral("merge"),
        QStringLiteral("dynamic-texts"), QStringLiteral("colorbar"),
        QStringLiteral("collect"),       QStringLiteral("selection-to-artboards"),
    };
    return names;
}

bool isToolModeName(const QString &name)
{
    return toolModeNames().contains(name);
}
