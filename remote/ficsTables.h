// What the chess server client shares: the server commands with their block codes, the
// game types, the server records and the game and seek list records.
#pragma once

#include <string>

#include "engine/myNetClient.h"

// One server command.
struct FICSCmd {
    char const* name;     // shown in the dialog's command list and typed by the user
    char const* command;  // what is sent when it differs from the name, else null
    int code;             // the block-mode command code
    int listed;           // offered in the dialog's command list

    char const* text() const { return command ? command : name; }
};

// The commands; the last row's name is null.
extern FICSCmd const g_commands[];
// The first row whose command text (or name, when it has none) is the text; null when none.
FICSCmd const* findFICSCommandByCommand(char const* text);
// The first row with the code; null when none.
FICSCmd const* findFICSCommandByCode(int code);
// The text sent for a code: the row's command text or name, empty when no row has it.
char const* ficsCommandText(int code);

// One kind of server game; the last row's letter is 0.
struct FICSGameType {
    char letter;
    char const* name;
    int standard;  // the lists keep it and the games request asks for it
};
extern FICSGameType const g_gameTypes[];
FICSGameType const* findFICSGameType(char letter);
FICSGameType const* findFICSGameType(char const* name);

// One chess server.
struct MyFICSHost {
    int m_id = -1;          // -1 until completed, 0 the built-in server
    int m_blockMode = 0;    // talk to the server in block mode
    std::string m_webPage;  // the server's home page
    std::string m_name;     // display name, menu entry and settings group
    std::string m_login;
    std::string m_password;  // in memory only
    std::string m_hostName;
    std::string m_sessionMarker;  // starts the line naming the session handle
    std::string m_prompt;         // the server's command prompt
    bool m_savePassword = false;
    bool m_guest = false;
    int m_port = 5000;

    // The address to connect to: for the built-in server the settings "fics_host" and
    // "fics_port" of the section "application" when set, else the record's own.
    std::string address() const;
    int port() const;
};

// The built-in server and the null-terminated list of servers in menu order.
extern MyFICSHost g_FICS;
extern MyFICSHost* g_FICSHosts[];
// Completes the built-in record's fixed values (once: a completed record stays as it is).
void initFICSHosts();

// Settings keys (section "application") of the built-in server's address.
extern char const* const KEY_FICS_HOST;
extern char const* const KEY_FICS_PORT;
extern char const* const DEFAULT_FICS_HOST;

// One game of the server's game list.
struct FICSGame {
    int m_number = 0;
    NETPlayer m_white;
    NETPlayer m_black;
    char m_type = 0;  // letter of the game-type table, 0 when none
    bool m_private = false;
    bool m_rated = false;

    // By FICSGame::COL_SORT: 0 number, 1 white, 2 black, 3 type; negated when descending.
    int compare(FICSGame const& other) const;
    static inline int COL_SORT = 0;
    static inline bool SORT_ASC = true;
};

// One advertisement of the server's seek list.
struct FICSGamePlay {
    int m_kind = 3;
    std::string m_name;
    int m_rating = 0;
    std::string m_gameKind;  // the game-type name as the server wrote it

    // By FICSGamePlay::COL_SORT: 0 rating, 1 name, 2 game kind, 3 kind.
    int compare(FICSGamePlay const& other) const;
    static inline int COL_SORT = 0;
    static inline bool SORT_ASC = true;
};
