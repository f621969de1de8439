// Fuzzes the reader of the record of moved 歩掛 codes. Any bytes must be read or refused without
// crashing, and give moves only when they are a record. A record's moves, and a move named by the
// input's bytes as the master reader reads them, must be written and read back as they were (a
// control character or a byte that starts no CP932 character comes back a blank), and the record
// extended by them must read as its own moves followed by them again: an addition keeps every line it had.
//
// Input: with the first byte's top bit set the record's header line is put in front of the remaining
// bytes, so that the fuzzer spends its time on the lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "master/BukakeMoveRecord.h"
#include "platform/Cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string header = MoveRecordBytes({});
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 0x80) bytes.insert(0, header);
    const std::vector<BukakeMoveLine> untouched = {{1, 1, kUnset, 2, kUnset, "印"}};
    std::vector<BukakeMoveLine> moves = untouched;
    if (ParseMoveRecord(bytes, moves) != MoveRecordRead::read) {
        if (moves != untouched) std::abort();
        return 0;
    }
    // A name as the master reader gives it, any bytes at all, is written so that it reads back too.
    moves.push_back({2, 150, kUnset, 350, kUnset, vemo::Cp932ToUtf8(std::string_view(bytes).substr(0, 64))});
    std::vector<BukakeMoveLine> written = moves;
    for (BukakeMoveLine& m : written) m.name = RecordedName(m.name);
    std::vector<BukakeMoveLine> again;
    if (ParseMoveRecord(MoveRecordBytes(moves), again) != MoveRecordRead::read || again != written) std::abort();
    moves.pop_back();
    written.pop_back();
    std::vector<BukakeMoveLine> extended;
    if (ParseMoveRecord(bytes + MoveRecordBytes(moves).substr(header.size()), extended) != MoveRecordRead::read)
        std::abort();
    std::vector<BukakeMoveLine> both = moves;
    both.insert(both.end(), written.begin(), written.end());
    if (extended != both) std::abort();
    return 0;
}
