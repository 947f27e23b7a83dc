// Shogi rules through the game: move counts from published figures, the rule cases of
// drops and promotion, game ends, the SFEN text, and make/unmake exactness on random games.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "base/myMessages.h"
#include "engine/perft.h"
#include "shogi_fixture.h"

using shogitest::usi;

namespace {

// The start position exactly as the game writes it, so it serves both as text to load and as the
// expected output of sfen(). Rows run from side 1's back row down to side 0's, capitals are side
// 0's pieces, and "b" gives side 0 the move.
const char* const START = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

}  // namespace

TEST_F(ShogiGameTest, PerftMatchesThePublishedCounts)
{
    // Entry d - 1 belongs to depth d: 30 first moves, 30 * 30 = 900 pairs, and from the third ply
    // on the count is no longer a plain power of 30, because captures, checks and promotions come
    // in.
    const std::uint64_t start[] = {30, 900, 25470, 719731};
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(shogi->perftTurns(0, d), start[d - 1]) << "depth " << d;
    // Every drop of every kind, and pawn drops that would mate refused.
    load("R8/2K1S1SSk/4B4/9/9/9/9/9/1L1L1L3 b RBGSNLP3g3n17p 1");
    EXPECT_EQ(shogi->perftTurns(0, 1), 593u);
}

TEST_F(ShogiGameTest, DropAndPromotionRules)
{
    struct Case {
        const char* sfen;
        const char* move;
        bool legal;
        const char* why;
    };
    // Each row stands alone, since its position is loaded afresh. Most rules appear as a pair that
    // differs in one detail. The pawn on 5g forbids P*5e but not P*4e, and the same pawn promoted
    // no longer blocks its file. In the mating position a pawn on 1b is refused while a gold on
    // the same cell is allowed.
    const Case cases[] = {
        {"4k4/9/9/9/9/9/4P4/9/4K4 b P 1", "P*5e", false, "a second unpromoted pawn on a file"},
        {"4k4/9/9/9/9/9/4P4/9/4K4 b P 1", "P*4e", true, "another file"},
        {"4k4/9/9/9/9/9/4+P4/9/4K4 b P 1", "P*5e", true, "a promoted pawn does not count"},
        {"4k4/9/9/9/9/9/9/9/4K4 b P 1", "P*5b", true, "a pawn dropped in front of the king that does not mate"},
        {"8k/9/6NG1/9/9/9/9/9/4K4 b P 1", "P*1b", false, "a pawn drop that mates"},
        {"8k/9/6NG1/9/9/9/9/9/4K4 b G 1", "G*1b", true, "a gold drop may mate"},
        {"4k4/9/9/9/9/9/9/9/4K4 b NLP 1", "N*5a", false, "a knight on the last row"},
        {"4k4/9/9/9/9/9/9/9/4K4 b NLP 1", "N*5b", false, "a knight on the row before"},
        {"4k4/9/9/9/9/9/9/9/4K4 b NLP 1", "N*5c", true, "a knight two rows before"},
        {"4k4/9/9/9/9/9/9/9/4K4 b NLP 1", "L*1a", false, "a lance on the last row"},
        {"4k4/9/9/9/9/9/9/9/4K4 b NLP 1", "L*1b", true, "a lance on the row before"},
        {"4k4/9/9/9/9/9/9/9/4K4 b NLP 1", "P*1a", false, "a pawn on the last row"},
        {"4k4/9/9/9/9/9/9/9/4K4 w nlp 1", "N*1h", false, "Gote's knight on its row before the last"},
        {"4k4/9/9/9/9/9/9/9/4K4 w nlp 1", "N*1g", true, "Gote's knight two rows before"},
        {"4k4/9/9/9/9/9/9/9/4K4 w nlp 1", "P*1i", false, "Gote's pawn on its last row"},
        {"4k4/8P/9/9/9/9/9/9/4K4 b - 1", "1b1a", false, "a pawn stays a pawn on the last row"},
        {"4k4/8P/9/9/9/9/9/9/4K4 b - 1", "1b1a+", true, "so it promotes"},
        {"4k4/9/9/7N1/9/9/9/9/4K4 b - 1", "2d1b", false, "a knight on the row before the last"},
        {"4k4/9/9/7N1/9/9/9/9/4K4 b - 1", "2d1b+", true, "promotes"},
        {"4k4/9/9/9/7N1/9/9/9/4K4 b - 1", "2e1c", true, "a knight entering the zone may stay"},
        {"4k4/9/9/9/7N1/9/9/9/4K4 b - 1", "2e1c+", true, "or promote"},
        {"4k4/9/8L/9/9/9/9/9/4K4 b - 1", "1c1a", false, "a lance on the last row"},
        {"4k4/9/8L/9/9/9/9/9/4K4 b - 1", "1c1b", true, "a lance on the row before"},
        {"4k4/9/4B4/9/9/9/9/9/4K4 b - 1", "5c4d+", true, "a piece leaving the zone may promote"},
        {"4k4/9/4B4/9/9/9/9/9/4K4 b - 1", "5c4d", true, "or not"},
        {"4k4/9/9/9/9/4B4/9/9/4K4 b - 1", "5f4e+", false, "no promotion outside the zone"},
        {"4k4/4r4/9/9/9/9/9/4S4/4K4 b - 1", "5h4g", false, "a pinned silver may not leave the file"},
        {"4k4/4g4/9/9/9/9/9/9/4K4 w - 1", "5b5c", true, "Gote moves toward the lower rows"},
    };
    for (const Case& c : cases) {
        load(c.sfen);
        EXPECT_EQ(isLegal(c.move), c.legal) << c.sfen << " " << c.move << ": " << c.why;
        // The depth-1 count and the move list must give the same number, so a shortcut in the
        // counting cannot drift away from the listed moves.
        EXPECT_EQ(shogi->perftTurns(engine().m_side, 1), legalNames().size()) << c.sfen;
        // The game takes a move onto a row where the piece could not move again as its
        // promotion.
        const bool promotesAnyway = !c.legal && isLegal(std::string(c.move) + "+");
        // Classifying returns before the move is recorded. For "1b1a" the list holds only "1b1a+",
        // yet the game accepts the plain text and promotes, so promotesAnyway is true. Refused
        // drops stay refused, because a drop never carries a "+" in the list.
        const MoveCode code = play(c.move, MOVE_CLASSIFY);
        EXPECT_EQ(code != MOVE_REJECTED, c.legal || promotesAnyway) << c.sfen << " " << c.move << " through the game";
    }
}

