#include "chat/myTalkEngine.h"

namespace mylb {

MyTalkEngine MyTalkEngine::me;

}  // namespace mylb
