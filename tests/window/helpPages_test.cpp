// The in-board pages as the window shows them: every text of the text resource whole on its
// page (nothing lost, nothing beyond the right margin, no line starting with a blank, words
// in brackets shown as words), the Rules and Goal pages reached by mouse, and the in-board
// menus' names, icons and Back.
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <string>
#include <utility>
#include <vector>

#include "base/myMessages.h"
#include "engine/myMenuP.h"
#include "engine/zu.h"
#include "mouseFixture.h"
#include "support/recordingGraphics.h"
#include "view/helperBoard.h"
#include "view/myQTGraphics.h"

namespace {

// The window's own surface, with every text it draws recorded.
class RecordingQtSurface : public MyQTGraphics {
public:
    struct Text {
        int x, y, width;
        std::string text;
        bool blue;
    };
    void drawText(int x, int y, char const* text) override
    {
        m_texts.push_back({x, y, getTextWidth(text), text, m_textColor.b > 128 && m_textColor.r < 128});
        MyQTGraphics::drawText(x, y, text);
    }
    std::vector<Text> m_texts;
};

// Every text of the resource by its key.
std::vector<std::pair<std::string, std::string>> resourceTexts()
{
    std::vector<std::pair<std::string, std::string>> out;
    QFile file(":/resources/strings.xml");
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("string")) {
            const std::string key = xml.attributes().value("name").toString().toStdString();
            out.emplace_back(key, xml.readElementText().toStdString());
        }
    }
    return out;
}

// What a reader sees of a text: its [fields] filled, markup and {items} left out, and no
// blanks, so that it compares with the drawn words however the lines break.
std::string visibleLetters(std::string text)
{
    XBase::me()->decode(text);
    QString s = QString::fromStdString(text);
    s.remove(QRegularExpression("\\{[^}]*\\}"));
    s.remove(QRegularExpression("\\((/?(p|br|b|h[123]|a|ul|li|space|not_null_game|show_stone_total|known_length))\\)",
                                QRegularExpression::CaseInsensitiveOption));
    s.remove(QRegularExpression("\\s"));
    return s.toStdString();
}

class InBoardPages : public MouseWindowTest {
protected:
    void TearDown() override
    {
        MyMenuP::s_textCode.clear();
        core().setMode(MODE_PLAY);
        MouseWindowTest::TearDown();
        drain();
    }

    static HelperBoard& painter() { return static_cast<HelperBoard&>(*GBoard::me); }

    // Draws what the board area shows now, as the widget does, recording the texts.
    static RecordingQtSurface drawPage()
    {
        QImage image(widget().size(), QImage::Format_ARGB32);
        QPainter qp(&image);
        RecordingQtSurface surface;
        surface.m_pPainter = &qp;
        surface.m_width = image.width();
        surface.m_height = image.height();
        surface.m_font = painter().surface().m_font;
        painter().set(&surface);
        surface.onPenColorChange();
        surface.setFontValues();
        surface.onTextStyleChange();
        painter().draw({0, image.width() - 1, 0, image.height() - 1});
        qp.end();
        (void)widget().grab();  // the widget's own surface again
        return surface;
    }

    // The page of a text shows it whole: every letter drawn once, in order, on the page;
    // no line begins with a blank; blue only for links.
    static void expectWhole(std::string const& key, std::string const& text, RecordingQtSurface const& page)
    {
        mylb::MyXText const& layout = painter().text();
        const int right = layout.m_width - layout.m_margin;
        std::string drawn;
        for (auto const& t : page.m_texts) {
            drawn += t.text;
            EXPECT_LE(t.x + t.width, right) << key << ": \"" << t.text << "\" beyond the right margin";
            if (t.x == layout.m_margin) {
                EXPECT_NE(t.text.front(), ' ') << key << ": \"" << t.text << "\" starts a line with a blank";
            }
            EXPECT_GE(t.y, 0) << key;
            EXPECT_LE(t.y, layout.m_height) << key << ": \"" << t.text << "\" below the page";
            if (text.find("(a)") == std::string::npos) {
                EXPECT_FALSE(t.blue) << key << ": \"" << t.text << "\" drawn as a link";
            }
        }
        EXPECT_EQ(visibleLetters(drawn), visibleLetters(text)) << key;
        if (text.find("(a)") == std::string::npos) {
            EXPECT_EQ(layout.linkCount(), 0) << key;
        }
    }
};

