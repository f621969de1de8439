#include "estimate/MovedRows.h"

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "estimate/EstimateTexts.h"
#include "estimate/SekisanItemList.h"
#include "master/MasterTexts.h"
#include "platform/Cp932.h"
#include "platform/NumberText.h"
#include "platform/PlatformTexts.h"
#include "platform/Settings.h"
#include "platform/TextUtil.h"

namespace {

constexpr int kKoshuLevel = 1;
constexpr int kShubetsuLevel = 2;

// Names read from CP932 compare by their characters, whichever codes they were read from, and as the
// record keeps them.
bool SameName(const std::string& a, const std::string& b) {
    return vemo::WithoutCp932CodeMarks(RecordedName(a)) == vemo::WithoutCp932CodeMarks(RecordedName(b));
}

bool Holds(const std::optional<std::string>& held, const std::string& name) { return held && SameName(*held, name); }

// Where a row stands while the moves are followed: its 業務, and for a 種別 row the 工種 code its
// 工種 row stood on before each move.
struct Place {
    int32_t gyomu;
    int level;
    const std::vector<int32_t>* koshuAt;  // 種別 rows only
};

// A row (or an entry of the record) followed through the moves from one code.
struct Trail {
    int32_t code;                   // where it ends: its own code when it followed no move
    bool concerned = false;         // some move was made from a code it stood on
    std::string concernedBy;        // the name of the first such move
    bool followed = false;          // it followed a move of its name
    bool carried = true;            // every move it followed was carried
    std::vector<int32_t> codeAt;    // the code it stood on before each move
};

// follow: the name whose moves are followed; null follows none.
Trail Follow(const Place& place, int32_t code, const std::string* follow, std::span<const BukakeMoveLine> moves) {
    Trail t;
    t.code = code;
    for (size_t i = 0; i < moves.size(); ++i) {
        const BukakeMoveLine& m = moves[i];
        t.codeAt.push_back(t.code);
        if (m.gyomu != place.gyomu || m.IsShubetsu() != (place.level == kShubetsuLevel) || !t.carried) continue;
        const bool here = place.level == kKoshuLevel
                              ? m.oldKoshu == t.code
                              : m.oldKoshu == (*place.koshuAt)[i] && m.oldShubetsu == t.code;
        if (!here) continue;
        if (!t.concerned) t.concernedBy = m.name;
        t.concerned = true;
        if (!follow || !SameName(*follow, m.name)) continue;
        t.followed = true;
        if (!m.Carried()) t.carried = false;
        else t.code = place.level == kKoshuLevel ? m.newKoshu : m.newShubetsu;
    }
    return t;
}

// The names of the 業務 row, the 工種 row and (on a 種別 row) the row itself that the row at index
// belongs to, joined by blanks; empty names are left out.
std::string RowNames(const CSekisanItemList& list, int index) {
    const CSekisanItem& row = *list.GetItem(index);
    std::vector<std::string> names{row.m_strNameUpper};
    int wanted = row.GetLevel() - 1;
    for (int i = index - 1; i >= 0 && wanted >= 0; --i) {
        const CSekisanItem* item = list.GetItem(i);
        if (!item || item->GetLevel() != wanted || item->m_nGyomu != row.m_nGyomu) continue;
        if (wanted == kKoshuLevel && item->m_nKoshu != row.m_nKoshu) continue;
        names.insert(names.begin(), item->m_strNameUpper);
        --wanted;
    }
    std::string joined;
    for (const std::string& n : names)
        if (!n.empty()) joined += (joined.empty() ? "" : " ") + n;
    return joined;
}

// A code a row stands on or would take: its 業務 and its 工種 (or, among the 種別 rows under one 工種
// row, its 種別) code.
using CodeKey = std::pair<int32_t, int32_t>;

// Which of a group's rows take the codes they would follow to. A row moves unless a row of the group
// that stays stands on that code or a row before it in the list, from another code, moves there; a
// row that cannot move stays, and may in turn keep another from moving. So rows that trade codes
// (150 → 350 and 350 → 150) move together, a row may take the code another leaves, and rows that
// shared a code (one entry in two places) share the one they move to. rows: the code of each row of
// the group by index; targets: the code each row the master confirms would follow to. Returns the
// rows that move.
std::set<int> MovingTogether(const std::map<int, CodeKey>& rows, const std::map<int, CodeKey>& targets) {
    std::set<int> moving;
    for (const auto& target : targets) moving.insert(target.first);
    for (bool changed = true; changed;) {
        changed = false;
        std::set<CodeKey> staying;
        std::map<CodeKey, CodeKey> claimedFrom;  // a code moved to, by the code its rows stood on
        for (const auto& [index, code] : rows)
            if (!moving.count(index)) staying.insert(code);
        for (int index : moving) {
            const CodeKey& to = targets.at(index);
            const CodeKey& from = rows.at(index);
            if (staying.count(to) || claimedFrom.try_emplace(to, from).first->second != from) {
                moving.erase(index);
                changed = true;
                break;
            }
        }
    }
    return moving;
}

// The codes a group's rows stand on once the moving ones have moved.
std::set<CodeKey> CodesAfter(const std::map<int, CodeKey>& rows, const std::map<int, CodeKey>& targets,
                             const std::set<int>& moving) {
    std::set<CodeKey> codes;
    for (const auto& [index, code] : rows) codes.insert(moving.count(index) ? targets.at(index) : code);
    return codes;
}

// What the moves and the master say of one row.
struct Decision {
    Trail trail{};
    std::optional<std::string> here;   // the name the master holds at the row's code
    std::optional<std::string> there;  // and at the code the row followed to
    bool elsewhere = false;            // it followed moves that were carried to another code
    bool confirmed = false;            // the master holds its name there and not here
};

// Decides the rows in list order and changes the codes of those that move: first the 工種 rows of
// the whole estimate together, then, after each 工種 row, the 種別 rows under it together.
class Checker {
public:
    Checker(CSekisanItemList& list, std::span<const BukakeMoveLine> moves, const CBukakeFile& master)
        : m_list(list), m_moves(moves), m_master(master) {}

