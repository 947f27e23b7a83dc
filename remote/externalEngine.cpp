/*
 * Gives the folder set for the engines, else the application's "engines" subfolder; without an
 * application object the empty setting comes back.
 */
#include "remote/externalEngine.h"

#include "base/myApplBase.h"
#include "base/myString.h"

std::string ExternalEngine::home_folder;

std::string ExternalEngine::homeFolder()
{
    if (!home_folder.empty() || !mylb::MyApplBase::_current)
        return home_folder;
    std::string path;
    return mylb::getPathForFolderName(path, mylb::MyApplBase::_current->m_folder, "engines");
}
