// Start-up of the program once the Qt application exists.
#pragma once

#include <QString>

namespace mylb {
class MyQTAppl;
}

namespace zu {

// Settings file name in the defaults folder.
extern const char* const SETTINGS_FILE;

// Installation data, folders and settings, screen density, run marker and AIML loading.
// `programPath` is the path of the running program file.
void startUp(mylb::MyQTAppl& appl, const QString& programPath);

}  // namespace zu
