// The names in the paths of the board painter's pictures: the painter loads them by these
// names (helperBoard.cpp) and the picture generator draws the same files (tools/artgen).
// Header only, with nothing to link, so that the generator reads the one list too.
#pragma once

namespace pictures {

// clang-format off
// The colour schemes in scheme order: their folder under images/schemes/ and the prefix of
// their tile names.
struct SchemeFiles {
    char const* folder;
    char const* prefix;
};
inline constexpr SchemeFiles SCHEMES[6] = {{"desert", "desert"}, {"forest", "green"}, {"winter", "winter"},
                                           {"orange", "orange"}, {"sea", "sea"},      {"wood", "wood"}};

// Checkers pieces off the board: the size folders under images/checkers/, and the pieces of
// each folder ("checker_<piece>.png").
inline constexpr char const* CHECKERS_FOLDERS[7] = {"regular", "tiny", "small", "large", "huge", "xhuge", "xxhuge"};
inline constexpr char const* CHECKERS_PIECES[8] = {"black",        "white",        "king_black",
                                                   "king_white",   "black_killed", "white_killed",
                                                   "king_black_killed", "king_white_killed"};

// Chess: the size folders under images/ and the kinds ("w_<kind>.png", "b_<kind>.png").
inline constexpr char const* CHESS_FOLDERS[4] = {"chess/", "chess/45/", "chess/72/", "chess/96/"};
inline constexpr char const* CHESS_KINDS[6] = {"pawn", "bishop", "knight", "rook", "queen", "king"};

// Xiangqi: "xiangqi_<kind>_<w|b>[_<style>].png" for each style in this order.
inline constexpr char const* XIANGQI_KINDS[7] = {"pawn", "advisor", "minister", "cannon", "chariots", "horse", "general"};
inline constexpr char const* XIANGQI_STYLES[5] = {"china", "china_small", "", "small", "alfaerie"};

// Shogi kinds: "g<kind>" and "s<kind>" in each set.
inline constexpr char const* SHOGI_KINDS[14] = {"p", "k", "g", "s", "l", "n", "b", "r", "pp", "ps", "pb", "pr", "pl", "pn"};

// Game and command icons under images/, loaded before the numbered level pictures, then
// after them.
inline constexpr char const* ICONS_BEFORE_LEVELS[] = {
    "checkers_80_cells", "checkers_80_cells_giveaway", "zu", "amazon", "annexation", "argentina", "armenia",
    "ataxx", "barrier", "bluenile", "breakthrough", "cancel", "camelot", "camette", "cam", "chivalry",
    "catsdogs", "cavalieri_all_assalto", "chad", "checkers_br", "checkers_br_giveaway", "checkers_br_2step",
    "cn_checkers", "cn_checkers_giveaway", "sri_lanka_checkers", "frisian_checkers", "crowded_checkers",
    "malaysia_checkers", "czech_checkers", "diag_checkers", "diag_checkers_giveaway", "germany_checkers",
    "germany_checkers_giveaway", "checkers_in", "checkers_in_giveaway", "checkers_italian", "north_checkers",
    "ossetian", "portugal_checkers", "portugal_checkers_giveaway", "checkers_rs", "checkers_rs_2step",
    "checkers_sp", "checkers_sp_giveaway", "checkers_rs_giveaway", "checkers", "checkers_giveaway", "chess",
    "clobber", "croda", "dameo", "gothic_checkers", "checkers_sparse", "filipino", "entropy", "halma", "isola",
    "trident", "stairs", "plane", "columns", "dama_classic", "ball_in_columns", "nine_men_morris",
    "twelve_men_morris", "mine"};
inline constexpr char const* ICONS_AFTER_LEVELS[] = {
    "from_down_to_top", "from_top_to_down", "book", "optim", "ev", "compare", "gomoku", "bluegray", "hexagon",
    "hexdame", "information", "update_me", "krpente", "knight_tour", "loa", "macbeth", "man", "man_man",
    "man_computer", "computer_man", "computer", "robot", "kruzno", "musketeers3", "neutron", "othello",
    "reverse_othello", "pente", "checkers_pool", "checkers_pool_giveaway", "pskov_checkers", "puzzle_15",
    "quadwrangle", "right", "renju", "stack4", "shakti", "shogi", "sudoku", "tablut", "target", "thai", "troll",
    "turkish_checkers", "why", "web-browser", "zonesh", "xiangqi", "xiangqi_western", "xiangqi_alfaerie", "yes"};
// clang-format on

}  // namespace pictures
