#pragma once

#include "Installation.h"

#include <QString>
#include <QStringList>
#include <QVector>

class BundleLocator;

// The bundle identifiers of Illustrator: release, beta and pre-release.
const QStringList &illustratorBundleIdentifiers();

// Every Illustrator installation found, unfiltered and unsorted.
QVector<Installation> searchIllustrators(const BundleLocator &locator);

// The year in the name of the plug-in build for an Illustrator major version ("2018" for 22 to
// "2026" for 30); empty for any other major version.
QString pluginYear(int major);

// The folder of the plug-in builds: "Resources/Extensions" of the application's bundle.
QString extensionsDir();

// The plug-in build that an installation of the major version links to.
QString linkTarget(int major);

// The plug-in link of the bundle: "Plug-ins.localized/quillset.aip" beside it.
QString linkPathFor(const QString &bundlePath);

// Whether something is at path: a file, a folder or a symbolic link, even a dangling one, as far
// as the calling thread's file-system identity can see.
bool entryExists(const QString &path);

// Whether path, absolute and clean, names the plug-in link of an installation: "quillset.aip" in
// the folder "Plug-ins.localized" of a folder that holds an Illustrator bundle.
bool isInstallationLink(const QString &path);

// Whether path, absolute and clean, names a plug-in build ("quillset-<year>.aip" for one of the
// Illustrator versions) directly inside extensionsDir.
bool isExtensionsTarget(const QString &path);
