// artgen: draws every picture of the program and writes them as PNG files.
//
//   artgen --out <resources folder> [--prune] [--sheet <file.png>]
//
// --out writes images/... and help/images/... under the folder, and images/MANIFEST.txt.
// --prune first removes PNG files there that the generator no longer draws.
// --sheet writes a contact sheet of the whole set, for a person to look at.
// --preview <regex> <file.png> [--zoom n] draws the pictures whose path matches regex,
// enlarged n times (3), on a light and on a dark ground (for working on the drawings).
#include "art.h"
#include "catalog.h"
#include "families.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cstdio>
#include <map>

namespace {

// Opaque pictures are stored without alpha; everything with maximal compression.
bool writePng(const QImage& img, const QString& file)
{
    // This gives a fixed layout of one 32-bit QRgb per pixel, so the cast of each scan line below
    // holds whatever format the picture was drawn in.
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    bool opaque = true;
    // One translucent pixel settles the matter: the break leaves the row and the test of opaque in
    // the loop condition ends the remaining rows.
    for (int y = 0; y < out.height() && opaque; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(out.constScanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(line[x]) != 255) {
                opaque = false;
                break;
            }
    }
    if (opaque)
        out = out.convertToFormat(QImage::Format_RGB888);
    // QSaveFile does not create folders, so the path is made first. It writes to a temporary file
    // that replaces the target in commit(), so each early return below leaves an existing picture
    // as it was.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // PNG is lossless, so the quality argument of 0 costs only time and no image detail.
    if (!out.save(&f, "PNG", 0))
        return false;
    return f.commit();
}

bool writeText(const QString& text, const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The result of write() need not be tested here, because commit() returns false after a failed
    // write and then keeps the old file.
    f.write(text.toUtf8());
    return f.commit();
}

// keep holds paths relative to root, in the form that is appended to the output folder when
// writing. Only PNG files are matched, so the manifest in images/ survives.
void prune(const QString& root, const QSet<QString>& keep)
{
    for (const char* sub : {"images", "help/images"}) {
        QDirIterator it(root + '/' + sub, {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // With root "res", the file "res/images/a.png" becomes "images/a.png", which can be
            // looked up in keep.
            const QString rel = QDir(root).relativeFilePath(file);
            if (!keep.contains(rel))
                QFile::remove(file);
        }
    }
}

QString groupTitle(const QString& g)
{
    static const std::map<QString, QString> titles = {
        {"A", "Colour schemes: style icon, dark and light cell tiles, board texture"},
        {"B", "Window icons"},
        {"C", "Checkers off the board: 7 size folders x man, king, captured"},
        {"D", "Chess: 40, 45, 72, 96 px"},
        {"E", "Xiangqi: characters, small characters, western, small western, alfaerie"},
        {"F", "Three musketeers"},
        {"G", "Shogi: kanji 48 and 72, with western letter 48 and 72, alfaerie"},
        {"H", "Cats and dogs, sokoban, minesweeper"},
        {"I", "Game and command icons, level numbers"},
        {"window", "Window actions, status bar, dialogs, title pictures"},
        {"message", "Message and prompt icons"},
        {"remote", "Chess server and engine dialogs"},
        {"help", "Help folder"},
    };
    // A group without an entry is shown under its own key, so a new group still gets a heading.
    const auto it = titles.find(g);
    return it == titles.end() ? g : it->second;
}

// Every picture at its own size, group by group, on a neutral ground; tiles also shown as a
// small board so the seams (there should be none) can be judged.
QImage contactSheet(const std::vector<std::pair<const art::Picture*, QImage>>& pics)
{
    // The layout runs before any painting, because the sheet's height is known only once the last
    // row is placed. Placed keeps pointers into pics, which therefore has to stay unchanged until
    // the images are drawn.
    const int width = 1280, margin = 16, gap = 6, titleH = 26;
    struct Placed {
        QPoint at;
        const QImage* img;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<QPoint, QString>> titles;
    std::vector<std::pair<QPoint, int>> boards;  // scheme previews
    int x = margin, y = margin, rowH = 0;
    QString group;
    // Moves below the tallest picture of the current row; with an empty row it adds just the gap.
    auto newline = [&] {
        x = margin;
        y += rowH + gap;
        rowH = 0;
    };
    for (const auto& [pic, img] : pics) {
        // A heading starts whenever the group differs from the previous picture's, so the pictures
        // of a group must be adjacent in pics or its heading is repeated.
        if (pic->group != group) {
            if (!group.isEmpty())
                newline();
            group = pic->group;
            y += (group == "A" ? 0 : 10);
            titles.push_back({QPoint(margin, y), groupTitle(group)});
            y += titleH;
            // Reserves a strip for six board previews above the tiles. Each is 196 wide on a pitch
            // of 204, so the last runs from 16 + 5 * 204 = 1036 to 1232 and stays inside the 1264
            // limit.
            if (group == "A") {
                for (int s = 0; s < 6; ++s)
                    boards.push_back({QPoint(margin + s * 204, y), s});
                y += 204;
            }
        }
        if (x + img.width() > width - margin)
            newline();
        placed.push_back({QPoint(x, y), &img});
        x += img.width() + gap;
        rowH = std::max(rowH, img.height());
    }
    // Adds the height of the last row, which would otherwise be cut off the sheet.
    newline();
    const int height = y + margin;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(200, 198, 192));
    QPainter p(&sheet);
    art::prepare(p);
    for (const auto& [at, text] : titles) {
        QPainterPath t = art::textPath(art::Face::SansBold, text, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(50, 48, 44));
        p.drawPath(t.translated(at.x(), at.y() + 17));
    }
    for (const auto& [at, s] : boards) {
        // A 3 x 3 board of the scheme's cells on its board texture (or board colour).
        QImage dark = art::schemeTile(s, art::Tile::Dark);
        QImage light = art::schemeTile(s, art::Tile::Light);
        QImage back = art::schemeTile(s, art::Tile::Background);
        const QRect area(at, QSize(196, 196));
        // A scheme with no board texture returns a null image and gets a plain colour instead.
        if (!back.isNull())
            p.fillRect(area, QBrush(back));
        else
            p.fillRect(area, art::schemeBoardColour(s));
        // Three cells of 56 make 168, and 14 on each side fills the 196 square.
        const int cell = 56;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                QRect cr(at.x() + 14 + c * cell, at.y() + 14 + r * cell, cell, cell);
                // The tile repeats on one grid starting at the sheet's corner rather than afresh
                // in each cell, so joins between repeats can fall inside a cell.
                p.setBrushOrigin(0, 0);
                p.fillRect(cr, QBrush((r + c) % 2 ? light : dark));
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(cr);
            }
    }
    for (const Placed& pl : placed)
        p.drawImage(pl.at, *pl.img);
    p.end();
    return sheet;
}

QImage preview(const std::vector<std::pair<const art::Picture*, QImage>>& pics, const QString& filter, int zoom)
{
    // Matching is a search, not a full match: a filter of "king" takes each path that contains it.
    std::vector<const QImage*> list;
    for (const auto& [pic, img] : pics)
        if (pic->path.contains(QRegularExpression(filter)))
            list.push_back(&img);
    const int gap = 8, width = 1200;
    int x = gap, y = gap, rowH = 0;
    std::vector<QPoint> at;
    for (const QImage* img : list) {
        // A cell holds two enlarged copies one above the other: a 32 x 32 picture at zoom 3 takes
        // 96 x 200, that is 2 * 96 plus the gap of 8.
        const int w = img->width() * zoom, h = img->height() * zoom * 2 + gap;
        if (x + w > width - gap) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        at.push_back(QPoint(x, y));
        x += w + gap;
        rowH = std::max(rowH, h);
    }
    // If nothing matches, rowH is still 0 and the result is an empty grey strip 16 pixels high.
    QImage out(width, y + rowH + gap, QImage::Format_RGB32);
    out.fill(QColor(128, 128, 128));
    QPainter p(&out);
    for (size_t i = 0; i < list.size(); ++i) {
        const QImage& img = *list[i];
        const QRect light(at[i], img.size() * zoom);
        const QRect dark = light.translated(0, light.height() + gap);
        p.fillRect(light, QColor(236, 232, 222));
        p.fillRect(dark, QColor(70, 62, 54));
        // No smoothing hint is set on the painter, so source pixels show as hard-edged blocks.
        p.drawImage(light, img);
        p.drawImage(dark, img);
    }
    return out;
}

int usage()
{
    std::fprintf(stderr, "usage: artgen [--out <resources folder> [--prune]] [--sheet <file.png>]\n"
                         "              [--preview <text> <file.png>]\n");
    return 2;
}

}  // namespace

