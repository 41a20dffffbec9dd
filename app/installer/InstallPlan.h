#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

class QDataStream;

// The installation plan: what the installer window asks the back-end to do, one entry per
// installation. It crosses between the two runs as a file in the toolkit's data-stream encoding:
// the entry count (qint32), then each entry as a QVariant holding a QVariantMap with "symlink"
// (the link, QString), "target" (what it points to, QString) and "enabled" (whether the link is
// to exist, bool).

QVariantMap installPlanEntry(const QString &symlink, const QString &target, bool enabled);

void writeInstallPlan(QDataStream &stream, const QVariantList &plan);

// Reads a plan into plan. A plan that is short, damaged or followed by more data is not read:
// plan is left empty and the result says what is wrong with it; an empty result means success.
QString readInstallPlan(QDataStream &stream, QVariantList &plan);

// Creates and removes the links of the plan, going on past failures. An entry whose link is not
// the plug-in link of an installation, or whose target lies outside extensionsDir, is refused:
// the back-end runs with more rights than the user who wrote the plan. Everything is looked at with
// the calling thread's file-system identity (the back-end's ActingAsUser); only making and
// removing a link takes back the administrator's rights (ActingAsAdministrator). Returns 1 when
// any operation failed or was refused, else 0.
int executeInstallPlan(const QVariantList &plan);
