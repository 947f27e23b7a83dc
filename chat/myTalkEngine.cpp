#include "chat/myTalkEngine.h"

#include "chat/scanner.h"

namespace mylb {

MyTalkEngine MyTalkEngine::me;

bool MyTalkEngine::calculate(const std::string& line, std::string& answer)
{
    return evaluateLine(line, answer);
}

}  // namespace mylb
