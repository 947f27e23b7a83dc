// Qt strings handed to code that works on UTF-8 C strings.
#pragma once

#include <QString>

namespace mylb {

// The text as UTF-8, kept in one buffer of the calling thread: the pointer stays valid
// until that thread's next call.
const char* qStringToMyCHAR(const QString& text);

}  // namespace mylb
