#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Constants.h"

// The record of the user 工種 and 種別 that the 歩掛 updates gave other codes or could not carry,
// kept in the master-data folder beside the 歩掛 master. Estimates name 歩掛 entries by their codes
// only: with the record, the rows of an estimate made before an update find the entry they meant.
//
// The file is CP932 text, every line ending in CR LF. The first line is the header
// (mastertext::kMoveRecordHeader); every other line is one move, six fields separated by tabs:
//   業務 code, former 工種 code, former 種別 code, new 工種 code, new 種別 code, name
// "-" stands for no code: the former 種別 code of a whole 工種, both new codes of an entry that could
// not be carried. The name is the 工種's for a whole 工種, else the 種別's. Moves follow each other in
// the order they were made, over every update since the record began:
//   2	150	-	350	-	利用者工種
//   1	1	2	1	3	利用者基準点
//   3	5	7	-	-	消える種別
inline constexpr char kMoveRecordFileName[] = "歩掛コード変更記録.txt";
// A record longer than this is not one the program wrote: it is not read.
inline constexpr size_t kMoveRecordLimit = size_t{1} << 20;
// 工種 and 種別 codes have three digits at most.
inline constexpr int32_t kLastRecordedCode = 999;

// One move of the record.
struct BukakeMoveLine {
    int32_t gyomu = kUnset;
    int32_t oldKoshu = kUnset;
    int32_t oldShubetsu = kUnset;  // kUnset: a whole 工種 moved
    int32_t newKoshu = kUnset;     // kUnset, with newShubetsu: the entry could not be carried
    int32_t newShubetsu = kUnset;  // kUnset for a whole 工種
    std::string name;

    bool IsShubetsu() const { return !IsUnset(oldShubetsu); }
    bool Carried() const { return !IsUnset(newKoshu); }
    bool operator==(const BukakeMoveLine&) const = default;
};

// A name as the record keeps it, so that its line reads back: a control character (which would break
// the line) and a byte that starts no CP932 character (which the reader refuses) become blanks, and
// an empty name one blank (a line without a name is no move).
std::string RecordedName(std::string_view name);

// [master folder]/歩掛コード変更記録.txt
std::string MoveRecordPath(const std::string& masterFolder);

// How a read of the record came out. A record is a regular file of at most kMoveRecordLimit bytes,
// CP932 text whose first line is the header and whose every line ends in CR LF; a line of it that is
// no move (wrong number of fields, an empty name, a code out of range, codes that do not fit
// together) is passed over.
enum class MoveRecordRead {
    read,      // a record: its moves
    missing,   // nothing is there: no update has recorded a move yet
    notAFile,  // what is there cannot be read as a file: a link (not followed), a folder, a device, a
               // named pipe, a file that cannot be opened or is over the limit
    noHeader,  // the first line is not the header: another file, or another encoding
    lineEnds,  // a line that does not end in CR LF
    damaged,   // bytes that are no CP932 character
};

// How an addition to the record came out.
enum class MoveRecordAppend {
    appended,    // the moves follow what the record held (in a new record when there was none)
    notARecord,  // what is there cannot be read as a record: it is left as it is
};

// The file's bytes for the moves, and the moves of a record's bytes (read only; moves untouched
// otherwise).
std::string MoveRecordBytes(const std::vector<BukakeMoveLine>& moves);
MoveRecordRead ParseMoveRecord(std::string_view bytes, std::vector<BukakeMoveLine>& moves);

// The moves recorded in the master folder, oldest first (read only; moves untouched otherwise).
// reason (when given) receives why what is there is no record, to be shown to the user.
MoveRecordRead ReadMoveRecord(const std::string& masterFolder, std::vector<BukakeMoveLine>& moves,
                              std::string* reason = nullptr);
// The same, none unless there is a record.
std::vector<BukakeMoveLine> ReadMoveRecord(const std::string& masterFolder);

// The bytes of the record in the folder with the moves added after what it holds, byte for byte (a
// new record when there is none): appended, or notARecord (bytes untouched) when what is there is no
// record, which is then never to be replaced. Nothing is written.
MoveRecordAppend ExtendMoveRecord(const std::string& masterFolder, const std::vector<BukakeMoveLine>& moves,
                                  std::string& bytes, std::string* reason = nullptr);
