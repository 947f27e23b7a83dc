// Message codes and the UI text table: every menu label, prompt, note and page text is read
// by code (getMessage, getIcon) or by key (getText) from here.
#pragma once

#include <map>
#include <string>

#include "base/myParser.h"

// The message codes. Each names a key of ":/resources/strings.xml", an icon file and, for
// some codes, a fixed text used instead of the resource text. The codes double as command
// identifiers and as the name codes of the games. Plain enum: callers pass them as int
// (-1 meaning none).
enum MSGCode : int {
    MSG_FOUR_TO_ROW_GAMES = 0,
    MSG_FIVE_TO_ROW_GAMES = 1,
    MSG_GAME_ABALONE = 2,
    MSG_ABOUT = 3,
    MSG_GAME_ABOYNE = 4,
    MSG_ADVISE = 5,
    MSG_ALFAERIE = 6,
    MSG_GAME_ANNEXATION = 7,
    MSG_GAME_AMAZONS = 8,
    MSG_ANIMATION = 9,
    MSG_APP_NAME = 10,
    MSG_GAME_ARG_CHECKERS = 11,
    MSG_GAME_SHORT_ARG_CHECKERS = 12,
    MSG_GAME_AR_CHECKERS = 13,
    MSG_GAME_SHORT_AR_CHECKERS = 14,
    MSG_ARRANGE = 15,
    MSG_GAME_ATAXX = 16,
    MSG_BACK = 17,
    MSG_BALL_IN_COLUMNS = 18,
    MSG_GAME_BARRIER = 19,
    MSG_GAME_BASHNI = 20,
    MSG_BEGIN_GAME = 21,
    MSG_GAME_BEROLINA_REVENGE = 22,
    MSG_GAME_BEROLINA_CHESS = 23,
    MSG_GAME_BLUENILE = 24,
    MSG_BOARD_COORDINATES = 25,
    MSG_BOARD_SIZE = 26,
    MSG_GAME_BREAKTHROUGH = 27,
    MSG_GAME_BREAKTHRU = 28,
    MSG_CANCEL = 29,
    MSG_GAMES_CAMELOT = 30,
    MSG_GAME_CAMELOT = 31,
    MSG_GAME_CAMETTE = 32,
    MSG_GAME_CAM = 33,
    MSG_GAME_CHIVALRY = 34,
    MSG_GAME_CATSDOGS = 35,
    MSG_GAME_CAVALIERI_ALL_ASSALTO = 36,
    MSG_GAME_CHAD = 37,
    MSG_CHANGE_PLAYER = 38,
    MSG_CHECKERS_GAMES = 39,
    MSG_GAME_CHECKERS_GIVEAWAY = 40,
    MSG_GAME_CHECKERS_2STEP = 41,
    MSG_GAME_CHECKERS_HEX = 42,
    MSG_GAME_CHECKERS_LARGE_BOARD = 43,
    MSG_GAME_BR_CHECKERS = 44,
    MSG_GAME_SHORT_BR_CHECKERS = 45,
    MSG_GAME_BR_CHECKERS_GIVEAWAY = 46,
    MSG_GAME_SHORT_BR_GIVEAWAY = 47,
    MSG_GAME_BR_CHECKERS_2STEP = 48,
    MSG_GAME_SHORT_BR_CHECKERS_2STEP = 49,
    MSG_GAME_CN_CHECKERS = 50,
    MSG_GAME_SHORT_CN_CHECKERS = 51,
    MSG_GAME_CN_CHECKERS_GIVEAWAY = 52,
    MSG_GAME_SHORT_CN_GIVEAWAY = 53,
    MSG_GAME_CRODA = 54,
    MSG_GAME_CZECH_CHECKERS = 55,
    MSG_GAME_SHORT_CZECH_CHECKERS = 56,
    MSG_GAME_DG_CHECKERS = 57,
    MSG_GAME_SHORT_DG_CHECKERS = 58,
    MSG_GAME_DG_GIVEAWAY = 59,
    MSG_GAME_SHORT_DG_GIVEAWAY = 60,
    MSG_GAME_FILIPINO_CHECKERS = 61,
    MSG_GAME_FILIPINO_CZECH_CHECKERS = 62,
    MSG_GAME_HARZDAME = 63,
    MSG_GAME_SHORT_HARZDAME = 64,
    MSG_GAME_FRISIAN_CHECKERS = 65,
    MSG_GAME_SHORT_FRISIAN_CHECKERS = 66,
    MSG_GAME_GERMAN_CHECKERS = 67,
    MSG_GAME_SHORT_GERMAN_CHECKERS = 68,
    MSG_GAME_GERMAN_CHECKERS_GIVEAWAY = 69,
    MSG_GAME_SHORT_GERMAN_GIVEAWAY = 70,
    MSG_GAME_IN_CHECKERS = 71,
    MSG_GAME_SHORT_IN_CHECKERS = 72,
    MSG_GAME_IN_CHECKERS_GIVEAWAY = 73,
    MSG_GAME_IT_CHECKERS = 74,
    MSG_GAME_SHORT_IT_CHECKERS = 75,
    MSG_GAME_IT_CHECKERS_GIVEAWAY = 76,
    MSG_GAME_SHORT_IN_GIVEAWAY = 77,
    MSG_GAME_CHECKERS_CROWDED = 78,
    MSG_GAME_SHORT_CHECKERS_CROWDED = 79,
    MSG_GAME_CHECKERS = 80,
    MSG_GAME_SHORT_AMERICAN_CHECKERS = 81,
    MSG_GAME_AMERICAN_CHECKERS_GIVEAWAY = 82,
    MSG_GAME_SHORT_CHECKERS = 83,
    MSG_GAME_SRILANKA_CHECKERS = 84,
    MSG_GAME_SHORT_SRILANKA_CHECKERS = 85,
    MSG_GAME_MALAYSIAN_CHECKERS = 86,
    MSG_GAME_SHORT_MALAYSIAN_CHECKERS = 87,
    MSG_GAME_80_CHECKERS = 88,
    MSG_GAME_SHORT_80_CHECKERS = 89,
    MSG_GAME_80_GIVEAWAY = 90,
    MSG_GAME_SHORT_80_GIVEAWAY = 91,
    MSG_GAME_GOTHIC_CHECKERS = 92,
    MSG_GAME_SHORT_GOTHIC_CHECKERS = 93,
    MSG_GAME_NORTH_CHECKERS = 94,
    MSG_GAME_SHORT_NORTH_CHECKERS = 95,
    MSG_GAME_OSSETIAN_CHECKERS = 96,
    MSG_GAME_SHORT_OSSETIAN_CHECKERS = 97,
    MSG_GAME_POOL_CHECKERS = 98,
    MSG_GAME_SHORT_POOL_CHECKERS = 99,
    MSG_GAME_POOL_CHECKERS_GIVEAWAY = 100,
    MSG_GAME_SHORT_POOL_GIVEAWAY = 101,
    MSG_GAME_PR_CHECKERS_GIVEAWAY = 102,
    MSG_GAME_SHORT_PR_GIVEAWAY = 103,
    MSG_GAME_PR_CHECKERS = 104,
    MSG_GAME_SHORT_PR_CHECKERS = 105,
    MSG_GAME_RS_GIVE_AWAY = 106,
    MSG_GAME_SHORT_RS_GIVE_AWAY = 107,
    MSG_GAME_RS_CHECKERS = 108,
    MSG_GAME_SHORT_RS_CHECKERS = 109,
    MSG_GAME_RS_2STEP_CHECKERS = 110,
    MSG_GAME_SHORT_RS_2STEP_CHECKERS = 111,
    MSG_GAME_SP_CHECKERS = 112,
    MSG_GAME_SHORT_SP_CHECKERS = 113,
    MSG_GAME_SP_CHECKERS_GIVEAWAY = 114,
    MSG_GAME_SHORT_SP_GIVEAWAY = 115,
    MSG_GAME_SPARSE_CHECKERS = 116,
    MSG_GAME_SHORT_SPARSE_CHECKERS = 117,
    MSG_GAME_TH_CHECKERS = 118,
    MSG_GAME_SHORT_TH_CHECKERS = 119,
    MSG_GAME_TR_CHECKERS = 120,
    MSG_GAME_SHORT_TR_CHECKERS = 121,
    MSG_CHESS_GAMES = 122,
    MSG_GAME_CHESS = 123,
    MSG_CELL_IS_NOT_AVAILABLE = 124,
    MSG_CLASSIC = 125,
    MSG_CLEAR = 126,
    MSG_CLICK_TO_CONTINUE = 127,
    MSG_CLICK_TO_START = 128,
    MSG_GAME_CLOBBER = 129,
    MSG_COMPUTER_IS_WINNER = 130,
    MSG_COLOR_SCHEME = 131,
    MSG_COMPUTER_MOVE = 132,
    MSG_COMPUTER_YOU = 133,
    MSG_CORNER = 134,
    MSG_GAME_DAMEO = 135,
    MSG_CLRSH_DESERT = 136,
    MSG_DESCRIBE = 137,
    MSG_DO_MOVE = 138,
    MSG_EDGE = 139,
    MSG_GAME_ENTROPY = 140,
    MSG_FIRST = 141,
    MSG_FIRST_PLAYER_WINNER = 142,
    MSG_FLYING_RULE = 143,
    MSG_GAME_FOA = 144,
    MSG_FORWARD = 145,
    MSG_FORECAST = 146,
    MSG_CLRSH_FOREST = 147,
    MSG_FROM_BOTTOM = 148,
    MSG_FROM_TOP = 149,
    MSG_GAME_GO = 150,
    MSG_GAME_HALMA = 151,
    MSG_HALMA_RULE_1 = 152,
    MSG_HALMA_RULE_2 = 153,
    MSG_HALMA_RULE_3 = 154,
    MSG_HALMA_RULE_4 = 155,
    MSG_HELP = 156,
    MSG_HEX_X = 157,
    MSG_GAME_HEXAGON = 158,
    MSG_GAME_HEXDAME = 159,
    MSG_INVALID_MOVE = 160,
    MSG_INVALID_SETUP = 161,
    MSG_GAME_ISOLA = 162,
    MSG_JUMP_OVER_BLOCK = 163,
    MSG_JUMP_OVER_STONE = 164,
    MSG_G_XXX = 165,
    MSG_GAME = 166,
    MSG_GAME_OPTIONS = 167,
    MSG_GENERAL_INFORMATION = 168,
    MSG_GOAL = 169,
    MSG_GAME_GOMOKU = 170,
    MSG_GAME_BLUEGRAY = 171,
    MSG_GAME_KERYO_PENTE = 172,
    MSG_KILLER_DRAUGHTS = 173,
    MSG_GAME_KNIGHT_TOUR = 174,
    MSG_GAME_KRUZNO = 175,
    MSG_GAME_SHORT_KRUZNO = 176,
    MSG_LAST = 177,
    MSG_MENU_LEVEL = 178,
    MSG_LEVEL_0 = 179,
    MSG_LEVEL_1 = 180,
    MSG_LEVEL_2 = 181,
    MSG_LEVEL_3 = 182,
    MSG_LEVEL_4 = 183,
    MSG_LEVEL_5 = 184,
    MSG_LEVEL_6 = 185,
    MSG_LEVEL_7 = 186,
    MSG_LEVEL_8 = 187,
    MSG_LEVEL_9 = 188,
    MSG_LEVEL_10 = 189,
    MSG_LEVEL_11 = 190,
    MSG_LEVEL_12 = 191,
    MSG_LEVEL_13 = 192,
    MSG_LEVEL_14 = 193,
    MSG_LEVEL_15 = 194,
    MSG_LEVEL_16 = 195,
    MSG_GAME_LOA = 196,
    MSG_GAME_MACBETH = 197,
    MSG_GAME_MATCH = 198,
    MSG_MENU_MAIN = 199,
    MSG_GAME_MINE = 200,
    MSG_MISC_GAMES = 201,
    MSG_MOVE_AGAIN = 202,
    MSG_GAME_MUSKETEERS = 203,
    MSG_GAME_NEUTRON = 204,
    MSG_NEXT = 205,
    MSG_MENU_NEW_GAME = 206,
    MSG_GAME_NINE_MEN_MORRIS = 207,
    MSG_GAME_TWELVE_MEN_MORRIS = 208,
    MSG_NO = 209,
    MSG_NO_LIMITATION = 210,
    MSG_CHECKERS_NON_DIAG_GAMES = 211,
    MSG_NOTATION = 212,
    MSG_NULL_GAME = 213,
    MSG_OFF = 214,
    MSG_ON = 215,
    MSG_OPENING_RULES = 216,
    MSG_CLRSH_ORANGE = 217,
    MSG_ORIGINAL = 218,
    MSG_OTHELLO_GAMES = 219,
    MSG_GAME_OTHELLO = 220,
    MSG_GAME_ANTI_OTHELLO = 221,
    MSG_GAME_PENTE = 222,
    MSG_PILLARS_OF_HERCULES = 223,
    MSG_PLANE = 224,
    MSG_MENU_PLAYERS = 225,
    MSG_PREV = 226,
    MSG_PROMOTE_LAST_STONE = 227,
    MSG_GAME_PSKOV_CHECKERS = 228,
    MSG_PUZZLES = 229,
    MSG_GAME_PUZZLE_15 = 230,
    MSG_GAME_QUADWRANGLE = 231,
    MSG_RACE_GAMES = 232,
    MSG_RECTANGLE = 233,
    MSG_RELEASE_DATE = 234,
    MSG_GAME_RENJU = 235,
    MSG_RULES = 236,
    MSG_RESTART = 237,
    MSG_GAME_SAMEGAME = 238,
    MSG_CLRSH_SEA = 239,
    MSG_SECOND_PLAYER_WINNER = 240,
    MSG_SELECT_ENGINE = 241,
    MSG_SELECT_SHAPE = 242,
    MSG_SELECT_YOUR_STONE = 243,
    MSG_SET = 244,
    MSG_SETUP = 245,
    MSG_SETUP_POS = 246,
    MSG_GAME_SHAKTI = 247,
    MSG_GAME_SHOGI = 248,
    MSG_GAME_SOKOBAN = 249,
    MSG_SOUNDS = 250,
    MSG_SQUARE = 251,
    MSG_CLRSH_SNOW = 252,
    MSG_GAME_STACK4 = 253,
    MSG_STAIRS = 254,
    MSG_STALEMATE_GAMES = 255,
    MSG_STRONGER_POSITION = 256,
    MSG_GAME_SUDOKU = 257,
    MSG_SUMMARY = 258,
    MSG_GAME_TABLUT = 259,
    MSG_TIME_PER_MOVE = 260,
    MSG_GAME_TIME = 261,
    MSG_TIME_LEFT = 262,
    MSG_TO_BEGIN = 263,
    MSG_TO_END = 264,
    MSG_WIN_KING_MUST_REAH = 265,
    MSG_TOTAL_GAMES = 266,
    MSG_TOURNAMENT_RULE = 267,
    MSG_TRIANGLE = 268,
    MSG_TRIDENT = 269,
    MSG_GAME_TROLL = 270,
    MSG_VICTORY_FOR_1 = 271,
    MSG_VICTORY_FOR_2 = 272,
    MSG_VICTORY_FOR_HUMAN = 273,
    MSG_VICTORY_FOR_COMPUTER = 274,
    MSG_MENU_OPTIONS = 275,
    MSG_UNDO = 276,
    MSG_UNEQUAL_FORCE_GAMES = 277,
    MSG_UNDO_MOVE = 278,
    MSG_VERSION = 279,
    MSG_WAIT = 280,
    MSG_GAME_APPL = 281,
    MSG_GAME_WEB = 282,
    MSG_WESTERN = 283,
    MSG_WHY = 284,
    MSG_WILL_WIN = 285,
    MSG_WILL_LOSE = 286,
    MSG_CLRSH_WOOD = 287,
    MSG_YES = 288,
    MSG_YOU_ARE_LOSER = 289,
    MSG_YOU_ARE_WINNER = 290,
    MSG_MUST_SELECT_EMPTY_CELL = 291,
    MSG_YOU_COMPUTER = 292,
    MSG_STRONGER_KILL = 293,
    MSG_YOU_PARTNER = 294,
    MSG_YOU_PASS_MOVE = 295,
    MSG_GAME_XIANGQI = 296,
    MSG_GAME_ZONESH = 297,
    MSG_JANUARY = 298,
    MSG_FEBRUARY = 299,
    MSG_MARCH = 300,
    MSG_APRIL = 301,
    MSG_MAY = 302,
    MSG_JUNE = 303,
    MSG_JULY = 304,
    MSG_AUGUST = 305,
    MSG_SEPTEMBER = 306,
    MSG_OCTOBER = 307,
    MSG_NOVEMBER = 308,
    MSG_DECEMBER = 309,
    MSG_COUNT = 310
};

