#pragma once

#include <QString>

class BundleLocator;

// The privileged back-end run: carries out an installation plan, or removes the plug-in from
// every installation. Exit codes: 0 all done, 1 some operation failed or the plan file is not the
// invoking user's own (no regular file, someone else's, writable by others), 2 the plan file is
// missing or that user cannot open it, 3 the plan is damaged or larger than maxReadFileBytes and
// nothing was done (the reason goes to the standard error), -3 no plan file given.

// uninstall: "--uninstall-plugins" was given; planPath: the first "--install-plugins" value.
int runInstallerBackend(bool uninstall, const QString &planPath);

int runInstallPlan(const QString &planPath);

// Removes the plug-in link of every installation found, whatever its version.
int uninstallAll(const BundleLocator &locator);
