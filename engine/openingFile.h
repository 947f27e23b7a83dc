// Opening files: XML with a root "game" element holding "notation" and "opening" elements.
//
//   <game code="1">
//   <notation value="2"/>                  notation of the openings after it (or name="shogi"
//                                          for 7, name="an_type" for 8)
//   <opening name="Name" not_good_for="o">  the side the opening is not offered to (optional)
//   e2-e4,e7-e5                             the move text, tokens separated by commas
//   </opening>
//   </game>
//
// A game's built-in file is the resource ":/resources/<file name>", the file name being the
// game's display name in lower case with blanks as "_" and ".xml" appended.
#pragma once

#include <string>

#include "base/myParser.h"
#include "engine/opening.h"

class BaseGame;
class QFile;

// Reads opening elements into a game: each is stored for the game's variant (once per move
// text) and appended to the game's opening list.
class MyOpeningParser : public mylb::MyParser {
public:
    explicit MyOpeningParser(BaseGame* game) : m_pGame(game) {}

    int onStartElement(char const* name, char const** attributes) override;
    int onEndElement(char const* name, char const* text) override;

    BaseGame* m_pGame = nullptr;
    std::string m_name;
    int m_notation = -1;  // -1 until a notation element sets it
    bool m_goodForX = true;
    bool m_goodForO = true;
    int m_read = 0;     // openings appended to the list
    int m_refused = 0;  // openings the store could not take (the move text aside)
};

namespace zu {

// The game's opening file name: display name in lower case, blanks as "_", ".xml".
std::string openingFileName(BaseGame const& game);

// Reads `file`, or with null the game's built-in resource. True when the file was read
// whole; openings read before an error are kept.
bool loadOpeningFromResource(BaseGame& game, QFile* file);
// Reads the file at `path`, or with null the file of the game's file name in the
// application's resource folder.
bool loadOpeningFromFile(BaseGame& game, char const* path);
// Writes the game's opening list to `path`, or with null to the file that
// loadOpeningFromFile(game, null) reads. The file is replaced only when it was written
// whole; false otherwise.
bool saveOpeningInFile(BaseGame const& game, char const* path);

}  // namespace zu
