// Cell sets of boards too large for two words: N 64-bit words, each holding the same
// number of cells (_size). Cell k lies in word k / _size at bit k % _size; cells are
// numbered row by row, cell = row x cols + column. Each N has its own static geometry,
// set by init from the game's board set-up; the last set-up of an N decides what it holds.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace mylb {

template <int N> class uXInteger {
public:
    using u64 = std::uint64_t;
    static constexpr int MAX_LINES = 19;  // rows and columns

    u64 m_words[N] = {};

    // ---- geometry (static, one copy per N) -------------------------------------------
    static int _size64;  // N once set up, 0 before
    static int _size;    // cells per word
    static int _rows, _cols;
    static int _wordIndex[N * 64];
    static int _bitIndex[N * 64];
    static int _ranks_x[N * 64];  // row + 1
    static int _ranks_o[N * 64];  // rows - row
    static uXInteger _usedBit;    // bits 0 .. _size - 1 of every word
    static uXInteger _boardBits;  // every cell of the board
    static uXInteger _rowsMask[MAX_LINES];
    static uXInteger _colsMask[MAX_LINES];
    static uXInteger _leftBoard, _rightBoard;  // columns below cols / 2, the others
    static uXInteger _diagonalBits[N * 64];
    static uXInteger _pawnAttackX[N * 64];  // diagonal neighbours in row + 1
    static uXInteger _pawnAttackO[N * 64];  // diagonal neighbours in row - 1
    static uXInteger _notLeft, _notRight, _notUp, _notDown;

    // Sets the geometry and builds every table. A geometry beyond the limits (more than
    // 19 rows or columns, more cells than N words of size hold, size outside 1 to 64)
    // leaves every table empty and returns false.
    static bool init(int size, int rows, int cols);

    // ---- cells -------------------------------------------------------------------------
    bool has(int cell) const { return m_words[_wordIndex[cell]] >> _bitIndex[cell] & 1; }
    void set(int cell) { m_words[_wordIndex[cell]] |= u64(1) << _bitIndex[cell]; }
    void reset(int cell) { m_words[_wordIndex[cell]] &= ~(u64(1) << _bitIndex[cell]); }

    bool isEmpty() const
    {
        u64 any = 0;
        for (int i = 0; i < N; ++i)
            any |= m_words[i];
        return any == 0;
    }
    int count() const
    {
        int n = 0;
        for (int i = 0; i < N; ++i)
            n += __builtin_popcountll(m_words[i]);
        return n;
    }
    void clear()
    {
        for (int i = 0; i < N; ++i)
            m_words[i] = 0;
    }

    uXInteger& operator&=(const uXInteger& o)
    {
        for (int i = 0; i < N; ++i)
            m_words[i] &= o.m_words[i];
        return *this;
    }
    uXInteger& operator|=(const uXInteger& o)
    {
        for (int i = 0; i < N; ++i)
            m_words[i] |= o.m_words[i];
        return *this;
    }
    uXInteger& operator^=(const uXInteger& o)
    {
        for (int i = 0; i < N; ++i)
            m_words[i] ^= o.m_words[i];
        return *this;
    }
    uXInteger operator&(const uXInteger& o) const { return uXInteger(*this) &= o; }
    uXInteger operator|(const uXInteger& o) const { return uXInteger(*this) |= o; }
    uXInteger operator^(const uXInteger& o) const { return uXInteger(*this) ^= o; }
    uXInteger operator~() const  // whole words
    {
        uXInteger r;
        for (int i = 0; i < N; ++i)
            r.m_words[i] = ~m_words[i];
        return r;
    }
    uXInteger andNot(const uXInteger& o) const
    {
        uXInteger r;
        for (int i = 0; i < N; ++i)
            r.m_words[i] = m_words[i] & ~o.m_words[i];
        return r;
    }
    bool operator==(const uXInteger& o) const
    {
        for (int i = 0; i < N; ++i)
            if (m_words[i] != o.m_words[i])
                return false;
        return true;
    }
    bool operator!=(const uXInteger& o) const { return !(*this == o); }

    // Moves every cell one step: 0 previous row, 1 next row, 2 previous column, 3 next
    // column, 4 previous row and column, 5 next row and column, 6 previous row and next
    // column, 7 next row and previous column. Cells that would leave the board are
    // dropped; other directions, or any direction before the first set-up, change nothing.
    void shift(int direction)
    {
        if (_size64 == 0)
            return;
        const int cols = _cols;
        switch (direction) {
        case 0:
            keep(_notUp);
            down(cols);
            break;
        case 1:
            keep(_notDown);
            up(cols);
            break;
        case 2:
            keep(_notLeft);
            down(1);
            break;
        case 3:
            keep(_notRight);
            up(1);
            break;
        case 4:
            keep(_notLeft);
            down(cols + 1);
            break;
        case 5:
            keep(_notRight);
            up(cols + 1);
            break;
        case 6:
            keep(_notRight);
            down(cols - 1);
            break;
        case 7:
            keep(_notLeft);
            up(cols - 1);
            break;
        default:
            return;
        }
        *this &= _boardBits;
    }

private:
    // Restricts to mask and to the board's cells, so no bit beyond a word's cells moves.
    void keep(const uXInteger& mask)
    {
        for (int i = 0; i < N; ++i)
            m_words[i] &= mask.m_words[i] & _boardBits.m_words[i];
    }
    // Toward lower cell numbers by k cells, carrying across words of _size cells.
    void down(int k)
    {
        if (k <= 0)
            return;
        const int q = k < _size ? 0 : k / _size, r = k < _size ? k : k % _size;
        for (int i = 0; i < N; ++i) {
            u64 w = i + q < N ? m_words[i + q] >> r : 0;
            if (r && i + q + 1 < N)
                w |= m_words[i + q + 1] << (_size - r);
            m_words[i] = w;
        }
    }
    // Toward higher cell numbers by k cells; bits pushed past a word's cells are removed
    // by the caller's board mask, their copies carried into the next word.
    void up(int k)
    {
        if (k <= 0)
            return;
        const int q = k < _size ? 0 : k / _size, r = k < _size ? k : k % _size;
        for (int i = N - 1; i >= 0; --i) {
            u64 w = i - q >= 0 ? m_words[i - q] << r : 0;
            if (r && i - q - 1 >= 0)
                w |= m_words[i - q - 1] >> (_size - r);
            m_words[i] = w;
        }
    }
};

