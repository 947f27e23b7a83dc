// Debian's fairy-stockfish on a pipe, spoken to over USI, as an independent judge of the
// shogi code: per-move and total perft counts of a position given as SFEN.
#pragma once

#include "tests/support/enginePeer.h"

namespace shogitest {

constexpr const char* FAIRY_STOCKFISH = "/usr/games/fairy-stockfish";

class UsiPeer : public enginetest::EnginePeer {
public:
    bool start() { return EnginePeer::start(FAIRY_STOCKFISH, "usi", "usiok"); }

    // Per-move counts (USI move names) and the total; false when the engine did not answer.
    bool perft(const std::string& sfen, int depth, std::map<std::string, std::uint64_t>& divide, std::uint64_t& total)
    {
        return perftOf("sfen " + sfen, depth, divide, total);
    }
};

}  // namespace shogitest