TEST_F(ShogiGameTest, TheGameEndsWhenTheOtherSideHasNoMove)
{
    // A gold drop mates.
    load("8k/9/6NG1/9/9/9/9/9/4K4 b G 1");
    // The gold on 1b is guarded by the gold on 2c, which also covers 2b, and the knight on 3c
    // covers 2a, so the king on 1a can neither capture nor step away.
    EXPECT_EQ(play("G*1b"), MOVE_WON);
    // No check, but the king has nowhere to go and nothing is in hand: that side has lost.
    load("8k/6G2/9/8S/9/9/9/9/4K4 b - 1");
    // After 1d1c the gold on 3b covers 2a and 2b and the silver on 1c covers 1b, while nothing
    // attacks 1a itself. Unlike in chess, having no move is a loss here and not a draw.
    EXPECT_EQ(play("1d1c"), MOVE_WON);
    // A move that leaves the own king attacked is refused and changes nothing.
    load("4k4/4r4/9/9/9/9/9/4S4/4K4 b - 1");
    const std::string before = shogi->sfen();
    // The silver on 5h is all that stands between the rook on 5b and the king on 5i. The text is
    // compared before and after, so that a move tried on the position and then refused must have
    // been taken back completely.
    EXPECT_EQ(play("5h4g"), MOVE_REJECTED);
    EXPECT_EQ(shogi->sfen(), before);
}

TEST_F(ShogiGameTest, CapturesGoToTheHandUnpromotedAndTheCellsFollow)
{
    // The captured piece is a promoted rook, so the test can tell a hand that stores the base kind
    // from one that stores the kind that stood on the board.
    load("4k4/9/9/9/4+r4/4G4/9/9/4K4 b - 1");
    ASSERT_EQ(play("5f5e"), MOVE_DONE);
    // Hands are indexed by side and then by kind minus PAWN, so pawns sit at index 0.
    EXPECT_EQ(shogi->m_hand[0][shogi::ROOK - shogi::PAWN], 1);
    EXPECT_EQ(shogi->sfen(), "4k4/9/9/9/4G4/9/9/9/4K4 w R 1");
    EXPECT_EQ(cell('5', 'e')->m_stone, 0);
    EXPECT_EQ(cell('5', 'e')->m_type, shogi::GOLD);
    EXPECT_EQ(cell('5', 'f')->m_stone, STONE_FREE);
    // The rook comes back as a rook, and the key follows every change.
    ASSERT_EQ(play("5a4a"), MOVE_DONE);
    // 5c lies inside side 0's promotion zone, but a dropped piece always lands unpromoted. It can
    // promote only with a later move, as it does with 5c5a+ below.
    ASSERT_EQ(play("R*5c"), MOVE_DONE);
    EXPECT_EQ(cell('5', 'c')->m_type, shogi::ROOK);
    EXPECT_EQ(shogi->handCount(0), 0);
    // The key is updated step by step as moves are made, while computeKey() builds it from the
    // whole position. By this point a capture, a king move and a drop have each changed it.
    EXPECT_EQ(shogi->m_pos.m_key, shogi->m_pos.computeKey());
    // A promotion from the game's move list arrives as the promoted kind.
    ASSERT_EQ(play("4a3a"), MOVE_DONE);
    ASSERT_EQ(play("5c5a+"), MOVE_DONE);
    EXPECT_EQ(cell('5', 'a')->m_type, shogi::P_ROOK);
}

