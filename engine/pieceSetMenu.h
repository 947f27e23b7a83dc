// The piece-set option of a game drawn with one of three sets of pictures (its own, the
// Western one and the Alfaerie one): the game menu that chooses the set and the game
// attribute that keeps it.
#pragma once

#include <cstring>
#include <string>

#include "base/myMessages.h"
#include "engine/baseGame.h"
#include "engine/myMenuP.h"

namespace zu {

constexpr int PIECE_SETS = 3;
constexpr char const* PIECE_SET_ATTRIBUTE = "stone_set";

// getGameMenu: on the first call the three sets (each with the picture shown under the
// pointer, where `hoverIcons` names one), Back and Cancel; the set in use is marked.
inline MyMenuP* pieceSetMenu(BaseGame& game, bool& built, char const* const* hoverIcons = nullptr)
{
    MyMenuP& menu = game.m_gameMenu;
    if (!built) {
        built = true;
        int k = 0;
        for (int code : {MSG_ORIGINAL, MSG_WESTERN, MSG_ALFAERIE}) {
            MenuItem* item = menu.addItem(code);
            if (item && hoverIcons && hoverIcons[k])
                item->m_hoverIcon = hoverIcons[k];
            ++k;
        }
        menu.addItem(MSG_BACK);
        menu.addItem(MSG_CANCEL);
    }
    for (int i = 0; i < menu.m_count && i < PIECE_SETS; ++i)
        menu.m_items[i].m_selected = i == game.m_pieceSet;
    return &menu;
}

// onCommand: a set item takes its set; done for any item of the menu, not the game's when
// the menu is not shown.
inline int choosePieceSet(BaseGame& game, MenuItem* item)
{
    MyMenuP& menu = game.m_gameMenu;
    if (!item || MyMenuP::s_me != &menu)
        return BaseGame::COMMAND_NOT_MINE;
    const int position = static_cast<int>(item - menu.m_items);
    if (position >= 0 && position < PIECE_SETS) {
        game.m_pieceSet = position;
        for (int i = 0; i < PIECE_SETS; ++i)
            menu.m_items[i].m_selected = i == position;
    }
    return BaseGame::COMMAND_DONE;
}

// saveGameAttr and loadGameAttr: one digit; a stored value that names no offered set
// gives the first.
inline void savePieceSet(BaseGame const& game)
{
    const int set = game.m_pieceSet >= 0 && game.m_pieceSet < PIECE_SETS ? game.m_pieceSet : 0;
    game.storeGameAttr(PIECE_SET_ATTRIBUTE, std::to_string(set).c_str());
}

inline void loadPieceSet(BaseGame& game, char const* name, char const* value)
{
    if (!name || std::strcmp(name, PIECE_SET_ATTRIBUTE) != 0)
        return;
    const bool offered = value && value[0] >= '0' && value[0] < '0' + PIECE_SETS && value[1] == 0;
    game.m_pieceSet = offered ? value[0] - '0' : 0;
}

}  // namespace zu
