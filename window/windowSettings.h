// The keys of the main window's settings file "qzu.ini" (INI format, in the resource
// folder). The names stand as earlier versions wrote them, "ShowVOntrols" included, so
// that their files are still read.
#pragma once

namespace zu {

constexpr char const* WINDOW_SETTINGS_FILE = "qzu.ini";

constexpr char const* KEY_SIZE = "MainWindow/Size";
// Written by earlier versions only; dropped at the next write.
constexpr char const* KEY_OLD_POS = "MainWindow/Pos";
constexpr char const* KEY_BOARD_TOP_START = "BoardTopStart";
constexpr char const* KEY_PROPERTIES = "MainWindow/Properties";
constexpr char const* KEY_SHOW_MOVES = "ShowMoves";
constexpr char const* KEY_SHOW_CONTROLS = "ShowVOntrols";
constexpr char const* KEY_WEB_BROWSER_ZOOM = "WebBrowserZoom";
constexpr char const* KEY_TEXT_ZOOM = "TextZoom";
constexpr char const* KEY_WHY_ZOOM = "WhyZoom";
// In the group named after the server record.
constexpr char const* KEY_LOGIN_NAME = "FICSLoginName";
// A password that an earlier version kept in clear; read once, moved to the credential
// store and removed from the file.
constexpr char const* KEY_LOGIN_PASSWORD = "FICSLoginPswd";

// "BoardTopStart" when the file lacks it, and at a first start: rows numbered from the bottom.
constexpr int DEFAULT_BOARD_TOP_START = 0;

// Window size of a first start (no settings file yet).
constexpr int FIRST_WIDTH = 950;
constexpr int FIRST_HEIGHT = 600;
// Largest zoom index taken from the file for the help browser and the explanation window.
constexpr int MAX_STORED_ZOOM = 8;

// A stored zoom index: a negative one keeps `current`, a larger one is cut to the limit.
inline int storedZoom(int value, int current)
{
    if (value < 0)
        return current;
    return value > MAX_STORED_ZOOM ? MAX_STORED_ZOOM : value;
}

}  // namespace zu
