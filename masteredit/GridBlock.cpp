/*
 * Helpers shared by the master-edit grids. They clamp a selected block to the grid's cells, read
 * and show numbers kept as scaled integers, and connect a spreadsheet's cursor, block and key
 * signals to the caller's handlers.
 */
#include "masteredit/GridBlock.h"

#include "dialogkit/SpreadSheet.h"
#include "dialogkit/Tx.h"
#include "masteredit/MasterEditTexts.h"
#include "platform/Constants.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The part of [a, b] (either order, −1 for all) that lies in 1..count; nothing when empty.
std::optional<std::pair<int, int>> ClampSpan(int a, int b, int count) {
    // An empty range yields nothing, and -1 at either end means the whole range. E.g. a = 5, b =
    // 2, count = 4 gives 2..4, while a = 6, b = 8, count = 4 gives nothing.
    if (count <= 0) return std::nullopt;
    if (a == -1 || b == -1) return std::pair{1, count};
    int low = std::max(std::min(a, b), 1);
    int high = std::min(std::max(a, b), count);
    if (low > high) return std::nullopt;
    return std::pair{low, high};
}

}  // namespace

std::optional<GridBlock> ClampGridBlock(int col, int row, int col2, int row2, int cols, int rows) {
    auto c = ClampSpan(col, col2, cols);
    auto r = ClampSpan(row, row2, rows);
    // A block exists only when both its columns and its rows overlap the grid.
    if (!c || !r) return std::nullopt;
    return GridBlock{c->first, r->first, c->second, r->second};
}

std::optional<int32_t> ScaledCellValue(CSpreadSheet& grid, int col, int row, double scale, bool negative) {
    const double scaled = grid.GetCellDouble(col, row, 0.0) * scale;
    const int32_t value = DoubleToLong(scaled);
    if (!DoubleToLongHolds(scaled) && !IsUnset(value) && (negative || value >= 0)) return value;
    // On refusal the message gives the range the scale allows: with scale 100, the limit is
    // 2147483647 / 100 = 21474836.47 and decimals is lround(log10 100) = 2, so it reads 0.00 to
    // 21474836.47 when negatives are refused.
    const double limit = std::numeric_limits<int32_t>::max() / scale;
    const int decimals = static_cast<int>(std::lround(std::log10(scale)));
    const QString text = Tx(masteredittext::kCellNumberOutOfRange)
                             .arg(Tx(vemo::FormatFixed(negative ? -limit : 0.0, decimals)),
                                  Tx(vemo::FormatFixed(limit, decimals)));
    AfxMessageBox(text.toStdString(), MsgButtons::Ok, MsgIcon::Exclamation);
    return std::nullopt;
}

void ShowScaledCell(CSpreadSheet& grid, int col, int row, int32_t value, double scale) {
    // An unset value shows as an empty cell; any other value is divided back by the scale.
    if (IsUnset(value))
        grid.ClearCellText(col, row);
    else
        grid.SetCellDouble(col, row, value / scale);
}

void FollowGridCursor(CSpreadSheet& grid, QObject& context, GridCursorRefs cursor,
                      std::function<void(int col, int row)> makeCurrent, std::function<void()> changed,
                      std::function<void()> clear) {
    constexpr short kDeleteKey = 46;
    QObject::connect(&grid, &CSpreadSheet::LeaveCell, &context,
                     [cursor, makeCurrent, changed](int, int, int newCol, int newRow, bool&) {
                         // A -1 in the new position keeps that coordinate of the stored cursor.
                         makeCurrent(newCol == -1 ? cursor.col : newCol, newRow == -1 ? cursor.row : newRow);
                         changed();
                     });
    QObject::connect(&grid, &CSpreadSheet::BlockSelected, &context,
                     [cursor, changed](int col, int row, int col2, int row2) {
                         // The block's corners are written through cursor before changed runs, so
                         // the handler sees the new selection.
                         cursor.col = col;
                         cursor.row = row;
                         cursor.col2 = col2;
                         cursor.row2 = row2;
                         changed();
                     });
    QObject::connect(&grid, &CSpreadSheet::KeyDown, &context, [&grid, clear](short& keyCode, short) {
        // Delete clears only when no cell is being edited, so Delete inside a cell still edits the
        // cell's text.
        if (keyCode == kDeleteKey && !grid.GetEditMode()) clear();
    });
}