// Laid out on the board area of the window at its least size, every text shows whole. The
// end pages are shown as at the end of a game, every other text as a help page.
TEST_F(InBoardPages, EveryTextOfTheResourceShowsWholeOnItsPage)
{
    // The least size of chess's window, whatever game an earlier test left current.
    choose(g_ZU.m_chess);
    window().resize(window().minimumSizeHint());
    drain();
    (void)widget().grab();
    const auto texts = resourceTexts();
    ASSERT_GT(texts.size(), 400u);
    for (auto const& [key, text] : texts) {
        if (key == "end_text" || key == "end_solitaire_text" || key == "notused")
            continue;  // the end pages: below; the resource's own blank
        MyMenuP::s_textCode = key;
        expectWhole(key, text, drawPage());
    }
    MyMenuP::s_textCode.clear();
    choose(g_ZU.m_othello);  // a game that shows its stone totals
    core().setMode(MODE_GAME_OVER);
    expectWhole("end_text", mylb::getText("end_text"), drawPage());
    core().setMode(MODE_PLAY);
}

// Main Menu › Help › Rules and Goal by mouse, on the pages that had words in brackets.
TEST_F(InBoardPages, RulesAndGoalByMouseShowTheirWordsInBrackets)
{
    struct Case {
        BaseGame* game;
        int page;  // MSG_RULES or MSG_GOAL
    } cases[] = {
        {&g_ZU.m_troll, MSG_RULES},
        {&g_ZU.m_troll, MSG_GOAL},
        {&g_ZU.m_internationalCheckers, MSG_RULES},
        {&g_ZU.m_halma, MSG_RULES},
        {&g_ZU.m_renju, MSG_RULES},
        {&g_ZU.m_nineMenMorris, MSG_GOAL},
        {&g_ZU.m_brazilian2StepCheckers, MSG_RULES},
        {&g_ZU.m_russian2StepCheckers, MSG_RULES},
    };
    for (auto const& c : cases) {
        BaseGame* game = c.game;
        choose(*game);
        window().m_pMenuAction->trigger();
        drain();
        clickItem(core().m_menuMain.getItemByCode(MSG_HELP));
        clickItem(core().m_menuHelp.getItemByCode(c.page));
        const std::string key = c.page == MSG_RULES ? game->m_rulesKey : game->m_goalKey;
        ASSERT_EQ(MyMenuP::s_textCode, key);
        EXPECT_NE(std::string(mylb::getText(key)).find("(a"), std::string::npos) << key;
        expectWhole(key, mylb::getText(key), drawPage());
        // A click on the page goes back to the board.
        QTest::mouseClick(&widget(), Qt::LeftButton, {}, QPoint(widget().width() / 2, widget().height() - 5));
        drain();
        MyMenuP::s_textCode.clear();
    }
}

// The panel's players box and Main Menu › Players name the three choices alike, in the same
// order, and a choice in the menu shows in the box.
TEST_F(InBoardPages, ThePlayersHaveOneSetOfNames)
{
    choose(g_ZU.m_chess);
    window().m_pMenuAction->trigger();
    drain();
    clickItem(core().m_menuMain.getItemByCode(MSG_MENU_PLAYERS));
    ASSERT_EQ(MyMenuP::s_me, &core().m_menuPlayers);
    QComboBox& box = *window().m_pPlayerCombo;
    const int codes[] = {MSG_YOU_PARTNER, MSG_YOU_COMPUTER, MSG_COMPUTER_YOU};
    ASSERT_EQ(box.count(), 3);
    for (int i = 0; i < 3; ++i) {
        MenuItem* item = core().m_menuPlayers.getItemByCode(codes[i]);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->m_label, box.itemText(i).toStdString());
    }
    clickItem(core().m_menuPlayers.getItemByCode(MSG_YOU_COMPUTER));
    drain();
    EXPECT_EQ(box.currentText().toStdString(), mylb::getMessage(MSG_YOU_COMPUTER));
    for (PlayerRecord& p : board().m_players)
        p.m_isComputer = 0;
    core().setMode(MODE_PLAY);
}

