/*
 * Holds the shared half of a game: the table of live game objects, neutral default bodies for the
 * hooks, board sizes, evaluation weights, closed-cell patterns, the position key, the corners and
 * the score table. A game enters the table in its constructor and leaves it in its destructor.
 * Code that needs cells goes through m_pBoard and returns a neutral result while that pointer is
 * null. Block patterns take two steps: findBlockModel chooses a model and a variant, and the code
 * strings they index come from getBlockCodes, whose length getMaxBlocks has to match. Score rows
 * are filled by the summary methods, travel as comma-separated text and are added up by the total
 * getters.
 */
#include "engine/baseGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <QtGlobal>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/boardStyles.h"
#include "engine/cell.h"
#include "engine/gameStore.h"
#include "engine/hashKeys.h"
#include "engine/random.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

// Null-terminated: m_totalGames entries in order of construction, then a null, so the table can be
// walked without the count.
BaseGame* BaseGame::m_pGames[BaseGame::MAX_GAMES] = {};
int BaseGame::m_totalGames = 0;

BaseGame::BaseGame()
{
    // The last slot always stays null; a game beyond the capacity is not registered.
    if (m_totalGames < MAX_GAMES - 1) {
        // The null goes in right behind the new entry, so the table is terminated again before the
        // constructor returns. With room for MAX_GAMES pointers, at most MAX_GAMES - 1 games fit.
        m_pGames[m_totalGames++] = this;
        m_pGames[m_totalGames] = nullptr;
    }
}

