// The picture families. Every function draws one picture from its arguments alone.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace art {

// Colour schemes, ids 0..5: desert, forest, winter, orange, sea, wood.
enum class Tile { Dark, Light, Background };
QImage schemeTile(int scheme, Tile kind);
QImage schemeIcon(int scheme);
constexpr int kTileSize = 64;
QColor schemeBoardColour(int scheme);  // the flat board fill of schemes without a texture

// Checkers men and kings for the pictures drawn off the board.
QImage checkersPiece(int size, bool dark, bool king, bool killed);

// Chess: kind 0 pawn, 1 bishop, 2 knight, 3 rook, 4 queen, 5 king.
QImage chessPiece(int size, int kind, bool black);

// Xiangqi: kind 0 pawn, 1 advisor, 2 minister, 3 cannon, 4 chariot, 5 horse, 6 general;
// style 0 Chinese characters, 1 plain western symbols on a disc, 2 "alfaerie" figurines.
QImage xiangqiPiece(int size, int kind, bool black, int style);

// Shogi: kind index into p, k, g, s, l, n, b, r, pp, ps, pb, pr, pl, pn; gote pieces are the
// same picture turned half round; set 0 kanji, 1 kanji with a western letter, 2 "alfaerie".
QImage shogiPiece(int size, int kind, bool gote, int set);

// Single pieces of the smaller games and the minesweeper pictures.
QImage catPicture();
QImage dogPicture();
QImage musketeerPicture();
QImage soldierPicture();
QImage sokobanWorker();
QImage sokobanTreasure();
QImage minePicture(int size);
QImage flagPicture(int size);

// Game and command icons by file base name ("chess", "exit", "n7", ...); null when unknown.
QImage gameIcon(const QString& name);
QImage commandIcon(const QString& name);
QImage levelBadge(int n, int size);
QImage gamePicture(const QString& which);  // "chess" or "xiangqi": the large title pictures

}  // namespace art
