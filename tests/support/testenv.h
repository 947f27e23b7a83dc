// Shared helpers of the test binaries.
#pragma once

#include <QString>

// The temp folder that stands in for the user's home in this test process
// (ZUVEL_HOME is "<home>/zuvel").
QString zuvelTestHome();
