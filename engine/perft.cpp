#include "engine/perft.h"

#include <cstring>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/games/checkers/checkers_engine_64.h"
#include "engine/games/chess/chess.h"
#include "engine/games/checkers/straight_engine_64.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

template <class Engine> std::uint64_t perftOf(BaseGame& game, STONE side, int depth)
{
    Engine* engine = dynamic_cast<Engine*>(&game);
    return engine ? engine->perft(side, depth) : 0;
}

// Chess walks the game interface: the board's marks and the game's own moves.
std::uint64_t chessPerft(BaseGame& game, STONE side, int depth)
{
    Chess* chess = dynamic_cast<Chess*>(&game);
    if (!chess || !XEngine::pMe)
        return 0;
    XEngine::pMe->m_side = side;
    return chess->perft(depth);
}

bool chessPosition(BaseGame& game, char const* fen, STONE& side, std::string& why)
{
    Chess* chess = dynamic_cast<Chess*>(&game);
    if (!chess || !XEngine::pMe || !chess->loadFEN(fen, &why))
        return false;
    side = XEngine::pMe->m_side;
    return true;
}

constexpr zu::PerftCounter DIAGONAL_64 = perftOf<CheckersBase64>;
constexpr zu::PerftCounter STRAIGHT_64 = perftOf<StraightCheckersBase64>;

}  // namespace

namespace zu {

const PerftGame g_perftGames[] = {
    {"AmericanCheckers", 21, DIAGONAL_64},
    {"AmericanCheckersGiveAway", 33, DIAGONAL_64},
    {"ArgentinianCheckers", 288, DIAGONAL_64},
    {"BrazilianCheckers", 23, DIAGONAL_64},
    {"Chess", 1, chessPerft, chessPosition},
    {"BrazilianGiveAwayCheckers", 38, DIAGONAL_64},
    {"Brazilian2StepCheckers", 277, DIAGONAL_64},
    {"CzechCheckers", 272, DIAGONAL_64},
    {"DiagonalCheckers", 240, DIAGONAL_64},
    {"DiagonalCheckersGiveAway", 257, DIAGONAL_64},
    {"FilipinoCheckers", 279, DIAGONAL_64},
    {"GermanCheckers", 265, DIAGONAL_64},
    {"GermanGiveAwayCheckers", 266, DIAGONAL_64},
    {"ItalianCheckers", 22, DIAGONAL_64},
    {"NorthCheckers", 274, DIAGONAL_64},
    {"PoolCheckers", 30, DIAGONAL_64},
    {"PoolCheckersGiveAway", 35, DIAGONAL_64},
    {"PortugueseCheckers", 28, DIAGONAL_64},
    {"PortugueseGiveAwayCheckers", 40, DIAGONAL_64},
    {"RussianCheckers", 25, DIAGONAL_64},
    {"RussianGiveAwayCheckers", 31, DIAGONAL_64},
    {"Russian2StepCheckers", 276, DIAGONAL_64},
    {"SpanishCheckers", 24, DIAGONAL_64},
    {"SpanishGiveAwayCheckers", 39, DIAGONAL_64},
    {"ThaiCheckers", 239, DIAGONAL_64},
    {"ArmenianCheckers", 267, STRAIGHT_64},
    {"CrodaCheckers", 270, STRAIGHT_64},
    {"DameoCheckers", 278, STRAIGHT_64},
    {"OssetianCheckers", 271, STRAIGHT_64},
    {"TurkishCheckers", 32, STRAIGHT_64},
    {nullptr, 0, nullptr},
};

PerftGame const* findPerftGame(char const* className)
{
    if (!className)
        return nullptr;
    for (PerftGame const* g = g_perftGames; g->className; ++g)
        if (std::strcmp(g->className, className) == 0)
            return g;
    return nullptr;
}

bool preparePerft(BaseGame& game, char const* position, STONE& side, std::string& why)
{
    XBase* core = XBase::me();
    if (!core || !core->m_pBoard) {
        why = "no board";
        return false;
    }
    core->setGame(&game);
    BaseBoard& board = *core->m_pBoard;
    if (!board.initBoard(game)) {
        why = "the board cannot be built";
        return false;
    }
    game.onInit();
    board.m_setupState = 0;
    game.onBegin(false);
    side = 0;
    if (XEngine::pMe)
        XEngine::pMe->m_side = 0;
    PerftGame const* entry = g_perftGames;
    while (entry->className && entry->code != game.m_gameCode)
        ++entry;
    if (position && *position && entry->position)
        return entry->position(game, position, side, why);
    if (position && *position) {
        if (std::strlen(position) != static_cast<std::size_t>(board.m_count) + 1 ||
            (position[0] != 'x' && position[0] != 'o')) {
            why = "a position is the side letter x or o and one character per cell";
            return false;
        }
        board.loadFromString(position);
        side = position[0] == 'x' ? 0 : 1;
        board.m_setupState = 2;
        if (!game.isSetupModeDone()) {
            why = "the game refuses the position";
            return false;
        }
    }
    return true;
}

}  // namespace zu
