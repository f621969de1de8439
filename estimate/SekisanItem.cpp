/*
 * Builds estimate rows, writes them in the current file layout, reads them in the layout of the
 * file version being loaded, and corrects the overhead rows of older files. Serialize picks Store
 * or Load by the archive's direction, and Load takes its layout from the process-wide loading
 * version. That version must be set before items are read; it starts at the version this program
 * writes. Load reads 8 or 9 rate slots and the extra rate only above 101, then
 * AdjustLoadedOverheadRow rewrites year codes and lower remarks.
 */
#include "estimate/SekisanItem.h"

#include <atomic>

#include "estimate/CalcCodes.h"
#include "estimate/EstimateTexts.h"
#include "platform/Archive.h"

namespace {

int32_t g_loadingVersion = kSekisanFileVersion;

// Integers of one item with the given number of rate slots, without the extra rate: the three
// codes, code + cell + LL value of every slot, and 17 single values with the 20 工程 flags.
constexpr size_t IntsPerItem(int slots) { return 3 + 4 * static_cast<size_t>(slots) + 17 + 20; }
constexpr int kTextsPerItem = 5;

// 3 codes + 4×9 slot values + 17 singles + 20 工程 flags = 76, plus the extra rate = 77.
static_assert(IntsPerItem(9) + 1 == 77, "a current item holds 77 integers");

using calc::Gyomu;
using calc::IsOneOf;
using calc::Koshu;
namespace txt = estimate_texts;

}  // namespace

int32_t GetSekisanLoadingVersion() { return g_loadingVersion; }
void SetSekisanLoadingVersion(int32_t version) { g_loadingVersion = version; }

CSekisanItem::CSekisanItem() {
    // A function-local atomic counter, so every constructed row gets an id no earlier row had,
    // while copies keep theirs.
    static std::atomic<uint64_t> lastRowId{0};
    m_nRowId = ++lastRowId;
    // Slots a file of version 1.02 or earlier does not hold (the ninth) are never read by Load and
    // keep kUnset.
    m_nRateCode.fill(kUnset);
    m_nRateCol.fill(kUnset);
    m_nRateRow.fill(kUnset);
    m_nLL.fill(kUnset);
    m_bKotei.fill(0);
}

int CSekisanItem::CountSelectedKotei() const {
    int n = 0;
    for (int32_t flag : m_bKotei)
        if (flag != 0) ++n;
    return n;
}

// Version 104 gives 77 integers, 308 bytes; version 101 gives 3+32+17+20 = 72 integers, 288 bytes;
// each adds five empty texts.
size_t CSekisanItem::MinStoredBytes(int32_t version) {
    size_t ints = IntsPerItem(StoredRateSlots(version)) + (version > 101 ? 1 : 0);
    return ints * 4 + kTextsPerItem * CArchive::kMinTextBytes;
}

void CSekisanItem::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar, GetSekisanLoadingVersion());
}

void CSekisanItem::Store(CArchive& ar) const {
    ar << m_nGyomu << m_nKoshu << m_nShubetsu;
    for (int32_t v : m_nRateCode) ar << v;
    for (int i = 0; i < kRateSlots; ++i) ar << m_nRateCol[i] << m_nRateRow[i];
    ar << m_strNameUpper << m_strNameLower << m_bNameUpperEdited << m_bNameLowerEdited;
    ar << m_strUnit << m_nQuantity << m_nUnitPrice << m_nRounding << m_nAmount << m_nAmount2;
    ar << m_strRemarkUpper << m_strRemarkLower << m_bKeepRemarkUpper << m_bKeepRemarkLower;
    ar << m_bAmountEntered << m_bSummary << m_bSpecialExpense << m_nRate;
    for (int32_t v : m_nLL) ar << v;
    for (int32_t v : m_bKotei) ar << v;
    ar << m_bNoPrint << m_nWeightAverage << m_nDaikaNo << m_nYearCode << m_nExtraRate;
}

void CSekisanItem::Load(CArchive& ar, int32_t version) {
    const int slots = StoredRateSlots(version);
    ar >> m_nGyomu >> m_nKoshu >> m_nShubetsu;
    // Only the slots the version stores are read; the rest keep their prior values.
    for (int i = 0; i < slots; ++i) ar >> m_nRateCode[i];
    for (int i = 0; i < slots; ++i) ar >> m_nRateCol[i] >> m_nRateRow[i];
    ar >> m_strNameUpper >> m_strNameLower >> m_bNameUpperEdited >> m_bNameLowerEdited;
    ar >> m_strUnit >> m_nQuantity >> m_nUnitPrice >> m_nRounding >> m_nAmount >> m_nAmount2;
    ar >> m_strRemarkUpper >> m_strRemarkLower >> m_bKeepRemarkUpper >> m_bKeepRemarkLower;
    ar >> m_bAmountEntered >> m_bSummary >> m_bSpecialExpense >> m_nRate;
    for (int i = 0; i < slots; ++i) ar >> m_nLL[i];
    for (int32_t& v : m_bKotei) ar >> v;
    ar >> m_bNoPrint >> m_nWeightAverage >> m_nDaikaNo >> m_nYearCode;
    // Runs after m_nYearCode and the remarks are read, which it consults.
    AdjustLoadedOverheadRow(version);
    if (version > 101) ar >> m_nExtraRate;
}

void CSekisanItem::AdjustLoadedOverheadRow(int32_t version) {
    // Only a lower 摘要 that is neither kept nor filled is replaced; setLower then marks it kept so
    // later automatic remarks leave it.
    const bool lowerFree = m_bKeepRemarkLower == 0 && m_strRemarkLower.empty();
    auto setLower = [this](const char* text) {
        m_strRemarkLower = text;
        m_bKeepRemarkLower = 1;
    };

    // 諸経費 rows of 業務 1, 6 and 4: files before 1.04 knew only the rate table up to 平成26年度.
    if (m_nKoshu == Koshu::Shokeihi &&
        IsOneOf(m_nGyomu, {Gyomu::Sokuryo, Gyomu::KukakuSokuryo, Gyomu::DoshitsuIppan})) {
        // Files up to 1.03 have their year code forced to the 平成26年度 table whatever they held.
        if (version <= 103) {
            m_nYearCode = kYearH26OrEarlier;
            if (lowerFree) setLower(txt::ShokeihiRateH26);
        } else if (lowerFree) {
            if (m_nGyomu == Gyomu::DoshitsuIppan) {
                // Each of these year codes selects its own lower text; any other code leaves the
                // remark empty.
                if (m_nYearCode == 30101)
                    setLower(txt::ShokeihiRateH27);
                else if (m_nYearCode == 30102)
                    setLower(txt::ShokeihiRateH29);
                else if (m_nYearCode == 30103)
                    setLower(txt::ShokeihiRateR5);
            } else if (m_nYearCode == 30101) {
                setLower(txt::ShokeihiRateR6);
            }
        }
    }

    // 一般管理費等 rows of 業務 2, 5, 3 and 7.
    if (m_nKoshu == Koshu::IppanKanrihi && calc::IsLabourSplitGyomu(m_nGyomu) && version <= 103) {
        m_nYearCode = kYearH26OrEarlier;
        if (lowerFree) setLower(txt::IppanRateH26);
    }
}