TEST_F(ShogiGameTest, TheHumanPromotesWithTheAlternativeAction)
{
    // Through the board as a person moves: the right-button (promotion answer) flag decides.
    for (bool promote : {false, true}) {
        // Each pass needs its own load, because the move of the first pass has already taken the
        // silver off 5d.
        load("4k4/9/9/4S4/9/9/9/9/4K4 b - 1");
        CELL* from = cell('5', 'd');
        CELL* to = cell('5', 'c');
        // Selecting the piece marks the cells it can reach. These tests call onMove directly
        // instead of play(), so no promotion kind is set here and the button flag alone tells the
        // two passes apart.
        shogi->onSelectCell(from, 0);
        ASSERT_EQ(to->m_available, CELL_AVAILABLE);
        board().m_rightButton = promote;
        EXPECT_EQ(shogi->onMove(MOVE_REAL, to, from), MOVE_DONE);
        EXPECT_EQ(to->m_type, promote ? shogi::P_SILVER : shogi::SILVER);
        // The flag belongs to the board and outlives the move, so it is cleared before anything
        // else is played; the knight below has to promote without it.
        board().m_rightButton = false;
    }
    // A knight reaching the row before the last promotes without being asked.
    load("4k4/9/9/7N1/9/9/9/9/4K4 b - 1");
    // From 1b a knight could never jump again, so there is no choice to put to the player and the
    // question must not be asked.
    EXPECT_FALSE(shogi->isAskForPromotion(cell('2', 'd'), cell('1', 'b')));
    shogi->onSelectCell(cell('2', 'd'), 0);
    EXPECT_EQ(shogi->onMove(MOVE_REAL, cell('1', 'b'), cell('2', 'd')), MOVE_DONE);
    EXPECT_EQ(cell('1', 'b')->m_type, shogi::P_KNIGHT);
}

TEST_F(ShogiGameTest, DropsAreChosenFromTheHandAndMarked)
{
    load("4k4/9/9/9/9/9/4P4/9/4K4 b P 1");
    // Choosing a kind from the hand switches the board to dropping (m_moveKind 0) and marks the
    // cells where that kind may land, using the same rules as the move list.
    shogi->selectDrops(shogi::PAWN);
    EXPECT_EQ(shogi->m_moveKind, 0);
    EXPECT_EQ(cell('5', 'e')->m_available, CELL_NOT_AVAILABLE) << "the file holds a pawn";
    EXPECT_EQ(cell('4', 'a')->m_available, CELL_NOT_AVAILABLE) << "the last row";
    EXPECT_EQ(cell('4', 'e')->m_available, CELL_AVAILABLE);
    EXPECT_EQ(cell('5', 'i')->m_available, CELL_NOT_AVAILABLE) << "the king's cell";
    // A null origin is what makes this move a drop. Once it is done the game must leave dropping
    // mode by itself, or the next click would still be read as a drop.
    EXPECT_EQ(shogi->onMove(MOVE_REAL, cell('4', 'e'), nullptr), MOVE_DONE);
    EXPECT_EQ(cell('4', 'e')->m_type, shogi::PAWN);
    EXPECT_EQ(shogi->handCount(0), 0);
    EXPECT_EQ(shogi->m_moveKind, 1) << "after the drop pieces are moved again";
    EXPECT_EQ(shogi->m_dropType, Shogi::NO_DROP);
}

