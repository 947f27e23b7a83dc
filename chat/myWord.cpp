#include "chat/myWord.h"

namespace mylb {

std::string MyWord::_file;

void MyWord::load(const char* path)
{
    if (path)
        _file = path;
}

}  // namespace mylb
