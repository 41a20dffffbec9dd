#pragma once

#include <QFontInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QStringList>

namespace panelkit::testing {

// The texts under `item` that are drawn neither in the family they name nor in the application's
// default face, each as "name: family drawn". A family that the system lacks, or none at all,
// must end in the default face, never in whatever font the system happens to list first.
inline QStringList textsOutsideTheirFace(const QQuickItem *item)
{
    QStringList found;
    if (item->inherits("QQuickText") || item->inherits("QQuickTextInput") ||
        item->inherits("QQuickTextEdit")) {
        const QFont font = item->property("font").value<QFont>();
        const QString drawn = QFontInfo(font).family();
        if (drawn != font.family() && drawn != QFontInfo(QGuiApplication::font()).family()) {
            const QString name = item->objectName().isEmpty()
                                     ? item->property("text").toString().left(30)
                                     : item->objectName();
            found.append(name + QStringLiteral(": ") + drawn);
        }
    }
    const auto children = item->childItems();
    for (const QQuickItem *child : children)
        found += textsOutsideTheirFace(child);
    return found;
}

} // namespace panelkit::testing
