// The chat companion's answering engine.
#pragma once

#include <atomic>
#include <string>

namespace mylb {

class MyTalkEngine {
public:
    static MyTalkEngine me;

    std::atomic<bool> m_ready{false};  // there is data to answer with
    std::string m_listFile;            // path of the talk list file
};

}  // namespace mylb
