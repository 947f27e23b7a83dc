// Text-template fields and image keys of the in-board rich text.
#include <sstream>
#include <string>
#include <vector>

#include "base/myApplBase.h"
#include "base/myMessages.h"
#include "base/myString.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"

namespace {

// Each field gets up to this many passes of the replacement.
constexpr int FIELD_PASSES = 100;
// Room the fields may add to a text.
constexpr size_t FIELD_GROWTH = 64 * 1024;

// A duration as a person says it: "45 seconds", "8 minutes and 2 seconds", "1 hour, 2 minutes
// and 5 seconds".
std::string durationText(double seconds)
{
    // Rounding to whole seconds comes before the split, so a part never shows 60: 59.6 becomes 60,
    // which gives 0 hours, 1 minute, 0 seconds and reads "1 minute". Zero and negative times count
    // as 0.
    const long long total = seconds > 0 ? static_cast<long long>(seconds + 0.5) : 0;
    const long long amounts[] = {total / 3600, total % 3600 / 60, total % 60};
    char const* const units[] = {"hour", "minute", "second"};
    std::vector<std::string> parts;
    // Units that are zero are left out, but seconds stay when nothing came before them. The list
    // therefore holds at least one entry, which the access to `parts[0]` below relies on.
    for (int i = 0; i < 3; ++i)
        if (amounts[i] > 0 || (i == 2 && parts.empty()))
            parts.push_back(mylb::counted(amounts[i], units[i]));
    std::string out = parts[0];
    // The last entry is joined with "and", earlier ones with a comma. For 3605 seconds the minutes
    // are skipped, two entries remain and the result is "1 hour and 5 seconds".
    for (size_t i = 1; i < parts.size(); ++i)
        out += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return out;
}

}  // namespace

// Fills the bracketed fields of `text` in place. The values are all built first, whether or not
// the text uses them, so each one needs a fallback: empty text without an application or game, 0
// without a board.
void XBase::decode(std::string& text) const
{
    mylb::MyApplBase const* appl = mylb::MyApplBase::_current;
    BaseBoard const* board = m_pBoard;
    BaseGame const* game = m_pGame;
    const std::string duration = durationText(game ? game->getGameTime() : 0.0);
    const std::pair<char const*, std::string> fields[] = {
        {"[title]", appl ? appl->m_name : std::string()},
        {"[author]", appl ? appl->m_author : std::string()},
        {"[company]", appl ? appl->m_company : std::string()},
        {"[webcompany]", appl ? appl->m_webSite : std::string()},
        {"[install_date]", appl ? appl->getInstallDate() : std::string()},
        {"[release_date]", appl ? appl->m_releaseDate : std::string()},
        {"[game]", game && game->m_displayName ? game->m_displayName : ""},
        {"[status]", m_engine.m_status},
        {"[version]", appl ? std::to_string(appl->m_verMajor) : std::string()},
        {"[subversion]", appl ? std::to_string(appl->m_verMinor) : std::string()},
        {"[revision]", appl ? std::to_string(appl->m_verPatch) : std::string()},
        {"[total_games]", std::to_string(BaseGame::m_totalGames)},
        {"[x_stones]", std::to_string(board ? board->m_totals[0] : 0)},
        {"[o_stones]", std::to_string(board ? board->m_totals[1] : 0)},
        {"[game_duration]", duration},
    };
    // Taken once from the original length, so the fields share one allowance: a text of 1000
    // characters may reach 66536 in total, not per field.
    const size_t limit = text.size() + FIELD_GROWTH;
    for (auto const& field : fields)
        mylb::replace(text, field.first, field.second, FIELD_PASSES, limit);
}

// Maps an image key, compared with case, to a bare file name. A null or unknown key gives nullptr.
char const* XBase::iconByName(char const* key) const
{
    if (!key)
        return nullptr;
    const std::string k(key);
    if (k == "APPL")
        return "zu_logo.png";
    if (k == "right")
        return "right.png";
    if (k == "face_win")
        return "face_win.png";
    if (k == "face_lose")
        return "face_lose.png";
    // Both player fields start at 2, so before a first win these keys give nullptr. So does 4, the
    // computer with weight set 2.
    if (k == "winner" || k == "loser") {
        // The player of that side: 1 a person, 0 the computer; nothing else has a picture.
        const WIN_PLAYER player = k == "winner" ? m_engine.m_winPlayer : m_engine.m_losePlayer;
        return player == 1 ? "man.png" : player == 0 ? "robot.png" : nullptr;
    }
    // With no game, or with a null or empty icon name, the answer is nullptr, so callers have just
    // one value to test.
    if (k == "game") {
        char const* icon = m_pGame ? mylb::getIcon(m_pGame->m_name) : "";
        return icon && *icon ? icon : nullptr;
    }
    return nullptr;
}
