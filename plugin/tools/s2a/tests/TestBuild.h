#pragma once

// The host major version the tests stand for (the builds for 22 and 23 hand artboard positions
// in single precision); 30 unless a test changes it.
extern int testBuildMajor;
