// Writes the chess games of the PGN import tests, and checks typed ones.
//
//   zuvel-pgngen random N SEED FILE      N games of biased random play (promotions,
//                                        under-promotions, en passant, castling preferred)
//   zuvel-pgngen selfplay N SEED FILE    N games of the engine against itself at shallow
//                                        depths, opened with a few random moves
//   zuvel-pgngen crowded N SEED FILE     N games of random play with few captures and
//                                        many promotions (moves naming file and rank)
//   zuvel-pgngen check FILE              reads a PGN file with a SAN matcher of its own
//
// Every mode writes FILE with ".fen" for ".pgn": per game one line, the final position as
// stockfish gives it after the game's moves in coordinate form ("position startpos moves
// ..." and "d"), and checks it against our own engine's FEN. The statistics of the move
// kinds go to the standard error. The generated text carries comments, NAGs, annotation
// marks and variations, so that readers must skip them.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/games/chess/chessBoard.h"
#include "engine/games/chess/chessSearch.h"
#include "tests/support/uciPeer.h"

using namespace chess;
using chesstest::STOCKFISH;

namespace {

struct Stats {
    std::map<std::string, int> counts;
    void add(const std::string& what) { ++counts[what]; }
    void print(const std::string& title) const
    {
        std::cerr << title << ":";
        for (const auto& c : counts)
            std::cerr << " " << c.first << "=" << c.second;
        std::cerr << "\n";
    }
};

// ---- SAN -------------------------------------------------------------------------

const char PIECE_LETTER[8] = {'?', 'P', 'K', 'N', '?', 'B', 'R', 'Q'};

// Standard algebraic notation of a legal move, with the check or mate mark.
std::string toSan(ChessBoard& b, ChessMove m, Stats* stats = nullptr)
{
    std::string s;
    const int kind = pieceKind(m.piece());
    ChessMove legal[MAX_MOVES];
    const int n = b.generateLegal(legal);
    if (m.isCastle()) {
        s = fileOf(m.to()) == 6 ? "O-O" : "O-O-O";
        if (stats)
            stats->add(s);
    } else {
        if (kind != PAWN) {
            s += PIECE_LETTER[kind];
            bool clash = false, sameFile = false, sameRank = false;
            for (int i = 0; i < n; ++i) {
                const ChessMove o = legal[i];
                if (o.to() != m.to() || o.from() == m.from() || pieceKind(o.piece()) != kind)
                    continue;
                clash = true;
                sameFile |= fileOf(o.from()) == fileOf(m.from());
                sameRank |= rankOf(o.from()) == rankOf(m.from());
            }
            if (clash) {
                if (!sameFile) {
                    s += static_cast<char>('a' + fileOf(m.from()));
                    if (stats)
                        stats->add("disambig-file");
                } else if (!sameRank) {
                    s += static_cast<char>('1' + rankOf(m.from()));
                    if (stats)
                        stats->add("disambig-rank");
                } else {
                    s += SQUARENAME[m.from()];
                    if (stats)
                        stats->add("disambig-both");
                }
            }
            if (stats) {
                // A same-kind piece that reaches the target but is pinned: no disambiguation.
                ChessMove pseudo[MAX_MOVES];
                ChessMove* end = b.generateMoves(pseudo);
                for (ChessMove* p = pseudo; p != end; ++p) {
                    if (p->to() != m.to() || p->from() == m.from() || pieceKind(p->piece()) != kind)
                        continue;
                    bool isLegal = false;
                    for (int i = 0; i < n; ++i)
                        isLegal |= legal[i] == *p;
                    if (!isLegal)
                        stats->add("pinned-twin");
                }
            }
        }
        if (m.isCapture()) {
            if (kind == PAWN)
                s += static_cast<char>('a' + fileOf(m.from()));
            s += 'x';
            if (stats)
                stats->add(m.isEnPassant() ? "en-passant" : "capture");
        }
        s += SQUARENAME[m.to()];
        if (m.isPromotion()) {
            s += '=';
            s += PIECE_LETTER[pieceKind(m.promotion())];
            if (stats)
                stats->add(std::string("promote-") + PIECE_LETTER[pieceKind(m.promotion())]);
        }
    }
    b.makeMove(m);
    ChessMove replies[MAX_MOVES];
    const bool check = b.isOwnKingAttacked();
    const bool mate = check && b.generateLegal(replies) == 0;
    b.unmakeMove(m);
    if (mate)
        s += '#';
    else if (check)
        s += '+';
    return s;
}

std::string bareSan(std::string s)
{
    while (!s.empty() && (s.back() == '+' || s.back() == '#' || s.back() == '!' || s.back() == '?'))
        s.pop_back();
    for (char& c : s)
        if (c == '0')
            c = 'O';
    return s;
}

// ---- The draw rules, as the game applies them ----------------------------------------

std::uint64_t fideKey(const ChessBoard& b)
{
    if (!b.m_enPassantSquare)
        return b.m_positionKey;
    ChessMove legal[MAX_MOVES];
    const int n = b.generateLegal(legal);
    for (int i = 0; i < n; ++i)
        if (legal[i].isEnPassant())
            return b.m_positionKey;
    return b.m_positionKey ^ KEY.enPassant(b.m_enPassantSquare);
}

struct Referee {
    std::vector<std::uint64_t> keys;
    // "1-0", "0-1", "1/2-1/2" when the position on the board ends the game, else "".
    std::string judge(const ChessBoard& b)
    {
        keys.push_back(fideKey(b));
        ChessMove legal[MAX_MOVES];
        if (b.generateLegal(legal) == 0) {
            if (!b.isOwnKingAttacked())
                return "1/2-1/2";
            return b.m_sideToMove == WHITE ? "0-1" : "1-0";
        }
        int same = 0;
        const int oldest = std::max<int>(0, static_cast<int>(keys.size()) - 1 - b.m_halfMoveClock);
        for (int i = static_cast<int>(keys.size()) - 1; i >= oldest; --i)
            same += keys[i] == keys.back();
        if (b.isMaterialDraw() || same >= 3 || b.m_halfMoveClock >= FIFTY_MOVE_PLIES)
            return "1/2-1/2";
        return std::string();
    }
};

// ---- One game ----------------------------------------------------------------------------

struct Game {
    std::vector<std::string> san;         // as written, marks included
    std::vector<std::string> variations;  // per move: a variation text written after it, or ""
    std::vector<std::string> comments;    // per move: a comment written after it, or ""
    std::string uci;
    std::string result = "*";
    std::string ourFen;
    std::vector<std::pair<std::string, std::string>> tags;  // the tag roster, in order
};

// A short variation from the position before the move (b), in PGN form.
std::string variationAt(ChessBoard& b, int moveNumberPly, std::mt19937& rng, int length)
{
    std::vector<ChessMove> played;
    std::string text = "(";
    for (int i = 0; i < length; ++i) {
        ChessMove legal[MAX_MOVES];
        const int n = b.generateLegal(legal);
        if (n == 0)
            break;
        const ChessMove m = legal[rng() % n];
        const int ply = moveNumberPly + i;
        if (b.m_sideToMove == WHITE)
            text += std::to_string(ply / 2 + 1) + ". ";
        else if (i == 0)
            text += std::to_string(ply / 2 + 1) + "... ";
        text += toSan(b, m) + " ";
        b.makeMove(m);
        played.push_back(m);
    }
    for (auto it = played.rbegin(); it != played.rend(); ++it)
        b.unmakeMove(*it);
    if (played.empty())
        return std::string();
    text.back() = ')';
    return text;
}

const char* const COMMENTS[] = {
    "a quiet developing move", "the only move",        "threatening the king",
    "better was the exchange", "time trouble",         "a pawn sacrifice",
    "now the end game begins", "with a strong centre",
};

std::string writePgn(const Game& g, std::mt19937& rng, bool zeroCastles)
{
    std::ostringstream out;
    for (const auto& t : g.tags)
        out << "[" << t.first << " \"" << t.second << "\"]\n";
    out << "[Result \"" << g.result << "\"]\n\n";
    std::string line;
    auto put = [&out, &line](const std::string& word) {
        if (!line.empty() && line.size() + 1 + word.size() > 79) {
            out << line << "\n";
            line.clear();
        }
        if (!line.empty())
            line += ' ';
        line += word;
    };
    bool needNumber = true;
    for (std::size_t i = 0; i < g.san.size(); ++i) {
        const int number = static_cast<int>(i) / 2 + 1;
        // The move number stays on the line of its move.
        std::string prefix;
        if (i % 2 == 0)
            prefix = std::to_string(number) + ". ";
        else if (needNumber)
            prefix = std::to_string(number) + "... ";
        needNumber = false;
        std::string san = g.san[i];
        if (zeroCastles && san.rfind("O-O", 0) == 0)
            for (char& c : san)
                if (c == 'O')
                    c = '0';
        const unsigned r = rng() % 40;
        if (r == 0)
            san += "!";
        else if (r == 1)
            san += "?!";
        put(prefix + san);
        if (rng() % 30 == 0) {
            put("$" + std::to_string(1 + rng() % 6));
        }
        if (!g.comments[i].empty()) {
            // Comments may hold several words; keep them whole on a line when they fit.
            put("{" + g.comments[i] + "}");
            needNumber = true;
        }
        if (!g.variations[i].empty()) {
            std::istringstream words(g.variations[i]);
            std::string w;
            while (words >> w)
                put(w);
            needNumber = true;
        }
    }
    put(g.result);
    out << line << "\n\n";
    return out.str();
}

enum class Mode { Random, SelfPlay, Crowded };

ChessMove chooseMove(ChessBoard& b, Mode mode, int ply, std::mt19937& rng)
{
    ChessMove legal[MAX_MOVES];
    const int n = b.generateLegal(legal);
    if (mode == Mode::Crowded) {
        // Few captures and many promotions: boards full of queens and knights, where a
        // move may need both the file and the rank of its piece.
        std::vector<ChessMove> promotions, quiet;
        for (int i = 0; i < n; ++i) {
            if (legal[i].isPromotion() && pieceKind(legal[i].promotion()) != BISHOP &&
                (pieceKind(legal[i].promotion()) != ROOK || rng() % 4 == 0))
                promotions.push_back(legal[i]);
            else if (!legal[i].isCapture() || legal[i].isPromotion())
                quiet.push_back(legal[i]);
        }
        if (!promotions.empty())
            return promotions[rng() % promotions.size()];
        std::vector<ChessMove> pawns;
        for (ChessMove m : quiet)
            if (pieceKind(m.piece()) == PAWN)
                pawns.push_back(m);
        if (!pawns.empty() && rng() % 2 == 0)
            return pawns[rng() % pawns.size()];
        if (!quiet.empty() && rng() % 10 < 9)
            return quiet[rng() % quiet.size()];
        return legal[rng() % n];
    }
    if (mode == Mode::Random || ply < 6 || rng() % 12 == 0) {
        // Special moves first, when there are any and the dice say so.
        std::vector<ChessMove> promotions, passant, castles, captures;
        for (int i = 0; i < n; ++i) {
            if (legal[i].isPromotion())
                promotions.push_back(legal[i]);
            else if (legal[i].isEnPassant())
                passant.push_back(legal[i]);
            else if (legal[i].isCastle())
                castles.push_back(legal[i]);
            else if (legal[i].isCapture())
                captures.push_back(legal[i]);
        }
        if (!promotions.empty() && rng() % 10 < 8)
            return promotions[rng() % promotions.size()];
        if (!passant.empty() && rng() % 10 < 9)
            return passant[rng() % passant.size()];
        if (!castles.empty() && rng() % 10 < 6)
            return castles[rng() % castles.size()];
        if (mode == Mode::Random && !captures.empty() && rng() % 10 < 3)
            return captures[rng() % captures.size()];
        // Pawns forward more often than by chance, so that promotions come.
        if (mode == Mode::Random && rng() % 3 == 0) {
            std::vector<ChessMove> pawns;
            for (int i = 0; i < n; ++i)
                if (pieceKind(legal[i].piece()) == PAWN)
                    pawns.push_back(legal[i]);
            if (!pawns.empty())
                return pawns[rng() % pawns.size()];
        }
        return legal[rng() % n];
    }
    b.m_maxDepth = 2 + static_cast<int>(rng() % 2);
    b.m_timeLimitMs = 50;
    return b.think();
}

Game playGame(Mode mode, std::mt19937& rng, int index, Stats& stats)
{
    Game g;
    auto b = std::make_unique<ChessBoard>();
    b->init();
    Referee referee;
    referee.keys.push_back(fideKey(*b));
    const int maxPlies = mode == Mode::SelfPlay ? 300 : 160 + static_cast<int>(rng() % 80);
    for (int ply = 0; ply < maxPlies; ++ply) {
        const ChessMove m = chooseMove(*b, mode, ply, rng);
        if (m.isNull())
            break;
        // Sometimes a variation or a comment after the move.
        std::string variation;
        if (rng() % 25 == 0)
            variation = variationAt(*b, ply, rng, 1 + static_cast<int>(rng() % 3));
        g.variations.push_back(variation);
        g.comments.push_back(rng() % 30 == 0 ? COMMENTS[rng() % 8] : "");
        g.san.push_back(toSan(*b, m, &stats));
        g.uci += (g.uci.empty() ? "" : " ") + m.text();
        b->makeMove(m);
        const std::string end = referee.judge(*b);
        if (!end.empty()) {
            g.result = end;
            break;
        }
    }
    if (g.result == "*" && rng() % 2 == 0)
        g.result = "1/2-1/2";  // an agreed draw
    g.ourFen = b->toFEN();
    const bool engine = mode == Mode::SelfPlay;
    g.tags = {{"Event", engine                 ? "Engine self-play"
                        : mode == Mode::Random ? "Random play"
                                               : "Crowded play"},
              {"Site", "Zuvel"},
              {"Date", "2026.12.21"},
              {"Round", std::to_string(index + 1)},
              {"White", engine ? "Zuvel" : "Random A"},
              {"Black", engine ? "Zuvel" : "Random B"}};
    stats.add(g.result == "1-0" || g.result == "0-1" ? "end-mate" : "end-other");
    return g;
}

std::string fenFileOf(const std::string& pgn)
{
    const std::size_t dot = pgn.rfind('.');
    return (dot == std::string::npos ? pgn : pgn.substr(0, dot)) + ".fen";
}

// Our FEN and stockfish's agree on everything; stockfish's is written.
bool writeFens(const std::string& pgnPath, const std::vector<Game>& games)
{
    chesstest::UciPeer peer;
    if (!peer.start()) {
        std::cerr << "cannot start " << STOCKFISH << "\n";
        return false;
    }
    std::ofstream fens(fenFileOf(pgnPath));
    bool ok = true;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const std::string theirs = peer.fenAfter("startpos", games[i].uci);
        if (theirs != games[i].ourFen) {
            std::cerr << "game " << i + 1 << ": ours " << games[i].ourFen << ", stockfish " << theirs << "\n";
            ok = false;
        }
        fens << theirs << "\n";
    }
    return ok;
}

