#pragma once

// The layout of the results print-out that depends on the paper.

#include <array>

// Left edges of the grid's four columns and the table's right edge, in millimetres from the
// left margin, with the field widths (in characters) of the counts and of the rate.
struct TColumnTable {
    std::array<int, 5> C;
    int CountWidth;
    int RateWidth;
};

inline constexpr TColumnTable B5Columns{{5, 30, 60, 90, 120}, 11, 10};
inline constexpr TColumnTable OtherColumns{{10, 40, 80, 120, 160}, 16, 15};

// The table for B5 paper (JIS) or for any other.
constexpr const TColumnTable &ResultColumns(bool paperB5)
{
    return paperB5 ? B5Columns : OtherColumns;
}
