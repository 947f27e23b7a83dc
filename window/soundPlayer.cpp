/*
 * Maps sound codes to compiled-in resources and plays them through one reused media player. It
 * also holds the pointer to a replacement player.
 */
#include "window/soundPlayer.h"

#include <QMediaContent>
#include <QMediaPlayer>

namespace {

// Code -> resource path; codes 0, 5 and 6 share the move beep.
char const* const kSoundTable[zu::SOUND_NONE] = {
    ":/sounds/beep5.mp3", ":/sounds/error.mp3", ":/sounds/kills.mp3", ":/sounds/tada.mp3",
    ":/sounds/oops.mp3",  ":/sounds/beep5.mp3", ":/sounds/beep5.mp3", ":/sounds/hello.mp3",
};

SoundPlayer* g_installed = nullptr;

}  // namespace

QtSoundPlayer::QtSoundPlayer() = default;
// Defined here because the unique_ptr needs the complete QMediaPlayer type, which the header only
// declares.
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(QUrl const& url)
{
    if (url.isEmpty())
        return;
    if (!m_player)
        m_player = std::make_unique<QMediaPlayer>();
    m_player->setMedia(QMediaContent(url));
    m_player->play();
}

namespace zu {

QUrl soundUrl(int code)
{
    if (code < 0 || code >= SOUND_NONE)
        return QUrl();
    // Code 1 gives "qrc:/sounds/error.mp3".
    return QUrl(QString("qrc") + kSoundTable[code]);
}

SoundPlayer* installedSoundPlayer() { return g_installed; }

void setSoundPlayer(SoundPlayer* player) { g_installed = player; }

}  // namespace zu
