/*
 * Turns the text of level files into checked levels. readList takes the file names out of a list
 * text; a group with m_fileName set then loads its file through readWholeFile and hands the text
 * to readText, which gathers map lines into one pending level at a time. A refused level or an
 * unopened file leaves a line in m_problems and does not stop the rest.
 */
#include "engine/games/sokoban/sokobanLevels.h"

#include <QFile>

#include <algorithm>

namespace sokoban {

namespace {

std::string trimmed(std::string const& s)
{
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return std::string();
    const std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Why a level cannot be played, or empty.
std::string checkLevel(SokobanLevel const& level)
{
    // Size comes first, so an oversized level is reported as such whatever its pieces are.
    if (level.rows > MAX_SIDE || level.cols > MAX_SIDE)
        return "is " + std::to_string(level.rows) + " x " + std::to_string(level.cols) + ", larger than " +
               std::to_string(MAX_SIDE) + " x " + std::to_string(MAX_SIDE);
    int players = 0, boxes = 0, goals = 0;
    // Two signs count twice: "*" is a box and a goal, "+" a player and a goal. So "#+$*#" gives 1
    // player, 2 boxes and 2 goals and passes.
    for (char c : level.map) {
        players += c == '@' || c == '+';
        boxes += c == '$' || c == '*';
        goals += c == '.' || c == '*' || c == '+';
    }
    if (players != 1)
        return players == 0 ? "has no player" : "has more than one player";
    if (boxes != goals)
        return "has " + std::to_string(boxes) + " boxes for " + std::to_string(goals) + " goals";
    // Equal counts may both be zero, which the test above lets through.
    if (boxes == 0)
        return "has no box";
    return std::string();
}

}  // namespace

std::vector<std::string> splitLines(std::string const& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final line feed adds no empty line, but empty lines in between are kept, since readText
    // needs them to end a level: "a\n\nb\n" gives "a", "" and "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

void SokobanGroup::readText(std::string const& text)
{
    SokobanLevel pending;
    int number = 0;
    // Runs at every line that is neither header nor map, so with nothing pending it must do
    // nothing. The number goes up before the check, so a refused level still uses one: if the
    // second of three is refused, the kept ones are 1 and 3.
    auto endLevel = [&] {
        if (pending.rows > 0 && pending.cols > 0) {
            pending.number = ++number;
            const std::string why = checkLevel(pending);
            if (why.empty())
                m_levels.push_back(pending);
            else
                m_problems.push_back("level " + std::to_string(pending.number) + " of " + m_fileName + " " + why +
                                     ": left out");
        }
        pending = SokobanLevel();
    };
    for (std::string line : splitLines(text)) {
        // A line holding only a comment becomes empty here and therefore ends the level being
        // gathered.
        const std::size_t comment = line.find(';');
        if (comment != std::string::npos)
            line.erase(comment);
        const std::size_t eq = line.find('=');
        // The "=" is required because a bare "@" is also the player's sign.
        if (!line.empty() && line[0] == '@' && eq != std::string::npos) {
            // A header line: the key before "=" chooses the field.
            const std::string key = line.substr(1, eq - 1);
            const std::string value = trimmed(line.substr(eq + 1));
            if (key.find("name") != std::string::npos)
                m_name = value;
            else if (key.find("author") != std::string::npos)
                m_author = value;
            else if (key.find("website") != std::string::npos)
                m_website = value;
            continue;
        }
        if (std::count(line.begin(), line.end(), '#') >= 2) {
            // Blanks after the last wall would otherwise widen cols and could push a level over
            // MAX_SIDE.
            line.erase(line.find_last_of('#') + 1);
            pending.map += line;
            pending.map += '\n';
            ++pending.rows;
            pending.cols = std::max(pending.cols, static_cast<int>(line.size()));
            continue;
        }
        endLevel();
    }
    // The last level may have no line after it to end it.
    endLevel();
}

bool SokobanGroup::loadFromFile()
{
    const std::string path =
        m_fileName.find('/') != std::string::npos ? m_fileName : ":/resources/sokoban/" + m_fileName;
    std::string text;
    if (!readWholeFile(path, text)) {
        m_problems.push_back("cannot open " + path);
        return false;
    }
    readText(text);
    if (m_name.empty())
        m_name = m_fileName.substr(m_fileName.find_last_of('/') + 1);
    // Still counts as success: the result only says whether the file could be read.
    if (m_levels.empty())
        m_problems.push_back(m_fileName + " holds no level that can be played");
    return true;
}

std::string SokobanGroup::label() const
{
    std::string name = m_name.empty() ? m_fileName.substr(m_fileName.find_last_of('/') + 1) : m_name;
    if (m_levels.empty())
        return name + " (no levels)";
    return name + " (" + std::to_string(m_levels.size()) + ")";
}

std::vector<std::string> readList(std::string const& text)
{
    std::vector<std::string> files;
    for (std::string line : splitLines(text)) {
        // "#" also starts a comment here, unlike in level files, where it is a wall.
        const std::size_t comment = line.find_first_of(";#");
        if (comment != std::string::npos)
            line.erase(comment);
        line = trimmed(line);
        if (!line.empty())
            files.push_back(line);
    }
    return files;
}

bool readWholeFile(std::string const& path, std::string& text)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

}  // namespace sokoban
