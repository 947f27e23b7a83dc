// The engine list: which entries of the list file become records, with which fields, and
// the shipped list on this system.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

#include "base/myMessages.h"
#include "engine/baseGame.h"
#include "engine/externalEngine.h"
#include "engine/storedSettings.h"
#include "engine/xbase.h"
#include "support/testenv.h"

namespace {

// Feeds list files to ExternalEngine::load() and checks the records and the engine names it gives
// to the games. Both are shared by the whole process, so SetUp() sets them aside and TearDown()
// puts them back. Tests build sections with entry(), and load() writes them to a file in a
// temporary folder, which also serves as the engine folder and holds one program file.
class EngineList : public ::testing::Test {
protected:
    void SetUp() override
    {
        mylb::loadMessages();
        // Leaves the shared list empty. Swapping a std::list keeps its elements where they are, so
        // pointers to the earlier records remain valid.
        saved.swap(ExternalEngine::all);
        // The codes are chess, shogi and xiangqi, the games whose sections the tests load.
        for (GAME_CODE code : {1, 2, 245}) {
            BaseGame* g = XBase::me()->getGame(code);
            ASSERT_TRUE(g);
            g->m_displayName = mylb::getMessage(g->m_name);  // as start-up names them
            names.push_back(g->m_engineNames);
            g->m_engineNames.clear();
        }
        home = ExternalEngine::home_folder;
        ExternalEngine::home_folder = dir.path().toStdString();
        // A program file to point at.
        program = dir.path().toStdString() + "/engine";
        QFile f(QString::fromStdString(program));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is not made executable; isInstalled() has to accept it because it exists.
        f.write("#!/bin/sh\n");
    }
    void TearDown() override
    {
        ExternalEngine::all.swap(saved);
        int i = 0;
        // The names were saved by position, so the codes must come in the same order as in
        // SetUp().
        for (GAME_CODE code : {1, 2, 245})
            XBase::me()->getGame(code)->m_engineNames = names[static_cast<std::size_t>(i++)];
        ExternalEngine::home_folder = home;
    }

    // Truncates the file, so a second call in a test replaces the list text, and closes it before
    // the loader reads it.
    bool load(std::string const& text)
    {
        const QString path = dir.path() + "/list.ini";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.c_str());
        f.close();
        return ExternalEngine::load(path.toLocal8Bit().constData());
    }

    // The path leads to the existing program through the folder variable. Lines in extra come last
    // in the section, and a test that needs a missing program writes its section out by hand.
    std::string entry(char const* section, char const* name, std::string const& extra) const
    {
        return std::string("[") + section + "]\nname=" + name + "\npath=${ENGINE_FOLDER}/engine\n" + extra + "\n";
    }

    std::vector<std::string> const& chessNames() { return XBase::me()->getGame(1)->m_engineNames; }

    QTemporaryDir dir{zuvelTestHome() + "/list-XXXXXX"};
    std::list<ExternalEngine> saved;
    std::vector<std::vector<std::string>> names;
    std::string home;
    std::string program;
};

}  // namespace

// One file of ten sections, each trying one rule. Twice gives two records, and Upper, Off, Wb,
// Lost and the nameless section give none, which leaves six.
TEST_F(EngineList, WhichEntriesLoad)
{
    const std::string l(1, ExternalEngine::PLATFORM);
    // A letter that differs from this platform's, so the first entry shows that one matching
    // letter among several is enough.
    const std::string other = ExternalEngine::PLATFORM == 'w' ? "m" : "w";
    const std::string upper(1, static_cast<char>(std::toupper(ExternalEngine::PLATFORM)));
    ASSERT_TRUE(load(entry("chess", "Lower", "os=" + other + l) +            // section name in any case
                     entry("Chess", "Upper", "os=" + upper) +                // the letter in its own case only
                     entry("Chess", "Twice", "os=" + l + l) +                // one record per letter
                     entry("Chess", "Off", "os=" + l + "\nactive=No") +      // inactive
                     entry("Chess", "On", "active=yes") +                    // os kept from the section before
                     entry("Chess", "Wb", "type=wb") +                       // unknown protocol
                     entry("Chess", "Caps", "type=UCI") +                    // protocol in any case
                     entry("Nogame", "Lost", "") +                           // no such game
                     "[Chess]\nname=Gone\npath=${ENGINE_FOLDER}/absent\n" +  // no program file: kept, missing
                     "[Chess]\npath=${ENGINE_FOLDER}/engine\n"));            // no name
    const std::vector<std::string> expected = {"Lower", "Twice", "Twice", "On", "Caps", "Gone"};
    EXPECT_EQ(chessNames(), expected);
    ASSERT_EQ(ExternalEngine::all.size(), expected.size());
    int index = 0;
    for (ExternalEngine const& e : ExternalEngine::all) {
        const bool gone = e.m_name == "Gone";
        // The index counts records and not sections: Gone is the ninth section but has index 5.
        EXPECT_EQ(e.m_index, index++);
        EXPECT_EQ(e.m_path, gone ? dir.path().toStdString() + "/absent" : program) << "the folder variable is replaced";
        EXPECT_EQ(e.m_game, XBase::me()->getGame(1));
        EXPECT_EQ(e.isInstalled(), !gone) << e.m_name;
    }
    // The two records named Twice are at positions 1 and 2, and the search by name returns the one
    // at 2.
    EXPECT_EQ(ExternalEngine::findByName("Twice"), &*std::next(ExternalEngine::all.begin(), 2)) << "the last wins";
    EXPECT_EQ(ExternalEngine::findByName("twice"), nullptr);
}

