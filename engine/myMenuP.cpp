/*
 * Builds a tree of fixed-size menus, lays the current one out on screen and turns presses and
 * releases into command codes. draw stores a rectangle in each shown item and the hit tests read
 * those rectangles, so a menu has to be drawn before its items can be hit. onSelect starts a
 * press; onClick ends it, moves s_me through the tree and returns a code or a navigation result.
 * The statics are shared by all menus, while the hover and click pointers belong to one menu and
 * point into its own item array.
 */
#include "engine/myMenuP.h"

#include <algorithm>
#include <cassert>

MyMenuP* MyMenuP::s_me = nullptr;
MenuAgent* MyMenuP::s_agent = nullptr;
MyMenuP* MyMenuP::s_selected = nullptr;
MenuItem* MyMenuP::s_selectedMenu = nullptr;
bool MyMenuP::s_isDoubleClick = false;
std::string MyMenuP::s_text;
std::string MyMenuP::s_textCode;

namespace {

// At most max bytes, never cutting a UTF-8 sequence.
std::string cutText(char const* text, size_t max)
{
    std::string s = text ? text : "";
    if (s.size() <= max)
        return s;
    // s[n] is the first byte to be dropped. While it is a continuation byte the cut lies inside a
    // character, so n moves back to the lead byte: with max 250 and a three-byte character
    // starting at 249, n goes from 250 to 249 and the whole character is dropped.
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return s.substr(0, n);
}

}  // namespace

bool MenuItem::contains(int x, int y) const
{
    // Both edges count, and draw leaves one pixel between rows, so two rows of a column never
    // claim the same point.
    return m_shown && m_w > 0 && m_h > 0 && m_x <= x && x <= m_x + m_w && m_y <= y && y <= m_y + m_h;
}

MyMenuP::MyMenuP() : m_pressTime(std::chrono::steady_clock::now()) {}

void MyMenuP::setDepth(int depth, int guard)
{
    m_depth = depth;
    // The guard bounds the recursion if submenus form a loop; the depth of this menu is set even
    // when the guard has run out.
    if (guard <= 0)
        return;
    for (int i = 0; i < m_count; ++i)
        if (MyMenuP* sub = m_items[i].m_submenu; sub && sub != this)
            sub->setDepth(depth + 1, guard - 1);
}

void MyMenuP::attach(MenuItem& item, MyMenuP* submenu)
{
    item.m_submenu = submenu;
    if (!submenu)
        return;
    item.m_icon = s_folderIconClosed;
    item.m_hoverIcon = s_folderIconOpen;
    submenu->m_parent = this;
    submenu->m_title = item.m_label;
    // This points into the parent's fixed array, so newItem has to renew it whenever the item
    // moves to another slot.
    submenu->m_parentItem = &item;
    // Menus built bottom-up get the right depth all the way down.
    submenu->setDepth(m_depth + 1, 32);
}

MenuItem* MyMenuP::newItem(int position, std::string label, MyMenuP* submenu)
{
    assert(m_count < MAX_ITEMS && "menu full");
    if (m_count >= MAX_ITEMS)
        return nullptr;
    position = std::max(0, std::min(position, m_count));
    // Copying runs from the end downwards, because going upwards would overwrite items that have
    // not moved yet.
    for (int i = m_count; i > position; --i) {
        m_items[i] = m_items[i - 1];
        if (MyMenuP* sub = m_items[i].m_submenu)
            sub->m_parentItem = &m_items[i];
    }
    // Pointers to moved items follow them.
    auto follow = [this, position](MenuItem*& p) {
        // m_count is still the old count here, so the range covers just the slots that moved. With
        // position 2 and 5 items, pointers to slots 2 to 4 go up by one and those to 0 and 1 stay.
        if (p && p >= m_items + position && p < m_items + m_count)
            ++p;
    };
    follow(m_hovered);
    follow(m_clicked);
    // s_selectedMenu may point into another menu's array, so it is only moved when s_selected says
    // it lies in this one.
    if (s_selected == this)
        follow(s_selectedMenu);

    MenuItem& item = m_items[position];
    item = MenuItem();
    item.m_label = std::move(label);
    // The count before the insertion, which equals the slot only when the item is appended.
    item.m_value = m_count;
    item.m_menu = this;
    ++m_count;
    attach(item, submenu);
    return &item;
}

MenuItem* MyMenuP::addItem(int code, MyMenuP* submenu) { return insertItem(m_count, code, submenu); }

MenuItem* MyMenuP::addItem(char const* label, MyMenuP* submenu)
{
    return newItem(m_count, cutText(label, MenuItem::MAX_TEXT), submenu);
}

