// The rich text of the board area: links open in the desktop browser, fields and image keys
// come from the application core, "winner" and "loser" draw a piece, and two tags show or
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
