// Which files the chat companion reads: its talk list names rule, knowledge-item and AIML
// files, a rule names topic files and a template may "learn" a file. Each is read only when it
// lies in the folder it belongs to and is a regular file of a bounded size, so that a list
// cannot show another file in the chat or keep a reader busy for ever (a device, a pipe).
#pragma once

#include <string>

#include "base/fileChecks.h"

namespace mylb {

// The size of one chat file, of a rule or knowledge-item file and of an AIML file.
constexpr long long MAX_CHAT_FILE_BYTES = 8LL << 20;

// The folder a file's relative names are read against: a disk file's folder with its "/",
// or ":" and the resource folder for a compiled-in one (":/resources/" for ":/resources/x").
std::string folderOfFile(const std::string& path);

// Whether `path` lies in `folder` (or is compiled in, part of the program) and is a regular
// file of at most `maxBytes`. When not, `why` says why.
bool chatFileReadable(const std::string& path, const std::string& folder, long long maxBytes, std::string& why);

// Logs that a chat file is not read, even while logging is off.
void logRefusedChatFile(const std::string& path, const std::string& why);

}  // namespace mylb