// Exit codes: 0 when all requested output is written, 1 when fonts, drawing or writing fail, 2 for
// a wrong command line.
int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which loads the platform plugin in its constructor.
    // Offscreen lets the tool run without a display; a value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString out, sheet, previewFilter, previewFile;
    bool doPrune = false;
    int zoom = 3;
    // An option that takes a value is accepted only if the value follows, so a trailing "--out"
    // ends in usage(). The ++i skips the value, which is then not read as an option.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--sheet" && i + 1 < args.size())
            sheet = args[++i];
        else if (args[i] == "--preview" && i + 2 < args.size()) {
            previewFilter = args[++i];
            previewFile = args[++i];
        } else if (args[i] == "--zoom" && i + 1 < args.size()) {
            // toInt() gives 0 for text that is no number, which becomes 1 here.
            zoom = std::max(1, args[++i].toInt());
        } else if (args[i] == "--prune")
            doPrune = true;
        else
            return usage();
    }
    if (out.isEmpty() && sheet.isEmpty() && previewFile.isEmpty())
        return usage();
    if (!art::loadFonts())
        return 1;

    // Holds pointers to the catalogue's entries, so these must live on until the last output is
    // written.
    std::vector<std::pair<const art::Picture*, QImage>> drawn;
    QSet<QString> files;
    int failures = 0;
    for (const art::Picture& pic : art::catalogue()) {
        // An absent entry is not put in files, so --prune removes a PNG left over from it.
        if (pic.absent)
            continue;
        const QString file = art::fileOf(pic.path);
        if (files.contains(file)) {
            std::fprintf(stderr, "artgen: %s is listed twice\n", qPrintable(pic.path));
            ++failures;
            continue;
        }
        files.insert(file);
        QImage img = pic.draw ? pic.draw() : QImage();
        if (img.isNull()) {
            std::fprintf(stderr, "artgen: nothing draws %s\n", qPrintable(pic.path));
            ++failures;
            continue;
        }
        drawn.emplace_back(&pic, img);
    }
    // Failures are counted rather than ending the loop, so one run reports them all. Stopping
    // here, before prune() and the first write, keeps an incomplete set from replacing or deleting
    // existing files.
    if (failures)
        return 1;

    if (!out.isEmpty()) {
        if (doPrune)
            prune(out, files);
        for (const auto& [pic, img] : drawn) {
            const QString file = out + '/' + art::fileOf(pic->path);
            if (!writePng(img, file)) {
                std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
        if (!writeText(art::manifestText(), out + "/images/MANIFEST.txt")) {
            std::fprintf(stderr, "artgen: cannot write the manifest\n");
            return 1;
        }
        std::printf("artgen: %d pictures written to %s\n", int(drawn.size()), qPrintable(out));
    }
    if (!sheet.isEmpty()) {
        if (!writePng(contactSheet(drawn), sheet)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(sheet));
            return 1;
        }
        std::printf("artgen: contact sheet written to %s\n", qPrintable(sheet));
    }
    if (!previewFile.isEmpty() && !writePng(preview(drawn, previewFilter, zoom), previewFile))
        return 1;
    return 0;
}
