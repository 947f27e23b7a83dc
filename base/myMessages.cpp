/*
 * Gives each message code its text and icon, and fills values into the texts. The built-in table
 * is copied into MyXMessage::_messages on the first look-up, while the texts of the XML resource
 * arrive separately, when loadMessages is called, in a map from key to text. applyTexts joins the
 * two by pointing each record without a fixed text at its map entry. Look-ups by code go through
 * record, which loads the table but not the resource, so loadMessages has to run before resource
 * texts can appear. getText skips the records and asks the map directly.
 */
#include "base/myMessages.h"

#include "base/myString.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

namespace {

// One row of the built-in table. The rows may stand in any order because add files them by code;
// if a code came twice, the later row would win.
struct MessageRow {
    MSGCode code;
    // Joins the row to the resource. Several codes may share a key and then show the same text, as
    // MSG_UNDO and MSG_UNDO_MOVE do with "msg_undo", unless a row has a fixed text.
    const char* key;
    // An empty string when the message has no icon.
    const char* icon;
    const char* fixedText;  // null: the text comes from the resource
};

// The code table: code, key of the UI text resource, icon file, fixed text.
const MessageRow kMessageRows[MSG_COUNT] = {
    {MSG_FOUR_TO_ROW_GAMES, "four_to_row_games", "", nullptr},
    {MSG_FIVE_TO_ROW_GAMES, "five_to_row_games", "", nullptr},
    {MSG_GAME_ABALONE, "game_abalone", "", nullptr},
    {MSG_ABOUT, "msg_about", "zu.png", nullptr},
    {MSG_GAME_ABOYNE, "game_aboyne", "", nullptr},
    {MSG_ADVISE, "msg_advise", "", nullptr},
    {MSG_ALFAERIE, "alfaerie", "xiangqi_alfaerie.png", "Alfaerie"},
    {MSG_GAME_ANNEXATION, "game_annexation", "annexation.png", nullptr},
    {MSG_GAME_AMAZONS, "game_amazons", "amazon.png", nullptr},
    {MSG_ANIMATION, "msg_animation", "", nullptr},
    {MSG_APP_NAME, "app_name", "back.png", nullptr},
    {MSG_GAME_ARG_CHECKERS, "game_arg_checkers", "argentina.png", nullptr},
    {MSG_GAME_SHORT_ARG_CHECKERS, "game_short_arg_checkers", "argentina.png", nullptr},
    {MSG_GAME_AR_CHECKERS, "game_ar_checkers", "armenia.png", nullptr},
    {MSG_GAME_SHORT_AR_CHECKERS, "game_short_ar_checkers", "armenia.png", nullptr},
    {MSG_ARRANGE, "msg_arrange", "", nullptr},
    {MSG_GAME_ATAXX, "game_ataxx", "ataxx.png", nullptr},
    {MSG_BACK, "msg_back", "back.png", nullptr},
    {MSG_BALL_IN_COLUMNS, "msg_ball_in_columns", "ball_in_columns.png", nullptr},
    {MSG_GAME_BARRIER, "game_barrier", "barrier.png", nullptr},
    {MSG_GAME_BASHNI, "game_bashni", "", nullptr},
    {MSG_BEGIN_GAME, "msg_begin_game", "", nullptr},
    {MSG_GAME_BEROLINA_REVENGE, "game_berolina_revenge", "", nullptr},
    {MSG_GAME_BEROLINA_CHESS, "game_berolina_chess", "", nullptr},
    {MSG_GAME_BLUENILE, "game_bluenile", "bluenile.png", nullptr},
    {MSG_BOARD_COORDINATES, "msg_board_coordinates", "", nullptr},
    {MSG_BOARD_SIZE, "msg_board_size", "", nullptr},
    {MSG_GAME_BREAKTHROUGH, "game_breakthrough", "breakthrough.png", nullptr},
    {MSG_GAME_BREAKTHRU, "game_breakthru", "", nullptr},
    {MSG_CANCEL, "msg_cancel", "exit.png", nullptr},
    {MSG_GAMES_CAMELOT, "games_camelot", "", nullptr},
    {MSG_GAME_CAMELOT, "game_camelot", "camelot.png", nullptr},
    {MSG_GAME_CAMETTE, "game_camette", "camette.png", nullptr},
    {MSG_GAME_CAM, "game_cam", "cam.png", nullptr},
    {MSG_GAME_CHIVALRY, "game_chivalry", "chivalry.png", nullptr},
    {MSG_GAME_CATSDOGS, "game_catsdogs", "catsdogs.png", nullptr},
    {MSG_GAME_CAVALIERI_ALL_ASSALTO, "game_cavalieri_all_assalto", "cavalieri_all_assalto.png",
     "Cavalieri All Assalto"},
    {MSG_GAME_CHAD, "game_chad", "chad.png", nullptr},
    {MSG_CHANGE_PLAYER, "msg_change_player", "change_player.png", nullptr},
    {MSG_CHECKERS_GAMES, "checkers_games", "", nullptr},
    {MSG_GAME_CHECKERS_GIVEAWAY, "game_checkers_giveaway", "", nullptr},
    {MSG_GAME_CHECKERS_2STEP, "game_checkers_2step", "", "Doublemove"},
    {MSG_GAME_CHECKERS_HEX, "game_checkers_hex", "", "Hex checkers"},
    {MSG_GAME_CHECKERS_LARGE_BOARD, "game_checkers_large_board", "", "Large Board"},
    {MSG_GAME_BR_CHECKERS, "game_br_checkers", "checkers_br.png", "Brazilian Checkers"},
    {MSG_GAME_SHORT_BR_CHECKERS, "game_short_br_checkers", "checkers_br.png", "Brazilian"},
    {MSG_GAME_BR_CHECKERS_GIVEAWAY, "game_br_checkers_giveaway", "checkers_br_giveaway.png", "Brazilian Giveaway"},
    {MSG_GAME_SHORT_BR_GIVEAWAY, "game_short_br_checkers", "checkers_br_giveaway.png", "Brazilian"},
    {MSG_GAME_BR_CHECKERS_2STEP, "game_br_checkers", "checkers_br_2step.png", "Doublemove Brazilian Checkers"},
    {MSG_GAME_SHORT_BR_CHECKERS_2STEP, "game_br_checkers", "checkers_br_2step.png", "Brazilian"},
    {MSG_GAME_CN_CHECKERS, "game_cn_checkers", "cn_checkers.png", "Canadian Checkers"},
    {MSG_GAME_SHORT_CN_CHECKERS, "game_short_cn_checkers", "cn_checkers.png", "Canadian"},
    {MSG_GAME_CN_CHECKERS_GIVEAWAY, "game_cn_checkers_giveaway", "cn_checkers_giveaway.png", "Canadian Giveaway"},
    {MSG_GAME_SHORT_CN_GIVEAWAY, "game_short_cn_checkers", "cn_checkers_giveaway.png", "Canadian"},
    {MSG_GAME_CRODA, "game_croda", "croda.png", nullptr},
    {MSG_GAME_CZECH_CHECKERS, "game_czech_checkers", "czech_checkers.png", nullptr},
    {MSG_GAME_SHORT_CZECH_CHECKERS, "game_short_czech_checkers", "czech_checkers.png", nullptr},
    {MSG_GAME_DG_CHECKERS, "game_dg_checkers", "diag_checkers.png", nullptr},
    {MSG_GAME_SHORT_DG_CHECKERS, "game_short_dg_checkers", "diag_checkers.png", nullptr},
    {MSG_GAME_DG_GIVEAWAY, "game_dg_giveaway", "diag_checkers_giveaway.png", "Diagonal Giveaway"},
    {MSG_GAME_SHORT_DG_GIVEAWAY, "game_short_dg_checkers", "diag_checkers_giveaway.png", "Diagonal"},
    {MSG_GAME_FILIPINO_CHECKERS, "game_filipino_checkers", "filipino.png", "Filipino Checkers"},
    {MSG_GAME_FILIPINO_CZECH_CHECKERS, "game_filipino_czech_checkers", "filipino.png", "Filipino"},
    {MSG_GAME_HARZDAME, "game_harzdame", "croda.png", "Harzdame"},
    {MSG_GAME_SHORT_HARZDAME, "game_harzdame", "croda.png", "Harzdame"},
    {MSG_GAME_FRISIAN_CHECKERS, "game_frisian_checkers", "frisian_checkers.png", "Frisian Checkers"},
    {MSG_GAME_SHORT_FRISIAN_CHECKERS, "game_short_frisian_checkers", "frisian_checkers.png", "Frisian"},
    {MSG_GAME_GERMAN_CHECKERS, "game_german_checkers", "germany_checkers.png", nullptr},
    {MSG_GAME_SHORT_GERMAN_CHECKERS, "game_short_german_checkers", "germany_checkers.png", nullptr},
    {MSG_GAME_GERMAN_CHECKERS_GIVEAWAY, "game_german_checkers_giveaway", "germany_checkers_giveaway.png",
     "German Giveaway"},
    {MSG_GAME_SHORT_GERMAN_GIVEAWAY, "game_short_german_checkers", "germany_checkers_giveaway.png", "German"},
    {MSG_GAME_IN_CHECKERS, "game_in_checkers", "checkers_in.png", nullptr},
    {MSG_GAME_SHORT_IN_CHECKERS, "game_short_in_checkers", "checkers_in.png", nullptr},
    {MSG_GAME_IN_CHECKERS_GIVEAWAY, "game_in_checkers_giveaway", "checkers_in_giveaway.png", "International Giveaway"},
    {MSG_GAME_IT_CHECKERS, "game_it_checkers", "checkers_italian.png", nullptr},
    {MSG_GAME_SHORT_IT_CHECKERS, "game_short_it_checkers", "checkers_italian.png", nullptr},
    {MSG_GAME_IT_CHECKERS_GIVEAWAY, "game_it_checkers_giveaway", "checkers_italian.png", nullptr},
    {MSG_GAME_SHORT_IN_GIVEAWAY, "game_short_in_checkers", "checkers_in_giveaway.png", "International"},
    {MSG_GAME_CHECKERS_CROWDED, "game_checkers_crowded", "crowded_checkers.png", "Crowded Checkers"},
    {MSG_GAME_SHORT_CHECKERS_CROWDED, "game_checkers_crowded", "crowded_checkers.png", "Crowded"},
    {MSG_GAME_CHECKERS, "game_checkers", "checkers.png", nullptr},
    {MSG_GAME_SHORT_AMERICAN_CHECKERS, "game_checkers", "checkers.png", nullptr},
    {MSG_GAME_AMERICAN_CHECKERS_GIVEAWAY, "game_checkers_giveaway", "checkers_giveaway.png", "Checkers Giveaway"},
    {MSG_GAME_SHORT_CHECKERS, "game_short_checkers", "checkers_giveaway.png", "Checkers"},
    {MSG_GAME_SRILANKA_CHECKERS, "game_srilanka_checkers", "sri_lanka_checkers.png", "Sri Lanka Checkers"},
    {MSG_GAME_SHORT_SRILANKA_CHECKERS, "game_short_srilanka_checkers", "sri_lanka_checkers.png", "Sri Lanka"},
    {MSG_GAME_MALAYSIAN_CHECKERS, "game_malaysian_checkers", "malaysia_checkers.png", "Malaysian/Singaporean Checkers"},
    {MSG_GAME_SHORT_MALAYSIAN_CHECKERS, "game_short_malaysian_checkers", "malaysia_checkers.png", "Malaysian"},
    {MSG_GAME_80_CHECKERS, "game_80_checkers", "checkers_80_cells.png", nullptr},
    {MSG_GAME_SHORT_80_CHECKERS, "game_short_80_checkers", "checkers_80_cells.png", nullptr},
    {MSG_GAME_80_GIVEAWAY, "game_80_giveaway", "checkers_80_cells_giveaway.png", "80 Cells Giveaway"},
    {MSG_GAME_SHORT_80_GIVEAWAY, "game_short_80_checkers", "checkers_80_cells_giveaway.png", "80 Cells"},
    {MSG_GAME_GOTHIC_CHECKERS, "game_gothic_checkers", "gothic_checkers.png", "Gothic Checkers"},
    {MSG_GAME_SHORT_GOTHIC_CHECKERS, "game_short_gothic_checkers", "gothic_checkers.png", "Gothic"},
    {MSG_GAME_NORTH_CHECKERS, "game_north_checkers", "north_checkers.png", "Northern Checkers"},
    {MSG_GAME_SHORT_NORTH_CHECKERS, "game_short_north_checkers", "north_checkers.png", "Northern"},
    {MSG_GAME_OSSETIAN_CHECKERS, "game_ossetian_checkers", "ossetian.png", nullptr},
    {MSG_GAME_SHORT_OSSETIAN_CHECKERS, "game_short_ossetian_checkers", "ossetian.png", nullptr},
    {MSG_GAME_POOL_CHECKERS, "game_pool_checkers", "checkers_pool.png", nullptr},
    {MSG_GAME_SHORT_POOL_CHECKERS, "game_short_pool_checkers", "checkers_pool.png", nullptr},
    {MSG_GAME_POOL_CHECKERS_GIVEAWAY, "game_pool_checkers_giveaway", "checkers_pool_giveaway.png", "Pool Giveaway"},
    {MSG_GAME_SHORT_POOL_GIVEAWAY, "game_short_pool_checkers", "checkers_pool_giveaway.png", "Pool"},
    {MSG_GAME_PR_CHECKERS_GIVEAWAY, "game_pr_checkers_giveaway", "portugal_checkers_giveaway.png", nullptr},
    {MSG_GAME_SHORT_PR_GIVEAWAY, "game_short_pr_checkers", "portugal_checkers_giveaway.png", nullptr},
    {MSG_GAME_PR_CHECKERS, "game_pr_checkers", "portugal_checkers.png", nullptr},
    {MSG_GAME_SHORT_PR_CHECKERS, "game_short_pr_checkers", "portugal_checkers.png", nullptr},
    {MSG_GAME_RS_GIVE_AWAY, "game_rs_give_away", "checkers_rs_giveaway.png", nullptr},
    {MSG_GAME_SHORT_RS_GIVE_AWAY, "game_short_rs_give_away", "checkers_rs_giveaway.png", nullptr},
    {MSG_GAME_RS_CHECKERS, "game_rs_checkers", "checkers_rs.png", nullptr},
    {MSG_GAME_SHORT_RS_CHECKERS, "game_short_rs_checkers", "checkers_rs.png", nullptr},
    {MSG_GAME_RS_2STEP_CHECKERS, "game_rs_2step_checkers", "checkers_rs_2step.png", "Doublemove Russian Checkers"},
    {MSG_GAME_SHORT_RS_2STEP_CHECKERS, "game_short_rs_2step_checkers", "checkers_rs_2step.png", "Russian"},
    {MSG_GAME_SP_CHECKERS, "game_sp_checkers", "checkers_sp.png", nullptr},
    {MSG_GAME_SHORT_SP_CHECKERS, "game_short_sp_checkers", "checkers_sp.png", nullptr},
    {MSG_GAME_SP_CHECKERS_GIVEAWAY, "game_sp_checkers_giveaway", "checkers_sp_giveaway.png", "Spanish Giveaway"},
    {MSG_GAME_SHORT_SP_GIVEAWAY, "game_short_sp_checkers", "checkers_sp_giveaway.png", "Spanish"},
    {MSG_GAME_SPARSE_CHECKERS, "game_sparse_checkers", "checkers_sparse.png", "Sparse Checkers"},
    {MSG_GAME_SHORT_SPARSE_CHECKERS, "game_sparse_checkers", "checkers_sparse.png", "Sparse"},
    {MSG_GAME_TH_CHECKERS, "game_th_checkers", "thai.png", nullptr},
    {MSG_GAME_SHORT_TH_CHECKERS, "game_short_th_checkers", "thai.png", nullptr},
    {MSG_GAME_TR_CHECKERS, "game_tr_checkers", "turkish_checkers.png", nullptr},
    {MSG_GAME_SHORT_TR_CHECKERS, "game_short_tr_checkers", "turkish_checkers.png", nullptr},
    {MSG_CHESS_GAMES, "chess_games", "", nullptr},
    {MSG_GAME_CHESS, "game_chess", "chess.png", nullptr},
    {MSG_CELL_IS_NOT_AVAILABLE, "msg_cell_is_not_available", "warning.png", nullptr},
    {MSG_CLASSIC, "msg_classic", "dama_classic.png", nullptr},
    {MSG_CLEAR, "msg_clear", "clear.png", nullptr},
    {MSG_CLICK_TO_CONTINUE, "msg_click_to_continue", "", nullptr},
    {MSG_CLICK_TO_START, "msg_click_to_start", "restart.png", nullptr},
    {MSG_GAME_CLOBBER, "game_clobber", "clobber.png", nullptr},
    {MSG_COMPUTER_IS_WINNER, "msg_computer_is_winner", "", nullptr},
    {MSG_COLOR_SCHEME, "msg_color_scheme", "", nullptr},
    {MSG_COMPUTER_MOVE, "msg_computer_move", "computer.png", nullptr},
    {MSG_COMPUTER_YOU, "msg_computer_you", "computer_man.png", nullptr},
    {MSG_CORNER, "msg_corner", "", nullptr},
    {MSG_GAME_DAMEO, "game_dameo", "dameo.png", "Dameo"},
    {MSG_CLRSH_DESERT, "clrsh_desert", "desert.png", nullptr},
    {MSG_DESCRIBE, "msg_describe", "", nullptr},
    {MSG_DO_MOVE, "msg_do_move", "computer.png", nullptr},
    {MSG_EDGE, "msg_edge", "", nullptr},
    {MSG_GAME_ENTROPY, "game_entropy", "entropy.png", nullptr},
    {MSG_FIRST, "msg_first", "", nullptr},
    {MSG_FIRST_PLAYER_WINNER, "msg_first_player_winner", "", nullptr},
    {MSG_FLYING_RULE, "msg_flying_rule", "", nullptr},
    {MSG_GAME_FOA, "game_foa", "", nullptr},
    {MSG_FORWARD, "msg_forward", "next.png", nullptr},
    {MSG_FORECAST, "msg_forecast", "", nullptr},
    {MSG_CLRSH_FOREST, "clrsh_forest", "forest.png", nullptr},
    {MSG_FROM_BOTTOM, "msg_from_bottom", "from_down_to_top.png", nullptr},
    {MSG_FROM_TOP, "msg_from_top", "from_top_to_down.png", nullptr},
    {MSG_GAME_GO, "game_go", "", nullptr},
    {MSG_GAME_HALMA, "game_halma", "halma.png", nullptr},
    {MSG_HALMA_RULE_1, "halma_rule_1", "", nullptr},
    {MSG_HALMA_RULE_2, "halma_rule_2", "", nullptr},
    {MSG_HALMA_RULE_3, "halma_rule_3", "", nullptr},
    {MSG_HALMA_RULE_4, "halma_rule_4", "", nullptr},
    {MSG_HELP, "msg_help", "", nullptr},
    {MSG_HEX_X, "msg_hex_x", "", nullptr},
    {MSG_GAME_HEXAGON, "game_hexagon", "hexagon.png", "Hexagon"},
    {MSG_GAME_HEXDAME, "game_hexdame", "hexdame.png", "HexDame"},
    {MSG_INVALID_MOVE, "msg_invalid_move", "warning.png", nullptr},
    {MSG_INVALID_SETUP, "msg_invalid_move", "warning.png", nullptr},
    {MSG_GAME_ISOLA, "game_isola", "isola.png", nullptr},
    {MSG_JUMP_OVER_BLOCK, "msg_jump_over_block", "", nullptr},
    {MSG_JUMP_OVER_STONE, "msg_jump_over_stone", "", nullptr},
    {MSG_G_XXX, "g-xxx", "", nullptr},
    {MSG_GAME, "game", "", nullptr},
    {MSG_GAME_OPTIONS, "msg_game_options", "property.png", nullptr},
    {MSG_GENERAL_INFORMATION, "msg_general_information", "information.png", nullptr},
    {MSG_GOAL, "msg_goal", "target.png", nullptr},
    {MSG_GAME_GOMOKU, "game_gomoku", "gomoku.png", nullptr},
    {MSG_GAME_BLUEGRAY, "game_bluegray", "bluegray.png", nullptr},
    {MSG_GAME_KERYO_PENTE, "game_keryo_pente", "krpente.png", nullptr},
    {MSG_KILLER_DRAUGHTS, "msg_killer_draughts", "", nullptr},
    {MSG_GAME_KNIGHT_TOUR, "game_knight_tour", "knight_tour.png", nullptr},
    {MSG_GAME_KRUZNO, "game_kruzno", "kruzno.png", "Kruzno Checkers"},
    {MSG_GAME_SHORT_KRUZNO, "game_kruzno", "kruzno.png", "Kruzno"},
    {MSG_LAST, "msg_last", "", nullptr},
    {MSG_MENU_LEVEL, "menu_level", "", nullptr},
    {MSG_LEVEL_0, "msg_level_0", "n1.png", "Baby"},
    {MSG_LEVEL_1, "msg_level_1", "n2.png", "Beginner"},
    {MSG_LEVEL_2, "msg_level_2", "n3.png", "Freshman"},
    {MSG_LEVEL_3, "msg_level_3", "n4.png", "Amateur"},
    {MSG_LEVEL_4, "msg_level_4", "n5.png", "Apprentice"},
    {MSG_LEVEL_5, "msg_level_5", "n6.png", "Intermediate"},
    {MSG_LEVEL_6, "msg_level_6", "n7.png", "Advanced"},
    {MSG_LEVEL_7, "msg_level_7", "n8.png", "Skilled"},
    {MSG_LEVEL_8, "msg_level_8", "n9.png", "Senior"},
    {MSG_LEVEL_9, "msg_level_9", "n10.png", "Professional"},
    {MSG_LEVEL_10, "msg_level_10", "n11.png", "Master"},
    {MSG_LEVEL_11, "msg_level_11", "n12.png", "Expert"},
    {MSG_LEVEL_12, "msg_level_12", "n13.png", "Whiz"},
    {MSG_LEVEL_13, "msg_level_13", "n14.png", "Guru"},
    {MSG_LEVEL_14, "msg_level_14", "n15.png", "Genius"},
    {MSG_LEVEL_15, "msg_level_15", "n16.png", "Magician"},
    {MSG_LEVEL_16, "msg_level_16", "n17.png", "Impossible"},
    {MSG_GAME_LOA, "game_loa", "loa.png", nullptr},
    {MSG_GAME_MACBETH, "game_macbeth", "macbeth.png", nullptr},
    {MSG_GAME_MATCH, "game_match", "", nullptr},
    {MSG_MENU_MAIN, "menu_main", "", nullptr},
    {MSG_GAME_MINE, "game_mine", "mine.png", nullptr},
    {MSG_MISC_GAMES, "misc_games", "", nullptr},
    {MSG_MOVE_AGAIN, "msg_move_again", "", nullptr},
    {MSG_GAME_MUSKETEERS, "game_musketeers", "musketeers3.png", nullptr},
    {MSG_GAME_NEUTRON, "game_neutron", "neutron.png", nullptr},
    {MSG_NEXT, "msg_next", "", nullptr},
    {MSG_MENU_NEW_GAME, "menu_new_game", "", nullptr},
    {MSG_GAME_NINE_MEN_MORRIS, "game_nine_men_morris", "nine_men_morris.png", nullptr},
    {MSG_GAME_TWELVE_MEN_MORRIS, "game_twelve_men_morris", "twelve_men_morris.png", nullptr},
    {MSG_NO, "msg_no", "cancel.png", nullptr},
    {MSG_NO_LIMITATION, "msg_no_limitation", "", nullptr},
    {MSG_CHECKERS_NON_DIAG_GAMES, "checkers_non_diag_games", "", nullptr},
    {MSG_NOTATION, "msg_notation", "", nullptr},
    {MSG_NULL_GAME, "msg_null_game", "", nullptr},
    {MSG_OFF, "msg_off", "cancel.png", nullptr},
    {MSG_ON, "msg_on", "yes.png", nullptr},
    {MSG_OPENING_RULES, "msg_opening_rules", "", nullptr},
    {MSG_CLRSH_ORANGE, "clrsh_orange", "orange.png", nullptr},
    {MSG_ORIGINAL, "msg_original", "xiangqi.png", nullptr},
    {MSG_OTHELLO_GAMES, "othello_games", "", nullptr},
    {MSG_GAME_OTHELLO, "game_othello", "othello.png", nullptr},
    {MSG_GAME_ANTI_OTHELLO, "game_anti_othello", "reverse_othello.png", nullptr},
    {MSG_GAME_PENTE, "game_pente", "pente.png", nullptr},
    {MSG_PILLARS_OF_HERCULES, "msg_pillars_of_hercules", "columns.png", nullptr},
    {MSG_PLANE, "msg_plane", "plane.png", nullptr},
    {MSG_MENU_PLAYERS, "menu_players", "", nullptr},
    {MSG_PREV, "msg_prev", "", nullptr},
    {MSG_PROMOTE_LAST_STONE, "msg_promote_last_stone", "", nullptr},
    {MSG_GAME_PSKOV_CHECKERS, "game_pskov_checkers", "pskov_checkers.png", nullptr},
    {MSG_PUZZLES, "puzzles", "", nullptr},
    {MSG_GAME_PUZZLE_15, "game_puzzle_15", "puzzle_15.png", nullptr},
    {MSG_GAME_QUADWRANGLE, "game_quadwrangle", "quadwrangle.png", nullptr},
    {MSG_RACE_GAMES, "race_games", "", nullptr},
    {MSG_RECTANGLE, "msg_rectangle", "", nullptr},
    {MSG_RELEASE_DATE, "release_date", "", nullptr},
    {MSG_GAME_RENJU, "game_renju", "renju.png", nullptr},
    {MSG_RULES, "msg_rules", "book.png", nullptr},
    {MSG_RESTART, "msg_restart", "restart.png", nullptr},
    {MSG_GAME_SAMEGAME, "game_samegame", "", nullptr},
    {MSG_CLRSH_SEA, "clrsh_sea", "sea.png", nullptr},
    {MSG_SECOND_PLAYER_WINNER, "msg_second_player_winner", "", nullptr},
    {MSG_SELECT_ENGINE, "msg_select_engine", "", nullptr},
    {MSG_SELECT_SHAPE, "msg_select_shape", "", nullptr},
    {MSG_SELECT_YOUR_STONE, "msg_select_your_stone", "", nullptr},
    {MSG_SET, "msg_set", "", nullptr},
    {MSG_SETUP, "msg_setup", "", nullptr},
    {MSG_SETUP_POS, "setup_pos", "", nullptr},
    {MSG_GAME_SHAKTI, "game_shakti", "shakti.png", nullptr},
    {MSG_GAME_SHOGI, "game_shogi", "shogi.png", nullptr},
    {MSG_GAME_SOKOBAN, "game_sokoban", "sokoban.png", nullptr},
    {MSG_SOUNDS, "msg_sounds", "", nullptr},
    {MSG_SQUARE, "msg_square", "", nullptr},
    {MSG_CLRSH_SNOW, "clrsh_snow", "winter.png", nullptr},
    {MSG_GAME_STACK4, "game_stack4", "stack4.png", nullptr},
    {MSG_STAIRS, "msg_stairs", "stairs.png", nullptr},
    {MSG_STALEMATE_GAMES, "stalemate_games", "", nullptr},
    {MSG_STRONGER_POSITION, "msg_stronger_position", "", nullptr},
    {MSG_GAME_SUDOKU, "game_sudoku", "sudoku.png", nullptr},
    {MSG_SUMMARY, "msg_summary", "", nullptr},
    {MSG_GAME_TABLUT, "game_tablut", "tablut.png", nullptr},
    {MSG_TIME_PER_MOVE, "msg_time_per_move", "", nullptr},
    {MSG_GAME_TIME, "msg_game_time", "", nullptr},
    {MSG_TIME_LEFT, "msg_time_left", "", nullptr},
    {MSG_TO_BEGIN, "msg_to_begin", "first.png", nullptr},
    {MSG_TO_END, "msg_to_end", "last.png", nullptr},
    {MSG_WIN_KING_MUST_REAH, "msg_win_king_must_reah", "", nullptr},
    {MSG_TOTAL_GAMES, "msg_total_games", "", nullptr},
    {MSG_TOURNAMENT_RULE, "msg_tournament_rule", "", nullptr},
    {MSG_TRIANGLE, "msg_triangle", "", nullptr},
    {MSG_TRIDENT, "msg_trident", "trident.png", nullptr},
    {MSG_GAME_TROLL, "game_troll", "troll.png", nullptr},
    {MSG_VICTORY_FOR_1, "msg_victory_for_1", "", nullptr},
    {MSG_VICTORY_FOR_2, "msg_victory_for_2", "", nullptr},
    {MSG_VICTORY_FOR_HUMAN, "msg_victory_for_human", "", nullptr},
    {MSG_VICTORY_FOR_COMPUTER, "msg_victory_for_computer", "", nullptr},
    {MSG_MENU_OPTIONS, "menu_options", "", nullptr},
    {MSG_UNDO, "msg_undo", "prev.png", nullptr},
    {MSG_UNEQUAL_FORCE_GAMES, "unequal_force_games", "", nullptr},
    {MSG_UNDO_MOVE, "msg_undo", "", nullptr},
    {MSG_VERSION, "version", "", nullptr},
    {MSG_WAIT, "msg_wait", "wait.png", nullptr},
    {MSG_GAME_APPL, "msg_game_appl", "zu.png", nullptr},
    {MSG_GAME_WEB, "msg_game_web", "web-browser.png", nullptr},
    {MSG_WESTERN, "msg_western", "xiangqi_western.png", nullptr},
    {MSG_WHY, "msg_why", "why.png", nullptr},
    {MSG_WILL_WIN, "msg_will_win", "", nullptr},
    {MSG_WILL_LOSE, "msg_will_lose", "", nullptr},
    {MSG_CLRSH_WOOD, "clrsh_wood", "wood.png", nullptr},
    {MSG_YES, "msg_yes", "yes.png", nullptr},
    {MSG_YOU_ARE_LOSER, "msg_you_are_loser", "face_lose.png", nullptr},
    {MSG_YOU_ARE_WINNER, "msg_you_are_winner", "face_win.png", nullptr},
    {MSG_MUST_SELECT_EMPTY_CELL, "msg_must_select_empty_cell", "warning.png", nullptr},
    {MSG_YOU_COMPUTER, "msg_you_computer", "man_computer.png", nullptr},
    {MSG_STRONGER_KILL, "msg_stronger_kill", "", nullptr},
    {MSG_YOU_PARTNER, "msg_you_partner", "man_man.png", nullptr},
    {MSG_YOU_PASS_MOVE, "msg_you_pass_move", "", nullptr},
    {MSG_GAME_XIANGQI, "game_xiangqi", "xiangqi.png", nullptr},
    {MSG_GAME_ZONESH, "game_zonesh", "zonesh.png", nullptr},
    {MSG_JANUARY, "msg_january", "", nullptr},
    {MSG_FEBRUARY, "msg_february", "", nullptr},
    {MSG_MARCH, "msg_march", "", nullptr},
    {MSG_APRIL, "msg_april", "", nullptr},
    {MSG_MAY, "msg_may", "", nullptr},
    {MSG_JUNE, "msg_june", "", nullptr},
    {MSG_JULY, "msg_july", "", nullptr},
    {MSG_AUGUST, "msg_august", "", nullptr},
    {MSG_SEPTEMBER, "msg_september", "", nullptr},
    {MSG_OCTOBER, "msg_october", "", nullptr},
    {MSG_NOVEMBER, "msg_november", "", nullptr},
    {MSG_DECEMBER, "msg_december", "", nullptr},
};

// Guards the copying of the table. It is separate from the flag below because loadMessages, while
// holding its own flag, reaches loadXMessages through applyResourceTexts; with one shared flag
// that nested call would wait for itself.
std::once_flag g_xmessagesOnce;
std::once_flag g_resourceOnce;
// The ":/" prefix names a file in Qt's resource system, built into the program, not one on disk.
const char kResourcePath[] = ":/resources/strings.xml";

// Longest text in bytes, without the terminator, that the appending getMessage returns. The
// version that writes to a caller's buffer goes by that buffer's size instead.
constexpr size_t kPartsBufferSize = 512;
// Needed beside the length bound: a part that is exactly its own placeholder, such as "(0)" for
// "(0)", leaves the length unchanged, so only the number of passes ends the replacing.
constexpr int kReplacePasses = 100;

// Key-to-text table of the resource (built on first use, so it is ready for callers that run
// during static construction).
std::map<std::string, std::string>& texts()
{
    // Records keep pointers to the strings in this map. That works because a map does not move its
    // entries when others are added, and a new text for an old key is assigned to the same string.
    // Erasing an entry would leave records pointing at freed memory.
    static std::map<std::string, std::string> s_texts;
    return s_texts;
}

// Stable copies of the texts handed to MyXMessage::add.
const char* intern(const char* text)
{
    // A deque leaves its elements in place when it grows at the end, so pointers handed out
    // earlier stay good. In a vector the strings would move, and short texts stored inside the
    // string object would move with them.
    static std::deque<std::string> s_pool;
    // Null and empty both become the literal "", so the stored key and icon are never null and
    // take no room in the pool.
    if (!text || !*text)
        return "";
    // Equal texts are not shared and nothing is removed, so adding the same code again and again
    // makes the pool grow.
    s_pool.emplace_back(text);
    return s_pool.back().c_str();
}

std::string& messageFile()
{
    static std::string s_path;
    return s_path;
}

// Cuts a text to at most max bytes without splitting a UTF-8 sequence.
void cutText(std::string& text, size_t max)
{
    if (text.size() <= max)
        return;
    // text[n] is the first byte to be dropped. If it continues a character, the cut moves back to
    // that character's first byte and drops it whole. For "aé", the bytes 61 C3 A9, and max 2,
    // text[2] is A9, so n goes to 1, where C3 starts the character, and "a" remains. With max 1
    // the cut already falls on C3 and stays there.
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    text.resize(n);
}

// The record of a code, the table loaded; null for a code out of range.
const MyXMessage* record(int code)
{
    // _messages has one element more than there are codes; the index MSG_COUNT is refused here and
    // in add.
    if (code < 0 || code >= MSG_COUNT)
        return nullptr;
    // Each look-up by code passes here, so callers need no set-up call to get icons and fixed
    // texts. After the first time the call only checks the flag.
    mylb::loadXMessages();
    return &MyXMessage::_messages[code];
}

const char* recordText(int code)
{
    const MyXMessage* m = record(code);
    // A code out of range gives an empty text instead of null, which lets both getMessage versions
    // copy the result into a string without a check.
    return m ? m->text() : "";
}

// The records take up the resource texts as they stand now.
void applyResourceTexts()
{
    // The table has to be in place first, because applyTexts finds the texts by the keys that the
    // table load puts into the records.
    mylb::loadXMessages();
    MyXMessage::applyTexts(texts());
}

}  // namespace

