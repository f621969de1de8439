// Fuzzes the reader of the record of moved 歩掛 codes. Any bytes must be read or refused without
// crashing, and give moves only when they are a record. A record's moves must be written and read
// back as they were (a control character in a name comes back a blank), and the record extended by
// them must read as its own moves followed by them again: an addition keeps every line it had.
//
// Input: with the first byte's top bit set the record's header line is put in front of the remaining
// bytes, so that the fuzzer spends its time on the lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "master/BukakeMoveRecord.h"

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
    std::vector<BukakeMoveLine> written = moves;
    for (BukakeMoveLine& m : written) {
        if (m.name.empty()) std::abort();
        for (char& c : m.name)
            if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    std::vector<BukakeMoveLine> again;
    if (ParseMoveRecord(MoveRecordBytes(moves), again) != MoveRecordRead::read || again != written) std::abort();
    std::vector<BukakeMoveLine> extended;
    if (ParseMoveRecord(bytes + MoveRecordBytes(moves).substr(header.size()), extended) != MoveRecordRead::read)
        std::abort();
    std::vector<BukakeMoveLine> both = moves;
    both.insert(both.end(), written.begin(), written.end());
    if (extended != both) std::abort();
    return 0;
}
