/*
 * Finds a chat file's folder and decides by place, kind and size whether the file may be read,
 * with the reason for a refusal in `why`.
 */
#include "chat/chatFiles.h"

#include "base/Logger.h"
#include "base/fileChecks.h"
#include "base/myString.h"

namespace mylb {

std::string folderOfFile(const std::string& path)
{
    if (path.find('/') != std::string::npos)
        return getFolderForFilePath(path, true);
    // ":x" gives ":/", plain "x" gives the empty text.
    return path.rfind(":", 0) == 0 ? std::string(":/") : std::string();
}

bool chatFileReadable(const std::string& path, const std::string& folder, long long maxBytes, std::string& why)
{
    // A compiled-in path skips the folder test but not the size test.
    if (path.rfind(":", 0) != 0 && !liesIn(path, folder)) {
        why = "it lies outside the folder " + (folder.empty() ? std::string(".") : folder);
        return false;
    }
    return regularFileOfSize(path, maxBytes, why);
}

void logRefusedChatFile(const std::string& path, const std::string& why)
{
    if (Logger* log = Logger::pMe)
        log->printAlways("Chat: not read", (path + ": " + why).c_str(), "\n");
}

}  // namespace mylb
