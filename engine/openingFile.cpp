/*
 * Carries openings between XML text and a game's opening list. Reading is driven by parser
 * callbacks: start tags set name, sides and notation in the parser object, and the end tag, which
 * brings the move text, builds an opening from that state, hands it to the store and appends it to
 * the list. A notation holds for the openings after it, so the order of elements matters. Writing
 * builds the whole text under the store's lock before it touches the target. Failures to read or
 * write are logged and returned as false.
 */
#include "engine/openingFile.h"

#include <QFile>
#include <QSaveFile>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>

#include "base/myApplBase.h"
#include "base/mySaveFile.h"
#include "base/myString.h"
#include "engine/baseGame.h"
#include "engine/gameStore.h"
#include "engine/opening.h"

int MyOpeningParser::onStartElement(char const* name, char const** attributes)
{
    auto attr = [attributes](int i) -> char const* {
        // The attributes are a flat array of name, value, name, value, ended by a null. Testing
        // every entry up to 2 * i keeps the access from passing that end: for i = 1, entries 0, 1
        // and 2 are tested.
        for (int k = 0; k <= 2 * i; ++k)
            if (!attributes || !attributes[k])
                return nullptr;
        return attributes[2 * i];
    };
    // Has no test of its own: valid only after attr(i) has returned a name.
    auto value = [attributes](int i) -> char const* { return attributes[2 * i + 1]; };

    if (std::strcmp(name, "opening") == 0) {
        // Reset for each opening, unlike the notation, so that one opening's restriction does not
        // carry over to the next.
        m_goodForX = true;
        m_goodForO = true;
        // An opening without a name keeps the name of the one before it.
        if (attr(0) && std::strcmp(attr(0), "name") == 0)
            m_name = mylb::trim(std::string(value(0)));
        // Attributes are read by position: not_good_for counts only in second place, after the
        // name, which is where Opening::toString writes it.
        if (attr(0) && attr(1) && std::strcmp(attr(1), "not_good_for") == 0) {
            if (std::strcmp(value(1), "x") == 0)
                m_goodForX = false;
            else if (std::strcmp(value(1), "o") == 0)
                m_goodForO = false;
        }
    } else if (std::strcmp(name, "notation") == 0 && attr(0)) {
        if (std::strcmp(attr(0), "value") == 0) {
            char* end = nullptr;
            long const n = std::strtol(value(0), &end, 10);
            // A value that does not start with a number leaves the notation in force unchanged.
            if (end != value(0))
                m_notation = static_cast<int>(n);
        } else if (std::strcmp(attr(0), "name") == 0) {
            if (std::strcmp(value(0), "shogi") == 0)
                m_notation = NOTATION_SHOGI;
            else if (std::strcmp(value(0), "an_type") == 0)
                m_notation = NOTATION_ALGEBRAIC_TYPED;
        }
    }
    return 0;
}

int MyOpeningParser::onEndElement(char const* name, char const* text)
{
    if (std::strcmp(name, "opening") != 0 || !m_pGame)
        return 0;
    if (!m_goodForX && !m_goodForO)
        return 0;
    Opening opening;
    // Without a notation the opening keeps GAME_NOTATION, which Opening::load replaces by the
    // game's own notation.
    if (m_notation >= 0)
        opening.m_notation = m_notation;
    opening.m_name = m_name;
    // Trimming removes the line breaks that Opening::toString puts around the move text.
    opening.m_moves = mylb::trim(std::string(text ? text : ""));
    opening.m_goodForX = m_goodForX;
    opening.m_goodForO = m_goodForO;
    opening.m_id = zu::gameStore().saveOpenings(*m_pGame, opening);
    // A refused opening is counted but not dropped: it still joins the list, with id 0, and counts
    // in m_read as well.
    if (opening.m_id == 0)
        ++m_refused;
    std::lock_guard<std::recursive_mutex> lock(zu::storeMutex());
    m_pGame->m_openings.push_back(opening);
    ++m_read;
    return 0;
}

namespace zu {

namespace {

bool parseResult(MyOpeningParser& parser, int result, std::string const& what)
{
    if (result != mylb::MyParser::RESULT_OK) {
        std::string detail = what + ": " + parser.errorText();
        if (parser.errorLine() > 0)
            detail += " (line " + std::to_string(parser.errorLine()) + ")";
        logStoreFailure("reading openings", detail.c_str());
        return false;
    }
    return true;
}

}  // namespace

// The game's opening file in the application's resource folder; empty when there is none.
std::string resourceFolderFile(BaseGame const& game)
{
    // Without an application object the name is empty, which the callers report as a missing
    // resource folder.
    mylb::MyApplBase const* appl = mylb::MyApplBase::_current;
    return appl ? std::string(appl->getResourceFile(openingFileName(game).c_str(), "")) : std::string();
}

std::string openingFileName(BaseGame const& game)
{
    // "Four Row" gives "four_row.xml"; a null display name gives just ".xml". The cast to unsigned
    // char is needed because std::tolower is undefined for negative char values other than EOF.
    std::string name = game.m_displayName ? game.m_displayName : "";
    for (char& c : name)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + ".xml";
}

bool loadOpeningFromResource(BaseGame& game, QFile* file)
{
    MyOpeningParser parser(&game);
    if (file)
        return parseResult(parser, parser.parse(file), file->fileName().toStdString());
    std::string const path = ":/resources/" + openingFileName(game);
    QFile resource(QString::fromStdString(path));
    return parseResult(parser, parser.parse(&resource), path);
}

bool loadOpeningFromFile(BaseGame& game, char const* path)
{
    std::string const file = path ? std::string(path) : resourceFolderFile(game);
    if (file.empty()) {
        logStoreFailure("reading openings", "no resource folder");
        return false;
    }
    MyOpeningParser parser(&game);
    return parseResult(parser, parser.parse(file.c_str()), file);
}

bool saveOpeningInFile(BaseGame const& game, char const* path)
{
    // The default is the file that loadOpeningFromFile reads.
    std::string const target = path ? std::string(path) : resourceFolderFile(game);
    if (target.empty()) {
        logStoreFailure("writing openings", "no resource folder");
        return false;
    }
    std::stringstream out;
    out << "<game code=\"" << game.m_gameCode << "\">";
    {
        std::lock_guard<std::recursive_mutex> lock(storeMutex());
        for (Opening const& opening : game.m_openings) {
            // Written before every opening, because the parser applies the last notation it met;
            // an opening with a different notation would otherwise be read back in the wrong one.
            out << "<notation value=\"" << opening.m_notation << "\"/>";
            opening.toString(out);
        }
    }
    out << "</game>";

    QSaveFile file(QString::fromStdString(target));
    std::string const text = out.str();
    // The order matters: the commit, which puts the new file in place, is reached only after a
    // complete write. On an earlier failure QSaveFile discards its temporary data and the old file
    // remains.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !mylb::commitSaveFile(file)) {
        logStoreFailure("writing openings", (target + ": " + file.errorString().toStdString()).c_str());
        return false;
    }
    return true;
}

}  // namespace zu