// ---------------------------------------------------------------------------------------
// MyXMessage

MyXMessage MyXMessage::_messages[MSG_COUNT + 1];

// Replaces the whole record of a code; a code out of range is ignored without notice. The strings
// are copied, so the caller's buffers may go away afterwards.
void MyXMessage::add(int code, const char* key, const char* icon, const char* text)
{
    if (code < 0 || code >= MSG_COUNT)
        return;
    MyXMessage& m = _messages[code];
    m.m_key = intern(key);
    m.m_icon = intern(icon);
    // An empty fixed text counts as none, so such a record still takes its text from the resource.
    m.m_fixed = text && *text ? intern(text) : nullptr;
    // The old link belonged to the old key. The record stays without a resource text until
    // applyTexts runs again, which loadXMessages does after its last row and loadMessage does on
    // each call.
    m.m_resource = nullptr;
}

// Links the records to the given map and copies no text, so the map must live as long as the
// records are read. It can be repeated at any time, because each run works out all links afresh.
void MyXMessage::applyTexts(const std::map<std::string, std::string>& texts)
{
    for (int code = 0; code < MSG_COUNT; ++code) {
        MyXMessage& m = _messages[code];
        // A fixed text wins over the resource: MSG_LEVEL_0 stays "Baby" even if the map holds a
        // text for "msg_level_0".
        if (m.m_fixed)
            continue;
        const auto it = texts.find(m.m_key);
        // A key that is not in the map clears the link, so no record keeps a pointer from an
        // earlier run.
        m.m_resource = it != texts.end() ? &it->second : nullptr;
    }
}

