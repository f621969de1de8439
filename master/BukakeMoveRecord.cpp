/*
 * Builds and reads the 歩掛 move record laid out in BukakeMoveRecord.h. ParseMoveRecord checks the
 * header line first, then the CR LF line ends, then CP932 validity, and parses the remaining lines
 * with ParseLine, passing over lines that are no move. ReadRecord adds the file read and turns
 * each refusal into a reason for the user. LineBytes builds lines in UTF-8 through CodeField and
 * RecordedName and converts them to CP932 in one go. ExtendMoveRecord appends such lines after the
 * bytes read, byte for byte.
 */
#include "master/BukakeMoveRecord.h"

#include <optional>

#include "master/KoshuCategory.h"
#include "master/MasterTexts.h"
#include "platform/Cp932.h"
#include "platform/FileUtil.h"
#include "platform/NumberText.h"

namespace {

constexpr char kFieldSeparator = '\t';
constexpr char kNoCode[] = "-";
constexpr int kFieldCount = 6;
constexpr char kLineEnd[] = "\r\n";

std::string CodeField(int32_t code) { return IsUnset(code) ? std::string(kNoCode) : vemo::FormatInt(code); }

// A code field: nullopt when it is neither "-" nor a code in 1..last.
std::optional<int32_t> ParseCode(std::string_view field, int32_t last) {
    if (field == kNoCode) return kUnset;
    // Only ASCII digits pass, so a sign, a blank or an empty field is refused before ParseInt;
    // "1000" passes this test but fails the range check when last is 999.
    if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::optional<int32_t> code = vemo::ParseInt(field);
    if (!code || *code < 1 || *code > last) return std::nullopt;
    return code;
}

std::optional<BukakeMoveLine> ParseLine(std::string_view line) {
    std::string_view fields[kFieldCount];
    // Exactly five tabs are cut off; any further tab stays inside the name, which RecordedName
    // never writes, since it blanks tabs.
    for (int i = 0; i < kFieldCount - 1; ++i) {
        const size_t tab = line.find(kFieldSeparator);
        if (tab == std::string_view::npos) return std::nullopt;
        fields[i] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    fields[kFieldCount - 1] = line;  // the name takes the rest of the line
    std::optional<int32_t> codes[kFieldCount - 1];
    codes[0] = ParseCode(fields[0], Gyomu::LastBusiness);
    for (int i = 1; i < kFieldCount - 1; ++i) codes[i] = ParseCode(fields[i], kLastRecordedCode);
    for (const auto& c : codes)
        if (!c) return std::nullopt;
    BukakeMoveLine m{*codes[0], *codes[1], *codes[2], *codes[3], *codes[4], vemo::Cp932ToUtf8(fields[5])};
    // Every move needs a 業務, a former 工種 and a name.
    if (IsUnset(m.gyomu) || IsUnset(m.oldKoshu) || m.name.empty()) return std::nullopt;
    // An entry that was not carried has no new codes; a whole 工種 has no 種別 codes; a 種別 keeps its 工種.
    if (!m.Carried()) return IsUnset(m.newShubetsu) ? std::optional(m) : std::nullopt;
    if (!m.IsShubetsu()) return IsUnset(m.newShubetsu) ? std::optional(m) : std::nullopt;
    return m.newKoshu == m.oldKoshu && !IsUnset(m.newShubetsu) ? std::optional(m) : std::nullopt;
}

// Every line ends in CR LF, and no CR or LF stands anywhere else.
bool CrLfLines(std::string_view bytes) {
    // A text that does not end in CR LF fails at once, which also refuses an empty text.
    if (!bytes.ends_with(kLineEnd)) return false;
    // Each CR or LF found must start a CR LF pair, and the search resumes after the pair;
    // "a\nb\r\n" fails at the lone LF at index 1.
    for (size_t at = bytes.find_first_of(kLineEnd); at != std::string_view::npos;
         at = bytes.find_first_of(kLineEnd, at + 2))
        if (bytes.compare(at, 2, kLineEnd) != 0) return false;
    return true;
}

// The moves' lines, each ending in CR LF.
std::string LineBytes(const std::vector<BukakeMoveLine>& moves) {
    std::string text;
    for (const BukakeMoveLine& m : moves) {
        // Each code is followed by a tab, so the name becomes the sixth field.
        for (int32_t code : {m.gyomu, m.oldKoshu, m.oldShubetsu, m.newKoshu, m.newShubetsu})
            text += CodeField(code) + kFieldSeparator;
        text += RecordedName(m.name) + kLineEnd;
    }
    // The text is converted as a whole, after RecordedName has blanked whatever would split a
    // line.
    return vemo::Utf8ToCp932(text);
}

// The record's bytes and moves; see ReadMoveRecord.
MoveRecordRead ReadRecord(const std::string& masterFolder, std::string& bytes, std::vector<BukakeMoveLine>& moves,
                          std::string* reason) {
    std::string error;
    // bytes keeps the file exactly as read, so that ExtendMoveRecord can append to it unchanged; a
    // missing file sets no reason.
    switch (vemo::ReadWholeFileNoLink(MoveRecordPath(masterFolder), kMoveRecordLimit, bytes, &error)) {
    case vemo::ReadResult::read:
        break;
    case vemo::ReadResult::missing:
        return MoveRecordRead::missing;
    default:
        if (reason) *reason = error;
        return MoveRecordRead::notAFile;
    }
    const MoveRecordRead form = ParseMoveRecord(bytes, moves);
    // reason is only set when the bytes are refused.
    if (reason && form != MoveRecordRead::read)
        *reason = form == MoveRecordRead::noHeader   ? mastertext::kMoveRecordNoHeader
                  : form == MoveRecordRead::lineEnds ? mastertext::kMoveRecordLineEnds
                                                     : mastertext::kMoveRecordDamaged;
    return form;
}

}  // namespace

std::string RecordedName(std::string_view name) {
    // An empty name becomes one blank, because ParseLine passes over a line whose name is empty.
    if (name.empty()) return " ";
    std::string line = vemo::ReplaceCp932RawBytes(name, ' ');
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return line;
}

std::string MoveRecordPath(const std::string& masterFolder) {
    return vemo::JoinPath(masterFolder, kMoveRecordFileName);
}

std::string MoveRecordBytes(const std::vector<BukakeMoveLine>& moves) {
    return vemo::Utf8ToCp932(std::string(mastertext::kMoveRecordHeader) + kLineEnd) + LineBytes(moves);
}

MoveRecordRead ParseMoveRecord(std::string_view bytes, std::vector<BukakeMoveLine>& moves) {
    std::string_view header = bytes.substr(0, bytes.find('\n'));
    if (header.ends_with('\r')) header.remove_suffix(1);
    // The header is checked before line ends and encoding, so a file of another kind reports
    // noHeader rather than lineEnds.
    if (vemo::Cp932ToUtf8(header) != mastertext::kMoveRecordHeader) return MoveRecordRead::noHeader;
    if (!CrLfLines(bytes)) return MoveRecordRead::lineEnds;
    if (!vemo::IsCp932Text(bytes)) return MoveRecordRead::damaged;
    std::vector<BukakeMoveLine> read;
    // CrLfLines has passed, so the header is followed by exactly CR LF, and these two bytes can be
    // skipped.
    bytes.remove_prefix(header.size() + 2);
    for (size_t end = bytes.find(kLineEnd); end != std::string_view::npos; end = bytes.find(kLineEnd)) {
        if (std::optional<BukakeMoveLine> m = ParseLine(bytes.substr(0, end))) read.push_back(std::move(*m));
        bytes.remove_prefix(end + 2);
    }
    // moves is replaced only here, so any refusal above leaves it as it was.
    moves = std::move(read);
    return MoveRecordRead::read;
}

MoveRecordRead ReadMoveRecord(const std::string& masterFolder, std::vector<BukakeMoveLine>& moves,
                              std::string* reason) {
    std::string bytes;
    return ReadRecord(masterFolder, bytes, moves, reason);
}

std::vector<BukakeMoveLine> ReadMoveRecord(const std::string& masterFolder) {
    std::vector<BukakeMoveLine> moves;
    // The status is dropped: any outcome other than read leaves the vector empty.
    ReadMoveRecord(masterFolder, moves);
    return moves;
}

MoveRecordAppend ExtendMoveRecord(const std::string& masterFolder, const std::vector<BukakeMoveLine>& moves,
                                  std::string& bytes, std::string* reason) {
    // The record is extended after its last byte: a line this program does not read stays in it.
    std::string read;
    std::vector<BukakeMoveLine> recorded;
    // read holds the raw bytes, so lines that ParseLine passed over stay in the extended record.
    switch (ReadRecord(masterFolder, read, recorded, reason)) {
    case MoveRecordRead::read:
        bytes = read + LineBytes(moves);
        return MoveRecordAppend::appended;
    case MoveRecordRead::missing:
        // With no file there, a new record begins with the header.
        bytes = MoveRecordBytes(moves);
        return MoveRecordAppend::appended;
    default:
        return MoveRecordAppend::notARecord;
    }
}

