/*
 * Backs the board painter with Qt and with its pictures. Construction settles the screen density,
 * fills the picture tables inherited from GBoard and hands the schemes their tiles. After that,
 * one draw routine serves two surfaces: paint aims it at a QPainter, signature at a recorder that
 * turns the drawing into a number. stateKey gives a number too, but reads it from the board,
 * engine and menu text without drawing. Checkers pieces go through the drawCheckers hook, which
 * tells the two surfaces apart itself.
 */
#include "view/helperBoard.h"

#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>

#include <cstdio>

#include "base/myQTAppl.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/myMenuP.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "view/boardColorScheme.h"
#include "view/pictureNames.h"

namespace {

// Stands in when the caller asks for the application's density and there is no application object
// or its value is not positive.
constexpr double NO_SCREEN_DPI = 96.0;

// The pattern must hold exactly one int conversion. The result is cut at 63 characters by the
// buffer.
std::string format(char const* pattern, int n)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

}  // namespace

// A negative dpi asks for the application's own value: -1 becomes 120 if the application reports
// 120, and 96 without one. Zero or more is kept as given. The density must be settled before
// loadImages, which derives the line factor from it, and loadImages must run before the tile loop,
// which finds the tiles by the names given there.
HelperBoard::HelperBoard(double dpi) : m_dpi(dpi)
{
    if (m_dpi < 0.0) {
        mylb::MyQTAppl const* appl = mylb::MyQTAppl::m_pMyQtAppl;
        m_dpi = appl && appl->m_dpi > 0.0 ? appl->m_dpi : NO_SCREEN_DPI;
    }
    initColors();
    loadImages();
    // The tiles of the schemes; forest, winter and orange keep their flat board colour.
    for (int id = 0; id < STYLE_COUNT; ++id) {
        // The same id indexes the style table and the picture names, so both tables have to keep
        // the same order of schemes.
        BoardColorScheme& scheme = *g_styleTable[id];
        std::string const prefix = pictures::SCHEMES[id].prefix;
        scheme.m_tileA = mylb::MyBaseImage::findMyImage(prefix + "_dark");
        scheme.m_tileB = mylb::MyBaseImage::findMyImage(prefix + "_light");
        const bool textured = id == 0 || id == 4 || id == 5;
        scheme.m_tileBoard = textured ? mylb::MyBaseImage::findMyImage(prefix + "_background") : nullptr;
    }
}

HelperBoard::~HelperBoard()
{
    mylb::MyBaseImage::freeAll();
    MyCheckersImage::releaseAll();
    // The schemes are reached through a global table and are not owned here. Their tile pointers
    // are cleared so that none refers to a picture released with this object.
    for (BoardColorScheme* scheme : g_styleTable)
        scheme->m_tileA = scheme->m_tileB = scheme->m_tileBoard = nullptr;
    set(nullptr);
}

// The new MyImage is owned by m_pictures, while the pointer given to the caller is whatever
// MyImage::load returned. Each request is also noted in m_loads, where a missing path is replaced
// by the name.
MyImage* HelperBoard::load(char const* name, char const* path)
{
    m_pictures.push_back(std::make_unique<MyImage>());
    MyImage* image = m_pictures.back()->load(name, path);
    m_loads.push_back({name, path ? path : name, image});
    return image;
}

