// Debian's stockfish on a pipe, as an independent judge of the chess code for the tests and
// the benches: perft counts ("go perft") and the position a list of moves leads to ("d").
#pragma once

#include "tests/support/enginePeer.h"

#include <string>
#include <vector>

namespace chesstest {

constexpr const char* STOCKFISH = "/usr/games/stockfish";
constexpr const char* FAIRY_STOCKFISH = "/usr/games/fairy-stockfish";

class UciPeer : public enginetest::EnginePeer {
public:
    bool start() { return EnginePeer::start(STOCKFISH, "uci", "uciok"); }
    bool start(const char* program) { return EnginePeer::start(program, "uci", "uciok"); }

    // Another UCI program, with lines sent after "uciok" (such as a variant's setoption).
    bool start(const char* program, const std::vector<std::string>& setup)
    {
        if (!EnginePeer::start(program, "uci", "uciok"))
            return false;
        for (const std::string& line : setup)
            send(line);
        send("isready");
        return waitFor("readyok");
    }

    void setOption(const std::string& name, const std::string& value)
    {
        send("setoption name " + name + " value " + value);
        send("isready");
        waitFor("readyok");
    }

    // Per-move counts and the total; false when the engine did not answer.
    bool perft(const std::string& fen, int depth, std::map<std::string, std::uint64_t>& divide, std::uint64_t& total)
    {
        return perftOf("fen " + fen, depth, divide, total);
    }

    // The FEN of the position after `moves` (coordinate moves separated by blanks) from
    // `position` ("startpos" or "fen ..."); empty when the engine did not answer.
    std::string fenAfter(const std::string& position, const std::string& moves)
    {
        send("position " + position + (moves.empty() ? "" : " moves " + moves));
        send("d");
        std::string line;
        while (readLine(line))
            if (line.rfind("Fen: ", 0) == 0)
                return line.substr(5);
        return std::string();
    }
};

}  // namespace chesstest
