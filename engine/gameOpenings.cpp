// The game's opening book: loaded once on first use, asked by the move driver.
#include <cstdlib>
#include <iterator>
#include <mutex>

#include <QString>

#include "engine/baseGame.h"
#include "engine/gameStore.h"
#include "engine/opening.h"
#include "engine/openingFile.h"
#include "engine/xengine.h"

bool BaseGame::isOpenings()
{
    // The recursive mutex lets getNextMoveFromOpening call in here while it already holds the
    // lock.
    std::lock_guard<std::recursive_mutex> lock(zu::storeMutex());
    if (!m_openingsLoaded) {
        // Set before the loading, so a book is looked for once: a store and resource that yield
        // nothing are not asked again. The resource is the fallback for an empty list, whatever
        // loadOpenings returned.
        m_openingsLoaded = true;
        if (hasOpeningBook()) {
            zu::gameStore().loadOpenings(*this);
            if (m_openings.empty())
                zu::loadOpeningFromResource(*this, nullptr);
        }
    }
    return !m_openings.empty();
}

GAMEMOVE* BaseGame::getNextMoveFromOpening()
{
    std::lock_guard<std::recursive_mutex> lock(zu::storeMutex());
    // Loads the book on the first request; once the flag is set, an empty list is caught by n == 0
    // below.
    if (m_openings.empty() && !m_openingsLoaded && !isOpenings())
        return nullptr;
    const int n = static_cast<int>(m_openings.size());
    XEngine const* engine = XEngine::pMe;
    if (n == 0 || !engine || !m_pBoard)
        return nullptr;
    const STONE side = engine->m_side;
    // A random start varies the play between several fitting openings. The walk wraps at the end,
    // so each opening is tried at most once: with n = 5 and start 3 the order is 3, 4, 0, 1, 2.
    const int start = n > 1 ? zu::random().below(n) : 0;
    auto it = std::next(m_openings.begin(), start);
    for (int k = 0; k < n; ++k, ++it) {
        if (it == m_openings.end())
            it = m_openings.begin();
        Opening& opening = *it;
        if (!(side == 0 ? opening.m_goodForX : opening.m_goodForO))
            continue;
        opening.load(*m_pBoard, *this);
        if (GAMEMOVE* move = opening.isMatch()) {
            // Both pointers refer to an element of m_openings, so delOpening has to clear them
            // before it erases that element.
            m_lastOpening = &opening;
            m_openingInUse = &opening;
            return move;
        }
    }
    return nullptr;
}

Opening const* BaseGame::getOpeningConst(char const* name) const
{
    if (!name)
        return nullptr;
    // Names are compared without regard to case, and the first match in list order is returned.
    const QString wanted = QString::fromUtf8(name);
    for (Opening const& opening : m_openings)
        if (QString::fromStdString(opening.m_name).compare(wanted, Qt::CaseInsensitive) == 0)
            return &opening;
    return nullptr;
}

Opening* BaseGame::getOpening(char const* name)
{
    return const_cast<Opening*>(static_cast<BaseGame const*>(this)->getOpeningConst(name));
}

int BaseGame::delOpening(char const* name)
{
    // Several openings may carry the name, so the search repeats until none is left. A null name
    // finds nothing and gives 0.
    int removed = 0;
    while (Opening* opening = getOpening(name)) {
        if (m_openingInUse == opening)
            m_openingInUse = nullptr;
        if (m_lastOpening == opening)
            m_lastOpening = nullptr;
        for (auto it = m_openings.begin(); it != m_openings.end(); ++it) {
            if (&*it == opening) {
                m_openings.erase(it);
                break;
            }
        }
        ++removed;
    }
    return removed;
}