// A sets every field, B gives values that cannot be used, and C repeats a key. B and C have no os
// line and load with the one kept from A.
TEST_F(EngineList, FieldsOfARecord)
{
    const std::string l(1, ExternalEngine::PLATFORM);
    ASSERT_TRUE(load(entry("Shogi", "A",
                           "os=" + l +
                               "\nfname=Full A\ntype=usi\nlevelScale=3\nproctype=strict\n"
                               "url=https://example.org/a\ncomment=first one\ndownload=https://example.org/d") +
                     entry("Xiangqi", "B", "levelScale=abc\nproctype=x\ntype=ucci") +
                     entry("Xiangqi", "C", "proctype=Strict\nproctype=end")));
    ASSERT_EQ(ExternalEngine::all.size(), 3u);
    ExternalEngine const& a = ExternalEngine::all.front();
    EXPECT_EQ(a.m_fname, "Full A");
    EXPECT_EQ(a.m_type, "usi");
    EXPECT_EQ(a.m_levelScale, 3);
    EXPECT_EQ(a.m_proctype, 1);
    EXPECT_EQ(a.m_url, "https://example.org/a");
    EXPECT_EQ(a.m_comment, "first one");
    EXPECT_EQ(a.m_download, "https://example.org/d");
    ExternalEngine const& b = *std::next(ExternalEngine::all.begin());
    // Text that is not a number gives 0, and an unknown proctype gives 0 as well; neither makes
    // the loader drop the entry.
    EXPECT_EQ(b.m_levelScale, 0);
    EXPECT_EQ(b.m_proctype, 0);
    // Unlike os, the full name is not carried over from the section before: A had one and B has
    // none.
    EXPECT_TRUE(b.m_fname.empty());
    EXPECT_EQ(ExternalEngine::all.back().m_proctype, 0) << "the last proctype line counts";
    EXPECT_EQ(XBase::me()->getGame(245)->m_engineNames, (std::vector<std::string>{"B", "C"}));
    EXPECT_FALSE(ExternalEngine::load((dir.path() + "/nothing.ini").toLocal8Bit().constData()));
}

// Reads the list built into the program as a resource. The result must not depend on which engines
// this machine has.
TEST_F(EngineList, TheShippedListOffersTheDebianEnginesOnly)
{
    ASSERT_TRUE(ExternalEngine::load("://resources/engine.ini"));
    // Listed whether installed or not; a missing one is shown as missing.
    ASSERT_EQ(ExternalEngine::all.size(), 3u);
    for (ExternalEngine const& e : ExternalEngine::all) {
        EXPECT_EQ(e.m_path.rfind("/usr/games/", 0), 0u) << "no entry of another system: " << e.m_path;
        EXPECT_FALSE(e.m_url.empty());
        EXPECT_FALSE(e.m_comment.empty());
        // Compares with the file system and not with a fixed answer, so the test holds with or
        // without the programs.
        EXPECT_EQ(e.isInstalled(), QFileInfo(QString::fromStdString(e.m_path)).isFile()) << e.m_path;
    }
    EXPECT_EQ(chessNames(), std::vector<std::string>{"Stockfish"});
    EXPECT_EQ(XBase::me()->getGame(2)->m_engineNames, std::vector<std::string>{"Fairy-Stockfish"});
    EXPECT_EQ(XBase::me()->getGame(245)->m_engineNames, std::vector<std::string>{"Fairy-Stockfish"});
}

// The stored choice of a game finds that game's own record of the name, and a stored
// choice whose program is gone leaves the game's own search.
TEST_F(EngineList, AStoredChoiceFindsTheGamesOwnInstalledRecord)
{
    const std::string l(1, ExternalEngine::PLATFORM);
    // Two games have an engine named Fairy. A search by name alone returns the last, xiangqi's, so
    // the choice stored for shogi has to be looked up among shogi's own records.
    ASSERT_TRUE(load(entry("Shogi", "Fairy", "os=" + l + "\ntype=usi") + entry("Xiangqi", "Fairy", "type=ucci") +
                     "[Xiangqi]\nname=Gone\npath=${ENGINE_FOLDER}/absent\n"));
    BaseGame* shogi = XBase::me()->getGame(2);
    BaseGame* xiangqi = XBase::me()->getGame(245);
    zu::StoredSettings settings;
    settings.read = true;
    settings.gameAttributes = {{shogi, {{zu::ATTR_ENGINE, "Fairy"}}}, {xiangqi, {{zu::ATTR_ENGINE, "Gone"}}}};
    zu::applyStoredSettings(*XBase::me(), settings);
    ASSERT_TRUE(shogi->m_externalEngine);
    EXPECT_EQ(shogi->m_externalEngine->m_game, shogi);
    EXPECT_EQ(shogi->m_externalEngine->m_type, "usi");
    // Gone is in the list, since missing programs are kept there, but a stored choice must not
    // select it.
    EXPECT_EQ(xiangqi->m_externalEngine, nullptr);
    // TearDown() discards the records of this test, so the games must not keep pointers to them.
    shogi->m_externalEngine = xiangqi->m_externalEngine = nullptr;
}
