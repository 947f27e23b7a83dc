// The save-in-archive dialog: the proposed names, Cancel, and OK storing one archive row of
// the game on the board without a result.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextEdit>

#include <string>

#include "base/screenFit.h"
#include "dialogWorld.h"
#include "store/gameArchive.h"
#include "window/myDatabaseGame.h"

namespace {

using SaveInArchiveTest = dialogtest::DialogTest;

}  // namespace

TEST_F(SaveInArchiveTest, TheFormAndTheNamesProposedForThePlayers)
{
    {
        MyDatabaseGame dialog;
        Ui_MyDatabaseGame const& ui = *dialog.form();
        EXPECT_EQ(dialog.objectName(), "MyDatabaseGame");
        EXPECT_EQ(dialog.windowTitle(), "Save in database");
        EXPECT_EQ(dialog.size(), QSize(502, 374));
        EXPECT_EQ(ui.lblFirst->text(), "1st player:");
        EXPECT_EQ(ui.lblSecond->text(), "2nd player:");
        EXPECT_EQ(ui.cmdCancel->text(), "Cancel");
        EXPECT_EQ(ui.cmdOK->text(), "OK");
        EXPECT_FALSE(ui.cmdOK->icon().isNull());
        EXPECT_FALSE(ui.cmdCancel->icon().isNull());
        EXPECT_EQ(ui.txtComment->toPlainText(), "");
    }
    struct Case {
        int x, o;  // player kinds: 0 a person, else the computer
        char const* first;
        char const* second;
    } const cases[] = {{0, 0, "Man", "Man"},
                       {0, 1, "You", "Computer"},
                       {1, 0, "Computer", "You"},
                       {2, 0, "Computer", "You"},
                       {1, 1, "Computer", "Computer"}};
    for (Case const& c : cases) {
        board().m_players[0].m_isComputer = c.x;
        board().m_players[1].m_isComputer = c.o;
        MyDatabaseGame dialog;
        EXPECT_EQ(dialog.form()->txtFirst->text().toStdString(), c.first) << c.x << c.o;
        EXPECT_EQ(dialog.form()->txtSecond->text().toStdString(), c.second) << c.x << c.o;
    }
    board().m_players[0].m_isComputer = board().m_players[1].m_isComputer = 0;

    // The game on the board is in the archive already: no names.
    play("b2,c3");
    ASSERT_TRUE(archive(0));
    MyDatabaseGame dialog;
    EXPECT_EQ(dialog.form()->txtFirst->text(), "");
    EXPECT_EQ(dialog.form()->txtSecond->text(), "");
}

TEST_F(SaveInArchiveTest, CancelStoresNothingAndOkStoresOneRowWithoutAResult)
{
    MyDatabaseGame dialog;
    dialog.show();
    QTest::mouseClick(dialog.form()->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), 0);

    // The moves on the board, not an older stored text, are archived.
    m_game->m_moves = "stale";
    play("b2,a1,c1");
    dialog.show();
    dialog.form()->txtFirst->setText(QString::fromUtf8("Zoë"));
    dialog.form()->txtSecond->setText(QString::fromUtf8("小明"));
    dialog.form()->txtComment->setPlainText(QString::fromUtf8("Gambit – «offen»\nzweite Zeile"));
    QTest::mouseClick(dialog.form()->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), 1);
    EXPECT_EQ(value("select moves || '|' || result || '|' || first_player || '|' || second_player || '|' || comments"
                    " from tblGameArchive"),
              "b2,a1,c1|3|Zoë|小明|Gambit – «offen»\nzweite Zeile");
    EXPECT_EQ(value("select '[' || result || ']' from vwGameArchive"), "[]");
    EXPECT_EQ(value("select hex(first_player) from tblGameArchive"), "5A6FC3AB") << "stored as UTF-8";
    EXPECT_EQ(zu::isGameInArchive(*m_game), 1);
    EXPECT_EQ(dialog.form()->txtFirst->text(), QString::fromUtf8("Zoë")) << "the fields keep their texts";

    // The same game again: the store refuses it, and the dialog says so and stays open.
    dialog.show();
    dialog.on_cmdOK_clicked();
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), 1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, "warning");
    EXPECT_EQ(boxes()[0].title, "Zuvel");
    EXPECT_EQ(boxes()[0].text, "This game is in the archive already.");
    EXPECT_TRUE(dialog.isVisible());
    dialog.hide();
}

TEST_F(SaveInArchiveTest, NothingIsStoredWhileTheComputerThinks)
{
    play("b2");
    MyDatabaseGame dialog;
    dialog.show();
    engine().m_thinking = true;
    dialog.on_cmdOK_clicked();
    engine().m_thinking = false;
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), 0);
    EXPECT_TRUE(dialog.isVisible());
    dialog.on_cmdOK_clicked();
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), 1);
}

// The name typed for the person who played the computer is offered at the next save, in
// this run and the next, on whichever side the person plays then.
TEST_F(SaveInArchiveTest, ThePersonsTypedNameIsOfferedAgain)
{
    if (m_appl->m_resourceFolder.empty())
        m_appl->prepareFolders();
    const QString kept = mylb::dialogSettingsPath();
    ASSERT_FALSE(kept.isEmpty());
    QFile::remove(kept);
    QSettings().remove("archive/person");
    board().m_players[0].m_isComputer = 0;
    board().m_players[1].m_isComputer = 1;
    play("b2");
    MyDatabaseGame dialog;
    ASSERT_EQ(dialog.form()->txtFirst->text(), "You");
    dialog.show();
    dialog.form()->txtFirst->setText(QString::fromUtf8("Zoë "));
    QTest::mouseClick(dialog.form()->cmdOK, Qt::LeftButton);
    ASSERT_EQ(intValue("select count(*) from tblGameArchive"), 1);

    play("c3");
    board().m_players[0].m_isComputer = 1;
    board().m_players[1].m_isComputer = 0;
    dialog.proposeNames();
    EXPECT_EQ(dialog.form()->txtFirst->text(), "Computer");
    EXPECT_EQ(dialog.form()->txtSecond->text(), QString::fromUtf8("Zoë"));
    MyDatabaseGame nextRun;
    EXPECT_EQ(nextRun.form()->txtSecond->text(), QString::fromUtf8("Zoë"));
    // Kept in the data folder, not in the desktop's settings store.
    EXPECT_EQ(QSettings(kept, QSettings::IniFormat).value("archive/person").toString(), QString::fromUtf8("Zoë"));
    EXPECT_FALSE(QSettings().contains("archive/person"));
    board().m_players[0].m_isComputer = board().m_players[1].m_isComputer = 0;
    QFile::remove(kept);
}
