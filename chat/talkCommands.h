// The chat's command interpreter: a line typed in the chat window selects a game, runs a
// command word, a phrase about a game, plays moves, or is conversation for the chat engine.
#pragma once

#include <sstream>
#include <string>

namespace zu {

// Answers one line into `out` as rich text: the person's words are escaped, the chat
// engine's answer (rich text itself) is passed on; most answers end with "<br>".
void talk(std::stringstream& out, const char* line);

// The web pages the words "news", "wikipedia" and "google" open.
extern const char* const TALK_NEWS_PAGE;

// True once, after the chat asked for a hint: the window then tells the chat the move found.
bool takeChatHint();

}  // namespace zu
