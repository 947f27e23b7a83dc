// The sounds the window plays are compiled in and are real MP3 streams: mono, 44.1 kHz,
// MPEG-1 layer III frames from the first byte (or after an ID3v2 tag) to the last.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace {

// Every file named by the window's sound table (codes 0, 5 and 6 share the move beep).
const char* const kSoundNames[] = {"beep5", "error", "kills", "tada", "oops", "hello"};

struct Mp3Scan {
    bool ok = false;
    QString error;
    int frames = 0;
    double seconds = 0.0;
};

// Walks the stream frame by frame; every frame must follow the previous one exactly.
Mp3Scan scanMp3(const QByteArray& data)
{
    Mp3Scan r;
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const int n = data.size();
    int pos = 0;
    if (n >= 10 && p[0] == 'I' && p[1] == 'D' && p[2] == '3') {
        // ID3v2: the size is four 7-bit bytes, plus the footer when the flag says so.
        const int size = (p[6] & 0x7f) << 21 | (p[7] & 0x7f) << 14 | (p[8] & 0x7f) << 7 | (p[9] & 0x7f);
        pos = 10 + size + ((p[5] & 0x10) ? 10 : 0);
    }
    static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    while (pos < n) {
        if (n - pos >= 3 && p[pos] == 'T' && p[pos + 1] == 'A' && p[pos + 2] == 'G' && n - pos == 128)
            break;  // ID3v1 tag at the end
        if (n - pos < 4 || p[pos] != 0xff || (p[pos + 1] & 0xe0) != 0xe0) {
            r.error = QString("no frame sync at byte %1").arg(pos);
            return r;
        }
        const unsigned char b1 = p[pos + 1], b2 = p[pos + 2], b3 = p[pos + 3];
        if ((b1 & 0x18) != 0x18 || (b1 & 0x06) != 0x02) {
            r.error = QString("frame at byte %1 is not MPEG-1 layer III").arg(pos);
            return r;
        }
        const int kbps = kBitrates[b2 >> 4];
        if (kbps == 0 || ((b2 >> 2) & 3) != 0) {
            r.error = QString("frame at byte %1: bad bit rate or not 44.1 kHz").arg(pos);
            return r;
        }
        if ((b3 >> 6) != 3) {
            r.error = QString("frame at byte %1 is not mono").arg(pos);
            return r;
        }
        const int length = 144 * kbps * 1000 / 44100 + ((b2 >> 1) & 1);
        if (pos + length > n) {
            r.error = QString("frame at byte %1 is cut short").arg(pos);
            return r;
        }
        pos += length;
        ++r.frames;
    }
    r.seconds = r.frames * 1152 / 44100.0;
    r.ok = r.frames > 0;
    if (!r.ok)
        r.error = "no frames";
    return r;
}

QByteArray frame(unsigned char b2, unsigned char b3 = 0xc4)
{
    // One 64 kbit/s 44.1 kHz mono layer III frame: 208 bytes, header then zeros.
    QByteArray f(208, '\0');
    f[0] = char(0xff);
    f[1] = char(0xfb);
    f[2] = char(b2);
    f[3] = char(b3);
    return f;
}

}  // namespace

TEST(Sounds, EverySoundOfTheTableIsACompiledInMp3)
{
    for (const char* name : kSoundNames) {
        SCOPED_TRACE(name);
        QFile file(QString(":/sounds/%1.mp3").arg(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        EXPECT_LT(data.size(), 32 * 1024);
        const Mp3Scan scan = scanMp3(data);
        ASSERT_TRUE(scan.ok) << scan.error.toStdString();
        EXPECT_GE(scan.seconds, 0.1);
        EXPECT_LE(scan.seconds, 1.6);
    }
}

TEST(Sounds, ScannerRefusesWhatIsNotAnMp3Stream)
{
    const QByteArray good = frame(0x50) + frame(0x50);
    EXPECT_TRUE(scanMp3(good).ok);
    EXPECT_EQ(scanMp3(good).frames, 2);

    QByteArray tagged("ID3\x03\x00\x00\x00\x00\x00\x04", 10);
    tagged += QByteArray(4, '\0') + good;
    EXPECT_TRUE(scanMp3(tagged).ok);

    const struct {
        const char* what;
        QByteArray data;
    } bad[] = {
        {"empty", QByteArray()},
        {"WAV data", QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16)},
        {"stray byte between frames", frame(0x50) + QByteArray(1, 'x') + frame(0x50)},
        {"cut short", good.left(300)},
        {"48 kHz", frame(0x54)},
        {"stereo", frame(0x50, 0x04)},
        {"free bit rate", frame(0x00)},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(scanMp3(c.data).ok);
    }
}