TEST_F(ShogiGameTest, SfenIsReadInEitherFormAndWrittenInOurs)
{
    EXPECT_EQ(shogi->sfen(), START);
    load(START);
    EXPECT_EQ(shogi->sfen(), START);
    // Hands in any order, counts before letters, no move number.
    load("4k4/9/9/9/9/9/9/9/4K4 b r2PG2l");
    // Reading accepts any order, but writing has one: kind by kind, with both sides mixed.
    // "r2PG2l" therefore comes back as pawns, lances, gold, rook, and the missing move number is
    // written as 1. The case of a letter gives the owner, and a letter without a count means one
    // piece.
    EXPECT_EQ(shogi->sfen(), "4k4/9/9/9/9/9/9/9/4K4 b 2P2lGr 1");
    EXPECT_EQ(shogi->m_hand[0][0], 2);
    EXPECT_EQ(shogi->m_hand[1][shogi::LANCE - shogi::PAWN], 2);
    EXPECT_EQ(shogi->m_pos.m_key, shogi->m_pos.computeKey());
    load("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 12");
    EXPECT_EQ(engine().m_side, 1);

    // One refused text with a fragment of the message it must produce. Checking the fragment
    // proves that the text fails for the intended reason and not for some other one.
    struct Bad {
        std::string text;
        const char* part;  // a word of the reason
    };
    // Each text breaks one rule. "4k5" describes 4 + 1 + 5 = 10 cells and "4k3" only 8. "3B" asks
    // for a third bishop where a set has two, and the lone "3" is a count with no letter after it.
    const Bad bad[] = {
        {"", "empty"},
        {"4k4/9/9/9/9/9/9/9 b - 1", "9 rows"},
        {"4k5/9/9/9/9/9/9/9/4K4 b - 1", "more than 9"},
        {"4k3/9/9/9/9/9/9/9/4K4 b - 1", "9 cells"},
        {"4k4/9/9/9/9/9/9/9/4X4 b - 1", "no shogi piece"},
        {"4k4/9/9/9/9/9/9/9/3+GK4 b - 1", "promoted form"},
        {"4kk3/9/9/9/9/9/9/9/4K4 b - 1", "two kings"},
        {"4k3P/9/9/9/9/9/9/9/4K4 b - 1", "never move"},
        {"4k4/9/9/9/9/9/4P4/4P4/4K4 b - 1", "two unpromoted pawns"},
        {"4k4/4R4/9/9/9/9/9/9/4K4 b - 1", "not to move is in check"},
        {"4k4/9/9/9/9/9/9/9/4K4 x - 1", "b or w"},
        {"4k4/9/9/9/9/9/9/9/4K4 b", "in hand"},
        {"4k4/9/9/9/9/9/9/9/4K4 b 2K 1", "in hand"},
        {"4k4/9/9/9/9/9/9/9/4K4 b 3 1", "count"},
        {"4k4/9/9/9/9/9/9/9/4K4 b 19P 1", "above 18"},
        {"4k4/9/9/9/9/9/9/9/4K4 b 3B 1", "more pieces"},
        // Counted as the hand is read: a long run of letters overran the hand's keys.
        {"4k4/9/9/9/9/9/9/9/4K4 b " + std::string(4000, 'r') + " 1", "more pieces"},
        {"4k4/9/9/9/9/9/9/9/4K4 b - x", "move number"},
        {"4k4/9/9/9/9/9/9/9/4K4 b - 1 2", "more than four"},
    };
    // The reference is the last text that loaded, with side 1 to move. Every bad text is held
    // against it, so a reader that changed the board before finding the error would be caught at
    // once.
    const std::string before = shogi->sfen();
    for (const Bad& b : bad) {
        std::string why;
        EXPECT_FALSE(shogi->loadSFEN(b.text, &why)) << b.text;
        EXPECT_NE(why.find(b.part), std::string::npos) << b.text << ": " << why;
        EXPECT_EQ(shogi->sfen(), before) << "a refused text changes nothing";
    }
}

