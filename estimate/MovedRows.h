#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "master/BukakeFile.h"
#include "master/BukakeMoveRecord.h"

class CSekisanItemList;
class ISettings;

// The rows of an estimate that name a user 工種 or 種別 by a code an update of the 歩掛 master took
// from it (master/BukakeMoveRecord.h): an estimate made before the update is pointed at the entry's
// new code instead of being priced, without a word, by whatever entry the master now holds at the
// old one. The record is believed only where the master confirms it.

// A row a move concerns.
struct MovedRow {
    int index = 0;             // its position in the list
    std::string names;         // the names the estimate shows: 業務, 工種 and, on a 種別 row, 種別
    bool shubetsu = false;     // a 種別 row; else a 工種 row
    int32_t oldCode = kUnset;  // its 工種 (種別) code before the check
    int32_t newCode = kUnset;  // its code after it; kUnset on a row left as it was
    // On a row left as it was, what the user chooses from: the entry the record speaks of, the code
    // the record gives it last (kUnset: it was not carried), and the names the master now holds at
    // the row's code and at that one (nullopt: none).
    std::string recordName;
    int32_t recordCode = kUnset;
    std::optional<std::string> heldHere;
    std::optional<std::string> heldThere;
    bool codeInEstimate = false;  // the estimate already holds a row on the record's code
};

// What a check did: the rows it pointed at new codes, and the rows it left for the user to choose
// again, each in the order of the list.
struct MovedRowsCheck {
    std::vector<MovedRow> moved;
    std::vector<MovedRow> left;
    bool Empty() const { return moved.empty() && left.empty(); }
};

// Follows each 工種 and 種別 row through the moves, oldest first, from the codes it stands on: a
// row follows a move made from its codes whose name is its own (an edited name follows none), and
// ends on the code of the last such move (150 → 350 → 150 ends where it began). A row that followed
// to another code takes it (a 工種 row with the 種別 rows under it) only when the master holds an
// entry of the row's name there and none at the row's own code, and the estimate holds no row on it
// there yet. A row that a move concerns and that does not take a new code is left as it is: it is
// listed unless the master holds an entry of its (unedited) name at its code, which is then the
// entry the row names. Rows no move concerns are left alone.
MovedRowsCheck RepointMovedRows(CSekisanItemList& list, std::span<const BukakeMoveLine> moves,
                                const CBukakeFile& master);

// The message that tells the user what the check did to the estimate of that name; "" when it did
// nothing.
std::string MovedRowsMessage(const MovedRowsCheck& check, const std::string& estimateName);

// The estimates saved after a check, kept in the program's settings by a digest of their
// stored bytes (CSekisanItemList::StoredBytes) with the number of moves they were checked against and
// a digest of those moves: a saved estimate has taken the moves, or its user has been told and chose,
// so only the moves recorded after are checked when it is opened again. The latest
// kCheckedEstimatesKept estimates are kept.
inline constexpr size_t kCheckedEstimatesKept = 200;
// How many of the moves, from the first, the estimate of those bytes was checked against; 0 when it
// is not remembered, or when the moves do not begin with those it was checked against.
size_t CheckedMoveCount(ISettings& settings, const std::string& storedBytes, std::span<const BukakeMoveLine> moves);
// Remembers the estimate of those bytes as checked against the moves (nothing when there are none).
void RememberCheckedEstimate(ISettings& settings, const std::string& storedBytes, std::span<const BukakeMoveLine> moves);
