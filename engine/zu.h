// The application object's class: the core with the games it holds, in registry order,
// and the board model. The four games of the Camelot family come after the board, last in
// the registry.
#pragma once

#include "engine/baseBoard.h"
#include "engine/games/amazons/amazons.h"
#include "engine/games/ataxx/ataxx.h"
#include "engine/games/barrier/barrier.h"
#include "engine/games/bluenile/bluenile.h"
#include "engine/games/camelot/camelot.h"
#include "engine/games/breakthrough/breakthrough.h"
#include "engine/games/catsdogs/catsDogs.h"
#include "engine/games/cavalieri/cavalieri.h"
#include "engine/games/chad/chad.h"
#include "engine/games/checkers/checkers_variants_100.h"
#include "engine/games/checkers/checkers_variants_64.h"
#include "engine/games/checkers/checkers_variants_NxN.h"
#include "engine/games/checkers/hex_checkers.h"
#include "engine/games/checkers/straight_variants_64.h"
#include "engine/games/chess/chess.h"
#include "engine/games/clobber/clobber.h"
#include "engine/games/entropy/entropy.h"
#include "engine/games/gomoku/gomoku.h"
#include "engine/games/grayblue/grayBlue.h"
#include "engine/games/halma/halma.h"
#include "engine/games/isola/isola.h"
#include "engine/games/knighttour/knightTour.h"
#include "engine/games/loa/loa.h"
#include "engine/games/morris/morris.h"
#include "engine/games/musketeers/musketeers.h"
#include "engine/games/neutron/neutron.h"
#include "engine/games/othello/othello.h"
#include "engine/games/puzzles/mine.h"
#include "engine/games/puzzles/puzzle15.h"
#include "engine/games/puzzles/sudoku.h"
#include "engine/games/shogi/shogi.h"
#include "engine/games/sokoban/sokoban.h"
#include "engine/games/stack4/stack4.h"
#include "engine/games/tablut/tablut.h"
#include "engine/games/troll/troll.h"
#include "engine/games/xiangqi/xiangqi.h"
#include "engine/games/zonesh/zonesh.h"
#include "engine/xbase.h"

// The games and the board are held by value, so their addresses stay fixed for the life of this
// object. C++ builds the `XBase` part first, then the members from top to bottom, and runs the
// constructor body last; destruction goes the opposite way. Moving a member therefore changes when
// it is built and destroyed relative to the others.
class ZU : public XBase {
public:
    ZU();
    ~ZU() override;

    // Set in the constructor body, so it is still null while the games and the board are being
    // constructed. The destructor clears it before any member is destroyed, and only if it still
    // points to that object.
    static ZU* s_pZU;

    // The order from here on is significant and not alphabetical throughout: `m_entropy`, for one,
    // stands after `m_italianCheckers`. Sorting the list, or inserting a game in the middle,
    // shifts the registry places of the games behind it.
    Annexation m_annexation;
    ArgentinianCheckers m_argentinianCheckers;
    ArmenianCheckers m_armenianCheckers;
    AmericanCheckersGiveAway m_americanCheckersGiveAway;
    Amazons m_amazons;
    AmericanCheckers m_americanCheckers;
    Ataxx m_ataxx;
    Barrier m_barrier;
    Bluenile m_bluenile;
    BrazilianCheckers m_brazilianCheckers;
    BrazilianGiveAwayCheckers m_brazilianGiveAwayCheckers;
    Brazilian2StepCheckers m_brazilian2StepCheckers;
    Breakthrough m_breakthrough;
    CanadaCheckers m_canadaCheckers;
    MalaysianCheckers m_malaysianCheckers;
    Cavalieri_all_assalto m_cavalieriAllAssalto;
    Chad m_chad;
    CrowdedCheckers m_crowdedCheckers;
    CatsDogs m_catsDogs;
    Checkers80Cells m_checkers80Cells;
    Checkers80GiveAwayCells m_checkers80GiveAwayCells;
    CrodaCheckers m_crodaCheckers;
    Chess m_chess;
    CzechCheckers m_czechCheckers;
    Clobber m_clobber;
    DameoCheckers m_dameoCheckers;
    DiagonalCheckers m_diagonalCheckers;
    DiagonalCheckersGiveAway m_diagonalCheckersGiveAway;
    FilipinoCheckers m_filipinoCheckers;
    GermanCheckers m_germanCheckers;
    GermanGiveAwayCheckers m_germanGiveAwayCheckers;
    Gomoku m_gomoku;
    GrayBlue m_grayBlue;
    Halma m_halma;
    Hexagon m_hexagon;
    HexDame m_hexDame;
    InternationalCheckers m_internationalCheckers;
    InternationalGiveAwayCheckers m_internationalGiveAwayCheckers;
    Isola m_isola;
    ItalianCheckers m_italianCheckers;
    Entropy m_entropy;
    KnightTour m_knightTour;
    Loa m_loa;
    Musketeers m_musketeers;
    KPente m_kPente;
    Neutron m_neutron;
    // This game gets an explicit constructor argument; the other games here are
    // default-constructed.
    NineMenMorris m_nineMenMorris{false};
    TwleveMenMorris m_twleveMenMorris;
    Mine m_mine;
    Puzzle15 m_puzzle15;
    NorthCheckers m_northCheckers;
    Othello m_othello;
    Pente m_pente;
    OssetianCheckers m_ossetianCheckers;
    OthelloReverse m_othelloReverse;
    PoolCheckers m_poolCheckers;
    PoolCheckersGiveAway m_poolCheckersGiveAway;
    PortugueseCheckers m_portugueseCheckers;
    PortugueseGiveAwayCheckers m_portugueseGiveAwayCheckers;
    PskovCheckers m_pskovCheckers;
    QuadWrangle m_quadWrangle;
    Renju m_renju;
    RussianCheckers m_russianCheckers;
    RussianGiveAwayCheckers m_russianGiveAwayCheckers;
    Russian2StepCheckers m_russian2StepCheckers;
    Sokoban m_sokoban;
    SpanishCheckers m_spanishCheckers;
    SpanishGiveAwayCheckers m_spanishGiveAwayCheckers;
    SparseCheckers m_sparseCheckers;
    SriLankaCheckers m_sriLankaCheckers;
    Shogi m_shogi;
    Stack4 m_stack4;
    Sudoku m_sudoku;
    Tablut m_tablut;
    ThaiCheckers m_thaiCheckers;
    Troll m_troll;
    TurkishCheckers m_turkishCheckers;
    Zonesh m_zonesh;
    Xiangqi m_xiangqi;

    // The one board model, bound to the core once the games exist.
    BaseBoard m_board;

    // These four are built after the board but before the constructor body binds it. On
    // destruction they go first, then the board, then the games declared above it, so the
    // destructors of those earlier games must not use the board.
    Camelot m_camelot;
    Cam m_cam;
    Camette m_camette;
    Chivalry m_chivalry;
};
// As a global it is constructed during static initialisation. The order between source files is
// not fixed, so constructors of other globals must not depend on it.
extern ZU g_ZU;
