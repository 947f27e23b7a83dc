/*
 * Resolves links, fields, picture names, pieces and section tags for the rich text, asking
 * XBase::me() afresh where it needs the application's state. When the core or its game is absent,
 * texts and names stay as they are, no piece is drawn and sections are shown.
 */
#include "view/myXText.h"

#include <QString>
#include <QUrl>

#include <cstring>

#include "base/myUrl.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "view/gBoard.h"

namespace mylb {

// Strict parsing makes a malformed link an invalid QUrl instead of repairing it. Blanks around the
// link are trimmed first.
void MyXText::onWebLink(char const* link)
{
    // Only web addresses leave the program, through the one door to the browser.
    if (link && *link)
        openWebPage(QUrl(QString::fromUtf8(link).trimmed(), QUrl::StrictMode));
}

void MyXText::decodeText(std::string& text)
{
    if (XBase const* core = XBase::me())
        core->decode(text);
}

void MyXText::decodeImage(std::string& name)
{
    XBase const* core = XBase::me();
    char const* file = core ? core->iconByName(name.c_str()) : nullptr;
    // A name without an icon is kept unchanged.
    if (file)
        name = file;
}

// Returns the width drawn, and 0 when nothing was drawn.
int MyXText::drawItem(char const* name, int x, int y)
{
    if (!name)
        return 0;
    const bool winner = std::strcmp(name, "winner") == 0;
    if (!winner && std::strcmp(name, "loser") != 0)
        return 0;
    XBase* core = XBase::me();
    BaseGame* game = core ? core->m_pGame : nullptr;
    if (!game || !GBoard::me)
        return 0;
    const STONE won = core->m_engine.m_winner;
    // The loser is the side opposite the winner: 1 gives 0, and any other value gives 1.
    const STONE side = winner ? won : (won == 1 ? 0 : 1);
    GBoard::me->drawStone(m_graphics, game->m_infoType, side, x + ITEM_SIZE / 2, y, ITEM_SIZE, ITEM_SIZE, 0);
    return ITEM_SIZE;
}

bool MyXText::isShowText(char const* tag)
{
    if (!tag)
        return true;
    if (std::strcmp(tag, TAG_GAME) == 0) {
        newLine();
        return true;
    }
    if (std::strcmp(tag, TAG_STONE_TOTAL) == 0) {
        // The line break comes before the test, so it is made even when the section is hidden.
        newLine();
        XBase const* core = XBase::me();
        return !core || !core->m_pGame || core->m_pGame->m_showStoneTotal;
    }
    if (std::strcmp(tag, TAG_LENGTH) == 0) {
        XBase const* core = XBase::me();
        return !core || core->m_engine.m_fileGame.lengthKnown;
    }
    return true;
}

bool MyXText::isTag(char const* tag)
{
    if (!tag)
        return false;
    // Closing tags are listed too, although isShowText has no case for them and answers true.
    for (char const* t : {TAG_GAME, TAG_GAME_END, TAG_STONE_TOTAL, TAG_STONE_TOTAL_END, TAG_LENGTH, TAG_LENGTH_END})
        if (std::strcmp(tag, t) == 0)
            return true;
    return false;
}

}  // namespace mylb
