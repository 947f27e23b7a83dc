// The picture manifest against the board painter's load list and the compiled resources.
// The expected load list is written out here on its own, from the painter's rules, so that
// the generator's list is checked against an independent copy.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/myMessages.h"
#include "imageManifest.h"

namespace {

using Entry = viewtest::ManifestEntry;
using viewtest::readImageManifest;

// The board painter's loads, groups A to I, in load order.
std::vector<Entry> expectedLoads()
{
    // Entries are compared index by index with the manifest, so the order of the calls matters as
    // much as their content. By group the counts are A 24, B 9, C 56, D 48, E 70, F 2, G 140, H 10
    // and I 135, together 494.
    std::vector<Entry> out;
    auto load = [&out](const char* g, const QString& name, const QString& path, bool absent = false) {
        out.push_back({g, name, path, absent});
    };
    auto byPath = [&](const char* g, const QString& path) { load(g, path, path); };

    // A: per scheme the style icon, dark, light and background; only desert, sea and wood have a
    // background file; the forest light path has a doubled slash.
    const QStringList schemes = {"desert", "forest", "winter", "orange", "sea", "wood"};
    // Runs parallel to schemes by index. Forest is the one that differs: its icon is forest.png,
    // but its tiles are green_dark, green_light and green_background.
    const QStringList prefixes = {"desert", "green", "winter", "orange", "sea", "wood"};
    for (int i = 0; i < 6; ++i) {
        const QString dir = ":/images/schemes/" + schemes[i] + "/";
        load("A", schemes[i] + ".png", dir + "select.png");
        load("A", prefixes[i] + "_dark", dir + "dark.png");
        // dir already ends in a slash, so for i 1 the extra one gives
        // :/images/schemes/forest//light.png. Paths are compared as text, so a single slash here
        // would not match.
        load("A", prefixes[i] + "_light", dir + (i == 1 ? "/light.png" : "light.png"));
        // The three schemes without the file still get an entry, marked absent, because the
        // painter tries the load; so each scheme adds four entries, 24 in all.
        load("A", prefixes[i] + "_background", dir + "background.png", i == 1 || i == 2 || i == 3);
    }
    // B
    load("B", "folder_closed.png", ":/images/folder_closed.png");
    load("B", "folder_open.png", ":/images/open_box.png");
    for (const char* n : {"exit", "first", "prev", "next", "last", "back", "restart"})
        load("B", QString(n) + ".png", QString(":/images/") + n + ".png");
    // C: every checkers picture is present, also the one the original set lacked.
    for (const char* folder : {"regular", "tiny", "small", "large", "huge", "xhuge", "xxhuge"})
        for (const char* piece : {"black", "white", "king_black", "king_white", "black_killed", "white_killed",
                                  "king_black_killed", "king_white_killed"})
            byPath("C", QString(":/images/checkers/%1/checker_%2.png").arg(folder, piece));
    // D
    for (const char* folder : {":/images/chess/", ":/images/chess/45/", ":/images/chess/72/", ":/images/chess/96/"})
        for (const char* piece : {"pawn", "bishop", "knight", "rook", "queen", "king"})
            for (const char* side : {"w_", "b_"})
                byPath("D", QString(folder) + side + piece + ".png");
    // E
    for (const char* kind : {"pawn", "advisor", "minister", "cannon", "chariots", "horse", "general"})
        for (const char* suffix : {"w_china", "b_china", "w_china_small", "b_china_small", "w", "b", "w_small",
                                   "b_small", "w_alfaerie", "b_alfaerie"})
            byPath("E", QString(":/images/xiangqi/xiangqi_%1_%2.png").arg(kind, suffix));
    // F
    byPath("F", ":/images/musketeers.png");
    byPath("F", ":/images/soldier.png");
    // G
    const QStringList kinds = {"p", "k", "g", "s", "l", "n", "b", "r", "pp", "ps", "pb", "pr", "pl", "pn"};
    // The name is the path except for three pictures that get a short one: gk, gk_e and gka. They
    // are handled here so that the loops below need not know of them.
    auto shogi = [&](const QString& path) {
        QString name = path;
        if (path == ":/images/shogi/gk.png")
            name = "gk";
        else if (path == ":/images/shogi/gk_e.png")
            name = "gk_e";
        else if (path == ":/images/shogi/alfaerie/gk_a.png")
            name = "gka";
        load("G", name, path);
    };
    // The suffix is the outer loop, so all plain pictures come before all "_e" ones. Within a kind
    // the order is g, s, then both again from the 72 folder: gp, sp, 72/gp, 72/sp, then gk. Two
    // suffixes, 14 kinds and four pictures make 112.
    for (const QString e : {"", "_e"})
        for (const QString& k : kinds) {
            shogi(":/images/shogi/g" + k + e + ".png");
            shogi(":/images/shogi/s" + k + e + ".png");
            shogi(":/images/shogi/72/g" + k + e + ".png");
            shogi(":/images/shogi/72/s" + k + e + ".png");
        }
    // This set has no "_e" pictures: 14 kinds in g and s add 28, which makes 140 for the group.
    for (const QString& k : kinds) {
        shogi(":/images/shogi/alfaerie/g" + k + "_a.png");
        shogi(":/images/shogi/alfaerie/s" + k + "_a.png");
    }
    // H
    load("H", "cat.png", ":/images/cat.png");
    load("H", "dog.png", ":/images/dog.png");
    load("H", "sokoban.png", ":/images/sokoban/sokoban.png");
    load("H", "treausure.png", ":/images/sokoban/treausure.png");
    for (const char* n : {"mine_small", "mine_tiny", "mine", "flag_small", "flag_tiny", "flag"})
        load("H", QString(n) + ".png", QString(":/images/mine/") + n + ".png");
    // I
    const QStringList before = {"checkers_80_cells",
                                "checkers_80_cells_giveaway",
                                "zu",
                                "amazon",
                                "annexation",
                                "argentina",
                                "armenia",
                                "ataxx",
                                "barrier",
                                "bluenile",
                                "breakthrough",
                                "cancel",
                                "camelot",
                                "camette",
                                "cam",
                                "chivalry",
                                "catsdogs",
                                "cavalieri_all_assalto",
                                "chad",
                                "checkers_br",
                                "checkers_br_giveaway",
                                "checkers_br_2step",
                                "cn_checkers",
                                "cn_checkers_giveaway",
                                "sri_lanka_checkers",
                                "frisian_checkers",
                                "crowded_checkers",
                                "malaysia_checkers",
                                "czech_checkers",
                                "diag_checkers",
                                "diag_checkers_giveaway",
                                "germany_checkers",
                                "germany_checkers_giveaway",
                                "checkers_in",
                                "checkers_in_giveaway",
                                "checkers_italian",
                                "north_checkers",
                                "ossetian",
                                "portugal_checkers",
                                "portugal_checkers_giveaway",
                                "checkers_rs",
                                "checkers_rs_2step",
                                "checkers_sp",
                                "checkers_sp_giveaway",
                                "checkers_rs_giveaway",
                                "checkers",
                                "checkers_giveaway",
                                "chess",
                                "clobber",
                                "croda",
                                "dameo",
                                "gothic_checkers",
                                "checkers_sparse",
                                "filipino",
                                "entropy",
                                "halma",
                                "isola",
                                "trident",
                                "stairs",
                                "plane",
                                "columns",
                                "dama_classic",
                                "ball_in_columns",
                                "nine_men_morris",
                                "twelve_men_morris",
                                "mine"};
    const QStringList after = {"from_down_to_top",
                               "from_top_to_down",
                               "book",
                               "optim",
                               "ev",
                               "compare",
                               "gomoku",
                               "bluegray",
                               "hexagon",
                               "hexdame",
                               "information",
                               "update_me",
                               "krpente",
                               "knight_tour",
                               "loa",
                               "macbeth",
                               "man",
                               "man_man",
                               "man_computer",
                               "computer_man",
                               "computer",
                               "robot",
                               "kruzno",
                               "musketeers3",
                               "neutron",
                               "othello",
                               "reverse_othello",
                               "pente",
                               "checkers_pool",
                               "checkers_pool_giveaway",
                               "pskov_checkers",
                               "puzzle_15",
                               "quadwrangle",
                               "right",
                               "renju",
                               "stack4",
                               "shakti",
                               "shogi",
                               "sudoku",
                               "tablut",
                               "target",
                               "thai",
                               "troll",
                               "turkish_checkers",
                               "why",
                               "web-browser",
                               "zonesh",
                               "xiangqi",
                               "xiangqi_western",
                               "xiangqi_alfaerie",
                               "yes"};
    for (const QString& n : before)
        load("I", n + ".png", ":/images/" + n + ".png");
    load("I", "face_win.png", ":/images/face_smile.png");
    load("I", "face_lose.png", ":/images/face_sad.png");
    // Both ends count: n1.png to n16.png, read from the n folder.
    for (int i = 1; i <= 16; ++i)
        load("I", QString("n%1.png").arg(i), QString(":/images/n/n%1.png").arg(i));
    for (const QString& n : after)
        load("I", n + ".png", ":/images/" + n + ".png");
    return out;
}

// The length is tested too because strings compare letter by letter: "AB" would otherwise pass as
// lying between "A" and "I".
bool isLoadGroup(const QString& g) { return g.size() == 1 && g >= "A" && g <= "I"; }

TEST(ImageManifest, LoadsFollowThePainterOrderExactly)
{
    const std::vector<Entry> manifest = readImageManifest();
    ASSERT_FALSE(manifest.empty()) << "no :/images/MANIFEST.txt";
    std::vector<Entry> loads;
    for (const Entry& e : manifest)
        if (isLoadGroup(e.group))
            loads.push_back(e);
    const std::vector<Entry> expected = expectedLoads();
    EXPECT_EQ(expected.size(), 494u);
    ASSERT_EQ(loads.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(loads[i], expected[i]) << "at load " << i;
    // The load groups come first, the other pictures after them.
    size_t firstOther = manifest.size();
    // With 494 loads in total, a first other entry at index 494 means that no load comes later. If
    // there were no other entry, firstOther would stay at the manifest's size.
    for (size_t i = 0; i < manifest.size(); ++i)
        if (!isLoadGroup(manifest[i].group)) {
            firstOther = i;
            break;
        }
    EXPECT_EQ(firstOther, expected.size());
}

TEST(ImageManifest, EveryListedPictureIsCompiledInAndLoads)
{
    const std::vector<Entry> manifest = readImageManifest();
    ASSERT_FALSE(manifest.empty());
    QSet<QString> paths;
    for (const Entry& e : manifest) {
        // A path may occur only once, although a name may be given twice.
        EXPECT_FALSE(paths.contains(e.path)) << "listed twice: " << e;
        paths.insert(e.path);
        // For an absent entry the check is reversed, and decoding is skipped because there is
        // nothing to read.
        if (e.absent) {
            EXPECT_FALSE(QFile::exists(e.path)) << "marked absent but present: " << e;
            continue;
        }
        EXPECT_TRUE(QFile::exists(e.path)) << e;
        // A file can be in the resources and still not decode, so the picture is read as well.
        const QImage img(e.path);
        EXPECT_FALSE(img.isNull()) << e;
        EXPECT_GE(img.width(), 16) << e;
    }
}

TEST(ImageManifest, DoubledSlashPathLoads)
{
    // The forest light tile is loaded through a path with "//"; the resource lookup must find it.
    const QImage img(":/images/schemes/forest//light.png");
    ASSERT_FALSE(img.isNull());
    // Both spellings must lead to the same picture, judged here by its size.
    EXPECT_EQ(img.size(), QImage(":/images/schemes/forest/light.png").size());
}

// The reverse of the listing test above: it starts from the files, so a picture added without a
// manifest line is found.
TEST(ImageManifest, EveryCompiledPictureIsListed)
{
    QSet<QString> listed;
    // cleanPath() turns forest//light.png into forest/light.png, the form in which the directory
    // iterator returns it; without it this tile would be reported as unlisted.
    for (const Entry& e : readImageManifest())
        listed.insert(QDir::cleanPath(e.path));
    int seen = 0;
    for (const char* root : {":/images", ":/help/images"}) {
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path == ":/images/MANIFEST.txt")
                continue;
            ++seen;
            EXPECT_TRUE(listed.contains(path)) << "not in the manifest: " << path.toStdString();
        }
    }
    // Without this an empty resource tree would pass, as the loop would check nothing. The
    // painter's own present pictures are 491 (494 less 3 absent), so the other pictures are needed
    // to get past 500.
    EXPECT_GT(seen, 500);
}

