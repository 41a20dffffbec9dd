/*
 * Answers the host version query from a variable that tests can change.
 */
#include "TestBuild.h"

#include "plugin/core/BuildSettings.h"

int testBuildMajor = 30;

int buildMajorVersion()
{
    return testBuildMajor;
}
