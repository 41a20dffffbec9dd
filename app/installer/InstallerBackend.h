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

// Run with the administrator's rights for another user (invokingUser), the process was started
// with an environment that user may have chosen, and what it names (the temporary, runtime,
// configuration and cache folders, a home, a search path, a locale path) would be examined,
// created or written as the administrator. Replaces it, before anything reads it, with the
// administrator's own: of the inherited variables only those that say for whom the run is
// (PKEXEC_UID, SUDO_UID), where to search for installations (QUILLSET_APPLICATION_FOLDERS, which
// is looked into as that user) and a locale by name (LANG, LANGUAGE, LC_*, not a path) are kept;
// HOME, USER and LOGNAME are the administrator's account's and PATH the system's folders, so
// every folder the toolkit derives from them is the administrator's. Changes nothing in any other
// run.
void useAdministratorsEnvironment();
