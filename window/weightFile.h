// Weight text files: one weight set of a game as a single line of values, each followed by
// a comma, with no names, no count and no line end.
#pragma once

#include <QString>

class BaseGame;

namespace zu {

// Writes the set's values (in their full form) to `path`, replacing the file only once
// the whole text is written. False when it could not be written; the file is then left as
// it was.
bool saveWeightFile(QString const& path, BaseGame const& game, int set);

// Applies the first line of the file to the set by position: the text is split at commas
// (empty fields skipped) and each field read as a number (0 when it holds none); weights
// beyond the fields keep their values, fields beyond the weights are ignored. The whole
// line counts, however long. False when the file cannot be opened; nothing changes then.
bool loadWeightFile(QString const& path, BaseGame& game, int set);

}  // namespace zu
