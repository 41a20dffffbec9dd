#include "panelkit/defaultfont.h"

#include <QFontInfo>
#include <QGuiApplication>

QFont systemSansSerifFont()
{
    // The generic family goes through the system's font configuration, which names the face it
    // stands for; the platform's own default may be a name no font carries.
    QFont sansSerif(QStringLiteral("sans-serif"));
    sansSerif.setStyleHint(QFont::SansSerif);
    QFont font = QGuiApplication::font();
    font.setFamily(QFontInfo(sansSerif).family());
    return font;
}

void useSystemSansSerifFont()
{
    QGuiApplication::setFont(systemSansSerifFont());
}