// Every icon the menu draws lies inside the row of its item.
void expectIconsInsideTheirRows(MyMenuP& menu, QSize size)
{
    zutest::RecordingGraphics g(size.width(), size.height());
    menu.draw(&g, {0, size.width() - 1, 0, size.height() - 1});
    int icons = 0;
    for (zutest::GCall const& call : g.calls) {
        if (call.op != "image" && call.op != "imageIn")
            continue;
        ++icons;
        int h = call.op == "imageIn" ? call.args[3] : 0;
        if (call.op == "image") {
            mylb::MyBaseImage* image = mylb::MyBaseImage::findMyImage(call.image);
            ASSERT_TRUE(image) << call.image;
            h = image->getHeight();
        }
        const int top = call.args[1];
        bool inside = false;
        for (int i = 0; i < menu.m_count; ++i) {
            MenuItem const& item = menu.m_items[i];
            if (item.m_shown && item.m_y <= top && top + h <= item.m_y + item.m_h)
                inside = true;
        }
        EXPECT_TRUE(inside) << menu.m_title << ": " << call.str() << " of height " << h;
    }
    EXPECT_GT(icons, 0) << menu.m_title;
}

// Game › Properties shows the piece sets with their icons inside their rows; its Back leads
// to the in-board Game menu, and that menu's Back, with nothing before it, closes the menu.
TEST_F(InBoardPages, XiangqisPropertiesMenuKeepsItsIconsInItsRowsAndBackLeadsOut)
{
    BaseGame* game = &g_ZU.m_xiangqi;
    choose(*game);
    for (QSize size : {QSize(950, 700), QSize(598, 697)}) {
        window().resize(size);
        drain();
        window().m_pPropertiesAction->trigger();
        drain();
        MyMenuP* menu = MyMenuP::s_me;
        ASSERT_EQ(menu, game->getGameMenu());
        ASSERT_EQ(core().m_mode, MODE_MENU);
        (void)widget().grab();
        expectIconsInsideTheirRows(*menu, widget().size());

        clickItem(menu->getItemByCode(MSG_BACK));
        ASSERT_EQ(MyMenuP::s_me, &core().m_menuGame);
        EXPECT_EQ(core().m_mode, MODE_MENU);
        expectIconsInsideTheirRows(core().m_menuGame, widget().size());
        clickItem(core().m_menuGame.getItemByCode(MSG_BACK));
        EXPECT_NE(core().m_mode, MODE_MENU) << "the Game menu's Back closes the menu";
        EXPECT_EQ(game->m_pieceSet, 0);
    }
}

// A game's own page is headed like the Level page of the main menu, and every item carries
// a picture, so that the labels stand in line: sudoku's level page, sokoban's Properties.
TEST_F(InBoardPages, AGamesOwnPageHasAHeadingAndItsLabelsInLine)
{
    struct Case {
        BaseGame* game;
        char const* heading;
    } const cases[] = {{&g_ZU.m_sudoku, "Level"}, {&g_ZU.m_sokoban, "Properties"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.game->m_displayName);
        choose(*c.game);
        window().m_pPropertiesAction->trigger();
        drain();
        MyMenuP* menu = MyMenuP::s_me;
        ASSERT_EQ(menu, c.game->getGameMenu());
        (void)widget().grab();
        EXPECT_EQ(menu->m_title, c.heading);
        for (int i = 0; i < menu->itemCount(); ++i) {
            MenuItem const& item = menu->m_items[i];
            if (item.m_shown)
                EXPECT_TRUE(mylb::MyBaseImage::findMyImage(item.m_icon)) << item.m_label;
        }
        core().selectMenuProperty(false);
        core().setMode(MODE_PLAY);
    }
    EXPECT_EQ(core().m_menuLevel.m_title, "Level") << "the heading of the Level page";
}

}  // namespace