// One record of the code table. Records hold only pointers, so the table is ready before
// any static constructor of the program runs.
class MyXMessage {
public:
    // Stores the texts of a code (copies of them); codes outside 0 to 309 are ignored. A
    // non-empty text is the code's fixed text, which the resource never replaces.
    static void add(int code, const char* key, const char* icon, const char* text);
    // Gives every record without a fixed text the text of its key in `texts` (which must
    // outlive the table), or none when the key is absent.
    static void applyTexts(const std::map<std::string, std::string>& texts);

    // The record's text, as mylb::getMessage gives it.
    const char* getMessage() const;
    const char* key() const { return m_key; }
    const char* icon() const { return m_icon; }
    const char* text() const { return m_fixed ? m_fixed : m_resource ? m_resource->c_str() : ""; }
    bool hasFixedText() const { return m_fixed != nullptr; }

    // Indexed by code; 0 to 309 are used, 310 stays empty.
    static MyXMessage _messages[MSG_COUNT + 1];

private:
    const char* m_key = "";
    const char* m_icon = "";
    const char* m_fixed = nullptr;            // fixed text, or none
    const std::string* m_resource = nullptr;  // the key's resource text, once loaded
};

// Reads the UI text resource: <resources><string name="key">text</string>...</resources>.
// Every element end stores the element's text under the last key seen.
class MessageParser : public mylb::MyParser {
public:
    static constexpr size_t MAX_KEY = 80;
    explicit MessageParser(std::map<std::string, std::string>& texts) : m_texts(texts) {}
    int onStartElement(const char* name, const char** attributes) override;
    int onEndElement(const char* name, const char* text) override;

private:
    std::map<std::string, std::string>& m_texts;
    std::string m_key;
};