void HelperBoard::loadImages()
{
    // A. Scheme pictures.
    for (auto const& s : pictures::SCHEMES) {
        const std::string dir = std::string(":/images/schemes/") + s.folder + "/";
        // The prefix makes the names the constructor searches for, so a change here has to be made
        // there as well: "green" gives green_dark, green_light and green_background.
        const std::string prefix = s.prefix;
        load((std::string(s.folder) + ".png").c_str(), (dir + "select.png").c_str());
        load((prefix + "_dark").c_str(), (dir + "dark.png").c_str());
        // The forest light tile's path is written with a doubled slash.
        load((prefix + "_light").c_str(), (dir + (prefix == "green" ? "/light.png" : "light.png")).c_str());
        load((prefix + "_background").c_str(), (dir + "background.png").c_str());
    }
    // B. Window icons.
    load("folder_closed.png", ":/images/folder_closed.png");
    load("folder_open.png", ":/images/open_box.png");
    for (char const* n : {"exit.png", "first.png", "prev.png", "next.png", "last.png", "back.png", "restart.png"})
        load(n, (std::string(":/images/") + n).c_str());
    // C. Checkers, off the board.
    for (int f = 0; f < CHECKERS_FOLDERS; ++f)
        for (int p = 0; p < 8; ++p) {
            const std::string path = std::string(":/images/checkers/") + pictures::CHECKERS_FOLDERS[f] + "/checker_" +
                                     pictures::CHECKERS_PIECES[p] + ".png";
            // Pieces 0 to 3 take the table slot of their own position; 4 to 7 get no slot in this
            // loop.
            MyImage* image = load(path.c_str());
            if (p < 4)
                m_checkersImages[f][p] = image;
        }
    // The captured pieces in the table order black, king_black, white, king_white.
    for (int f = 0; f < CHECKERS_FOLDERS; ++f) {
        // The checkers pictures were loaded without a separate path, so their path is their name.
        // This must build exactly the string used in the loop above.
        auto find = [&](char const* piece) {
            return mylb::MyBaseImage::findMyImage(std::string(":/images/checkers/") + pictures::CHECKERS_FOLDERS[f] +
                                                  "/checker_" + piece + ".png");
        };
        m_checkersKilledImages[f][0] = find("black_killed");
        m_checkersKilledImages[f][1] = find("king_black_killed");
        m_checkersKilledImages[f][2] = find("white_killed");
        m_checkersKilledImages[f][3] = find("king_white_killed");
    }
    // D. Chess, four size classes.
    for (int s = 0; s < CHESS_SIZES; ++s)
        for (int p = 0; p < 12; ++p)
            m_chessImages[s][p] = load((std::string(":/images/") + pictures::CHESS_FOLDERS[s] + (p % 2 ? "b_" : "w_") +
                                        pictures::CHESS_KINDS[p / 2] + ".png")
                                           .c_str());
    // E. Xiangqi.
    for (int k = 0; k < 7; ++k)
        for (int s = 0; s < 10; ++s) {
            // The ten pictures of a kind are five styles with two sides each: s / 2 picks the
            // style and s % 2 the side. For k = 2 and s = 5 that is style 2, side "b", stored in
            // slot 25.
            const std::string style = pictures::XIANGQI_STYLES[s / 2];
            m_xiangqiImages[10 * k + s] = load((std::string(":/images/xiangqi/xiangqi_") + pictures::XIANGQI_KINDS[k] +
                                                "_" + (s % 2 ? "b" : "w") + (style.empty() ? "" : "_" + style) + ".png")
                                                   .c_str());
        }
    // F.
    m_musketeerImage = load(":/images/musketeers.png");
    m_soldierImage = load(":/images/soldier.png");
    // G. Shogi: per kind plain and 72, then the same with "_e", then alfaerie.
    auto shogi = [this](std::string const& path) {
        // Three pictures get short names; the others are named by their path. The whole path is
        // compared, so the gk picture in the 72 folder does not match.
        if (path == ":/images/shogi/gk.png")
            return load("gk", path.c_str());
        if (path == ":/images/shogi/gk_e.png")
            return load("gk_e", path.c_str());
        if (path == ":/images/shogi/alfaerie/gk_a.png")
            return load("gka", path.c_str());
        return load(path.c_str());
    };
    // Plain pictures fill sets 0 and 2, the "_e" ones sets 1 and 3. With e = 1 and k = 3, the "g"
    // and "s" pictures go to slots 6 and 7 of set 1, and their 72 versions to the same slots of
    // set 3.
    for (int e = 0; e < 2; ++e) {
        const char* suffix = e ? "_e.png" : ".png";
        for (int k = 0; k < 14; ++k) {
            const std::string kind = pictures::SHOGI_KINDS[k];
            m_shogiImages[e][2 * k] = shogi(":/images/shogi/g" + kind + suffix);
            m_shogiImages[e][2 * k + 1] = shogi(":/images/shogi/s" + kind + suffix);
            m_shogiImages[2 + e][2 * k] = shogi(":/images/shogi/72/g" + kind + suffix);
            m_shogiImages[2 + e][2 * k + 1] = shogi(":/images/shogi/72/s" + kind + suffix);
        }
    }
    for (int k = 0; k < 14; ++k) {
        const std::string kind = pictures::SHOGI_KINDS[k];
        m_shogiImages[4][2 * k] = shogi(":/images/shogi/alfaerie/g" + kind + "_a.png");
        m_shogiImages[4][2 * k + 1] = shogi(":/images/shogi/alfaerie/s" + kind + "_a.png");
    }
    // H. Single game pictures.
    m_catImage = load("cat.png", ":/images/cat.png");
    m_dogImage = load("dog.png", ":/images/dog.png");
    m_sokobanImage = load("sokoban.png", ":/images/sokoban/sokoban.png");
    m_treasureImage = load("treausure.png", ":/images/sokoban/treausure.png");
    m_mineImages[1] = load("mine_small.png", ":/images/mine/mine_small.png");
    m_mineImages[2] = load("mine_tiny.png", ":/images/mine/mine_tiny.png");
    m_mineImages[0] = load("mine.png", ":/images/mine/mine.png");
    m_flagImages[1] = load("flag_small.png", ":/images/mine/flag_small.png");
    m_flagImages[2] = load("flag_tiny.png", ":/images/mine/flag_tiny.png");
    m_flagImages[0] = load("flag.png", ":/images/mine/flag.png");
    // I. Game and command icons; "mine.png" here is the game icon.
    for (char const* n : pictures::ICONS_BEFORE_LEVELS)
        load((std::string(n) + ".png").c_str(), (std::string(":/images/") + n + ".png").c_str());
    load("face_win.png", ":/images/face_smile.png");
    load("face_lose.png", ":/images/face_sad.png");
    for (int n = 1; n <= 16; ++n)
        load(format("n%d.png", n).c_str(), format(":/images/n/n%d.png", n).c_str());
    for (char const* n : pictures::ICONS_AFTER_LEVELS)
        load((std::string(n) + ".png").c_str(), (std::string(":/images/") + n + ".png").c_str());

    MyCheckersImage::init();
    m_lineFactor = m_dpi >= HIGH_DPI ? 2 : 1;
}