TEST_F(ShogiGameTest, MakeAndUnmakeRestoreEveryFieldOnRandomGames)
{
    // A fixed seed plays the same games on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int game = 0; game < 6; ++game) {
        restart();
        for (int ply = 0; ply < 120; ++ply) {
            shogi::Move moves[shogi::MAX_MOVES];
            const STONE side = engine().m_side;
            const int n = shogi->legalMoves(moves, side);
            EXPECT_EQ(n > 0, shogi->m_pos.hasLegalMove(side));
            if (n == 0)
                break;
            // A full copy taken once per ply. Every legal move is made and unmade from it, and
            // comparing whole positions catches any field that unmake() forgets, not just the
            // cells.
            const shogi::Position before = shogi->m_pos;
            for (int i = 0; i < n; ++i) {
                shogi::Undo u;
                shogi->m_pos.make(moves[i], side, u);
                ASSERT_EQ(shogi->m_pos.m_key, shogi->m_pos.computeKey());
                shogi->m_pos.unmake(u, side);
                ASSERT_TRUE(shogi->m_pos == before) << shogi->sfen() << " " << usi(moves[i], 0);
            }
            // The move is named before it is played, because the "+" depends on the kind that
            // still stands on the origin cell.
            const shogi::Move& m = moves[rng() % static_cast<unsigned>(n)];
            const MoveCode code = play(usi(m, m.from >= 0 ? shogi->m_pos.m_type[m.from] : 0));
            ASSERT_NE(code, MOVE_REJECTED) << shogi->sfen();
            // A win or a draw ends this game early without failing the test; only a refusal of a
            // listed move is an error.
            if (code != MOVE_DONE)
                break;
            // The cells and the record agree after every move.
            for (int c = 0; c < shogi::CELLS; ++c) {
                // The type of an empty cell is read as 0 whatever the cell still holds, so only
                // the stone decides whether a cell is empty.
                const CELL& cell = board().m_cells[c];
                ASSERT_EQ(cell.m_stone == STONE_FREE ? 0 : cell.m_type, shogi->m_pos.m_type[c]);
            }
        }
    }
}

namespace {

// The evaluation as its terms read, from the cells and hands alone: material with zone
// bonuses and hands, free pawns, five per free cell along unpromoted bishops' and rooks'
// lines, the walk distances to the enemy king, and the castle early in the game.
int referenceEval(const shogi::Position& p, STONE me, int historyCount)
{
    int material[2] = {0, 0}, free[2] = {0, 0}, mobility[2] = {0, 0}, distance[2] = {0, 0};
    // Rows and columns are checked separately and -1 means off the board. Without the column
    // check, row 0 and column 9 would give cell 9, which is the first cell of the next row.
    auto at = [&](int r, int c) { return r >= 0 && r < 9 && c >= 0 && c < 9 ? r * 9 + c : -1; };
    for (int cell = 0; cell < shogi::CELLS; ++cell) {
        const STONE_TYPE t = p.m_type[cell];
        if (!t)
            continue;
        const STONE s = p.m_side[cell];
        const int row = cell / 9, col = cell % 9;
        material[s] += shogi::BOARD_VALUE[t] + (shogi::inZone(s, row) ? shogi::ZONE_BONUS[t] : 0);
        // A negative king cell means that side has no king; there is then no distance to add.
        if (p.m_king[s ^ 1] >= 0)
            distance[s] += shogi::kingDistance(cell, p.m_king[s ^ 1]);
        // A pawn counts as free when no enemy pawn stands anywhere on its file, even behind it.
        // Promoted pawns are a different kind, so they neither block a file nor count as free.
        if (t == shogi::PAWN) {
            bool enemyPawn = false;
            for (int r = 0; r < 9; ++r)
                enemyPawn = enemyPawn || (p.m_type[r * 9 + col] == shogi::PAWN && p.m_side[r * 9 + col] != s);
            free[s] += enemyPawn ? 0 : 1;
        }
        if (t == shogi::BISHOP || t == shogi::ROOK) {
            // The first four directions are the diagonals and the last four the straight lines, so
            // a bishop starts at index 0 and a rook at 4. A line stops before the first occupied
            // cell, which is not counted. At the start the rook on 2h sees five cells to one side
            // and one to the other: 6 cells, or 30 points.
            const int dr[] = {1, 1, -1, -1, 1, -1, 0, 0}, dc[] = {1, -1, 1, -1, 0, 0, 1, -1};
            for (int d = t == shogi::BISHOP ? 0 : 4, end = d + 4; d < end; ++d)
                for (int k = 1, c = at(row + dr[d], col + dc[d]); c >= 0 && !p.m_type[c];
                     ++k, c = at(row + k * dr[d], col + k * dc[d]))
                    ++mobility[s];
        }
    }
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < shogi::HAND_KINDS; ++k)
            material[s] += p.m_hand[s][k] * shogi::HAND_VALUE[shogi::PAWN + k];
    const STONE o = me ^ 1;
    int score = material[me] - material[o] + free[me] - free[o] + 5 * (mobility[me] - mobility[o]) + distance[o] -
                distance[me];
    // The castle counts only while fewer than 40 moves have been played, so at 39 a full castle of
    // 50 still adds 300 and at 40 it adds nothing.
    if (historyCount < 40)
        score += 6 * (shogi::minoCastleScore(p, me) - shogi::minoCastleScore(p, o));
    return score;
}

}  // namespace

