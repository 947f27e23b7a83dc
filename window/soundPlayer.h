// The window's sounds go through one small player interface: the real one plays Qt
// resources with QMediaPlayer, a test installs a recorder. A machine without an audio
// device simply plays nothing.
#pragma once

#include <QUrl>

#include <memory>

class QMediaPlayer;

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the sound at the address (a "qrc:" URL); returns at once.
    virtual void play(QUrl const& url) = 0;
};

// Plays through one QMediaPlayer, made at the first sound (so a run that plays nothing
// never opens the audio system). Errors of the media backend are not reported.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void play(QUrl const& url) override;

    QMediaPlayer* mediaPlayer() const { return m_player.get(); }

private:
    std::unique_ptr<QMediaPlayer> m_player;
};

namespace zu {

// The sound table of the window: codes 0 to 7 name a compiled-in sound; 8 and any other
// code none (an empty URL).
constexpr int SOUND_NONE = 8;
QUrl soundUrl(int code);

// A player that replaces the window's own (a test's recorder); null when none. The caller
// keeps ownership and removes it (null) before it is destroyed.
SoundPlayer* installedSoundPlayer();
void setSoundPlayer(SoundPlayer* player);

}  // namespace zu
