#include "engine/externalEngine.h"

#include <ctime>

#include <QFile>
#include <QFileInfo>

#include "base/myApplBase.h"
#include "base/myString.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xengine.h"

std::string ExternalEngine::home_folder;
std::list<ExternalEngine> ExternalEngine::all;

bool ExternalEngine::load(char const* path)
{
    if (!path || !*path)
        return false;
    // Resources are opened through Qt; a disk file must exist.
    QFile file(path[0] == ':' ? QString::fromUtf8(path) : QString::fromLocal8Bit(path));
    if (path[0] != ':' && !QFileInfo(file).isFile())
        return false;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // The records of the list are read with the engine driver; no list is compiled in yet.
    return true;
}

ExternalEngine* ExternalEngine::findByName(std::string const& name)
{
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->m_name == name)
            return &*it;
    return nullptr;
}

std::string ExternalEngine::homeFolder()
{
    if (!home_folder.empty() || !mylb::MyApplBase::_current)
        return home_folder;
    std::string path;
    return mylb::getPathForFolderName(path, mylb::MyApplBase::_current->m_folder, "engines");
}

void ExternalEngine::endOfSearch(XMove& move)
{
    XEngine* engine = XEngine::pMe;
    if (!engine || !engine->m_board || !engine->m_game) {
        if (engine)
            engine->m_thinking = false;
        return;
    }
    BaseBoard& board = *engine->m_board;
    engine->m_thinking = false;
    engine->m_searchSeconds = std::difftime(std::time(nullptr), engine->m_searchStart.load());
    board.m_to = board.cell(move.to);
    board.m_from = move.from >= 0 ? board.cell(move.from) : nullptr;
    engine->m_promotionType = move.type;
    engine->m_game->beforeMove(m_moveType);
    GAMEMOVE& root = engine->m_pv[XEngine::ROOT_LEVEL];
    root.from = move.from;
    root.to = move.to;
    root.type = move.type;
    engine->doMove(m_moveType, board.m_to, board.m_from);
    engine->endComputer();
}

void ExternalEngine::searchFail(char const* text)
{
    if (XEngine* engine = XEngine::pMe) {
        engine->m_thinking = false;
        engine->endComputer();
    }
    if (mylb::MyApplBase::_current)
        mylb::MyApplBase::_current->message(text ? text : "", nullptr);
}
