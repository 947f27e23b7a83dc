// The maker's web addresses that the program fetches from. Each one is a setting of the
// section "application" of the settings file; the defaults below are the only place where
// the addresses are written down.
#pragma once

#include <QUrl>

namespace zu {

// Settings keys (section "application").
extern const char* const KEY_PAD_URL;        // "pad_url": the product description
extern const char* const KEY_INSTALLER_URL;  // "installer_url": the installer archive
// "check_updates_at_start": "yes" (or "1", "true") to fetch the description at every start;
// otherwise it is fetched when the user checks for updates.
extern const char* const KEY_UPDATE_CHECK_AT_START;
// "suggest_url": the web search engine's suggestion host, ending in "/".
extern const char* const KEY_SUGGEST_URL;

extern const char* const DEFAULT_PAD_URL;
extern const char* const DEFAULT_INSTALLER_URL;
extern const char* const DEFAULT_SUGGEST_URL;

// The setting when it is not empty, else the default.
QUrl padFileUrl();
QUrl installerUrl();
bool updateCheckAtStart();
// The suggestion request for a typed phrase: "complete/search?output=toolbar&q=" and the
// phrase as an encoded query value.
QUrl suggestionUrl(const QString& phrase);
// The result page of the web search engine for a phrase ("search?q=" and the encoded phrase).
QUrl searchResultUrl(const QString& phrase);

}  // namespace zu
