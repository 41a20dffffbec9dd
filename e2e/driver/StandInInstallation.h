#pragma once

#include <QString>

// A stand-in Illustrator installation in a folder of applications, laid out as the installer
// finds one: "Adobe Illustrator <year>/Adobe Illustrator <year>.app/Contents/Info.plist" with
// the plug-in folder "Plug-ins.localized" beside the bundle.
class StandInInstallation
{
public:
    StandInInstallation(QString applicationsFolder, int major);

    QString folder() const;
    QString name() const;
    int major() const { return m_major; }
    // Where the installer puts its link to the matching plug-in build.
    QString pluginLink() const;

    bool layOut(QString *error) const;

    // Installs the plug-in as "Update Installation" in the installer window does: finds the
    // installations in the applications folder, writes the plan that links each to its plug-in
    // build, and has the application's back-end carry it out.
    bool installPlugin(const QString &quillsetBundle, QString *error) const;

private:
    QString m_applicationsFolder;
    int m_major;
};