namespace mylb {

// Fills the 310 records of the code table (once; later calls do nothing).
void loadXMessages();
void addMessage(int code, const char* key, const char* icon, const char* text);
// Reads ":/resources/strings.xml" once and completes every record without a fixed text from
// it. Called on the GUI thread at start-up, before any worker runs; afterwards every lookup
// below only reads.
void loadMessages();

// The text of a code (empty for codes outside 0 to 309). Without parts the record's own text
// is returned (valid until the table is reloaded). With parts, the text and a, b, c (each
// when not null) are joined, cut at 512 bytes, into a buffer of the calling thread that its
// next call with parts overwrites.
const char* getMessage(int code, const char* a = nullptr, const char* b = nullptr, const char* c = nullptr);
// Copies the code's text into buffer (size bytes, terminator included) with "(0)" replaced
// by a, "(1)" by b and "(2)" by c (each when not null); returns buffer.
char* getMessage(char* buffer, int size, int code, const char* a, const char* b = nullptr, const char* c = nullptr);
// The same with the decimal text of n for "(0)".
char* getMessage(char* buffer, int size, int code, int n);
// The resource text of a key; the empty text for an unknown key.
const char* getText(const std::string& key);
// The icon file name of a code; the empty text for codes outside 0 to 309.
const char* getIcon(int code);

// Stores a message-file path (kept, not read).
void setMessageFile(const char* path);
// Stores one text in the table under key, and in the records of that key without a fixed text.
void loadMessage(const char* key, const char* text);
void loadMessage(const std::string& key, const std::string& text);

}  // namespace mylb