// ---- Reading typed games ---------------------------------------------------------------

// The move words of each game of a PGN text (comments, variations, NAGs, numbers, results
// and tags skipped), with the result of each game.
std::vector<std::pair<std::vector<std::string>, std::string>> readPgn(const std::string& text)
{
    std::vector<std::pair<std::vector<std::string>, std::string>> games;
    std::vector<std::string> words;
    int depth = 0;
    std::size_t i = 0;
    auto isResult = [](const std::string& w) { return w == "1-0" || w == "0-1" || w == "1/2-1/2" || w == "*"; };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{') {
            i = text.find('}', i);
            i = i == std::string::npos ? text.size() : i + 1;
        } else if (c == ';') {
            i = text.find('\n', i);
        } else if (c == '[' && depth == 0) {
            i = text.find(']', i);
            i = i == std::string::npos ? text.size() : i + 1;
        } else if (c == '(') {
            ++depth;
            ++i;
        } else if (c == ')') {
            --depth;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            std::size_t j = i;
            while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) && text[j] != '(' &&
                   text[j] != ')' && text[j] != '{')
                ++j;
            std::string w = text.substr(i, j - i);
            i = j;
            if (depth > 0 || w[0] == '$')
                continue;
            if (isResult(w)) {
                games.emplace_back(words, w);
                words.clear();
                continue;
            }
            const std::size_t dots = w.find_last_of('.');
            if (dots != std::string::npos)
                w = w.substr(dots + 1);
            if (!w.empty())
                words.push_back(w);
        }
    }
    return games;
}

