// Debian's stockfish on a pipe, as an independent judge of the chess code for the tests and
// the benches: perft counts ("go perft") and the position a list of moves leads to ("d").
#pragma once

#include "tests/support/enginePeer.h"

namespace chesstest {

constexpr const char* STOCKFISH = "/usr/games/stockfish";

class UciPeer : public enginetest::EnginePeer
{
public:
    bool start() { return EnginePeer::start(STOCKFISH, "uci", "uciok"); }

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

} // namespace chesstest
