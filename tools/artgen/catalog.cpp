#include "catalog.h"

#include "families.h"
#include "view/pictureNames.h"

#include <QDir>
#include <QStringList>

namespace art {

namespace {

// Sizes of the off-board checkers pictures per folder of pictures::CHECKERS_FOLDERS: each a
// little under the smallest cell width that picks the folder, so a picture fits its cell.
const int kCheckersSizes[] = {44, 20, 32, 56, 68, 80, 100};

// Chess size classes: box up to 44, up to 76, above 76 (width up to 98), width above 98.
const int kChessSizes[] = {40, 45, 72, 96};

// The drawing of each style of pictures::XIANGQI_STYLES, in its order.
struct XiangqiVariant {
    int style;
    int size;
};
// Style 0 is "large" from a box of 65, styles 1 and 2 from 63: the large pictures stay below.
const XiangqiVariant kXiangqiVariants[] = {
    {0, 60}, {0, 40}, {1, 60}, {1, 40}, {2, 64},
};

constexpr int kShogiSmall = 48;  // boxes up to 70
constexpr int kShogiLarge = 72;
constexpr int kShogiAlfaerie = 64;  // always scaled to the box

// Group I in load order: pictures::ICONS_BEFORE_LEVELS, "face_win.png" and "face_lose.png"
// (from other files), the sixteen level numbers, then pictures::ICONS_AFTER_LEVELS.
//
// Pictures that the window and its dialogs name by resource path (actions, tool buttons,
// status bar, pickers, title pictures) and that no load above provides.
const char* const kWindowIcons[] = {
    "open",    "save",    "advise",    "menu",   "help",  "question",      "grid", "controls", "property",
    "stop",    "google",  "wikipedia", "engine", "clear", "change_player", "talk", "database", "list",
    "android", "desktop", "star",      "fics",   "time",  "home",          "redo", "swap",     "copy",
};
// Named by the message table and the in-board pages but loaded by no one above.
const char* const kMessageIcons[] = {"warning", "wait", "quote", "zu_logo"};
// The chess server dialogs and the engine manager.
const char* const kRemoteIcons[] = {"info", "giveup", "seek", "unseek", "guest", "run", "refresh", "find", "select"};

QImage anyIcon(const QString& base)
{
    QImage img = gameIcon(base);
    return img.isNull() ? commandIcon(base) : img;
}

std::vector<Picture> build()
{
    std::vector<Picture> out;
    auto add = [&out](const QString& group, const QString& name, const QString& path, std::function<QImage()> draw) {
        out.push_back(Picture{group, name, path, false, std::move(draw)});
    };
    auto absent = [&out](const QString& group, const QString& name, const QString& path) {
        out.push_back(Picture{group, name, path, true, {}});
    };

    // A. Schemes: the style command's icon, the two cell tiles and the board texture.
    for (int s = 0; s < 6; ++s) {
        const QString dir = QString(":/images/schemes/%1/").arg(pictures::SCHEMES[s].folder);
        const QString prefix = pictures::SCHEMES[s].prefix;
        add("A", QString("%1.png").arg(pictures::SCHEMES[s].folder), dir + "select.png", [s] { return schemeIcon(s); });
        add("A", prefix + "_dark", dir + "dark.png", [s] { return schemeTile(s, Tile::Dark); });
        // The forest light tile is named with a doubled slash; the resource system finds it.
        add("A", prefix + "_light", s == 1 ? dir + "/light.png" : dir + "light.png",
            [s] { return schemeTile(s, Tile::Light); });
        // Only desert, sea and wood paint a board texture.
        if (s == 0 || s == 4 || s == 5)
            add("A", prefix + "_background", dir + "background.png", [s] { return schemeTile(s, Tile::Background); });
        else
            absent("A", prefix + "_background", dir + "background.png");
    }

    // B. Window icons.
    add("B", "folder_closed.png", ":/images/folder_closed.png", [] { return commandIcon("folder_closed"); });
    add("B", "folder_open.png", ":/images/open_box.png", [] { return commandIcon("open_box"); });
    for (const char* n : {"exit", "first", "prev", "next", "last", "back", "restart"}) {
        const QString base = n;
        add("B", base + ".png", ":/images/" + base + ".png", [base] { return commandIcon(base); });
    }

    // C. Checkers pieces off the board, per size folder.
    for (int folder = 0; folder < 7; ++folder) {
        for (int i = 0; i < 8; ++i) {
            const QString path = QString(":/images/checkers/%1/checker_%2.png")
                                     .arg(pictures::CHECKERS_FOLDERS[folder], pictures::CHECKERS_PIECES[i]);
            const bool dark = (i % 2) == 0;
            const bool king = (i % 4) >= 2;
            const bool killed = i >= 4;
            const int size = kCheckersSizes[folder];
            add("C", path, path, [=] { return checkersPiece(size, dark, king, killed); });
        }
    }

    // D. Chess, four size classes of twelve pieces.
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < 6; ++k) {
            for (int side = 0; side < 2; ++side) {
                const QString path = QString(":/images/%1%2_%3.png")
                                         .arg(pictures::CHESS_FOLDERS[c], side ? "b" : "w", pictures::CHESS_KINDS[k]);
                const int size = kChessSizes[c];
                add("D", path, path, [=] { return chessPiece(size, k, side == 1); });
            }
        }
    }