void HelperBoard::paint(QPainter* painter, QPaintEvent* event, int /*phase*/)
{
    if (!painter || !event)
        return;
    paint(painter, event->rect());
}

void HelperBoard::paint(QPainter* painter, QRect const& area)
{
    if (!painter)
        return;
    m_graphics.m_pPainter = painter;
    // The surface takes the size of the whole device, even when only a part of it is repainted.
    // Without a device the former size stays.
    if (QPaintDevice const* device = painter->device()) {
        m_graphics.m_width = device->width();
        m_graphics.m_height = device->height();
    }
    set(&m_graphics);
    // A fresh painter gets the surface's pen and font.
    m_graphics.onPenColorChange();
    m_graphics.setFontValues();
    m_graphics.onTextStyleChange();
    mylb::IRect rect;
    rect.left = area.left();
    // QRect::right() and bottom() are the last pixel inside, so a 100 pixel wide area from 0 ends
    // at 99.
    rect.right = area.right();
    rect.top = area.top();
    rect.bottom = area.bottom();
    draw(rect);
}

// Draws the full area on the recording surface and then puts the former surface back. This is a
// real drawing pass: where it reaches drawStones, a flashing cell advances by one step just as it
// does in paint.
std::uint64_t HelperBoard::signature(int width, int height)
{
    m_signature.reset(width, height);
    mylb::MyGraphics* previous = set(&m_signature);
    m_signature.onPenColorChange();
    m_signature.setFontValues();
    m_signature.onTextStyleChange();
    mylb::IRect rect;
    // Inclusive bounds, matching those paint takes from its QRect.
    rect.right = width - 1;
    rect.bottom = height - 1;
    draw(rect);
    set(previous);
    return m_signature.value();
}

