/*
 * Shows and edits the weights in the bound game's m_vecEAttributes without keeping a copy: redraw
 * takes the row count from that vector, getData formats one cell on demand, and a double click
 * writes straight into it before telling the game which set changed.
 */
#include "view/myAttrGrid.h"

#include <string>

#include "base/myQTAppl.h"
#include "engine/baseGame.h"
#include "view/weightText.h"

MyAttrGrid::MyAttrGrid()
{
    m_colCount = 3;
    m_cols[0].m_title = "Name";
    m_cols[1].m_title = std::to_string(1);
    m_cols[2].m_title = std::to_string(2);
}

void MyAttrGrid::getData(int row, int col, char* buf, int len)
{
    std::string text;
    if (m_pGame && row >= 0 && row < static_cast<int>(m_pGame->m_vecEAttributes.size())) {
        EvalAttribute const& a = m_pGame->m_vecEAttributes[static_cast<std::size_t>(row)];
        const int set = setOfColumn(col);
        if (col == NAME_COLUMN)
            text = a.m_name;
        else if (set >= 0)
            text = zu::weightShortText(a.m_value[set]);
    }
    copyCell(buf, len, text);
}

void MyAttrGrid::onCellLeftDoubleClick(int row, int col)
{
    const int set = setOfColumn(col);
    // The name column gives set -1 and stops here; column 2 gives set 1 and so edits m_value[1].
    if (set < 0 || !m_pGame || row < 0 || row >= static_cast<int>(m_pGame->m_vecEAttributes.size()))
        return;
    double& value = m_pGame->m_vecEAttributes[static_cast<std::size_t>(row)].m_value[set];

    // The value as text, at full precision.
    char buffer[EDIT_BUFFER + 1];
    copyCell(buffer, EDIT_BUFFER, zu::weightText(value));

    mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl;
    if (!appl || !appl->inputBox(buffer, EDIT_BUFFER, nullptr) || buffer[0] == '\0')
        return;

    value = zu::weightFromText(buffer);
    // Follows the store, so the new value is already in place when the game takes the set over.
    m_pGame->setEV(set);
    repaint();
}

void MyAttrGrid::redraw() { m_rowCount = m_pGame ? static_cast<int>(m_pGame->m_vecEAttributes.size()) : 0; }

void MyAttrGrid::repaint() {}
