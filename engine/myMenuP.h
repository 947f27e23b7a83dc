// The menu drawn inside the board area: a tree of menus whose items carry message
// codes, one menu current at a time, hit-tested on presses and releases and drawn on
// the abstract drawing surface.
#pragma once

#include <chrono>
#include <string>

#include "base/myGraphics.h"
#include "base/myMessages.h"

class MyMenuP;
class MenuItem;

// Callback interface of the menu; the application core implements it.
class MenuAgent {
public:
    virtual ~MenuAgent() = default;
    // A submenu is about to be shown: mark the current choices in it.
    virtual void beforeSelectMenu(MenuItem* /*item*/, MyMenuP* /*submenu*/) {}
    virtual void runSelectStoneDialog() {}
    virtual void help() {}
    virtual void showEV() {}
};

// One menu entry.
class MenuItem {
public:
    static constexpr size_t MAX_TEXT = 250;
    // Codes with a meaning of their own.
    static constexpr int CODE_BACK = MSG_BACK;      // 17
    static constexpr int CODE_CANCEL = MSG_CANCEL;  // 29
    static constexpr int CODE_SIZE = -2;            // a board-size item
    static constexpr int CODE_LEVEL = -3;           // a level item

    // Whether (x, y) lies in the rectangle the item was last drawn in (bounds included).
    // Hidden items and items never drawn are never hit.
    bool contains(int x, int y) const;

    int m_code = -1;          // the command code; -1 until set
    std::string m_label;      // the shown text, at most MAX_TEXT bytes
    std::string m_textKey;    // text page shown on a click (text items only)
    std::string m_hoverIcon;  // icon while under the pointer
    std::string m_icon;
    bool m_shown = true;
    bool m_enabled = true;
    bool m_selected = false;
    int m_reserved = 0;
    // Where the item was last drawn.
    int m_x = 0;
    int m_y = 0;
    int m_h = 0;
    int m_w = 0;
    int m_value = 0;      // for the owner: position when added, or a level or size index
    int m_sizeValue = 0;  // size items: rows x 100 / largest rows
    MyMenuP* m_submenu = nullptr;
    MyMenuP* m_menu = nullptr;  // the menu that holds the item
};

class MyMenuP {
public:
    static constexpr int MAX_ITEMS = 30;
    static constexpr int MAX_LINE_PARTS = 10;
    // Click results besides an item's code.
    static constexpr int SUBMENU_OPENED = -10;
    static constexpr int CANCELLED = -11;
    static constexpr int MENU_CHANGED = -12;
    static constexpr int NOTHING_HIT = -14;
    // Alignment flags of item labels: vertical centring with word wrap.
    static constexpr unsigned int LABEL_FLAGS = 4224;

    MyMenuP();
    MyMenuP(MyMenuP const&) = delete;
    MyMenuP& operator=(MyMenuP const&) = delete;

    // Appends an item with the code's text and icon; with a submenu the item gets the
    // folder icons and the submenu this menu as parent. Null when the menu is full.
    MenuItem* addItem(int code, MyMenuP* submenu = nullptr);
    // The same with a literal label; code and icon are the caller's to set.
    MenuItem* addItem(char const* label, MyMenuP* submenu = nullptr);
    // Made as addItem, written at the position; later items move one place back.
    MenuItem* insertItem(int position, int code, MyMenuP* submenu = nullptr);
    // A plain item that also carries the key of a text page.
    MenuItem* addTextItem(int code, char const* textKey);

    MenuItem* getItemByCode(int code);
    MenuItem* findMenuItem(int x, int y);
    // This menu or the nearest ancestor whose frame rectangle holds the point.
    MyMenuP* findMenuByLabel(int x, int y);
    // The ancestor at that depth (this menu when its depth is not greater).
    MyMenuP* getParent(int depth);

    void select(bool on);
    void select(int code, bool on);
    // Only the clicked item is marked.
    void selectChoosenOnly();

    // A press: true when an item is under the point (it becomes the hovered item).
    bool onSelect(int x, int y);
    // A release: SUBMENU_OPENED, CANCELLED, MENU_CHANGED, NOTHING_HIT or the item's code.
    int onClick(int x, int y);
    // Draws the menu into the area (taken to start at the surface's origin).
    void draw(mylb::MyGraphics* g, mylb::IRect const& area);

    int itemCount() const { return m_count; }

    MyMenuP* m_parent = nullptr;
    int m_kind = 0;
    MenuItem* m_parentItem = nullptr;
    std::string m_title;
    int m_count = 0;
    int m_iconWidth = 0;  // room for the image of an item that has none
    int m_depth = 0;
    int m_columns = 1;
    MenuItem m_items[MAX_ITEMS];
    // A rectangle that, when clicked, makes this menu current; all zero means none.
    int m_frameLeft = 0;
    int m_frameTop = 0;
    int m_frameRight = 0;
    int m_frameBottom = 0;
    std::chrono::steady_clock::time_point m_pressTime;
    double m_pressDuration = 0.0;  // seconds from the last press to the release
    int m_lines = 1;               // text lines per item
    std::string m_separators = "\n";
    MenuItem* m_hovered = nullptr;
    MenuItem* m_clicked = nullptr;

    static MyMenuP* s_me;  // the current menu
    static MenuAgent* s_agent;
    static MyMenuP* s_selected;       // the menu that holds the last clicked item
    static MenuItem* s_selectedMenu;  // the last clicked item
    static bool s_isDoubleClick;
    static std::string s_text;      // in-board text shown instead of the board
    static std::string s_textCode;  // key of an in-board text page, or empty
    static constexpr char const* s_folderIconOpen = "folder_open.png";
    static constexpr char const* s_folderIconClosed = "folder_closed.png";

private:
    MenuItem* newItem(int position, std::string label, MyMenuP* submenu);
    void attach(MenuItem& item, MyMenuP* submenu);
    void setDepth(int depth, int guard);
    bool frameContains(int x, int y) const;
    void drawItem(mylb::MyGraphics* g, MenuItem& item);
};

namespace sg {

// A press on the current menu; whether an item is under the point.
bool onMenuSelect(int x, int y);
// A release on the current menu (NOTHING_HIT when there is none).
int onMenuClick(int x, int y);
MyMenuP* getMenu();

}  // namespace sg