MenuItem* MyMenuP::insertItem(int position, int code, MyMenuP* submenu)
{
    // Created without the submenu because attach has to run last: setting the code's icon
    // afterwards would overwrite the folder icon.
    MenuItem* item = newItem(position, cutText(mylb::getMessage(code), MenuItem::MAX_TEXT), nullptr);
    if (!item)
        return nullptr;
    item->m_code = code;
    item->m_icon = mylb::getIcon(code);
    attach(*item, submenu);
    return item;
}

MenuItem* MyMenuP::addTextItem(int code, char const* textKey)
{
    MenuItem* item = addItem(code, nullptr);
    if (item)
        item->m_textKey = cutText(textKey, MenuItem::MAX_TEXT);
    return item;
}

MenuItem* MyMenuP::getItemByCode(int code)
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i].m_code == code)
            return &m_items[i];
    return nullptr;
}

MenuItem* MyMenuP::findMenuItem(int x, int y)
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i].contains(x, y))
            return &m_items[i];
    return nullptr;
}

bool MyMenuP::frameContains(int x, int y) const
{
    if (m_frameLeft == 0 && m_frameTop == 0 && m_frameRight == 0 && m_frameBottom == 0)
        return false;
    return m_frameLeft <= x && x <= m_frameRight && m_frameTop <= y && y <= m_frameBottom;
}

MyMenuP* MyMenuP::findMenuByLabel(int x, int y)
{
    for (MyMenuP* m = this; m; m = m->m_parent)
        if (m->frameContains(x, y))
            return m;
    return nullptr;
}

MyMenuP* MyMenuP::getParent(int depth)
{
    MyMenuP* m = this;
    while (m && m->m_depth > depth)
        m = m->m_parent;
    return m;
}

void MyMenuP::select(bool on)
{
    for (int i = 0; i < m_count; ++i)
        m_items[i].m_selected = on;
}

void MyMenuP::select(int code, bool on)
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i].m_code == code)
            m_items[i].m_selected = on;
}

void MyMenuP::selectChoosenOnly()
{
    select(false);
    if (m_clicked)
        m_clicked->m_selected = true;
}

bool MyMenuP::onSelect(int x, int y)
{
    m_pressTime = std::chrono::steady_clock::now();
    MenuItem* hit = findMenuItem(x, y);
    m_hovered = hit;
    if (!hit)
        return false;
    select(false);
    hit->m_selected = true;
    return true;
}

int MyMenuP::onClick(int x, int y)
{
    // Forget the press.
    m_hovered = nullptr;
    m_pressDuration = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_pressTime).count();
    s_text.clear();
    s_textCode.clear();

    // A click on a frame makes that menu current.
    if (MyMenuP* framed = findMenuByLabel(x, y)) {
        s_me = framed;
        s_isDoubleClick = false;
        return MENU_CHANGED;
    }

    // The item under the point, if any and enabled.
    MenuItem* hit = findMenuItem(x, y);
    if (!hit) {
        m_clicked = nullptr;
        s_isDoubleClick = false;
        return NOTHING_HIT;
    }
    // Remembered before m_clicked changes, for the double-click test below. That test looks only
    // at the item, not at the time between clicks, and a click on empty space resets it.
    MenuItem* before = m_clicked;
    m_clicked = hit;
    if (!hit->m_enabled) {
        s_isDoubleClick = false;
        return NOTHING_HIT;
    }

    // A second click on the same item is a double click.
    s_isDoubleClick = hit == before;
    select(false);

    // Cancel and Back.
    if (hit->m_code == MenuItem::CODE_CANCEL) {
        s_isDoubleClick = false;
        return CANCELLED;
    }
    if (hit->m_code == MenuItem::CODE_BACK) {
        if (!m_parent) {
            // Nothing to go back to: the menu closes, as with Cancel.
            s_isDoubleClick = false;
            return CANCELLED;
        }
        s_me = m_parent;
        return MENU_CHANGED;
    }

    // Open a submenu, or hand back the code.
    int result = hit->m_code;
    if (MyMenuP* sub = hit->m_submenu) {
        s_isDoubleClick = false;
        s_me = sub;
        // s_me already points to the submenu here, while s_selected and s_selectedMenu still hold
        // the earlier click.
        if (s_agent)
            s_agent->beforeSelectMenu(hit, sub);
        result = SUBMENU_OPENED;
    } else if (!hit->m_textKey.empty()) {
        s_textCode = hit->m_textKey;
    }
    // Cancel, Back, frames and disabled items return earlier and leave the last real choice in
    // place.
    s_selected = this;
    s_selectedMenu = hit;
    return result;
}

