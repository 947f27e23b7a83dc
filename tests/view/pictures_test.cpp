// The committed pictures are exactly what tools/artgen draws: the generator runs into a temp
// folder and every file must come back with the same name and the same pixels.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

const QString kSource = QStringLiteral(ZUVEL_SOURCE_DIR) + "/resources";

// The PNG files of the generator's folders, relative to the resource folder.
QSet<QString> pictures(const QString& root)
{
    QSet<QString> out;
    for (const char* sub : {"images", "help/images"}) {
        QDirIterator it(root + '/' + sub, {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out.insert(QDir(root).relativeFilePath(it.next()));
    }
    return out;
}

// Largest difference of any channel over all pixels; -1 when the sizes differ.
int maxDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            worst = std::max({worst, std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                              std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
        }
    }
    return worst;
}

// One run of the generator (a few seconds) checks names, pixels and the manifest.
TEST(GeneratedPictures, MatchTheCommittedSet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess gen;
    gen.setProgram(QStringLiteral(ZUVEL_BINARY_DIR) + "/tools/artgen/artgen");
    gen.setArguments({"--out", dir.path()});
    gen.setProcessChannelMode(QProcess::MergedChannels);
    gen.start();
    const bool ran = gen.waitForStarted() && gen.waitForFinished(-1) && gen.exitStatus() == QProcess::NormalExit &&
                     gen.exitCode() == 0;
    ASSERT_TRUE(ran) << gen.program().toStdString() << ": " << gen.readAll().toStdString();

    // Same names.
    const QSet<QString> fresh = pictures(dir.path());
    const QSet<QString> committed = pictures(kSource);
    for (const QString& f : fresh - committed)
        ADD_FAILURE() << "drawn but not committed: " << f.toStdString();
    for (const QString& f : committed - fresh)
        ADD_FAILURE() << "committed but not drawn by artgen: " << f.toStdString();
    EXPECT_GT(fresh.size(), 500);

    // Same pixels. Two levels of a channel allow for rounding differences between the raster
    // engine's code paths on other processors; an edited picture differs by far more.
    const int tolerance = 2;
    for (const QString& f : fresh& committed) {
        const QImage drawn(dir.path() + '/' + f);
        const QImage stored(kSource + '/' + f);
        ASSERT_FALSE(drawn.isNull()) << f.toStdString();
        ASSERT_FALSE(stored.isNull()) << f.toStdString();
        const int diff = maxDifference(drawn, stored);
        EXPECT_TRUE(diff >= 0 && diff <= tolerance)
            << f.toStdString() << (diff < 0 ? ": size differs" : ": pixels differ by " + std::to_string(diff));
    }

    // Same manifest.
    QFile freshList(dir.path() + "/images/MANIFEST.txt");
    QFile committedList(kSource + "/images/MANIFEST.txt");
    ASSERT_TRUE(freshList.open(QIODevice::ReadOnly));
    ASSERT_TRUE(committedList.open(QIODevice::ReadOnly));
    EXPECT_EQ(freshList.readAll().toStdString(), committedList.readAll().toStdString());
}

}  // namespace
