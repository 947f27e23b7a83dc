// The application object started as the program starts it, once per test process, on a
// store of its own (which is then closed: tests that need it set the path again).
#pragma once

#include <memory>
#include <string>

#include "base/myMessages.h"
#include "engine/zu.h"
#include "store/storeFixture.h"
#include "store/zuDB.h"
#include "support/recordingAppl.h"
#include "support/testenv.h"

namespace windowtest {

inline std::string startedCoreDatabase() { return zuvelTestHome().toStdString() + "/window-x.db"; }

inline void startCoreOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    mylb::loadMessages();
    const std::string db = startedCoreDatabase();
    storetest::createEmptyDatabase(db);
    zu::setPathToDB(db.c_str());
    zu::createAllTables(1);
    g_ZU.start();
    zu::setPathToDB("");
}

// The application object of a suite on the started core, with its folders built.
inline std::unique_ptr<RecordingAppl> startedAppl()
{
    startCoreOnce();
    auto appl = std::make_unique<RecordingAppl>();
    appl->prepareFolders();
    return appl;
}

}  // namespace windowtest