// The code is not stored in the record but worked out from its place in the array. This holds only
// for elements of _messages; for a copy kept elsewhere the subtraction has no meaning.
const char* MyXMessage::getMessage() const { return mylb::getMessage(int(this - _messages)); }

// ---------------------------------------------------------------------------------------
// MessageParser

int MessageParser::onStartElement(const char* name, const char** attributes)
{
    // The name attribute counts only when it comes first in the element. attributes[0] is tested
    // before the comparison because the list may be empty, and attributes[1] because the value is
    // read next. Any other element leaves m_key as it is.
    if (std::strcmp(name, "string") == 0 && attributes && attributes[0] && std::strcmp(attributes[0], "name") == 0 &&
        attributes[1]) {
        // A longer key is cut to MAX_KEY bytes, so it can be found only under the cut form; a key
        // in the code table must not be longer than that.
        m_key.assign(attributes[1], std::min(std::strlen(attributes[1]), MAX_KEY));
    }
    return 0;
}

int MessageParser::onEndElement(const char*, const char* text)
{
    // A null text is stored as an empty one, so the key exists all the same. If a key comes twice,
    // the later text replaces the earlier one.
    m_texts[m_key] = text ? text : "";
    return 0;
}

// ---------------------------------------------------------------------------------------
// Loading and look-ups

