/*
 * Keeps track of the current environment object and passes notes between threads through one
 * mutex-guarded slot. Between holdNotes and endNoteHold, notes are set aside by source, the latest
 * of each only, then delivered or dropped; the optional callbacks default to doing nothing.
 */
#include "engine/myEnv.h"

MyEnv* MyEnv::pMe = nullptr;
MyEnv* MyEnv::s_fallback = nullptr;

MyEnv::MyEnv() { pMe = this; }

MyEnv::MyEnv(Fallback) : m_fallback(true)
{
    s_fallback = this;
    if (!pMe)
        pMe = this;
}

MyEnv::~MyEnv()
{
    if (m_fallback && s_fallback == this)
        s_fallback = nullptr;
    // When a regular environment goes, a living fallback takes over again; a dying fallback has
    // cleared s_fallback above and cannot be reinstated.
    if (pMe == this)
        pMe = (s_fallback && s_fallback != this) ? s_fallback : nullptr;
}

void MyEnv::postNote(std::string const& text, int code)
{
    std::lock_guard<std::mutex> lock(m_noteMutex);
    if (m_holdingNotes) {
        m_heldPosted = {true, text, code};
        return;
    }
    m_noteText = text;
    m_noteSeconds = code;
}

bool MyEnv::takeNote(std::string& text, int& code)
{
    std::lock_guard<std::mutex> lock(m_noteMutex);
    // Empty text means no note, so posting one outside a hold cancels a note still pending.
    if (m_noteText.empty())
        return false;
    text.swap(m_noteText);
    m_noteText.clear();
    code = m_noteSeconds;
    return true;
}

void MyEnv::holdNotes()
{
    std::lock_guard<std::mutex> lock(m_noteMutex);
    m_holdingNotes = true;
    m_heldNote = m_heldPosted = HeldNote();
}

void MyEnv::endNoteHold(bool show)
{
    HeldNote direct, posted;
    {
        // The inner scope frees the mutex before delivery: postNote locks it again, and note() may
        // do so through heldNote, which declines once the hold is over.
        std::lock_guard<std::mutex> lock(m_noteMutex);
        if (!m_holdingNotes)
            return;
        m_holdingNotes = false;
        std::swap(direct, m_heldNote);
        std::swap(posted, m_heldPosted);
    }
    if (!show)
        return;
    if (posted.held)
        postNote(posted.text, posted.code);
    if (direct.held)
        note(direct.text.c_str(), direct.code);
}

bool MyEnv::heldNote(char const* text, int code)
{
    std::lock_guard<std::mutex> lock(m_noteMutex);
    if (!m_holdingNotes)
        return false;
    m_heldNote = {true, text ? text : "", code};
    return true;
}

void MyEnv::onNewGame(BaseGame*) {}
void MyEnv::onSetPrompt(int, char const*, char const*, bool) {}
void MyEnv::onGameOver() {}
void MyEnv::note(char const*, int) {}
bool MyEnv::selectStone(CELL*) { return false; }
void MyEnv::selectDropStone(int, STONE_TYPE) {}

namespace zu {
HeadlessEnv::HeadlessEnv() : MyEnv(Fallback{}) {}
}  // namespace zu
