/*
 * Feeds small settings texts to the configuration file class and checks what they change in the
 * application and in the static fields of the chat and engine code. The helper apply writes a text
 * to a file, reads it and then calls afterRead, which hands the values on. The application object
 * lasts for a whole test, so a second apply works on the state left by the first, and that shows
 * whether an odd value leaves a setting alone.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "app/xconfig.h"
#include "base/myINIFile.h"
#include "chat/myTalkEngine.h"
#include "chat/myWord.h"
#include "engine/externalEngine.h"
#include "support/recordingAppl.h"

namespace {

class XConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldHome = qgetenv("ZUVEL_HOME");
        qputenv("ZUVEL_HOME", (m_dir.path() + "/home").toUtf8());
        mylb::g_serviceBase.clear();
        ExternalEngine::home_folder.clear();
        mylb::MyTalkEngine::me.m_listFile.clear();
        mylb::MyWord::_file.clear();
        // Made after ZUVEL_HOME is set, so that its folders are prepared under the temporary home.
        m_appl.reset(new RecordingAppl);
        m_appl->prepareFolders();
    }
    void TearDown() override
    {
        m_appl.reset();
        qputenv("ZUVEL_HOME", m_oldHome);
        ExternalEngine::home_folder.clear();
    }
    // Reads the text as a settings file and applies it.
    XConfigFile& apply(const std::string& content)
    {
        const std::string path = m_dir.path().toStdString() + "/x.ini";
        std::ofstream(path) << content;
        // Each call replaces the configuration object, so a reference returned earlier is dead
        // after the next call.
        m_config.reset(new XConfigFile);
        EXPECT_TRUE(m_config->readFile(path.c_str()));
        m_config->afterRead();
        return *m_config;
    }

    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    std::unique_ptr<RecordingAppl> m_appl;
    std::unique_ptr<XConfigFile> m_config;
};

TEST_F(XConfigTest, LogSwitchesIgnoreCaseAndOddValuesLeaveThemAlone)
{
    mylb::Logger& log = m_appl->m_logger;
    // Only the leading number of "3 apples" counts, so the level becomes 3.
    apply("[LOG]\nTuRn=ON\nQT=No\nconsole=YES\nlevel=3 apples\n");
    EXPECT_TRUE(log.isOn());
    EXPECT_FALSE(log.isQt());
    EXPECT_TRUE(log.isConsole());
    EXPECT_EQ(log.getLevel(), 3);

    // "maybe" leaves the Qt switch off and "on" leaves the console switch on, both as the first
    // text set them.
    apply("[log]\nturn=OFF\nqt=maybe\nconsole=on\n");  // "on" is not a yes/no value
    EXPECT_FALSE(log.isOn());
    EXPECT_FALSE(log.isQt());
    EXPECT_TRUE(log.isConsole());

    apply("[log]\nturn=on\n[other]\nturn=off\n[Log]\nturn=off\nturn=on\n");  // the last one decides
    EXPECT_TRUE(log.isOn());
    log.setOn(false);
    log.setConsole(false);
}

TEST_F(XConfigTest, DeveloperFlagTakesOnlyYesOrNo)
{
    apply("[Application]\nDEV=Yes\n");
    EXPECT_TRUE(m_appl->m_dev);
    // Neither yes nor no, so the flag keeps the value from the text before.
    apply("[application]\ndev=sure\n");
    EXPECT_TRUE(m_appl->m_dev);
    apply("[application]\ndev=NO\n");
    EXPECT_FALSE(m_appl->m_dev);
}

TEST_F(XConfigTest, GeneralKeysMustBeLowerCase)
{
    // The section name may be in any case, but "Word" and "Engine_Home" are passed over. As one
    // stands before its lower-case twin and the other after it, order cannot explain the result.
    XConfigFile& config = apply("[GENERAL]\nWord=/ignored\nword=/words.txt\ntalk=/talk.txt\naiml=/aiml\n"
                                "engine_home=/engines\nEngine_Home=/ignored\n");
    EXPECT_EQ(config.m_word, "/words.txt");
    EXPECT_EQ(mylb::MyWord::_file, "/words.txt");
    EXPECT_EQ(mylb::MyTalkEngine::me.m_listFile, "/talk.txt");
    EXPECT_EQ(m_appl->m_aiml.m_folder, "/aiml");
    // A talk file is named here, so the aiml part gets no default list; it gets one when the talk
    // key is absent or empty.
    EXPECT_TRUE(m_appl->m_aiml.m_listFile.empty());
    EXPECT_EQ(ExternalEngine::home_folder, "/engines");
}

TEST_F(XConfigTest, EmptyGeneralKeysGiveTheDefaults)
{
    apply("[general]\nengine_home=\ntalk=\n");
    EXPECT_EQ(mylb::MyTalkEngine::me.m_listFile, ":/resources/talk.txt");
    EXPECT_EQ(mylb::MyWord::_file, ":/resources/words.txt");
    EXPECT_TRUE(m_appl->m_aiml.m_folder.empty());
    EXPECT_EQ(m_appl->m_aiml.m_listFile, ":/resources/talk.txt");
    EXPECT_TRUE(ExternalEngine::home_folder.empty());
    // The static field stays empty, and homeFolder works out the fallback below the data folder
    // when asked.
    EXPECT_EQ(ExternalEngine::homeFolder(), m_appl->m_folder + "/engines");
}

}  // namespace