TEST_F(ShogiGameTest, RunningTotalsAndQuickTestsAgreeWithTheirDefinitions)
{
    // Random games that like captures, so that hands fill and drops check: after every
    // move the evaluation equals the one from the cells, and for every listed move the
    // quick answers (safe for the own king, checks the enemy king, the other side has a
    // move) equal those of making it.
    std::mt19937 rng(11);
    int checks = 0, mates = 0;
    for (int game = 0; game < 6; ++game) {
        restart();
        for (int ply = 0; ply < 140; ++ply) {
            const STONE side = engine().m_side;
            shogi::Position& pos = shogi->m_pos;
            ASSERT_EQ(pos.eval(side, side ^ 1, ply), referenceEval(pos, side, ply)) << shogi->sfen();
            shogi::Move all[shogi::MAX_MOVES], legal[shogi::MAX_MOVES];
            const int n = pos.generate(all, side);
            shogi::MoveContext ctx;
            // The context describes the position before the move and is built once for all moves
            // of this ply, so it holds only as long as each move is unmade again.
            pos.prepare(side, ctx);
            for (int i = 0; i < n; ++i) {
                shogi::Undo u;
                pos.make(all[i], side, u);
                const bool safe = !pos.inCheck(side), check = pos.inCheck(side ^ 1);
                // Replies are counted only after a legal move that checks, the case in which the
                // answer decides between check and mate. For other moves the value is simply true
                // and is not used.
                const bool answer = safe && check ? pos.legalMoves(legal, side ^ 1) > 0 : true;
                if (safe && check) {
                    ++checks;
                    mates += answer ? 0 : 1;
                    ASSERT_EQ(pos.hasLegalMove(side ^ 1), answer) << shogi->sfen() << " " << usi(all[i], u.moved);
                }
                // The quick tests below judge a move without making it, so the position has to be
                // back to what prepare() saw before they are asked.
                pos.unmake(u, side);
                ASSERT_EQ(pos.isSafe(all[i], side, ctx), safe) << shogi->sfen() << " " << usi(all[i], u.moved);
                ASSERT_EQ(pos.isSafeQuick(all[i], side, ctx.inCheck), safe) << shogi->sfen();
                if (safe) {
                    ASSERT_EQ(pos.givesCheck(all[i], ctx), check) << shogi->sfen() << " " << usi(all[i], u.moved);
                    // This test is one-sided: mayGiveCheck() may say yes to a move that gives no
                    // check, but it must never say no to one that does.
                    ASSERT_TRUE(!check || pos.mayGiveCheck(all[i], side)) << shogi->sfen();
                }
            }
            const int k = shogi->legalMoves(legal, side);
            ASSERT_EQ(k > 0, pos.hasLegalMove(side)) << shogi->sfen();
            if (k == 0)
                break;
            int pick = static_cast<int>(rng() % static_cast<unsigned>(k));
            // About one ply in three, the last capture in the list replaces the random pick; if
            // there is no capture the random pick stands.
            if (rng() % 3 == 0)
                for (int i = 0; i < k; ++i)
                    if (legal[i].from >= 0 && pos.m_type[legal[i].to])
                        pick = i;
            const shogi::Move m = legal[pick];
            if (play(usi(m, m.from >= 0 ? pos.m_type[m.from] : 0)) != MOVE_DONE)
                break;
        }
    }
    // These two keep the test from passing emptily: without enough checks and at least one mate,
    // the comparisons of the replies would have proved little.
    EXPECT_GT(checks, 500) << "the games gave checks";
    EXPECT_GT(mates, 0) << "and some of them mated";
}