TEST(ImageManifest, EveryMessageIconExists)
{
    // A message icon is found by registry name (menus) or as ":/images/<name>" (prompt line).
    QSet<QString> names;
    // An entry named "-" gives no name to look up, and an absent picture would give a name without
    // a picture, so both are left out.
    for (const Entry& e : readImageManifest())
        if (e.name != "-" && !e.absent)
            names.insert(e.name);
    int icons = 0;
    for (int code = 0; code < MSG_COUNT; ++code) {
        const QString icon = QString::fromUtf8(mylb::getIcon(code));
        if (icon.isEmpty())
            continue;
        ++icons;
        // One of the two ways is enough. face_win.png, for example, is found by name, since its
        // file is called face_smile.png.
        EXPECT_TRUE(names.contains(icon) || QFile::exists(":/images/" + icon))
            << "message " << code << " names " << icon.toStdString();
    }
    // Guards against a table that has lost its icons, for which the loop above would check
    // nothing.
    EXPECT_GT(icons, 150);
    // The prompt icons the window names itself, and the pictures of the in-board end page.
    for (const char* icon : {"warning.png", "wait.png", "computer.png", "quote.png", "zu_logo.png", "right.png",
                             "face_win.png", "face_lose.png", "man.png", "robot.png"})
        EXPECT_TRUE(names.contains(icon) || QFile::exists(QString(":/images/") + icon)) << icon;
}