namespace mylb {

// Does not load the table first. A record added before the first look-up is overwritten by the
// table's own row for that code, so a replacement has to be made after loadXMessages has run.
void addMessage(int code, const char* key, const char* icon, const char* text)
{
    MyXMessage::add(code, key, icon, text);
}

void loadXMessages()
{
    // Threads that arrive during the first load wait until it is finished. Nothing called in here
    // may look up a message by code, since record would enter the same call_once again and never
    // return.
    std::call_once(g_xmessagesOnce, [] {
        // The array is declared with MSG_COUNT rows, so a surplus row does not compile. A missing
        // one does: it leaves a zeroed row at the end, which would overwrite the record of code 0
        // with empty strings.
        for (const MessageRow& row : kMessageRows)
            addMessage(row.code, row.key, row.icon, row.fixedText);
        // Picks up texts that were put into the map before the table was loaded.
        MyXMessage::applyTexts(texts());
    });
}

void loadMessages()
{
    // The resource is read once per process. Whatever parse returns, the flag is set when the
    // function ends normally, so later calls do not try again.
    std::call_once(g_resourceOnce, [] {
        QFile file(kResourcePath);
        MessageParser parser(texts());
        parser.parse(&file);
        // Runs after the parsing, because records whose keys were not yet in the map have no link
        // until then.
        applyResourceTexts();
    });
}

// Appends the parts directly to the message text, without blanks and without looking at
// placeholders: a text "Level " with a = "3" gives "Level 3". The result lies in a buffer of the
// calling thread and lasts until that thread next calls this function with a part. Copy it before
// asking for a second one.
const char* getMessage(int code, const char* a, const char* b, const char* c)
{
    const char* text = recordText(code);
    // Without a first part, b and c are ignored too, and the stored text is returned uncopied,
    // leaving the thread's buffer untouched.
    if (!a)
        return text;
    thread_local std::string buffer;
    // Overwrites the earlier result before the parts are read, so a pointer returned by a previous
    // call must not be passed in as a, b or c.
    buffer.assign(text);
    buffer.append(a);
    if (b)
        buffer.append(b);
    if (c)
        buffer.append(c);
    cutText(buffer, kPartsBufferSize);
    return buffer.c_str();
}

// Fills the placeholders "(0)", "(1)" and "(2)" with a, b and c: "(0) beats (1)" with "X" and "Y"
// becomes "X beats Y". A null part leaves its placeholder in the text. All work is done on a copy,
// and the buffer is written last, so a part may even point into the buffer.
char* getMessage(char* buffer, int size, int code, const char* a, const char* b, const char* c)
{
    // With no room for even a terminator, nothing is written and the pointer goes back unchanged.
    if (!buffer || size <= 0)
        return buffer;
    std::string text = recordText(code);
    // A part that holds its own placeholder grows the text with every pass: bound it, then
    // cut to the buffer.
    const size_t cap = std::max(size_t(size - 1), mylb::MAX_SIZE_OF_TEXT - 1);
    // The order matters when a part contains a placeholder: a "(1)" brought in by a is still
    // replaced by b, while a "(0)" brought in by b stays.
    if (a)
        mylb::replace(text, "(0)", a, kReplacePasses, cap);
    if (b)
        mylb::replace(text, "(1)", b, kReplacePasses, cap);
    if (c)
        mylb::replace(text, "(2)", c, kReplacePasses, cap);
    // One byte is kept for the terminator. With size 8 and ten ASCII letters, seven are left, and
    // the copy below writes exactly 8 bytes.
    cutText(text, size_t(size - 1));
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

// Puts the number in for "(0)". A literal 0 as the last argument selects this version and prints
// "0", while nullptr selects the one above and leaves the placeholder.
char* getMessage(char* buffer, int size, int code, int n)
{
    // The temporary string lives until the call has returned, and the result is in the caller's
    // buffer, so nothing points to it afterwards.
    return getMessage(buffer, size, code, std::to_string(n).c_str());
}

// Also reaches keys that belong to no code, and ignores fixed texts. It starts no loading: before
// loadMessages only texts given to loadMessage are found. A missing key and an empty text look the
// same to the caller. The pointer is good until the text of that key is replaced.
const char* getText(const std::string& key)
{
    const auto& table = texts();
    const auto it = table.find(key);
    return it != table.end() ? it->second.c_str() : "";
}

// Needs only the built-in table, so it works before loadMessages. The table gives bare file names,
// such as "chess.png" for MSG_GAME_CHESS; putting a folder in front is up to the caller.
const char* getIcon(int code)
{
    const MyXMessage* m = record(code);
    return m ? m->icon() : "";
}

void setMessageFile(const char* path) { messageFile() = path ? path : ""; }

// Adds or replaces one text at run time. Called before loadMessages, it loses to the resource if
// that holds the same key; called afterwards, it stays. The map and the records are changed
// without a lock, so no other thread may be looking up messages meanwhile.
void loadMessage(const std::string& key, const std::string& text)
{
    texts()[key] = text;
    // Required for a new key, whose records have no link yet; for a known key the assignment alone
    // already shows through the old link. Each call goes through all MSG_COUNT codes.
    applyResourceTexts();
}

void loadMessage(const char* key, const char* text)
{
    // Building the strings here selects the version above; plain pointers would make the function
    // call itself without end. Null is turned into an empty text first, because a std::string must
    // not be built from a null pointer.
    loadMessage(std::string(key ? key : ""), std::string(text ? text : ""));
}

}  // namespace mylb