    MovedRowsCheck Run() {
        DecideKoshuRows();
        for (int i = 0; i < m_list.GetCount(); ++i) {
            CSekisanItem* row = m_list.GetItem(i);
            const int level = row ? row->GetLevel() : -1;
            if (level == kKoshuLevel) {
                i = CheckKoshuBlock(i);
            } else if (level == kShubetsuLevel) {
                CheckShubetsuRows({i}, std::vector<int32_t>(m_moves.size(), row->m_nKoshu));
            }
        }
        return std::move(m_check);
    }

private:
    auto KoshuHeld(int32_t gyomu) const {
        return [this, gyomu](int32_t code) -> std::optional<std::string> {
            if (const CBukakeKoshu* k = m_master.FindKoshu(gyomu, code)) return k->m_name;
            return std::nullopt;
        };
    }
    auto ShubetsuHeld(int32_t gyomu, int32_t koshu) const {
        return [this, gyomu, koshu](int32_t code) -> std::optional<std::string> {
            if (const CBukakeShubetsu* s = m_master.FindShubetsu(gyomu, koshu, code)) return s->m_name;
            return std::nullopt;
        };
    }

    // Every 工種 row of the estimate: what the moves say of it, and which of them move.
    void DecideKoshuRows() {
        std::map<int, CodeKey> rows, targets;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            const CSekisanItem* row = m_list.GetItem(i);
            if (!row || row->GetLevel() != kKoshuLevel) continue;
            rows[i] = {row->m_nGyomu, row->m_nKoshu};
            const Decision d = Evaluate(*row, Place{row->m_nGyomu, kKoshuLevel, nullptr}, KoshuHeld(row->m_nGyomu));
            if (d.confirmed) targets[i] = {row->m_nGyomu, d.trail.code};
            m_koshuDecisions[i] = d;
        }
        m_koshuMoving = MovingTogether(rows, targets);
        m_koshuCodesAfter = CodesAfter(rows, targets, m_koshuMoving);
    }

    // The 工種 row at index and the 種別 rows under it; returns the index of the last of them.
    int CheckKoshuBlock(int index) {
        CSekisanItem& row = *m_list.GetItem(index);
        const int32_t gyomu = row.m_nGyomu, own = row.m_nKoshu;
        std::vector<int> shubetsuRows;
        for (int j = index + 1; const CSekisanItem* sub = m_list.GetItem(j); ++j) {
            if (sub->GetLevel() != kShubetsuLevel || sub->m_nGyomu != gyomu || sub->m_nKoshu != own) break;
            shubetsuRows.push_back(j);
        }
        const Decision& d = m_koshuDecisions.at(index);
        const bool moves = m_koshuMoving.count(index) > 0;
        Settle(index, Place{gyomu, kKoshuLevel, nullptr}, d, moves, m_koshuCodesAfter.count({gyomu, d.trail.code}) > 0,
               KoshuHeld(gyomu));
        std::vector<int32_t> koshuAt(m_moves.size(), own);
        if (moves) {
            koshuAt = d.trail.codeAt;
            for (int j : shubetsuRows) m_list.GetItem(j)->m_nKoshu = row.m_nKoshu;
        }
        if (!shubetsuRows.empty()) CheckShubetsuRows(shubetsuRows, koshuAt);
        return shubetsuRows.empty() ? index : shubetsuRows.back();
    }

