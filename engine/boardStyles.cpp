#include "engine/boardStyles.h"

namespace zu {

namespace {
BoardStyles*& installed()
{
    static BoardStyles* styles = nullptr;
    return styles;
}
}  // namespace

BoardStyles& boardStyles()
{
    static BoardStyles none;
    BoardStyles* styles = installed();
    return styles ? *styles : none;
}

void setBoardStyles(BoardStyles* styles) { installed() = styles; }

}  // namespace zu
