// What marks a text as an insult: the usage labels of the dictionaries ("(ethnic slur)",
// "offensive term for", "obscene terms for", "vulgar slang for", "a disparaging term").
#pragma once

#include <QRegularExpression>
#include <QString>

#include <string>

inline bool carriesOffensiveMarker(const std::string& text)
{
    static const QRegularExpression marker(
        QStringLiteral("ethnic slur|\\bslang for\\b"
                       "|\\((?:sometimes |often |extremely )?(?:offensive|obscene|vulgar|derogatory|disparaging|pejorative)"
                       "|\\b(?:offensive|obscene|vulgar|derogatory|disparaging|pejorative|insulting)"
                       "(?: (?:and|or) \\w+)? (?:term|terms|name|names|word|words|slang|epithet)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return marker.match(QString::fromStdString(text)).hasMatch();
}