TEST_F(ShogiGameTest, EvaluationTermsAndCastle)
{
    // Scores are for one side against the other, and no castle stands at the start.
    EXPECT_EQ(shogi->m_pos.eval(0, 1, 0), -shogi->m_pos.eval(1, 0, 0));
    EXPECT_EQ(shogi::minoCastleScore(shogi->m_pos, 0), 0);
    // A Mino castle of side 0: king on cell 16, golds on 13 and 5, silver on 15.
    shogi::Position p;
    p.clear();
    p.put(16, 0, shogi::KING);
    p.put(13, 0, shogi::GOLD);
    p.put(5, 0, shogi::GOLD);
    p.put(15, 0, shogi::SILVER);
    p.put(76, 1, shogi::KING);
    // In USI names the king is on 2h, the golds on 5h and 4i and the silver on 3h. The rook added
    // next goes to 4h, between gold and silver, and takes the whole score away instead of lowering
    // it.
    EXPECT_EQ(shogi::minoCastleScore(p, 0), 50);
    p.put(14, 0, shogi::ROOK);
    EXPECT_EQ(shogi::minoCastleScore(p, 0), 0);
    // A pawn in hand counts 115, on the board 100, in the zone 200.
    EXPECT_EQ(shogi::HAND_VALUE[shogi::PAWN], 115);
    EXPECT_EQ(shogi::BOARD_VALUE[shogi::PAWN] + shogi::ZONE_BONUS[shogi::PAWN], 200);
    // The walk distances of the evaluation's king table.
    const int row0[] = {0, 17, 18, 35, 36, 53, 54, 71, 72};
    for (int f = 0; f < 9; ++f)
        EXPECT_EQ(shogi::kingDistance(0, f), row0[f]) << f;
    // Cell 10 is one row up and one file over. This diagonal step costs 16, less than the 17 of a
    // step along the row.
    EXPECT_EQ(shogi::kingDistance(0, 10), 16);
    // Seen from the middle file the values mirror each other and match the row above by file
    // difference: 4 files away is 36 in both.
    const int row4[] = {36, 35, 18, 17, 0, 17, 18, 35, 36};
    for (int f = 0; f < 9; ++f)
        EXPECT_EQ(shogi::kingDistance(4, f), row4[f]) << f;
}

TEST_F(ShogiGameTest, PieceSetAttributeTakesOnlyOfferedValues)
{
    const struct {
        const char* value;
        int set;
    } cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 0}, {"9", 0}, {"", 0}, {"12", 0}, {"x", 0}};
    for (const auto& c : cases) {
        // Starting from 1 shows that a value not on offer falls back to set 0 instead of leaving
        // the old choice in place. "12" proves that the whole text is read and not just its first
        // digit.
        shogi->m_pieceSet = 1;
        shogi->loadGameAttr("stone_set", c.value);
        EXPECT_EQ(shogi->m_pieceSet, c.set) << '"' << c.value << '"';
    }
    shogi->m_pieceSet = 0;
}

TEST_F(ShogiGameTest, TheFourthRepetitionDraws)
{
    // Both kings step out and back: the start stands again after plies 4, 8 and 12.
    for (int round = 0; round < 2; ++round)
        ASSERT_EQ(playAll("5i4h 5a4b 4h5i 4b5a"), MOVE_DONE) << round;
    // The start position already counts once before any move. Two rounds bring it to three, and
    // the last move of this third round makes it four, so that move is played alone to see its
    // code.
    ASSERT_EQ(playAll("5i4h 5a4b 4h5i"), MOVE_DONE);
    EXPECT_EQ(play("4b5a"), MOVE_DRAWN);
    // A position met three times only goes on.
    restart();
    EXPECT_EQ(playAll("5i4h 5a4b 4h5i 4b5a 5i4h 5a4b 4h5i 4b5a"), MOVE_DONE);

    // Sente checks with every move of the cycle: the fourth time the position stands,
    // Sente has lost, whoever made the move.
    load("8k/9/9/9/7R1/9/9/9/4K4 b - 1");
    // The rook checks from 1e and again from 2e while the king goes to and fro, so every Sente
    // move in the cycle is a check. Result codes are from the mover's view: Gote's closing move
    // reports a win here, and Sente's closing check below reports a loss.
    for (int round = 0; round < 2; ++round)
        ASSERT_EQ(playAll("2e1e 1a2a 1e2e 2a1a"), MOVE_DONE) << round;
    ASSERT_EQ(playAll("2e1e 1a2a 1e2e"), MOVE_DONE);
    EXPECT_EQ(play("2a1a"), MOVE_WON) << "Gote's move brings the start back the fourth time";
    load("8k/9/9/9/8R/9/9/9/4K4 w - 1");
    for (int round = 0; round < 2; ++round)
        ASSERT_EQ(playAll("1a2a 1e2e 2a1a 2e1e"), MOVE_DONE) << round;
    ASSERT_EQ(playAll("1a2a 1e2e 2a1a"), MOVE_DONE);
    EXPECT_EQ(play("2e1e"), MOVE_LOST) << "Sente's own check brings it back";
}

