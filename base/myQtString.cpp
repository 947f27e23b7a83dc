/*
 * Copies a QString's UTF-8 bytes into a per-thread string, because the converted QByteArray dies
 * on return.
 */
#include "base/myQtString.h"

#include <string>

namespace mylb {

const char* qStringToMyCHAR(const QString& text)
{
    thread_local std::string buffer;
    const QByteArray utf8 = text.toUtf8();
    buffer.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    return buffer.c_str();
}

}  // namespace mylb
