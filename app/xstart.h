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

// The names the program runs under, by which its settings and the desktop's stores are
// found: set right after the application is made, by the program and by the tools that
// run its window.
void nameApplication();

// Installation data, folders and settings, the database (created with all its tables when
// it is missing or empty, set aside and made anew when it is damaged), screen density, run
// marker and AIML loading, and the message table. `programPath` is the path of the running
// program file. False, with the person told, when another running program holds the data
// folder: then nothing of the folder has been touched.
bool startUp(mylb::MyQTAppl& appl, const QString& programPath);
// Tells what start-up found about the store (damaged, set aside, could not be made), once:
// over the window, which by then shows what the program goes on with.
void tellStartUpNotice(mylb::MyQTAppl& appl);

// The data folder's lock: true when this program holds it (or no lock can be made there);
// false when a running program holds it. A lock its program left behind is taken over.
bool lockDataFolder(mylb::MyQTAppl& appl);
// Lets the folder go (at the end of the program).
void releaseDataFolder();

// The games' own files (sokoban's level sets), then the application core: games, categories, menus, stored
// attributes and the current game. Runs once, after startUp.
void startCore();

}  // namespace zu
