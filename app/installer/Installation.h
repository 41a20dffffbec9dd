#pragma once

#include <QString>

// One Illustrator installation found on this computer.
struct Installation
{
    QString name;         // display name, with " (Beta)" or " (Pre-Release)" where due
    int major = 0;        // major version
    QString path;         // the application bundle
    QString link;         // native path of the plug-in link in the installation's plug-in folder
    bool enabled = false; // the link exists (as found) or is to exist (as chosen)
};
