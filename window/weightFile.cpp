/*
 * Saves and loads one weight set as comma-separated text. Both directions accept set 0 or 1 and a
 * path that is not empty; the text format itself is left to the weight text functions.
 */
#include "window/weightFile.h"

#include <QFile>
#include <QSaveFile>

#include <string>

#include "base/mySaveFile.h"
#include "engine/baseGame.h"
#include "view/weightText.h"

namespace zu {

namespace {
constexpr qint64 kReadBlock = 4096;
}

bool saveWeightFile(QString const& path, BaseGame const& game, int set)
{
    if (path.isEmpty() || set < 0 || set > 1)
        return false;
    const std::string text = weightSetText(game, set, ',');
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // A short write counts as failure: the temporary file is dropped and the old one stays.
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return mylb::commitSaveFile(file);
}

bool loadWeightFile(QString const& path, BaseGame& game, int set)
{
    if (path.isEmpty() || set < 0 || set > 1)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    WeightLineReader reader(game.m_vecEAttributes.size());
    char block[kReadBlock];
    for (;;) {
        const qint64 n = file.read(block, kReadBlock);
        // Stops at the end of the file, on a read error, or when the reader wants no more.
        if (n <= 0 || !reader.feed(block, static_cast<std::size_t>(n)))
            break;
    }
    applyWeightSet(game, set, reader.finish());
    return true;
}

}  // namespace zu