    // The 種別 rows under one 工種 row (or one standing alone), together.
    void CheckShubetsuRows(const std::vector<int>& indices, const std::vector<int32_t>& koshuAt) {
        const CSekisanItem& first = *m_list.GetItem(indices.front());
        const int32_t gyomu = first.m_nGyomu, koshu = first.m_nKoshu;
        const Place place{gyomu, kShubetsuLevel, &koshuAt};
        const auto held = ShubetsuHeld(gyomu, koshu);
        std::map<int, CodeKey> rows, targets;
        std::map<int, Decision> decisions;
        for (int i : indices) {
            const CSekisanItem& row = *m_list.GetItem(i);
            rows[i] = {gyomu, row.m_nShubetsu};
            decisions[i] = Evaluate(row, place, held);
            if (decisions[i].confirmed) targets[i] = {gyomu, decisions[i].trail.code};
        }
        const std::set<int> moving = MovingTogether(rows, targets);
        const std::set<CodeKey> after = CodesAfter(rows, targets, moving);
        for (int i : indices)
            Settle(i, place, decisions[i], moving.count(i) > 0, after.count({gyomu, decisions[i].trail.code}) > 0, held);
    }

    // What the moves and the master say of the row.
    template <class Held>
    Decision Evaluate(const CSekisanItem& row, const Place& place, const Held& held) const {
        const int32_t own = place.level == kShubetsuLevel ? row.m_nShubetsu : row.m_nKoshu;
        const std::string& name = row.m_strNameUpper;
        Decision d;
        d.trail = Follow(place, own, row.m_bNameUpperEdited ? nullptr : &name, m_moves);
        if (!d.trail.concerned) return d;
        d.elsewhere = d.trail.followed && d.trail.carried && d.trail.code != own;
        d.here = held(own);
        if (d.elsewhere) d.there = held(d.trail.code);
        d.confirmed = d.elsewhere && Holds(d.there, name) && !Holds(d.here, name);
        return d;
    }

    // Moves the row, or leaves it as it is and lists it unless it is the entry the master holds at its
    // code. taken: the estimate holds a row on the code it would follow to.
    template <class Held>
    void Settle(int index, const Place& place, const Decision& d, bool moves, bool taken, const Held& held) {
        if (!d.trail.concerned) return;
        CSekisanItem& row = *m_list.GetItem(index);
        const bool shubetsu = place.level == kShubetsuLevel;
        int32_t& code = shubetsu ? row.m_nShubetsu : row.m_nKoshu;
        const int32_t own = code;
        const std::string& name = row.m_strNameUpper;
        if (moves) {
            m_check.moved.push_back(Row(index, shubetsu, own, d.trail.code));
            code = d.trail.code;
            return;
        }
        if (!d.elsewhere && !row.m_bNameUpperEdited && Holds(d.here, name)) return;
        // The entry the record speaks of: the row's own, or the first that left the row's code.
        MovedRow left = Row(index, shubetsu, own, kUnset);
        left.recordName = d.trail.followed ? name : d.trail.concernedBy;
        const Trail entry = d.trail.followed ? d.trail : Follow(place, own, &d.trail.concernedBy, m_moves);
        left.recordCode = entry.carried ? entry.code : kUnset;
        left.heldHere = d.here;
        if (entry.carried && entry.code != own) left.heldThere = held(entry.code);
        left.codeInEstimate = d.elsewhere && taken;
        m_check.left.push_back(std::move(left));
    }

    MovedRow Row(int index, bool shubetsu, int32_t oldCode, int32_t newCode) const {
        MovedRow row;
        row.index = index;
        row.names = RowNames(m_list, index);
        row.shubetsu = shubetsu;
        row.oldCode = oldCode;
        row.newCode = newCode;
        return row;
    }

    CSekisanItemList& m_list;
    std::span<const BukakeMoveLine> m_moves;
    const CBukakeFile& m_master;
    std::map<int, Decision> m_koshuDecisions;  // by the index of each 工種 row
    std::set<int> m_koshuMoving;
    std::set<CodeKey> m_koshuCodesAfter;
    MovedRowsCheck m_check;
};

std::string CodeLine(const MovedRow& r) {
    std::string line = r.names + mastertext::kFindingSeparator;
    line += r.shubetsu ? mastertext::kShubetsuCodeBefore : mastertext::kKoshuCodeBefore;
    line += vemo::FormatInt(r.oldCode);
    if (!IsUnset(r.newCode)) line += mastertext::kKoshuCodeArrow + vemo::FormatInt(r.newCode);
    return line + "\n";
}

