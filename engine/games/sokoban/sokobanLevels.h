// Sokoban level sets: the list of level files and the levels of one file, read from text in
// the usual notation ("#" wall, "$" box, "*" box on goal, "." goal, "@" player, "+" player
// on goal). A file's header lines "@name=...", "@author=...", "@website=..." name the set;
// ";" starts a comment; a map line holds at least two "#"; any other line ends a level.
#pragma once

#include <string>
#include <vector>

namespace sokoban {

constexpr int MAX_SIDE = 29;    // rows and columns of the largest level the board takes
constexpr int MAX_GROUPS = 50;  // level files the list may name

struct SokobanLevel {
    int rows = 0;
    int cols = 0;
    std::string map;  // the map lines, each cut after its last "#" and ended by a line feed
    int number = 0;   // its place in its file, counted from 1 (refused levels counted too)
};

struct SokobanGroup {
    int m_currentLevel = 0;
    std::string m_name;
    std::string m_author;
    std::string m_fileName;
    std::string m_website;
    std::vector<SokobanLevel> m_levels;
    std::vector<std::string> m_problems;  // levels left out and why, files that did not open

    // Reads the levels of a file's text into this group (header lines set the name, the
    // author and the website). A level is refused, with its number in the problems, when it
    // is larger than MAX_SIDE either way, has no player or more than one, or has not as many
    // boxes as goals.
    void readText(std::string const& text);
    // Reads ":/resources/sokoban/" + m_fileName (or the file itself when that is a path).
    bool loadFromFile();
    // The label of the group in the set menu.
    std::string label() const;
};

// The lines of a text, each without its line feed and a carriage return before it.
std::vector<std::string> splitLines(std::string const& text);

// The level files the list text names (one a line, ";" comments, blanks trimmed).
std::vector<std::string> readList(std::string const& text);

// Reads a whole text file or resource; false when it cannot be opened.
bool readWholeFile(std::string const& path, std::string& text);

}  // namespace sokoban