// Reads the model only, so it can be called without moving an animation on. Addresses are mixed in
// to identify the scheme, the game and the selected cells, so keys can be compared within one run
// of the program but not between runs.
std::uint64_t HelperBoard::stateKey(int width, int height) const
{
    std::uint64_t key = PaintSignature::START;
    auto add = [&key](std::int64_t n) { key = PaintSignature::mix(key, n); };
    add(width);
    add(height);
    add(reinterpret_cast<std::intptr_t>(g_curStyle));
    XBase* core = XBase::me();
    // Without a core or a board the key covers just the size and the scheme.
    if (!core || !core->m_pBoard)
        return key;
    BaseBoard const& board = *core->m_pBoard;
    XEngine const& engine = core->m_engine;
    for (std::int64_t n :
         {std::int64_t(core->m_mode), reinterpret_cast<std::intptr_t>(core->getGame()),
          reinterpret_cast<std::intptr_t>(board.m_from), reinterpret_cast<std::intptr_t>(board.m_to),
          std::int64_t(board.m_setupState), std::int64_t(board.m_setupSide), std::int64_t(board.m_rowsFromTop),
          std::int64_t(board.m_count), std::int64_t(engine.m_moveIndex), std::int64_t(engine.m_side),
          std::int64_t(MyMenuP::s_text.size()), std::int64_t(MyMenuP::s_textCode.size())})
        add(n);
    for (int i = 0; i < board.m_count; ++i) {
        CELL const& c = board.m_cells[i];
        // Packs six fields into one number. They stay apart while they are not negative and fit
        // their room: 8 bits for each of the first four, 12 for the tag (up to 4095). Stone 1,
        // type 1 and mark 3 with the rest zero give 1 + 256 + 50331648 = 50331905. The casts widen
        // before the shift, since an int cannot be shifted by 32 or more.
        add(c.m_drawnStone | std::int64_t(c.m_drawnType) << 8 | std::int64_t(c.m_available) << 16 |
            std::int64_t(c.m_mark) << 24 | std::int64_t(c.m_tag) << 32 | std::int64_t(c.m_moveNumber) << 44);
        add(c.m_value | std::int64_t(c.m_value2) << 32);
    }
    return key;
}

// Passes the new mode to the callback, if one is set.
void HelperBoard::onNewMode()
{
    if (m_onNewMode)
        m_onNewMode(m_boardMode);
}

// The stone chooses side and state: 0 and 1 are the normal pieces, 7 and 8 the captured forms that
// blinkSwap pairs with them. Type 1 is a king and every other type a man, so stone 7 with type 1
// gives xKingKilled. Any other stone returns false before anything is drawn or recorded.
bool HelperBoard::drawCheckers(mylb::MyGraphics* g, STONE stone, STONE_TYPE type, int x, int y, int w, int h)
{
    MyCheckersImage* piece = nullptr;
    switch (stone) {
    case 0:
        piece = type == 1 ? &MyCheckersImage::xKing : &MyCheckersImage::xMan;
        break;
    case 1:
        piece = type == 1 ? &MyCheckersImage::oKing : &MyCheckersImage::oMan;
        break;
    case 7:
        piece = type == 1 ? &MyCheckersImage::xKingKilled : &MyCheckersImage::xManKilled;
        break;
    case 8:
        piece = type == 1 ? &MyCheckersImage::oKingKilled : &MyCheckersImage::oManKilled;
        break;
    default:
        return false;
    }
    // A recorder gets the six arguments in place of pixels. Returning here also leaves the size of
    // the shared piece untouched.
    if (auto* signature = dynamic_cast<PaintSignature*>(g)) {
        for (std::int64_t n : {stone, type, x, y, w, h})
            signature->add(n);
        return true;
    }
    // The pieces are static and shared by all callers, so the size left by the last call has to be
    // replaced before each drawing.
    piece->setSize(w, h);
    // Drawn on the given surface when it is a Qt surface with a painter.
    auto* surface = dynamic_cast<MyQTGraphics*>(g);
    if (surface && surface->m_pPainter)
        piece->draw(*surface->m_pPainter, x, y);
    // True even if the surface had no painter: the answer says that the stone is a checkers piece,
    // not that pixels were drawn.
    return true;
}
