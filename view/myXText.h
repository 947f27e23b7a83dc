// The rich text of the board area: links open in the desktop browser, fields and image keys
// come from the application core, "winner" and "loser" draw a piece, and three tags show or
// hide their section by the current game.
#pragma once

#include "base/myGText.h"

namespace mylb {

class MyXText : public MyGText {
public:
    static constexpr char const* TAG_GAME = "(not_null_game)";
    static constexpr char const* TAG_GAME_END = "(/not_null_game)";
    static constexpr char const* TAG_STONE_TOTAL = "(show_stone_total)";
    static constexpr char const* TAG_STONE_TOTAL_END = "(/show_stone_total)";
    // Shown only where the game on the board knows how long it took (a game from a file
    // may not say).
    static constexpr char const* TAG_LENGTH = "(known_length)";
    static constexpr char const* TAG_LENGTH_END = "(/known_length)";
    // Width and height of a "winner" or "loser" piece.
    static constexpr int ITEM_SIZE = 24;

    void onWebLink(char const* link) override;
    void decodeText(std::string& text) override;
    void decodeImage(std::string& name) override;
    int drawItem(char const* name, int x, int y) override;
    bool isShowText(char const* tag) override;
    bool isTag(char const* tag) override;
};

}  // namespace mylb