    // E. Xiangqi: seven kinds, ten pictures each.
    for (int k = 0; k < 7; ++k) {
        for (int variant = 0; variant < 5; ++variant) {
            const XiangqiVariant& v = kXiangqiVariants[variant];
            const char* const name = pictures::XIANGQI_STYLES[variant];
            for (int side = 0; side < 2; ++side) {
                const QString suffix = *name ? QString("_") + name : QString();
                const QString path = QString(":/images/xiangqi/xiangqi_%1_%2%3.png")
                                         .arg(pictures::XIANGQI_KINDS[k], side ? "b" : "w", suffix);
                const int size = v.size, style = v.style;
                add("E", path, path, [=] { return xiangqiPiece(size, k, side == 1, style); });
            }
        }
    }

    // F. Three musketeers.
    add("F", ":/images/musketeers.png", ":/images/musketeers.png", musketeerPicture);
    add("F", ":/images/soldier.png", ":/images/soldier.png", soldierPicture);

    // G. Shogi: plain and 72 sets, the same with a western letter, the alfaerie set.
    auto shogi = [&](const QString& path, int size, int kind, bool gote, int set) {
        QString name = path;
        if (path == ":/images/shogi/gk.png")
            name = "gk";
        else if (path == ":/images/shogi/gk_e.png")
            name = "gk_e";
        else if (path == ":/images/shogi/alfaerie/gk_a.png")
            name = "gka";
        add("G", name, path, [=] { return shogiPiece(size, kind, gote, set); });
    };
    for (int set = 0; set < 2; ++set) {
        const QString e = set ? "_e" : "";
        for (int k = 0; k < 14; ++k) {
            const QString kind = pictures::SHOGI_KINDS[k];
            shogi(":/images/shogi/g" + kind + e + ".png", kShogiSmall, k, true, set);
            shogi(":/images/shogi/s" + kind + e + ".png", kShogiSmall, k, false, set);
            shogi(":/images/shogi/72/g" + kind + e + ".png", kShogiLarge, k, true, set);
            shogi(":/images/shogi/72/s" + kind + e + ".png", kShogiLarge, k, false, set);
        }
    }
    for (int k = 0; k < 14; ++k) {
        const QString kind = pictures::SHOGI_KINDS[k];
        shogi(":/images/shogi/alfaerie/g" + kind + "_a.png", kShogiAlfaerie, k, true, 2);
        shogi(":/images/shogi/alfaerie/s" + kind + "_a.png", kShogiAlfaerie, k, false, 2);
    }