template <int N> int uXInteger<N>::_size64 = 0;
template <int N> int uXInteger<N>::_size = 0;
template <int N> int uXInteger<N>::_rows = 0;
template <int N> int uXInteger<N>::_cols = 0;
template <int N> int uXInteger<N>::_wordIndex[N * 64] = {};
template <int N> int uXInteger<N>::_bitIndex[N * 64] = {};
template <int N> int uXInteger<N>::_ranks_x[N * 64] = {};
template <int N> int uXInteger<N>::_ranks_o[N * 64] = {};
template <int N> uXInteger<N> uXInteger<N>::_usedBit;
template <int N> uXInteger<N> uXInteger<N>::_boardBits;
template <int N> uXInteger<N> uXInteger<N>::_rowsMask[MAX_LINES];
template <int N> uXInteger<N> uXInteger<N>::_colsMask[MAX_LINES];
template <int N> uXInteger<N> uXInteger<N>::_leftBoard;
template <int N> uXInteger<N> uXInteger<N>::_rightBoard;
template <int N> uXInteger<N> uXInteger<N>::_diagonalBits[N * 64];
template <int N> uXInteger<N> uXInteger<N>::_pawnAttackX[N * 64];
template <int N> uXInteger<N> uXInteger<N>::_pawnAttackO[N * 64];
template <int N> uXInteger<N> uXInteger<N>::_notLeft;
template <int N> uXInteger<N> uXInteger<N>::_notRight;
template <int N> uXInteger<N> uXInteger<N>::_notUp;
template <int N> uXInteger<N> uXInteger<N>::_notDown;

template <int N> bool uXInteger<N>::init(int size, int rows, int cols)
{
    // Empty every table.
    _size64 = _size = _rows = _cols = 0;
    for (int k = 0; k < N * 64; ++k) {
        _wordIndex[k] = _bitIndex[k] = _ranks_x[k] = _ranks_o[k] = 0;
        _diagonalBits[k].clear();
        _pawnAttackX[k].clear();
        _pawnAttackO[k].clear();
    }
    for (int i = 0; i < MAX_LINES; ++i) {
        _rowsMask[i].clear();
        _colsMask[i].clear();
    }
    for (uXInteger* s : {&_usedBit, &_boardBits, &_leftBoard, &_rightBoard, &_notLeft, &_notRight, &_notUp, &_notDown})
        s->clear();
    if (size < 1 || size > 64 || rows < 1 || rows > MAX_LINES || cols < 1 || cols > MAX_LINES || rows * cols > N * size)
        return false;

    _size64 = N;
    _size = size;
    _rows = rows;
    _cols = cols;

    // Word and bit of each cell.
    for (int k = 0; k < rows * cols; ++k) {
        _wordIndex[k] = k / size;
        _bitIndex[k] = k % size;
    }

    // Lines, halves, ranks, diagonal neighbours.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int k = r * cols + c;
            _boardBits.set(k);
            _rowsMask[r].set(k);
            _colsMask[c].set(k);
            (c < cols / 2 ? _leftBoard : _rightBoard).set(k);
            _ranks_x[k] = r + 1;
            _ranks_o[k] = rows - r;
            for (int dr : {-1, 1}) {
                for (int dc : {-1, 1}) {
                    const int rr = r + dr, cc = c + dc;
                    if (rr < 0 || rr >= rows || cc < 0 || cc >= cols)
                        continue;
                    _diagonalBits[k].set(rr * cols + cc);
                    (dr < 0 ? _pawnAttackO[k] : _pawnAttackX[k]).set(rr * cols + cc);
                }
            }
        }
    }

    // Edge complements (whole words).
    _notLeft = ~_colsMask[0];
    _notRight = ~_colsMask[cols - 1];
    _notUp = ~_rowsMask[0];
    _notDown = ~_rowsMask[rows - 1];

    // The used bits of every word.
    const u64 used = size == 64 ? ~u64(0) : (u64(1) << size) - 1;
    for (int i = 0; i < N; ++i)
        _usedBit.m_words[i] = used;
    return true;
}

}  // namespace mylb
