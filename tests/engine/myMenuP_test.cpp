/*
 * Builds small menus on the stack, draws them into a recording graphics object, and checks both
 * the recorded calls and the rectangles that drawing leaves in the items. Clicks then aim at those
 * rectangles, either straight on a menu or through the sg functions, which work on the menu in
 * MyMenuP::s_me. Drawing therefore has to come before a click that should hit something. The
 * static members of MyMenuP carry the current menu, the agent and the last click from one call to
 * the next, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include "base/myMessages.h"
#include "engine/myMenuP.h"
#include "support/recordingGraphics.h"

using zutest::FakeImage;
using zutest::RecordingGraphics;

namespace {

// Keeps one line per call, so a test can check both that the agent was told and how often. Item
// and submenu are dereferenced unchecked and must not be null.
class RecordingAgent : public MenuAgent {
public:
    void beforeSelectMenu(MenuItem* item, MyMenuP* submenu) override
    {
        m_calls.push_back(item->m_label + " -> " + submenu->m_title);
    }
    std::vector<std::string> m_calls;
};

// Every test starts with no current menu, no agent and no in-board text.
class MenuTest : public ::testing::Test {
protected:
    // The statics outlive a test while the menus they point to are locals of its body, so stale
    // pointers have to go before the next body runs. Messages are loaded first because item labels
    // such as "Back" are looked up by code.
    void SetUp() override
    {
        mylb::loadMessages();
        MyMenuP::s_me = nullptr;
        MyMenuP::s_agent = nullptr;
        MyMenuP::s_selected = nullptr;
        MyMenuP::s_selectedMenu = nullptr;
        MyMenuP::s_isDoubleClick = false;
        MyMenuP::s_text.clear();
        MyMenuP::s_textCode.clear();
    }
    // The agent is a local of the test body and is already gone here, so the pointer to it is
    // dropped at once.
    void TearDown() override { MyMenuP::s_agent = nullptr; }

    // The rectangle takes both horizontal bounds before the vertical ones.
    static mylb::IRect area(int w, int h) { return mylb::IRect{0, w, 0, h}; }
};

}  // namespace

TEST_F(MenuTest, ItemsTakeTheCodesTextIconAndPosition)
{
    MyMenuP menu, level;
    MenuItem* back = menu.addItem(MSG_BACK);
    MenuItem* sub = menu.addItem(MSG_MENU_LEVEL, &level);
    MenuItem* literal = menu.addItem("Own label");
    ASSERT_TRUE(back && sub && literal);
    EXPECT_EQ(back->m_label, "Back");
    EXPECT_EQ(back->m_icon, "back.png");
    // The value is the number of items present when this one was added: 0 for Back, 1 for the
    // submenu item.
    EXPECT_EQ(back->m_value, 0);
    EXPECT_EQ(back->m_menu, &menu);
    EXPECT_EQ(sub->m_label, "Level");
    EXPECT_EQ(sub->m_icon, "folder_closed.png");
    EXPECT_EQ(sub->m_hoverIcon, "folder_open.png");
    EXPECT_EQ(sub->m_value, 1);
    EXPECT_EQ(level.m_parent, &menu);
    EXPECT_EQ(level.m_title, "Level");
    EXPECT_EQ(level.m_parentItem, sub);
    EXPECT_EQ(level.m_depth, 1);
    EXPECT_EQ(literal->m_code, -1);
    EXPECT_EQ(literal->m_icon, "");
    EXPECT_EQ(menu.getItemByCode(MSG_MENU_LEVEL), sub);
    EXPECT_EQ(menu.getItemByCode(MSG_HELP), nullptr);

    MenuItem* text = menu.addTextItem(MSG_HELP, "help_page");
    EXPECT_EQ(text->m_textKey, "help_page");
    EXPECT_EQ(text->m_submenu, nullptr);

    // A label is cut to 250 bytes without splitting a character.
    std::string longLabel(249, 'a');
    // 249 letters plus a two-byte character make 251 bytes, so a plain cut at 250 would keep half
    // of that character; the label has to fall back to 249. The escape \xa9 ends before the x,
    // which is not a hex digit.
    longLabel += "\xc3\xa9xyz";
    EXPECT_EQ(menu.addItem(longLabel.c_str())->m_label, std::string(249, 'a'));
}

TEST_F(MenuTest, InsertingMovesItemsAndKeepsSubmenuLinks)
{
    MyMenuP menu, sub;
    menu.addItem(MSG_HELP);
    MenuItem* opener = menu.addItem(MSG_MENU_LEVEL, &sub);
    menu.m_clicked = opener;
    MenuItem* inserted = menu.insertItem(0, MSG_CANCEL);
    EXPECT_EQ(inserted, &menu.m_items[0]);
    // The value follows the order of adding, not the position: two items existed, so the new one
    // gets 2 although it sits in slot 0.
    EXPECT_EQ(inserted->m_value, 2);
    EXPECT_EQ(menu.m_items[1].m_code, MSG_HELP);
    EXPECT_EQ(menu.m_items[2].m_code, MSG_MENU_LEVEL);
    // The opener moved from slot 1 to slot 2. Both the submenu's link back and m_clicked are
    // addresses of a slot, so an insertion has to move them along or they would name the Help
    // item.
    EXPECT_EQ(sub.m_parentItem, &menu.m_items[2]);
    EXPECT_EQ(menu.m_clicked, &menu.m_items[2]);
    EXPECT_EQ(menu.itemCount(), 3);
}

TEST_F(MenuTest, DepthsHoldForMenusBuiltBottomUp)
{
    MyMenuP root, middle, leaf;
    // The leaf is attached while its parent is still a root, at which point its depth would be 1.
    // Linking the middle menu afterwards has to push the new depth down to the leaf as well.
    middle.addItem(MSG_LEVEL_0, &leaf);
    root.addItem(MSG_MENU_LEVEL, &middle);
    EXPECT_EQ(middle.m_depth, 1);
    EXPECT_EQ(leaf.m_depth, 2);
    EXPECT_EQ(leaf.getParent(0), &root);
    EXPECT_EQ(leaf.getParent(1), &middle);
    // The argument is a depth counted from the root. A depth beyond the menu's own, here 5 against
    // 2, gives the menu itself.
    EXPECT_EQ(leaf.getParent(5), &leaf);
    MyMenuP orphan;
    // The depth claims three ancestors but there is no parent, so the walk up runs out and has to
    // end in null.
    orphan.m_depth = 3;
    EXPECT_EQ(orphan.getParent(0), nullptr);
}

TEST_F(MenuTest, LayoutOnAnEightHundredBySixHundredBoard)
{
    RecordingGraphics g(800, 600);
    MyMenuP menu;
    for (int i = 0; i < 3; ++i)
        menu.addItem(MSG_LEVEL_0 + i);
    menu.draw(&g, area(800, 600));
    // Height 800 / 35 + 30 = 52; one column: gap 36, width 800 - 72; rows centred.
    EXPECT_EQ(menu.m_items[0].m_h, 52);
    EXPECT_EQ(menu.m_items[0].m_w, 728);
    // Three rows of 52 are 156 high, so the first starts at (600 - 156) / 2 = 222. Rows follow 53
    // apart, one pixel more than their height, and the label box starts 12 pixels inside the item.
    EXPECT_EQ(g.trace("fill,textIn"),
              (std::vector<std::string>{"fill(36,222,728,52)", "textIn(48,222,716,52,\"Baby\")", "fill(36,275,728,52)",
                                        "textIn(48,275,716,52,\"Beginner\")", "fill(36,328,728,52)",
                                        "textIn(48,328,716,52,\"Freshman\")"}));
    EXPECT_EQ(g.find("textIn")[0].flags, 4224u);

    // Thirteen items in two columns: gap 18, width 373, seven rows; the eighth item
    // starts the second column at the top.
    MyMenuP two;
    two.m_columns = 2;
    for (int i = 0; i < 13; ++i)
        two.addItem(MSG_LEVEL_0 + i);
    two.draw(&g, area(800, 600));
    // Thirteen items over two columns round up to seven rows, which gives 118; the one-pixel gaps
    // between rows are not part of the centred height. The width is (800 - 3 * 18) / 2 = 373.
    const int top = (600 - 7 * 52) / 2;
    EXPECT_EQ(two.m_items[0].m_x, 18);
    EXPECT_EQ(two.m_items[0].m_y, top);
    EXPECT_EQ(two.m_items[0].m_w, 373);
    EXPECT_EQ(two.m_items[6].m_y, top + 6 * 53);
    EXPECT_EQ(two.m_items[7].m_x, 18 + 373 + 18);
    EXPECT_EQ(two.m_items[7].m_y, top);
    EXPECT_EQ(two.m_items[12].m_y, top + 5 * 53);
}

TEST_F(MenuTest, HiddenItemsTakeNoPlaceAndNeverTakeAClick)
{
    RecordingGraphics g(800, 600);
    MyMenuP menu;
    MenuItem* hidden = menu.addItem(MSG_LEVEL_0);
    MenuItem* help = menu.addItem(MSG_HELP);
    MenuItem* level = menu.addItem(MSG_MENU_LEVEL);
    menu.draw(&g, area(800, 600));
    const int oldX = level->m_x + 5, oldY = level->m_y + 45;  // below where Help will be
    // Proves that the spot does hit an item before the hiding, so the later misses mean something.
    EXPECT_EQ(menu.onClick(oldX, oldY), MSG_MENU_LEVEL);

    hidden->m_shown = false;
    level->m_shown = false;
    g.reset();
    menu.draw(&g, area(800, 600));
    EXPECT_EQ(g.find("fill").size(), 1u);
    // Help now covers 274 to 326, while the old spot lies at 328 + 45 = 373.
    EXPECT_EQ(help->m_y, (600 - 52) / 2);  // alone, centred
    // Where the hidden item was drawn before, presses and releases reach nothing.
    EXPECT_FALSE(menu.onSelect(oldX, oldY));
    EXPECT_EQ(menu.onClick(oldX, oldY), MyMenuP::NOTHING_HIT);
    EXPECT_EQ(menu.onClick(hidden->m_x + 5, hidden->m_y + 5), MyMenuP::NOTHING_HIT);

    // Items never drawn are not hit either, not even at the origin.
    MyMenuP fresh;
    fresh.addItem(MSG_HELP);
    // The far edge of an item counts as inside, so an empty rectangle at the origin would contain
    // (0, 0) if undrawn items were tested.
    EXPECT_EQ(fresh.onClick(0, 0), MyMenuP::NOTHING_HIT);
}

TEST_F(MenuTest, ClickCodes)
{
    RecordingGraphics g(800, 600);
    RecordingAgent agent;
    MyMenuP::s_agent = &agent;
    MyMenuP root, sub;
    MenuItem* open = root.addItem(MSG_MENU_LEVEL, &sub);
    MenuItem* help = root.addTextItem(MSG_HELP, "help_page");
    MenuItem* off = root.addItem(MSG_ANIMATION);
    off->m_enabled = false;
    MenuItem* cancel = root.addItem(MSG_CANCEL);
    MenuItem* baby = sub.addItem(MSG_LEVEL_0);
    MenuItem* back = sub.addItem(MSG_BACK);
    // Both menus get the same area and so overlap; which of them receives a click depends on s_me
    // alone.
    root.draw(&g, area(800, 600));
    sub.draw(&g, area(800, 600));
    // With four items the first ends at 196 + 52 = 248 and the next starts at 249, so even the far
    // corner belongs to one item.
    auto inside = [](MenuItem* item) { return std::make_pair(item->m_x + item->m_w, item->m_y + item->m_h); };
    MyMenuP::s_me = &root;

    MyMenuP::s_text = "old explanation";
    auto p = inside(open);  // the far corner counts as inside
    EXPECT_EQ(sg::onMenuClick(p.first, p.second), MyMenuP::SUBMENU_OPENED);
    EXPECT_EQ(sg::getMenu(), &sub);
    EXPECT_EQ(agent.m_calls, std::vector<std::string>{"Level -> Level"});
    // s_selected holds the menu that was clicked in, s_selectedMenu the item that was clicked.
    EXPECT_EQ(MyMenuP::s_selected, &root);
    EXPECT_EQ(MyMenuP::s_selectedMenu, open);
    EXPECT_TRUE(MyMenuP::s_text.empty());

    p = inside(baby);
    EXPECT_EQ(sg::onMenuClick(p.first, p.second), MSG_LEVEL_0);
    EXPECT_FALSE(MyMenuP::s_isDoubleClick);
    EXPECT_EQ(sg::onMenuClick(p.first, p.second), MSG_LEVEL_0);
    // The flag needs the same item twice in a row; the click before the first one on this item hit
    // another.
    EXPECT_TRUE(MyMenuP::s_isDoubleClick);
    EXPECT_EQ(sub.m_clicked, baby);

    p = inside(back);
    EXPECT_EQ(sg::onMenuClick(p.first, p.second), MyMenuP::MENU_CHANGED);
    EXPECT_EQ(sg::getMenu(), &root);

    p = inside(help);
    EXPECT_EQ(sg::onMenuClick(p.first, p.second), MSG_HELP);
    EXPECT_EQ(MyMenuP::s_textCode, "help_page");
    EXPECT_EQ(MyMenuP::s_selectedMenu, help);

    p = inside(off);
    EXPECT_EQ(sg::onMenuClick(p.first, p.second), MyMenuP::NOTHING_HIT);
    // The text key of the Help item lasts until the next click, even when that click lands on a
    // disabled item and reports nothing hit.
    EXPECT_TRUE(MyMenuP::s_textCode.empty());
    p = inside(cancel);
    EXPECT_EQ(sg::onMenuClick(p.first, p.second), MyMenuP::CANCELLED);
    EXPECT_FALSE(MyMenuP::s_isDoubleClick);
    EXPECT_EQ(sg::onMenuClick(1, 1), MyMenuP::NOTHING_HIT);
    // A miss also forgets the last clicked item; (1, 1) lies in the margin left of the items,
    // which start at 36.
    EXPECT_EQ(root.m_clicked, nullptr);
    EXPECT_GE(root.m_pressDuration, 0.0);

    // A frame rectangle of an ancestor makes that menu current.
    MyMenuP::s_me = &sub;
    root.m_frameLeft = 0;
    root.m_frameTop = 0;
    root.m_frameRight = 30;
    root.m_frameBottom = 20;
    EXPECT_EQ(root.findMenuByLabel(30, 20), &root);
    // The far edges 30 and 20 belong to the frame, so 31 is the first column outside.
    EXPECT_EQ(sub.findMenuByLabel(31, 20), nullptr);
    EXPECT_EQ(sg::onMenuClick(10, 10), MyMenuP::MENU_CHANGED);
    EXPECT_EQ(sg::getMenu(), &root);
}

TEST_F(MenuTest, WithoutACurrentMenuNothingIsHit)
{
    EXPECT_FALSE(sg::onMenuSelect(10, 10));
    EXPECT_EQ(sg::onMenuClick(10, 10), MyMenuP::NOTHING_HIT);
    EXPECT_EQ(sg::getMenu(), nullptr);
}

TEST_F(MenuTest, PressesHoverAndSelectionMarks)
{
    RecordingGraphics g(800, 600);
    MyMenuP menu, sub;
    MenuItem* a = menu.addItem(MSG_LEVEL_0);
    MenuItem* b = menu.addItem(MSG_LEVEL_1);
    MenuItem* folder = menu.addItem(MSG_MENU_LEVEL, &sub);
    menu.draw(&g, area(800, 600));
    menu.select(MSG_LEVEL_1, true);
    EXPECT_TRUE(b->m_selected);
    EXPECT_TRUE(menu.onSelect(a->m_x + 1, a->m_y + 1));
    EXPECT_EQ(menu.m_hovered, a);
    EXPECT_TRUE(a->m_selected);
    EXPECT_FALSE(b->m_selected);
    // Set by hand, because the press left the mark on one item, and a marked submenu item is
    // needed for the colour check below.
    folder->m_selected = true;

    FakeImage closed("folder_closed.png", 32, 32), opened("folder_open.png", 24, 24);
    closed.registerMe();
    opened.registerMe();
    g.reset();
    menu.draw(&g, area(800, 600));
    auto fills = g.find("fill");
    ASSERT_EQ(fills.size(), 3u);
    const double grey = 192 / 255.0;
    // Two colours of four parts, start and end of the gradient; hovering swaps them.
    EXPECT_EQ(fills[0].colors, (std::vector<double>{grey, grey, grey, 1, 1, 1, 1, 1}));  // hovered
    EXPECT_EQ(fills[1].colors, (std::vector<double>{1, 1, 1, 1, grey, grey, grey, 1}));
    EXPECT_EQ(fills[0].direction, 0);
    auto labels = g.find("textIn");
    EXPECT_EQ(labels[0].textColor.r, 127);
    EXPECT_EQ(labels[0].textColor.g, 127);
    EXPECT_EQ(labels[2].textColor.r, 0);  // a selected submenu item stays black
    // The folder icon, 8 pixels in and centred; the label 12 pixels after it.
    EXPECT_EQ(g.trace("image"), std::vector<std::string>{"image(44,338,folder_closed.png)"});
    // Counted from the item's left edge, not from the icon: the label starts at 80, and the icon
    // ends at 44 + 32 = 76.
    EXPECT_EQ(labels[2].args[0], 36 + 32 + 12);

    b->m_selected = true;
    g.reset();
    menu.draw(&g, area(800, 600));
    EXPECT_EQ(g.find("textIn")[1].textColor.r, 127);
    EXPECT_EQ(g.find("textIn")[1].textColor.g, 0);

    // Only the clicked item keeps its mark.
    menu.onClick(b->m_x + 1, b->m_y + 1);
    // Marks the whole menu first, so that the next call has marks to remove.
    menu.select(true);
    menu.selectChoosenOnly();
    EXPECT_TRUE(b->m_selected);
    EXPECT_FALSE(a->m_selected);
    EXPECT_FALSE(folder->m_selected);
}

TEST_F(MenuTest, TitleAndMultiLineLabels)
{
    RecordingGraphics g(800, 600);
    MyMenuP menu;
    menu.m_title = "Choose";
    menu.m_lines = 2;
    menu.m_iconWidth = 20;
    menu.addItem("Two\nlines");
    menu.addItem("single");
    menu.draw(&g, area(800, 600));
    // Item height 2 x 52; two rows centred: top (600 - 208) / 2; line i of a label at
    // top + (104 - 36) / 2 + 6 + 18 i.
    const int top = 196;
    // The icon width of 20 is reserved though no item has an icon: 36 + 20 + 12 = 68. The first
    // line stands at 196 + 34 + 6 = 236, and the title 12 pixels above the first row. A label with
    // a line break is written line by line, a single one into its box.
    EXPECT_EQ(g.trace("text,textIn"),
              (std::vector<std::string>{"text(36,184,\"Choose\")", "text(68,236,\"Two\")", "text(68,254,\"lines\")",
                                        "textIn(68,301,696,104,\"single\")"}));
    EXPECT_EQ(menu.m_items[0].m_y, top);
    EXPECT_EQ(menu.m_items[1].m_y, top + 105);
}