std::string Held(int32_t code, const std::optional<std::string>& name) {
    using namespace estimate_texts;
    return name ? vemo::FillText(MovedRowHeld, {vemo::FormatInt(code), *name})
                : vemo::FillText(MovedRowHeldNone, {vemo::FormatInt(code)});
}

std::string LeftLines(const MovedRow& r) {
    using namespace estimate_texts;
    const bool carried = !IsUnset(r.recordCode);
    const std::string to = carried ? vemo::FormatInt(r.recordCode) : std::string(MovedRowNotCarried);
    std::string lines = CodeLine(r);
    lines += vemo::FillText(MovedRowRecord, {r.recordName, vemo::FormatInt(r.oldCode) + mastertext::kKoshuCodeArrow + to});
    std::string held = Held(r.oldCode, r.heldHere);
    if (carried && r.recordCode != r.oldCode) held += MovedRowHeldJoin + Held(r.recordCode, r.heldThere);
    lines += vemo::FillText(MovedRowMaster, {held});
    if (r.codeInEstimate) lines += vemo::FillText(MovedRowCodeInEstimate, {vemo::FormatInt(r.recordCode)});
    return lines;
}

// The memory of checked estimates: one settings value, entries separated by ';', newest first, each
// "estimate digest:move count:moves digest" in hexadecimal and decimal.
constexpr char kCheckedSection[] = "MovedRows";
constexpr char kCheckedKey[] = "CheckedEstimates";

uint64_t Digest(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string MovesDigest(std::span<const BukakeMoveLine> moves) {
    return Hex(Digest(MoveRecordBytes({moves.begin(), moves.end()})));
}

struct CheckedEntry {
    std::string estimate;
    size_t count = 0;
    std::string moves;
};

std::vector<CheckedEntry> ReadChecked(ISettings& settings) {
    std::vector<CheckedEntry> entries;
    std::istringstream all(settings.GetString(platformtext::kAppName, kCheckedSection, kCheckedKey, ""));
    std::string item;
    while (std::getline(all, item, ';') && entries.size() < kCheckedEstimatesKept) {
        const size_t a = item.find(':'), b = item.rfind(':');
        if (a == std::string::npos || a == b) continue;
        const std::optional<int32_t> count = vemo::ParseInt(item.substr(a + 1, b - a - 1));
        if (!count || *count <= 0) continue;
        entries.push_back({item.substr(0, a), static_cast<size_t>(*count), item.substr(b + 1)});
    }
    return entries;
}

}  // namespace

MovedRowsCheck RepointMovedRows(CSekisanItemList& list, std::span<const BukakeMoveLine> moves,
                                const CBukakeFile& master) {
    if (moves.empty()) return {};
    return Checker(list, moves, master).Run();
}

std::string MovedRowsMessage(const MovedRowsCheck& check, const std::string& estimateName) {
    if (check.Empty()) return {};
    std::string text = vemo::FillText(estimate_texts::MsgMovedRowsChecked, {estimateName});
    if (!check.moved.empty()) text += estimate_texts::MsgMovedRowsRepointed;
    for (const MovedRow& r : check.moved) text += CodeLine(r);
    if (!check.left.empty()) text += estimate_texts::MsgMovedRowsLeft;
    for (const MovedRow& r : check.left) text += LeftLines(r);
    return text;
}

size_t CheckedMoveCount(ISettings& settings, const std::string& storedBytes, std::span<const BukakeMoveLine> moves) {
    if (moves.empty()) return 0;
    const std::string estimate = Hex(Digest(storedBytes));
    for (const CheckedEntry& e : ReadChecked(settings)) {
        if (e.estimate != estimate) continue;
        return e.count <= moves.size() && MovesDigest(moves.first(e.count)) == e.moves ? e.count : 0;
    }
    return 0;
}

void RememberCheckedEstimate(ISettings& settings, const std::string& storedBytes, std::span<const BukakeMoveLine> moves) {
    if (moves.empty()) return;
    const std::string estimate = Hex(Digest(storedBytes));
    std::string value = estimate + ":" + vemo::FormatInt(static_cast<int64_t>(moves.size())) + ":" + MovesDigest(moves);
    size_t kept = 1;
    for (const CheckedEntry& e : ReadChecked(settings)) {
        if (e.estimate == estimate || kept == kCheckedEstimatesKept) continue;
        value += ";" + e.estimate + ":" + vemo::FormatInt(static_cast<int64_t>(e.count)) + ":" + e.moves;
        ++kept;
    }
    settings.SetString(platformtext::kAppName, kCheckedSection, kCheckedKey, value);
}