BaseGame::~BaseGame()
{
    // A game that goes away leaves no dangling entry behind.
    for (int i = 0; i < m_totalGames; ++i) {
        if (m_pGames[i] == this) {
            // The copied range includes the terminating null. With three games and i = 0, slots 1,
            // 2 and 3 move to 0, 1 and 2, so the null ends up right behind the two games left. The
            // target lies before the source, which std::copy allows for overlapping ranges. A game
            // that was never registered is not found and changes nothing.
            std::copy(m_pGames + i + 1, m_pGames + m_totalGames + 1, m_pGames + i);
            --m_totalGames;
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Default bodies of the game interface

void BaseGame::setEV(int) {}
void BaseGame::setDefaultEvaluationValues(int) {}
void BaseGame::saveGameAttr() const {}

// Returns the engine's side to move, with a value other than 1 read as 0. After the end of a game
// the engine may still hold the side that made the last move; the last history entry reveals this,
// and the other side is returned. Example: m_side 0 and a last entry of side 0 in a finished game
// give 1.
STONE BaseGame::sideOnBoard(XEngine const* e) const
{
    if (!e)
        return 0;
    STONE side = e->m_side == 1 ? 1 : 0;
    const int n = e->m_moveIndex;
    // The range test on n comes before the array access, because n - 1 is the index of the last
    // move played.
    if (m_gameOver && n > 0 && n <= XEngine::HISTORY_SIZE && e->m_history[n - 1].side == side)
        side ^= 1;
    return side;
}

void BaseGame::loadGameAttr(char const*, char const*) {}
void BaseGame::toFEN(std::stringstream&) {}
void BaseGame::onBoardSetup() {}
void BaseGame::setNotation(MoveNotation notation) { m_notation = notation; }
int BaseGame::onSelectCell(CELL*, STONE) { return 0; }
int BaseGame::afterComputerMove(CELL*, CELL*, STONE) { return 0; }
bool BaseGame::onDoubleSelectCell(CELL*, STONE) { return false; }
void BaseGame::beforeMove(MOVE_TYPE) {}
MoveCode BaseGame::onMove(MOVE_TYPE, CELL*, CELL*) { return MOVE_DONE; }
bool BaseGame::isValidMove(CELL*, CELL*) { return true; }
int BaseGame::getListMoves(GAMEMOVE*, STONE) { return 0; }
int BaseGame::reserved14() { return 1; }

char const* BaseGame::getStoneName(STONE side) const
{
    // The chess family keeps White as side 0 even when m_blackFirst is set; for other families the
    // flag swaps the two names.
    const bool blackFirst = m_blackFirst && m_pieceFamily != PIECES_CHESS;
    if (side == 0)
        return blackFirst ? "Black" : "White";
    if (side == 1)
        return blackFirst ? "White" : "Black";
    return "";
}

void BaseGame::savePosition(int) {}
void BaseGame::restPosition(int) {}
int BaseGame::reserved18(int value) { return value; }
void BaseGame::onInit() {}
void BaseGame::onGameEnd() {}
void BaseGame::reserved22() {}
void BaseGame::afterMove(MoveCode) {}
bool BaseGame::isSetupModeDone() { return true; }
void BaseGame::onSetupModeBegin() {}
void BaseGame::onSetupModeEnd() {}
int BaseGame::reserved27() { return 0; }
int BaseGame::reserved28() { return 1; }
void BaseGame::reserved29() {}
void BaseGame::giveUp() {}
bool BaseGame::onSelectMove(CELL*, CELL*) { return true; }
bool BaseGame::isAnimateDrop() { return true; }
int BaseGame::getSubCode() const { return 0; }
void BaseGame::setSubCode(int) {}
int BaseGame::reserved35() { return 0; }
int BaseGame::getMaxMovesForSearch(int) const { return 10; }
int BaseGame::reserved37() { return 0; }
void BaseGame::reserved38() {}
int BaseGame::getMoveValue(XMoveH const*) { return 0; }

// Writes a turn of several partial moves as one text. The first part is written in full; later
// parts are shortened where they continue from the cell the previous part ended on.
void BaseGame::writeTurn(std::stringstream& out, MoveNotation notation, XMoveH const* parts, int count) const
{
    if (!m_pBoard || !parts || count <= 0)
        return;
    m_pBoard->toString(out, notation, parts[0]);
    for (int i = 1; i < count; ++i) {
        // With a part mark, a later part is reduced to the mark and its target cell, whether or
        // not it starts where the previous one ended.
        if (m_partMark) {
            out << m_partMark;
            m_pBoard->toString(out, notation, nullptr, m_pBoard->cell(parts[i].to));
            continue;
        }
        std::stringstream part;
        m_pBoard->toString(part, notation, parts[i]);
        const std::string text = part.str();
        // A joint exists when this part starts on the previous part's target. The test for from >=
        // 0 keeps two parts with a negative index from passing as connected.
        CELL const* joint =
            parts[i].from >= 0 && parts[i].from == parts[i - 1].to ? m_pBoard->cell(parts[i].from) : nullptr;
        if (joint) {
            std::stringstream cell;
            m_pBoard->toString(cell, notation, joint, nullptr);
            const std::string name = cell.str();
            // The joint's name is cut off only if the text really begins with it and something
            // remains afterwards, so a notation that writes no origin loses nothing. If the parts
            // read "a1-b2" and "b2-c3", the name "b2" is dropped and the turn becomes "a1-b2-c3".
            if (!name.empty() && text.size() > name.size() && text.compare(0, name.size(), name) == 0) {
                out << text.substr(name.size());
                continue;
            }
        }
        // Parts that do not join, or whose text does not begin with the joint, are written whole
        // behind a slash.
        out << '/' << text;
    }
}
void BaseGame::onMoveEnd() {}
char const* BaseGame::getStoneInfoText() const { return nullptr; }
bool BaseGame::reserved42() { return true; }
bool BaseGame::isStoneInfo() const { return true; }
bool BaseGame::isStoneCountInfo() const { return true; }

// Answers from the board's m_totals, so the number is as recent as the board's last recount. A
// side outside the array gives 0.
int BaseGame::getStoneInfo(STONE side) const
{
    if (!m_pBoard || side < 0 || side >= STONE_VALUES)
        return 0;
    return m_pBoard->m_totals[side];
}

// Cycles the stone offered in set-up: 0, 1, 2 and back to 0. An unexpected value also restarts at
// 0.
STONE BaseGame::netStoneInSetupMove(STONE stone) const
{
    if (stone == 0)
        return 1;
    if (stone == 1)
        return 2;
    return 0;
}

void BaseGame::onLongSelect(CELL*, CELL*) {}
char const* BaseGame::getTitleInfo() const { return nullptr; }
bool BaseGame::drawLine(mylb::MyGraphics*) const { return true; }
MyMenuP* BaseGame::getGameMenu() { return nullptr; }
void BaseGame::setGameMenu() {}
// The current colour scheme's side colours.
mylb::BaseColorItem const* BaseGame::getStoneColor(STONE side) { return zu::boardStyles().stoneColor(side); }
int BaseGame::onCommand(int, MenuItem*) { return COMMAND_NOT_MINE; }
void BaseGame::onNewRectSize(int, int) {}
void BaseGame::onFooterRowClick(int) {}
void BaseGame::onHeaderRowClick(int) {}
bool BaseGame::isValidFooterValue(CELL const*, int) const { return true; }
void BaseGame::search() {}

std::uint64_t BaseGame::perftTurns(STONE, int) { return 0; }

bool BaseGame::setPerftText(char const*, STONE&, std::string& why)
{
    why = "the game reads positions as position strings";
    return false;
}

void BaseGame::getFileAttrs(std::vector<std::pair<std::string, std::string>>&) const {}

// Passes on just the attributes whose names getFileAttrs reports; unknown names are skipped
// without an error, and the result is true in either case. A game that keeps the default
// getFileAttrs therefore loads nothing here.
bool BaseGame::loadFileAttrs(std::vector<std::pair<std::string, std::string>> const& attrs, std::string&)
{
    // The accepted names are collected before the first value is applied, so loading one attribute
    // cannot change which others are accepted.
    std::vector<std::pair<std::string, std::string>> own;
    getFileAttrs(own);
    for (auto const& attr : attrs)
        for (auto const& name : own)
            if (attr.first == name.first)
                loadGameAttr(attr.first.c_str(), attr.second.c_str());
    return true;
}

bool BaseGame::loadPositionText(char const*, std::string& why)
{
    why = "the game has no position text of its own";
    return false;
}

std::string BaseGame::className() const
{
    char const* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. If demangling
    // fails, the raw type name is returned, so the result is still usable as a name.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// ---------------------------------------------------------------------------------------
// Identity, levels and sizes

bool BaseGame::isPlayedGame() const { return !m_moves.empty() || !m_setup.empty() || !m_comment.empty(); }

void BaseGame::setGameDate(int day, int month, int year)
{
    m_gameDay = day;
    m_gameMonth = month;
    m_gameYear = year;
}

double BaseGame::getGameTime() const { return std::difftime(m_endTime, m_startTime); }

// A level count of 0 means no upper limit; otherwise levels run from 0 to m_levelCount - 1. A
// refused level leaves the current one in place.
bool BaseGame::setLevel(int level)
{
    if (level < 0 || (m_levelCount > 0 && level >= m_levelCount))
        return false;
    m_level = level;
    return true;
}

// m_sizes is a flat list of row and column pairs ended by a pair of zeros: 8, 8, 10, 10, 0, 0
// counts as 2. Without that end pair the loop would run past the array.
int BaseGame::sizeCount() const
{
    int n = 0;
    if (m_sizes)
        while (m_sizes[2 * n] != 0 || m_sizes[2 * n + 1] != 0)
            ++n;
    return n;
}

// True means the size is acceptable, not that something changed: it is also returned for the
// current size, and for a game without a size list, where m_rows and m_cols stay as they are.
bool BaseGame::setSizes(int rows, int cols)
{
    if (!m_sizes)
        return true;
    const int n = sizeCount();
    for (int i = 0; i < n; ++i) {
        if (m_sizes[2 * i] == rows && m_sizes[2 * i + 1] == cols) {
            if (rows != m_rows || cols != m_cols) {
                // The hook runs before the members are assigned, so an override still finds the
                // old size in m_rows and m_cols and gets the new one as arguments.
                onNewRectSize(rows, cols);
                m_rows = rows;
                m_cols = cols;
            }
            return true;
        }
    }
    return false;
}

// Unlike the overload with rows and columns, this one returns true only when the size changed;
// choosing the current size gives false, as does an index outside the list.
bool BaseGame::setSizes(int index)
{
    if (!m_sizes || index < 0 || index >= sizeCount())
        return false;
    const int rows = m_sizes[2 * index];
    const int cols = m_sizes[2 * index + 1];
    if (rows == m_rows && cols == m_cols)
        return false;
    onNewRectSize(rows, cols);
    m_rows = rows;
    m_cols = cols;
    return true;
}

// Without a core object there is nobody to ask, and a new game is allowed.
bool BaseGame::mayStartNewGame() const
{
    XBase const* core = XBase::me();
    return !core || core->mayDropGame(*this);
}

// Serves two uses: with build it appends one item per size and then the closing items; without it,
// it refreshes the items already there, matching them to the sizes by position. Returns the last
// item it touched, or null if there was none.
MenuItem* BaseGame::createSizeMenu(MyMenuP& menu, bool build, bool back)
{
    const int n = sizeCount();
    int largest = 0;
    for (int i = 0; i < n; ++i)
        largest = std::max(largest, m_sizes[2 * i]);
    MenuItem* last = nullptr;
    for (int i = 0; i < n; ++i) {
        const int rows = m_sizes[2 * i];
        const int cols = m_sizes[2 * i + 1];
        const std::string label = std::to_string(rows) + " x " + std::to_string(cols);
        // When refreshing, a menu with fewer items than sizes gives null here, and the extra sizes
        // are skipped.
        MenuItem* item = build ? menu.addItem(label.c_str()) : (i < menu.m_count ? &menu.m_items[i] : nullptr);
        if (!item)
            continue;
        item->m_code = MenuItem::CODE_SIZE;
        // Row count as a percentage of the largest board, in whole numbers: with sizes 8 and 10
        // the values are 80 and 100.
        item->m_sizeValue = largest > 0 ? rows * 100 / largest : 0;
        item->m_selected = rows == m_rows && cols == m_cols;
        last = item;
    }
    menu.m_columns = n > 5 ? 2 : 1;
    if (build) {
        if (back)
            last = menu.addItem(MSG_BACK);
        last = menu.addItem(MSG_CANCEL);
    }
    return last;
}

// ---------------------------------------------------------------------------------------
// Evaluation weights

int BaseGame::addEA(char const* name, double value) { return addEA(name, {value, value}); }

// Appends a weight with one value per side and returns its index, which is what mutateEA expects.
// The first value also becomes the default. Since weights are only appended here, indexes handed
// out earlier stay valid.
int BaseGame::addEA(char const* name, std::pair<double, double> const& values)
{
    EvalAttribute a;
    a.m_name = name ? name : "";
    a.m_default = values.first;
    a.m_value[0] = values.first;
    a.m_value[1] = values.second;
    m_vecEAttributes.push_back(a);
    return static_cast<int>(m_vecEAttributes.size()) - 1;
}

void BaseGame::copyEA(int from, int to)
{
    if (from < 0 || from > 1 || to < 0 || to > 1)
        return;
    for (EvalAttribute& a : m_vecEAttributes)
        a.m_value[to] = a.m_value[from];
}

void BaseGame::swapEA()
{
    for (EvalAttribute& a : m_vecEAttributes)
        std::swap(a.m_value[0], a.m_value[1]);
}

void BaseGame::setEATo(int side, double value)
{
    if (side < 0 || side > 1)
        return;
    for (EvalAttribute& a : m_vecEAttributes)
        a.m_value[side] = value;
}

// Changes one weight of a side, or the side's whole set when index is negative; an index past the
// end does nothing. Each weight gets its own draws.
void BaseGame::mutateEA(int side, int index)
{
    if (side < 0 || side > 1)
        return;
    auto mutate = [side](EvalAttribute& a) {
        const int r = zu::random().below(100);
        const bool down = zu::random().below(2) != 0;
        // The step is r tenths of a percent of the weight, so under 10 percent. A weight of 200
        // with r = 50 moves by 10, to 190 or 210. The step is proportional, so a weight of 0 stays
        // 0.
        const double change = a.m_value[side] * (r / 100.0 / 10.0);
        a.m_value[side] += down ? -change : change;
    };
    if (index < 0) {
        for (EvalAttribute& a : m_vecEAttributes)
            mutate(a);
    } else if (index < static_cast<int>(m_vecEAttributes.size())) {
        mutate(m_vecEAttributes[index]);
    }
}

// Shifts the side's whole set with a single draw per weight that carries both size and direction:
// r = 0 takes off 10 percent, 50 changes nothing, 75 adds 5 percent. The arithmetic is in float,
// so the stored double keeps float precision.
void BaseGame::updateEA(int side)
{
    if (side < 0 || side > 1)
        return;
    for (EvalAttribute& a : m_vecEAttributes) {
        const float r = static_cast<float>(zu::random().below(100));
        const float value = static_cast<float>(a.m_value[side]);
        a.m_value[side] = value + value * ((r - 50.0f) / 50.0f / 10.0f);
    }
}

// One line per weight, side 0 before side 1, in the order of the addEA calls. Names are not
// written, so a reader depends on that order.
void BaseGame::EAtoStream(std::ostream& out) const
{
    for (EvalAttribute const& a : m_vecEAttributes)
        out << a.m_value[0] << ',' << a.m_value[1] << '\n';
}

// ---------------------------------------------------------------------------------------
// Block models

namespace {

// Closed-cell patterns of square boards. Each code is read by
// BaseBoard::setBlockConfiguration: a..h name cells near a corner, 1..3 the middle of the
// side rows, 4..6 the middle of the top and bottom rows, x the centre; every named cell is
// closed with its three mirror images. Models grow from the centre block alone to triples
// of corner blocks.
struct SquareBlockModels {
    // Owns the strings that lists points into. A copy of this struct would still point into the
    // original's strings, so it is used through the single instance of squareBlockModels().
    std::vector<std::vector<std::string>> codes;  // codes[model]
    std::vector<std::vector<char const*>> lists;  // null-terminated views of codes
    std::vector<char const* const*> table;

    SquareBlockModels()
    {
        const std::string corner = "abcdefgh";
        const std::string middle = "123456";
        const std::string all = corner + middle;
        // Each unordered pair once, because j starts behind i: the 8 corner letters give 28 codes.
        // The braces in std::string{...} matter: in parentheses the first character would be taken
        // as a repeat count.
        auto pairs = [](std::string const& set, std::string const& suffix) {
            std::vector<std::string> out;
            for (std::size_t i = 0; i < set.size(); ++i)
                for (std::size_t j = i + 1; j < set.size(); ++j)
                    out.push_back(std::string{set[i], set[j]} + suffix);
            return out;
        };
        // Each unordered triple once; the 8 corner letters give 56 codes.
        auto triples = [](std::string const& set, std::string const& suffix) {
            std::vector<std::string> out;
            for (std::size_t i = 0; i < set.size(); ++i)
                for (std::size_t j = i + 1; j < set.size(); ++j)
                    for (std::size_t k = j + 1; k < set.size(); ++k)
                        out.push_back(std::string{set[i], set[j], set[k]} + suffix);
            return out;
        };
        auto each = [](std::string const& set, std::string const& suffix) {
            std::vector<std::string> out;
            for (char c : set)
                out.push_back(std::string{c} + suffix);
            return out;
        };
        auto join = [](std::initializer_list<std::vector<std::string>> parts) {
            std::vector<std::string> out;
            for (auto const& p : parts)
                out.insert(out.end(), p.begin(), p.end());
            return out;
        };
        // The order of these calls fixes the model numbers. Adding or removing a model also means
        // changing the 11 in getMaxBlocks. Model 0 stays empty, since findBlockModel treats it as
        // no blocks.
        codes.push_back({});                                                                      // 0: none
        codes.push_back({"x"});                                                                   // 1
        codes.push_back(join({each(corner, ""), {"1", "4"}}));                                    // 2
        codes.push_back({"1x", "2x", "3x"});                                                      // 3
        codes.push_back(join({each(corner, "x"), {"4x", "5x", "6x", "14", "25"}}));               // 4
        codes.push_back(join({each("bcdefgh", "a"), each("efgh", "d"), {"14x", "25x", "36x"}}));  // 5
        codes.push_back(join({pairs(corner, ""), each(middle, "")}));                             // 6
        codes.push_back(join({pairs(corner, "x"), each(middle, "x")}));                           // 7
        codes.push_back(join({pairs(all, ""), {"x"}}));                                           // 8
        codes.push_back(join({triples(corner, ""), pairs(corner, "1"), each(middle, "x")}));      // 9
        codes.push_back(join({triples(corner, ""), triples(corner, "x"), pairs(corner, "4"), each(middle, "x"),
                              each(corner, "1")}));  // 10
        // Runs after codes is complete, because the c_str() pointers stay valid only while the
        // strings are neither changed nor moved. Each list ends in null, which is where
        // blockCodeCount stops.
        for (auto const& model : codes) {
            std::vector<char const*> list;
            for (auto const& code : model)
                list.push_back(code.c_str());
            list.push_back(nullptr);
            lists.push_back(std::move(list));
        }
        for (auto const& list : lists)
            table.push_back(list.data());
    }
};

// Built on the first call and kept until the program ends, so pointers taken from its table stay
// valid.
SquareBlockModels const& squareBlockModels()
{
    static const SquareBlockModels models;
    return models;
}

// Hexagon with rows of 5 to 9 cells: a..c choose an axis, digits the distance from the
// centre; the cell at that distance on both sides of the centre is closed.
char const* const HEX_MODEL_0[] = {nullptr};
char const* const HEX_MODEL_1[] = {"0", nullptr};
char const* const HEX_MODEL_2[] = {"a1", "b1", "a2", "b2", "a3", "b3", nullptr};
char const* const HEX_MODEL_3[] = {"a01", "b01", "a02", "b02", "a03", "b03", nullptr};
char const* const HEX_MODEL_4[] = {"a1b1", "a12", "b12", nullptr};
char const* const HEX_MODEL_5[] = {"a1b10", "a120", "b120", "a130", "b130", nullptr};
char const* const HEX_MODEL_6[] = {"a2b2c2", "a3b3c3", nullptr};
char const* const HEX_MODEL_7[] = {"a2b2c20", "a3b3c30", nullptr};
// Indexed by model number like the square table, with model 0 empty; getMaxBlocks has to give its
// length, 8.
char const* const* const HEX_MODELS[] = {HEX_MODEL_0, HEX_MODEL_1, HEX_MODEL_2, HEX_MODEL_3,
                                         HEX_MODEL_4, HEX_MODEL_5, HEX_MODEL_6, HEX_MODEL_7};

}  // namespace

// Null for boards without patterns, namely hexagonal ones other than the 5 to 9 hexagon. The table
// carries no length and no end mark, so an index must be checked against getMaxBlocks first.
char const* const* const* BaseGame::getBlockCodes() const
{
    if (m_dimension == 8 || m_dimension == 4)
        return squareBlockModels().table.data();
    if (m_hexShortRow == 5 && m_hexLongRow == 9)
        return HEX_MODELS;
    return nullptr;
}

// Uses the same board tests as getBlockCodes; the two must change together, or a model number
// could reach past the end of the table.
int BaseGame::getMaxBlocks() const
{
    if (m_dimension == 8 || m_dimension == 4)
        return 11;
    if (m_hexShortRow == 5 && m_hexLongRow == 9)
        return 8;
    return 0;
}

int BaseGame::blockCodeCount(int model) const
{
    char const* const* const* table = getBlockCodes();
    if (!table || model < 0 || model >= getMaxBlocks())
        return 0;
    int n = 0;
    while (table[model][n])
        ++n;
    return n;
}

// Settles m_blockModel and m_blockVariant, honouring a valid request and drawing at random
// otherwise. True means there are cells to close. False means either a board without patterns,
// where both members keep their old values, or model 0.
bool BaseGame::findBlockModel()
{
    const int max = getMaxBlocks();
    if (max <= 0)
        return false;
    const bool requested = m_blockRequest >= 0 && m_blockRequest < max;
    if (requested) {
        m_blockModel = m_blockRequest;
    } else {
        // An unusable model request is cleared together with its variant, so that variant cannot
        // be applied to the model drawn at random.
        m_blockRequest = -1;
        m_blockRequestVariant = -1;
        m_blockModel = zu::random().below(max);
    }
    // Model 0 has no codes, so there is no variant to draw.
    if (m_blockModel == 0) {
        m_blockVariant = 0;
        return false;
    }
    const int count = blockCodeCount(m_blockModel);
    // A requested variant counts only with a requested model and within that model's list;
    // otherwise the model stays and the variant is drawn.
    if (requested && m_blockRequestVariant >= 0 && m_blockRequestVariant < count)
        m_blockVariant = m_blockRequestVariant;
    else
        m_blockVariant = count > 0 ? zu::random().below(count) : 0;
    return true;
}

// ---------------------------------------------------------------------------------------
// Position key and corners

std::uint64_t BaseGame::getHashKey() const
{
    // The key is the XOR of one table entry per stone, so it depends on where the stones stand and
    // not on the order they arrived. An empty board gives 0. The side to move is not part of it.
    std::uint64_t key = 0;
    if (!m_pBoard)
        return key;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        // Free cells and other stone values add nothing, and the type test keeps the index into
        // g_hashIndex in range.
        if ((c.m_stone == 0 || c.m_stone == 1) && c.m_type >= 0 && c.m_type < STONE_TYPE_COUNT)
            key ^= g_myHashKeys[i][g_hashIndex[c.m_stone][c.m_type]];
    }
    return key;
}

// Fills m_corners with pointers into the board's cells, so it has to run again after the board is
// rebuilt with another shape. Boards of a shape not handled here keep null corners.
void BaseGame::calculateCorners()
{
    std::fill(std::begin(m_corners), std::end(m_corners), nullptr);
    BaseBoard* b = m_pBoard;
    if (!b || b->m_count <= 0)
        return;
    auto cell = [b](int index) { return (index >= 0 && index < b->m_count) ? &b->m_cells[index] : nullptr; };
    if (m_dimension == 8 || m_dimension == 4) {
        if (b->m_rows <= 0 || b->m_cols <= 0)
            return;
        const int lr = b->m_rows - 1, lc = b->m_cols - 1;
        // Goes around the board: both ends of row 0, then the last row from its last column back
        // to column 0.
        m_corners[0] = cell(b->m_cellAt[0][0]);
        m_corners[1] = cell(b->m_cellAt[0][lc]);
        m_corners[2] = cell(b->m_cellAt[lr][lc]);
        m_corners[3] = cell(b->m_cellAt[lr][0]);
    } else if (m_rows > 0 && m_cols > 0) {
        // Row-based boards have no turn around the edge here: both ends of the first row, then the
        // first and the last cell of the last row. With 5 rows of 6 cells these are 0, 5, 24 and
        // 29.
        m_corners[0] = cell(0);
        m_corners[1] = cell(m_cols - 1);
        m_corners[2] = cell(m_cellCount - m_cols);
        m_corners[3] = cell(m_cellCount - 1);
    } else if ((m_hexShortRow == 6 || m_hexShortRow == 5) && m_hexLongRow == 11) {
        // The six corners of the hexagon, taken from its rows: both ends of the first row,
        // the last cell of the middle row, both ends of the last row, the first cell of
        // the middle row.
        const int shortRow = m_hexShortRow, longRow = m_hexLongRow;
        // Number of cells in the rows above the middle one, which grow by one cell each. For rows
        // of 6 to 11 that is 5 * 6 + 5 * 4 / 2 = 40, the sum of 6 to 10. The middle row then
        // covers cells 40 to 50, and the 91 cells give the corners 0, 5, 50, 90, 85 and 40.
        const int middleStart = (longRow - shortRow) * shortRow + (longRow - shortRow) * (longRow - shortRow - 1) / 2;
        const int count = b->m_count;
        m_corners[0] = cell(0);
        m_corners[1] = cell(shortRow - 1);
        m_corners[2] = cell(middleStart + longRow - 1);
        m_corners[3] = cell(count - 1);
        m_corners[4] = cell(count - shortRow);
        m_corners[5] = cell(middleStart);
    }
}

// ---------------------------------------------------------------------------------------
// Score table

void BaseGame::clearScore()
{
    for (auto& row : m_score)
        std::fill(std::begin(row), std::end(row), 0);
}

// Counts a win between a person and the computer. The row tells who is player 0: row 0 the
// computer, row 1 a person. Columns 0 and 1 are a person's wins with side 0 and 1, columns 2 and 3
// the computer's; columns 5 to 8 are raised alongside in the same order. A person as player 0
// winning with side 1 raises columns 1 and 6 of row 1.
void BaseGame::addWinGameToSummary(int player, STONE side)
{
    if (!m_pBoard)
        return;
    // Both computer settings, 1 and 2, count as the same kind.
    const int kind0 = m_pBoard->m_players[0].m_isComputer ? 1 : 0;
    const int kind1 = m_pBoard->m_players[1].m_isComputer ? 1 : 0;
    // Games between two persons or two computers are not scored.
    if (kind0 == kind1)
        return;
    int* c = m_score[kind0 ? 0 : 1];
    const bool person = player == 0;  // the kind of the winning player: 0 a person
    if (person) {
        if (side == 0) {
            ++c[0];
            ++c[5];
        } else {
            ++c[1];
            ++c[6];
        }
    } else {
        if (side == 0) {
            ++c[2];
            ++c[7];
        } else {
            ++c[3];
            ++c[8];
        }
    }
}

// Counts a game without a winner in column 4 of the row that addWinGameToSummary would use, under
// the same condition of one person against one computer.
void BaseGame::addNullGameToSummary()
{
    if (!m_pBoard)
        return;
    const int kind0 = m_pBoard->m_players[0].m_isComputer ? 1 : 0;
    const int kind1 = m_pBoard->m_players[1].m_isComputer ? 1 : 0;
    if (kind0 == kind1)
        return;
    ++m_score[kind0 ? 0 : 1][4];
}

// Writes the row number followed by its nine columns, the form gameSumFromString reads back. A row
// outside 0 to 19 leaves the string empty.
void BaseGame::gameSumToString(std::string& out, int row) const
{
    out.clear();
    if (row < 0 || row >= 20)
        return;
    int const* c = m_score[row];
    // Large enough for ten ints of up to 11 characters, nine commas and the end mark.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", row, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                  c[7], c[8]);
    out = buffer;
}

void BaseGame::gameSumFromString(char const* text)
{
    if (!text)
        return;
    std::string s(text, strnlen(text, 256));
    // The added comma closes the last number, so the loop can treat it like the others.
    s += ',';
    int values[10];
    int n = 0;
    std::size_t start = 0;
    // The limit of ten values is tested before the search and protects the array. A field that is
    // not a number reads as 0.
    for (std::size_t comma; n < 10 && (comma = s.find(',', start)) != std::string::npos; start = comma + 1)
        values[n++] = std::atoi(s.substr(start, comma - start).c_str());
    if (n == 0 || values[0] < 0 || values[0] >= 20)
        return;
    // Sets rather than adds, and just for the columns present: a short text leaves the rest of the
    // row as it was. Empty text yields the single value 0, a row number without columns, and
    // changes nothing.
    for (int k = 1; k < n; ++k)
        m_score[values[0]][k - 1] = values[k];
}

// Wins plus games without a winner. Columns 5 to 8 are left out, because addWinGameToSummary
// raises them for the same wins and they would count twice.
int BaseGame::getTotalGames(int row) const
{
    if (row < 0 || row >= 20)
        return 0;
    int const* c = m_score[row];
    return c[0] + c[1] + c[2] + c[3] + c[4];
}

namespace {
// Applies f to the nine columns of each row and adds the results, so the getters below cover both
// seatings in one number.
template <typename F> int sumRows(int const (&score)[20][9], F f)
{
    int total = 0;
    for (auto const& row : score)
        total += f(row);
    return total;
}
}  // namespace

int BaseGame::getTotalWinGamesForHuman() const
{
    return sumRows(m_score, [](int const* c) { return c[0] + c[1]; });
}
int BaseGame::getTotalWinGamesForHuman(STONE side) const
{
    return sumRows(m_score, [side](int const* c) { return side == 0 ? c[0] : c[1]; });
}
int BaseGame::getTotalWinGamesForComputer() const
{
    return sumRows(m_score, [](int const* c) { return c[2] + c[3]; });
}
int BaseGame::getTotalWinGamesForComputer(STONE side) const
{
    return sumRows(m_score, [side](int const* c) { return side == 0 ? c[2] : c[3]; });
}
// Wins of side 0, whoever played it; games without a winner belong to neither side and are in
// getTotalNullGames.
int BaseGame::getTotalGamesForX() const
{
    return sumRows(m_score, [](int const* c) { return c[0] + c[2]; });
}
int BaseGame::getTotalGamesForO() const
{
    return sumRows(m_score, [](int const* c) { return c[1] + c[3]; });
}
int BaseGame::getScoreForHuman() const
{
    return sumRows(m_score, [](int const* c) { return c[5] + c[6]; });
}
int BaseGame::getScoreForComputer() const
{
    return sumRows(m_score, [](int const* c) { return c[7] + c[8]; });
}
// Taken from the win columns 0 to 3, while the scores per kind of player read columns 5 to 8.
int BaseGame::getScoreForX() const { return getTotalGamesForX(); }
int BaseGame::getScoreForO() const { return getTotalGamesForO(); }
int BaseGame::getTotalNullGames() const
{
    return sumRows(m_score, [](int const* c) { return c[4]; });
}