void MyMenuP::drawItem(mylb::MyGraphics* g, MenuItem& item)
{
    const int x = item.m_x, y = item.m_y, w = item.m_w, h = item.m_h;
    const bool hovered = &item == m_hovered;

    mylb::MyColorBox box;
    if (hovered)
        box.setGradient(192, 192, 192, 255, 255, 255, 0);
    else
        box.setGradient(255, 255, 255, 192, 192, 192, 0);
    g->drawRectangle(x, y, w, h, static_cast<mylb::BaseColorItem const&>(box));

    std::string const& iconName = hovered && !item.m_hoverIcon.empty() ? item.m_hoverIcon : item.m_icon;
    mylb::MyBaseImage* image = iconName.empty() ? nullptr : mylb::MyBaseImage::findMyImage(iconName);
    int imageWidth = m_iconWidth;
    if (image) {
        const double scale = image->m_scaled ? image->m_scale : 1.0;
        int iw = static_cast<int>(image->getWidth() * scale);
        int ih = static_cast<int>(image->getHeight() * scale);
        // An icon taller than its row is drawn smaller, so that it stays inside the row.
        const int room = std::max(1, h - 4);
        bool fitted = image->m_scaled;
        // Scaling keeps the proportions: in a row 50 high the room is 46, so a 92 by 92 icon
        // becomes 46 by 46.
        if (ih > room) {
            iw = std::max(1, iw * room / ih);
            ih = room;
            fitted = true;
        }
        const int ix = x + 8, iy = y + (h - ih) / 2;
        imageWidth = iw;
        if (fitted)
            g->drawImage(image, ix, iy, iw, ih);
        else
            g->drawImage(image, ix, iy);
    }
    const int textX = x + imageWidth + 12;

    if (hovered)
        g->setTextColor(127, 127, 127);
    else if (item.m_selected && !item.m_submenu)
        g->setTextColor(127, 0, 0);
    else
        g->setTextColor(0, 0, 0);

    const bool split = m_lines > 1 && item.m_label.find_first_of(m_separators) != std::string::npos;
    if (!split) {
        g->drawText(textX, y, x + w - textX, h, item.m_label.c_str(), LABEL_FLAGS);
        return;
    }
    size_t start = 0;
    for (int i = 0; i < MAX_LINE_PARTS; ++i) {
        const size_t end = item.m_label.find_first_of(m_separators, start);
        const std::string part = item.m_label.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Lines are 18 pixels apart and centred as a block of m_lines: with h 100 and two lines
        // they start at y + 38 and y + 56. Parts past MAX_LINE_PARTS are not drawn.
        g->drawText(textX, y + (h - 18 * m_lines) / 2 + 6 + 18 * i, part.c_str());
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

void MyMenuP::draw(mylb::MyGraphics* g, mylb::IRect const& area)
{
    if (!g)
        return;
    const int W = area.right - area.left;
    const int H = area.bottom - area.top;
    const int columns = std::max(1, m_columns);

    // Rows of shown items.
    int shown = 0;
    for (int i = 0; i < m_count; ++i)
        if (m_items[i].m_shown)
            ++shown;
    // Rounds up, so 5 shown items in 2 columns give 3 rows.
    const int rows = (shown + columns - 1) / columns;

    // Sizes.
    const int h = std::max(1, m_lines) * (std::max(W, H) / 35 + 30);
    const int gap = 36 / columns;
    // The width leaves a gap on both sides of each column: 700 wide with 2 columns gives gap 18
    // and w 323, so the columns start at 18 and 359.
    const int w = (W - (columns + 1) * gap) / columns;
    const int top = (H - h * rows) / 2;

    // Title.
    if (!m_title.empty())
        g->drawText(gap, top - g->m_textHeight, m_title.c_str());

    // Items column by column.
    int x = gap, y = top, inColumn = 0;
    for (int i = 0; i < m_count; ++i) {
        MenuItem& item = m_items[i];
        if (!item.m_shown)
            continue;
        item.m_x = x;
        item.m_y = y;
        item.m_h = h;
        item.m_w = w;
        drawItem(g, item);
        y += h + 1;
        if (++inColumn == rows) {
            inColumn = 0;
            x += w + gap;
            y = top;
        }
    }
}

namespace sg {

bool onMenuSelect(int x, int y) { return MyMenuP::s_me ? MyMenuP::s_me->onSelect(x, y) : false; }

int onMenuClick(int x, int y) { return MyMenuP::s_me ? MyMenuP::s_me->onClick(x, y) : MyMenuP::NOTHING_HIT; }

MyMenuP* getMenu() { return MyMenuP::s_me; }

}  // namespace sg