TEST_F(ShogiGameTest, TheOptionsMenuChoosesThePieceSet)
{
    MyMenuP* menu = shogi->getGameMenu();
    ASSERT_EQ(menu, &shogi->m_gameMenu);
    ASSERT_EQ(menu->m_count, 5);
    EXPECT_EQ(menu->m_items[0].m_code, MSG_ORIGINAL);
    EXPECT_EQ(menu->m_items[1].m_code, MSG_WESTERN);
    EXPECT_EQ(menu->m_items[2].m_code, MSG_ALFAERIE);
    // The current menu is a static pointer shared by all menus, so the old one is kept and put
    // back after the commands.
    MyMenuP* const shown = MyMenuP::s_me;
    MyMenuP::s_me = menu;
    // An item's index equals its piece set number. Set 0 comes last, so the test ends on it, and
    // after every command exactly one of the three items may be marked.
    for (int set : {1, 2, 0}) {
        EXPECT_EQ(shogi->onCommand(menu->m_items[set].m_code, &menu->m_items[set]), BaseGame::COMMAND_DONE);
        EXPECT_EQ(shogi->m_pieceSet, set);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(menu->m_items[i].m_selected, i == set);
    }
    MyMenuP::s_me = shown;
    EXPECT_EQ(shogi->getGameMenu()->m_count, 5) << "built once";
}

TEST_F(ShogiGameTest, TakingBackAndReplayingRestoresHandsAndPromotions)
{
    // Real moves through the driver, so that the history is the one take-back replays.
    const bool animate = engine().m_animate.load(), interactive = engine().m_interactive.load();
    engine().m_animate = false;
    engine().m_interactive = false;
    engine().startNewGame();
    std::vector<std::string> positions{shogi->sfen()};
    for (const char* move : {"7g7f", "3c3d", "8h2b+", "3a2b", "B*4e", "8c8d", "4e3d", "8d8e", "3d2c+"}) {
        const std::string m = move;
        CELL* from = m[1] == '*' ? nullptr : cell(m[0], m[1]);
        CELL* to = m[1] == '*' ? cell(m[2], m[3]) : cell(m[2], m[3]);
        // The only drop in this list is a bishop, so its kind is written out; another kind of drop
        // would need its letter looked up, as play() does.
        engine().m_promotionType = m[1] == '*'    ? shogi::BISHOP
                                   : m.size() > 4 ? shogi::promoted(from->m_type)
                                                  : from->m_type;
        shogi->beforeMove(MOVE_REAL);
        ASSERT_EQ(engine().doMove(MOVE_REAL, to, from), MOVE_DONE) << m;
        positions.push_back(shogi->sfen());
    }
    EXPECT_EQ(cell('2', 'c')->m_type, shogi::P_BISHOP);
    // Nine moves give ten positions, so the walk starts at index 8, the position before the last
    // move. It passes back over two exchanged bishops, two captured pawns, a drop and two
    // promotions, each of which has to be reversed in the hands as well as on the board.
    for (int k = static_cast<int>(positions.size()) - 2; k >= 0; --k) {
        ASSERT_TRUE(engine().back(false, 1));
        EXPECT_EQ(shogi->sfen(), positions[static_cast<std::size_t>(k)]) << "back to ply " << k;
        EXPECT_EQ(shogi->m_pos.m_key, shogi->m_pos.computeKey());
    }
    // All nine moves are replayed in one call, unlike the single steps back, and must end on the
    // same text.
    ASSERT_TRUE(engine().forward(false, static_cast<int>(positions.size()) - 1));
    EXPECT_EQ(shogi->sfen(), positions.back());
    engine().m_animate = animate;
    engine().m_interactive = interactive;
}

TEST_F(ShogiGameTest, PerftIsAskedByClassNameAndReadsSfen)
{
    BaseGame* game = zu::findPerftGame("Shogi");
    ASSERT_EQ(game, shogi);
    // The side starts out as 1, so reading 0 afterwards proves that it was taken from the text.
    STONE side = 1;
    std::string why;
    ASSERT_TRUE(zu::preparePerft(*game, START, side, why)) << why;
    EXPECT_EQ(side, 0);
    EXPECT_EQ(game->perftTurns(side, 2), 900u);
    ASSERT_TRUE(zu::preparePerft(*game, "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 2", side, why));
    EXPECT_EQ(side, 1);
    EXPECT_EQ(game->perftTurns(side, 1), 30u);
    EXPECT_FALSE(zu::preparePerft(*game, "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNQ b - 1", side, why));
    EXPECT_EQ(why, "'Q' is no shogi piece");
    ASSERT_TRUE(zu::preparePerft(*game, nullptr, side, why));
    EXPECT_EQ(game->perftTurns(side, 1), 30u) << "no text: the start";
}