    // H. Single game pieces and the minesweeper pictures.
    add("H", "cat.png", ":/images/cat.png", catPicture);
    add("H", "dog.png", ":/images/dog.png", dogPicture);
    add("H", "sokoban.png", ":/images/sokoban/sokoban.png", sokobanWorker);
    add("H", "treausure.png", ":/images/sokoban/treausure.png", sokobanTreasure);
    add("H", "mine_small.png", ":/images/mine/mine_small.png", [] { return minePicture(24); });
    add("H", "mine_tiny.png", ":/images/mine/mine_tiny.png", [] { return minePicture(16); });
    add("H", "mine.png", ":/images/mine/mine.png", [] { return minePicture(32); });
    add("H", "flag_small.png", ":/images/mine/flag_small.png", [] { return flagPicture(24); });
    add("H", "flag_tiny.png", ":/images/mine/flag_tiny.png", [] { return flagPicture(16); });
    add("H", "flag.png", ":/images/mine/flag.png", [] { return flagPicture(32); });

    // I. Game and command icons.
    for (const char* n : pictures::ICONS_BEFORE_LEVELS) {
        const QString base = n;
        add("I", base + ".png", ":/images/" + base + ".png", [base] { return anyIcon(base); });
    }
    add("I", "face_win.png", ":/images/face_smile.png", [] { return commandIcon("face_smile"); });
    add("I", "face_lose.png", ":/images/face_sad.png", [] { return commandIcon("face_sad"); });
    for (int n = 1; n <= 16; ++n)
        add("I", QString("n%1.png").arg(n), QString(":/images/n/n%1.png").arg(n), [n] { return levelBadge(n, 32); });
    for (const char* n : pictures::ICONS_AFTER_LEVELS) {
        const QString base = n;
        add("I", base + ".png", ":/images/" + base + ".png", [base] { return anyIcon(base); });
    }

    // Pictures outside the painter's set.
    for (const char* n : kWindowIcons) {
        const QString base = n;
        add("window", "-", ":/images/" + base + ".png", [base] { return commandIcon(base); });
    }
    add("window", "-", ":/images/games/chess.png", [] { return gamePicture("chess"); });
    add("window", "-", ":/images/games/xiangqi.png", [] { return gamePicture("xiangqi"); });
    // The seventeenth level ("Impossible") is named by the message table beside the sixteen.
    add("message", "n17.png", ":/images/n/n17.png", [] { return levelBadge(17, 32); });
    for (const char* n : kMessageIcons) {
        const QString base = n;
        add("message", "-", ":/images/" + base + ".png", [base] { return commandIcon(base); });
    }
    for (const char* n : kRemoteIcons) {
        const QString base = n;
        add("remote", "-", ":/images/" + base + ".png", [base] { return commandIcon(base); });
    }
    // The xiangqi picker's Chinese-character buttons read the help folder's copies.
    for (int k = 0; k < 7; ++k)
        for (int side = 0; side < 2; ++side)
            add("help", "-",
                QString(":/help/images/xiangqi/xiangqi_%1_%2_china.png")
                    .arg(pictures::XIANGQI_KINDS[k], side ? "b" : "w"),
                [=] { return xiangqiPiece(40, k, side == 1, 0); });
    return out;
}

}  // namespace

const std::vector<Picture>& catalogue()
{
    static const std::vector<Picture> list = build();
    return list;
}

QString fileOf(const QString& resourcePath)
{
    QString p = resourcePath;
    if (p.startsWith(":/"))
        p = p.mid(2);
    return QDir::cleanPath(p);
}

QString manifestText()
{
    QString out;
    out += "# Pictures of the program, drawn by tools/artgen (do not edit by hand; rerun it).\n";
    out += "# One line per picture: <group> <registry name> <resource path> [absent]\n";
    out += "# Groups A to I are the board painter's loads, in load order: A schemes, B window\n";
    out += "# icons, C checkers, D chess, E xiangqi, F musketeers, G shogi, H single pieces,\n";
    out += "# I game and command icons. A later load of the same name wins in the registry.\n";
    out += "# \"absent\" marks a load whose file the resources do not hold (an empty picture).\n";
    out += "# Further groups name pictures that are reached by path only (registry name \"-\")\n";
    out += "# or that the message table names: window, message, remote, help.\n";
    for (const Picture& p : catalogue()) {
        out += p.group + ' ' + p.name + ' ' + p.path;
        if (p.absent)
            out += " absent";
        out += '\n';
    }
    return out;
}

}  // namespace art
