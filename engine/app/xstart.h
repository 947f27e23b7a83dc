// Start-up of the program once the Qt application exists.
#pragma once

#include <QString>

namespace mylb {
class MyQTAppl;
}

namespace zu {

// Settings file name in the defaults folder.
extern const char* const SETTINGS_FILE;
// Database file name in the resource folder.
extern const char* const DATABASE_FILE;

// Installation data, folders and settings, the database (created with all its tables when
// it is missing), screen density, run marker and AIML loading, and the message table.
// `programPath` is the path of the running program file.
void startUp(mylb::MyQTAppl& appl, const QString& programPath);

// The sokoban level sets, then the application core: games, categories, menus, stored
// attributes and the current game. Runs once, after startUp.
void startCore();

}  // namespace zu
