/*
 * Orders player records for a sortable list, and moves the core into and out of server play,
 * holding the earlier animation setting from startPlay until restoreEnv.
 */
#include "engine/myNetClient.h"

#include <strings.h>

#include "engine/xbase.h"

int NETPlayer::compare(NETPlayer const& other, bool ascending, int column) const
{
    const int sign = ascending ? 1 : -1;
    auto byName = [&] {
        const int c = ::strcasecmp(m_name.c_str(), other.m_name.c_str());
        return ascending ? c : -c;
    };
    if (column == 0) {
        if (m_rating != other.m_rating)
            return m_rating < other.m_rating ? -sign : sign;
        // byName already follows the sort direction, so its result must not be multiplied by sign.
        return byName();
    }
    if (column == 1)
        return byName();
    if (m_kind != other.m_kind)
        return m_kind < other.m_kind ? -sign : sign;
    return byName();
}

void MyNetClient::startPlay()
{
    m_stopped = false;
    m_playing = true;
    XBase* core = XBase::me();
    if (core)
        core->setMode(MODE_SERVER_PLAY);
    // A game that starts again before it was stopped keeps the state from before it.
    if (m_saved)
        return;
    m_saved = true;
    m_savedAnimation = core && core->m_engine.m_animate.load();
    onSaveEnv();
    if (core)
        core->m_engine.m_animate = false;
}

void MyNetClient::stopPlay()
{
    m_stopped = true;
    m_playing = false;
    if (XBase* core = XBase::me())
        core->setMode(MODE_PLAY);
    restoreEnv();
}

void MyNetClient::restoreEnv()
{
    // m_saved lets the restore run once, so a stopPlay after a separate restoreEnv changes the
    // mode but restores nothing again.
    if (!m_saved)
        return;
    m_saved = false;
    if (XBase* core = XBase::me())
        core->m_engine.m_animate = m_savedAnimation;
    onRestoreEnv();
}
