#include "base/screenFit.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QWidget>

#include <algorithm>
#include <string>

#include "base/Logger.h"
#include "base/myApplBase.h"
#include "base/mySaveFile.h"

namespace mylb {

namespace {
constexpr int MIN_SIDE = 120;     // narrower than this a window is of no use
constexpr int TITLE_HEIGHT = 40;  // the strip by which a window is dragged

constexpr char const* DIALOG_SETTINGS_FILE = "dialogs.ini";
// What the dialogs keep, by group: only these are taken over from an earlier version's file.
constexpr char const* DIALOG_GROUPS[] = {"webbrowser", "ev", "talk", "fics", "ENGINE", "archive"};
constexpr char const* DIALOG_KEYS[] = {"pos", "size", "splitter", "person"};
// What a splitter's state holds: its marker, the versions Qt writes, the widest part and
// handle a screen can show.
constexpr qint32 SPLITTER_MAGIC = 0xff;
constexpr qint32 SPLITTER_VERSION = 1;
constexpr qint32 MAX_PART = 1 << 16;
constexpr qint32 MAX_HANDLE = 64;

// The length by which [a, a + n) and [b, b + m) overlap, in 64 bits: stored corners may
// be anywhere an int reaches.
long long overlap(long long a, long long n, long long b, long long m)
{
    return std::max(0LL, std::min(a + n, b + m) - std::max(a, b));
}

// The dialogs' places an earlier version kept in the desktop's settings store, copied once
// into the data folder's file (which does not exist yet). Only for the default data folder:
// a folder that ZUVEL_HOME names was never the one that store belonged to.
void takeOverEarlierPlaces(QString const& path)
{
    if (!qEnvironmentVariableIsEmpty("ZUVEL_HOME") || QFileInfo::exists(path) ||
        QCoreApplication::organizationName().isEmpty())
        return;
    QSettings earlier(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                      QCoreApplication::applicationName());
    if (!QFileInfo::exists(earlier.fileName()))
        return;
    QSettings::SettingsMap found;
    for (char const* group : DIALOG_GROUPS)
        for (char const* key : DIALOG_KEYS) {
            const QString name = QLatin1String(group) + QLatin1Char('/') + QLatin1String(key);
            if (earlier.contains(name))
                found.insert(name, earlier.value(name));
        }
    if (found.isEmpty())
        return;
    (void)saveSettingsFile(path, [&found](QSettings& out) {
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            out.setValue(it.key(), it.value());
    });
}
}  // namespace

QRect availableArea(QPoint near)
{
    QScreen* screen = QGuiApplication::screenAt(near);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen || screen->availableGeometry().isEmpty())
        return QRect(0, 0, 1024, 768);
    return screen->availableGeometry();
}

QSize fittedSize(QSize stored, QSize fallback, QRect const& area)
{
    const QSize limit = area.size();
    if (!stored.isValid() || stored.width() < MIN_SIDE || stored.height() < MIN_SIDE)
        stored = fallback;
    // A side longer than the area is cut to it.
    return stored.boundedTo(limit).expandedTo(
        QSize(std::min(MIN_SIDE, limit.width()), std::min(MIN_SIDE, limit.height())));
}

QPoint fittedPosition(QPoint stored, QSize size, QRect const& area)
{
    const long long titleWidth = overlap(stored.x(), size.width(), area.x(), area.width());
    const long long titleHeight = overlap(stored.y(), std::min(TITLE_HEIGHT, size.height()), area.y(), area.height());
    if (titleHeight > 0 && titleWidth >= std::min(MIN_SIDE, size.width()))
        return stored;
    return QPoint(area.x() + std::max(0, (area.width() - size.width()) / 2),
                  area.y() + std::max(0, (area.height() - size.height()) / 2));
}

void applyStoredGeometry(QWidget& widget, QSize storedSize, QSize fallback, QPoint const* place)
{
    const QRect area = availableArea(place ? *place : QPoint());
    const QSize size = fittedSize(storedSize, fallback, area);
    widget.resize(size);
    if (place)
        widget.move(fittedPosition(*place, size, area));
}

QString dialogSettingsPath()
{
    MyApplBase* appl = MyApplBase::_current;
    if (!appl || appl->m_resourceFolder.empty())
        return QString();
    const QString path = QString::fromStdString(appl->getResourceFile(DIALOG_SETTINGS_FILE, nullptr));
    takeOverEarlierPlaces(path);
    return path;
}

bool restoreDialogGeometry(QWidget& dialog, char const* group, QSize fallback, char const* extraKey, QByteArray* extra)
{
    const QString path = dialogSettingsPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QLatin1String(group));
    if (extraKey && extra && settings.contains(QLatin1String(extraKey)))
        *extra = settings.value(QLatin1String(extraKey)).toByteArray();
    if (!settings.contains(QStringLiteral("pos")))
        return false;
    const QPoint place = settings.value(QStringLiteral("pos")).toPoint();
    applyStoredGeometry(dialog, settings.value(QStringLiteral("size"), fallback).toSize(), fallback, &place);
    return true;
}

void saveDialogGeometry(QWidget const& dialog, char const* group, char const* extraKey, QByteArray const& extra)
{
    const QString path = dialogSettingsPath();
    if (path.isEmpty())
        return;
    const QPoint place = dialog.pos();
    const QSize size = dialog.size();
    std::string why;
    if (!saveSettingsFile(
            path,
            [&](QSettings& settings) {
                settings.beginGroup(QLatin1String(group));
                settings.setValue(QStringLiteral("pos"), place);
                settings.setValue(QStringLiteral("size"), size);
                if (extraKey)
                    settings.setValue(QLatin1String(extraKey), extra);
                settings.endGroup();
            },
            &why))
        if (Logger* log = Logger::pMe)
            log->write("The place of a window could not be written to " + path.toStdString() + " (" + why + ")\n");
}

bool restoreSplitterState(QSplitter& splitter, QByteArray const& state)
{
    QDataStream in(state);
    in.setVersion(QDataStream::Qt_5_0);
    qint32 marker = 0, version = -1;
    quint32 parts = 0;
    in >> marker >> version >> parts;
    if (in.status() != QDataStream::Ok || marker != SPLITTER_MAGIC || version < 0 || version > SPLITTER_VERSION ||
        parts > static_cast<quint32>(splitter.count()))
        return false;
    for (quint32 i = 0; i < parts; ++i) {
        qint32 size = -1;
        in >> size;
        if (size < 0 || size > MAX_PART)
            return false;
    }
    bool collapsible = false, opaque = false;
    qint32 handle = -1, orientation = 0;
    in >> collapsible >> handle >> opaque >> orientation;
    if (in.status() != QDataStream::Ok || handle < 0 || handle > MAX_HANDLE ||
        (orientation != Qt::Horizontal && orientation != Qt::Vertical))
        return false;
    return splitter.restoreState(state);
}

}  // namespace mylb