// Mean absolute difference between two columns (or rows) of an image.
double lineDifference(const QImage& img, bool columns, int a, int b)
{
    // The result is per pixel and adds the three colour channels, so it runs from 0 to 765. Two
    // columns that differ by 2 in red and 1 in blue at each pixel give 3. The image must have at
    // least one pixel along the line.
    double sum = 0;
    const int n = columns ? img.height() : img.width();
    for (int i = 0; i < n; ++i) {
        const QRgb p = columns ? img.pixel(a, i) : img.pixel(i, a);
        const QRgb q = columns ? img.pixel(b, i) : img.pixel(i, b);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
    return sum / n;
}

TEST(ImageManifest, SchemeTilesRepeatWithoutSeams)
{
    int tiles = 0;
    for (const Entry& e : readImageManifest()) {
        // Leaves the dark, light and background tiles: the scheme icons are the names ending in
        // .png, and absent backgrounds have no pixels.
        if (e.group != "A" || e.absent || e.name.endsWith(".png"))
            continue;
        ++tiles;
        // One pixel format for every tile, so that a palette or alpha in the file plays no part in
        // the comparison.
        const QImage img = QImage(e.path).convertToFormat(QImage::Format_RGB32);
        // The loop and the wrap checks below use 63 as the last index, so another size must stop
        // the test.
        ASSERT_EQ(img.size(), QSize(64, 64)) << e;
        // Across the wrap (last to first column or row) the texture must change no more than it
        // does between neighbours inside the tile.
        double inside = 0;
        // Takes the largest step between neighbours, columns and rows together, over the pairs 1-2
        // to 62-63. This sets one measure for both directions.
        for (int i = 1; i < 63; ++i)
            inside = std::max({inside, lineDifference(img, true, i, i + 1), lineDifference(img, false, i, i + 1)});
        // Column 63 meets column 0 when tiles are laid side by side. The 1.0 is slack on the
        // summed channels: if the largest inner step is 9.5, a wrap of 10.5 still passes.
        EXPECT_LE(lineDifference(img, true, 63, 0), inside + 1.0) << e;
        EXPECT_LE(lineDifference(img, false, 63, 0), inside + 1.0) << e;
    }
    // Six schemes with three tiles make 18; less the three absent backgrounds 15 remain. It also
    // catches a manifest that could not be read, for which the loop would not run.
    EXPECT_EQ(tiles, 15);
}

}  // namespace
