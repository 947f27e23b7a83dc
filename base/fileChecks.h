// Checks made before a file named by outside data is read: that it lies in the folder it
// belongs to, and that it is a regular file of a bounded size (not a device, a pipe or a
// folder that would keep a reader busy for ever).
#pragma once

#include <string>

namespace mylb {

// Whether `path` lies in `folder`, at any depth: ".." and links resolved (for a file that does
// not exist yet, those of its folder); a compiled-in file only in a compiled-in folder.
bool liesIn(const std::string& path, const std::string& folder);

// Whether `path` is a regular file (or a compiled-in one) of at most `maxBytes`, wherever it is.
// When not, `why` says why.
bool regularFileOfSize(const std::string& path, long long maxBytes, std::string& why);

}  // namespace mylb