int check(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    Stats stats;
    std::vector<Game> games;
    int n = 0;
    for (const auto& entry : readPgn(text.str())) {
        ++n;
        Game g;
        auto b = std::make_unique<ChessBoard>();
        b->init();
        for (const std::string& word : entry.first) {
            ChessMove legal[MAX_MOVES];
            const int count = b->generateLegal(legal);
            ChessMove found = NOMOVE;
            for (int k = 0; k < count; ++k)
                if (bareSan(toSan(*b, legal[k])) == bareSan(word))
                    found = legal[k];
            if (found.isNull()) {
                std::cerr << path << " game " << n << ": no legal move " << word << " in " << b->toFEN() << "\n";
                return 1;
            }
            toSan(*b, found, &stats);
            g.uci += (g.uci.empty() ? "" : " ") + found.text();
            b->makeMove(found);
        }
        g.ourFen = b->toFEN();
        games.push_back(g);
    }
    stats.print(path + " (" + std::to_string(n) + " games)");
    return writeFens(path, games) ? 0 : 1;
}

int generate(Mode mode, int count, unsigned seed, const std::string& path)
{
    std::mt19937 rng(seed);
    Stats stats;
    std::vector<Game> games;
    std::ofstream out(path);
    for (int i = 0; i < count; ++i) {
        games.push_back(playGame(mode, rng, i, stats));
        out << writePgn(games.back(), rng, i % 17 == 5);
    }
    out.close();
    stats.print(path + " (" + std::to_string(count) + " games)");
    return writeFens(path, games) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    initChessBoard();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "check" && argc == 3)
        return check(argv[2]);
    if ((mode == "random" || mode == "selfplay" || mode == "crowded") && argc == 5)
        return generate(mode == "random"     ? Mode::Random
                        : mode == "selfplay" ? Mode::SelfPlay
                                             : Mode::Crowded,
                        std::atoi(argv[2]), static_cast<unsigned>(std::atoi(argv[3])), argv[4]);
    std::fprintf(stderr, "usage: %s random|selfplay|crowded N SEED FILE.pgn | check FILE.pgn\n", argv[0]);
    return 2;
}
