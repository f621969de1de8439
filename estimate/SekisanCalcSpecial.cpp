// Special expense rows (精度管理費 847, 電子計算機使用料 899, 材料費等 917) with their formulas and
// texts, the day charges of trades, and a few sums over the rows of a 業務.
#include <cmath>
#include <memory>
#include <span>

#include "estimate/EstimateTexts.h"
#include "estimate/PricingSupport.h"
#include "platform/NumberText.h"

namespace txt = estimate_texts;
using namespace calc;
using namespace pricing;

namespace {

// int32 of a 64-bit value, held at the limits.
int Saturate(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < -INT32_MAX ? -INT32_MAX : static_cast<int>(v); }

bool InSet(int32_t code, std::span<const CodeRange> ranges) {
    for (const CodeRange& r : ranges)
        if (code >= r.low && code <= r.high) return true;
    return false;
}

}  // namespace

namespace {

// The 精度管理費 kinds that are a power of the base in thousands of yen: DTL(c × k^e) × 1000, raised
// to `low` and held at `high` (0 = no bound), where a bound empties the text.
struct PowerKind {
    int kind;
    double c, e;
    int64_t low, high;
    const char* text;
};
constexpr PowerKind kPowerKinds[] = {
    {0, 10.0, 0.26, 10000, 150000, txt::SeidoClass0},
    {1, 0.4, 0.69, 10000, 250000, txt::SeidoClass1},
    {5, 2.3, 0.44, 10000, 170000, txt::SeidoClass5},
    {6, 4.7, 0.38, 0, 260000, txt::SeidoClass6},
};

}  // namespace

// Returns the 精度管理費 in yen for `kind` and sets `text` to the formula shown with it. A kind with no
// entry in kPowerKinds and no case below returns 0 with empty text. Kinds 2 and 8 are worked out
// as multiples of 1000. For example, kind 2 with base 20,000,000 gives 20,000,000 × 0.04 / 1000 =
// 800, so 800,000, which is held at 400,000 and leaves the text empty.
int CSekisanData::CalcSeidoKanrihi(int kind, double base, std::string& text, int gyomu) {
    // Cleared first so that every early return and every unmatched kind leaves an empty text.
    text.clear();
    // A base that is not a number, or a negative one, gives no 精度管理費 (a power of it is not defined).
    if (!std::isfinite(base) || base < 0 || base > 1e15) return 0;
    // The base in thousands of yen, converted by DoubleToLong before the power is taken.
    const int64_t k = DoubleToLong(base / 1000.0);
    int64_t r = 0;
    // When a bound replaces the computed value, the formula text no longer describes the result,
    // so both clamps empty it.
    auto clampLow = [&](int64_t bound) {
        if (r < bound) {
            r = bound;
            text.clear();
        }
    };
    auto clampHigh = [&](int64_t bound) {
        if (r > bound) {
            r = bound;
            text.clear();
        }
    };
    // The first table entry whose kind matches decides the result; the switch below is reached
    // only for kinds not in the table.
    for (const PowerKind& p : kPowerKinds) {
        if (p.kind != kind) continue;
        // The power is converted to an integer before the × 1000, so these kinds always give whole
        // thousands.
        r = static_cast<int64_t>(DoubleToLong(p.c * std::pow(static_cast<double>(k), p.e))) * 1000;
        text = p.text;
        // A bound of 0 is skipped, so kind 6 has only an upper bound.
        if (p.low) clampLow(p.low);
        if (p.high) clampHigh(p.high);
        return Saturate(r);
    }
    switch (kind) {
    case 2:
        r = static_cast<int64_t>(DoubleToLong(base * 0.04 / 1000.0)) * 1000;
        text = txt::SeidoClass2;
        clampHigh(400000);
        break;
    case 4:
        // Kind 4 uses a flat 1.6% for DoshitsuIppan and a sliding rate for every other 業務.
        if (gyomu == Gyomu::DoshitsuIppan) {
            r = DoubleToLong(base * 0.016);
            text = txt::SeidoClass4Soil;
            // The comparison is >=, so a result of exactly 200,000 (base 12,500,000) also empties
            // the text.
            if (r >= 200000) {
                r = 200000;
                text.clear();
            }
        } else {
            // The rate is 10% less half a percent per million yen of base, with f8_45 applied to
            // the millions at step 0.01 and to the rate at step 0.0001. If f8_45 leaves these
            // values as they are, base 4,000,000 gives 10 − 2 = 8%, so 320,000 with text ending in
            // "8.00%".
            const double rate = f8_45((10.0 - 0.5 * f8_45(base / 1000000.0, 0.01)) / 100.0, 0.0001);
            r = DoubleToLong(base * rate);
            text = txt::OfJinkenhi + vemo::FormatFixed(rate * 100.0, 2) + "%";
            clampLow(50000);
            // Above 10,000,000 the result is a fixed 500,000, applied after and overriding the
            // 50,000 floor.
            if (base > 10000000) {
                r = 500000;
                text.clear();
            }
        }
        break;
    case 7:
        // Kind 7 is linear with no bound, so its text is always kept.
        r = DoubleToLong(base * 0.0215 + 45451);
        text = txt::SeidoClass7;
        break;
    case 8:
        // The base is taken in thousands before the 2%. For example, base 3,000,000 gives 3000 ×
        // 0.02 = 60, so 60,000.
        r = static_cast<int64_t>(DoubleToLong(DoubleToLong(base / 1000.0) * 0.02)) * 1000;
        text = txt::SeidoClass8;
        break;
    default:
        break;
    }
    return Saturate(r);
}

// Survey 業務 always give kind 5. Otherwise the kind comes from the 工種 type when byKoshu is set, or
// from the 種別's m_denshiKind; a failed lookup gives -1, which CalcSeidoKanrihi turns into 0.
int CSekisanData::GetSeidoKind(const CSekisanItem& item, int byKoshu) const {
    if (IsSokuryoGyomu(item.m_nGyomu)) return 5;
    if (byKoshu) {
        const CBukakeKoshu* koshu = FindBukakeKoshu(item.m_nGyomu, item.m_nKoshu);
        return koshu ? koshu->m_koshuType : -1;
    }
    const CBukakeShubetsu* shubetsu = FindShubetsu(item);
    return shubetsu ? shubetsu->m_denshiKind : -1;
}

// Splits the base into part A (base − baseB) and part B (baseB) and prices each at its own rate
// and cap. The result is the sum, each part converted separately. Part A and baseB are also
// written to m_nLL[1] and m_nLL[2] of the row at `index`. A missing row or a 業務 outside
// Sokuryo..KukakuSekkei returns 0 and writes nothing.
int CSekisanData::CalcDensiKeisanki(int gyomu, int index, int base, int baseB, std::string& text, int table) {
    CSekisanItem* row = m_ItemList.GetItem(index);
    if (!row || gyomu < Gyomu::Sokuryo || gyomu > Gyomu::KukakuSekkei) return 0;
    // The difference is taken in 64 bits so that extreme inputs cannot overflow; it is saturated
    // only when stored.
    const int64_t a64 = static_cast<int64_t>(base) - baseB;
    row->m_nLL[1] = Saturate(a64);
    row->m_nLL[2] = baseB;

    struct Rates {
        double rateA;
        int capA;
        const char* textA;
        double rateB;
        int capB;
        const char* textB;
    };
    Rates r;
    const bool survey = IsSokuryoGyomu(gyomu);
    const bool bukken = gyomu == Gyomu::Bukken, soil = gyomu == Gyomu::DoshitsuIppan;
    // table 1 selects the second rate set; any other value selects the first.
    if (table == 1) {
        r = survey   ? Rates{0.0083, 313000, txt::DensiAltSokuryo, 0.0259, 904000, txt::DensiAltB}
            : bukken ? Rates{0.0229, 313000, txt::DensiAltBukken, 0.0259, 904000, txt::DensiAltB}
            : soil   ? Rates{0.016, 765000, txt::DensiAltSoil, 0.0259, 904000, txt::DensiAltB}
                     : Rates{0.0133, 307000, txt::DensiAltOther, 0.0259, 904000, txt::DensiAltB};
    } else {
        r = survey   ? Rates{0.0056, 230000, txt::DensiSokuryo, 0.0149, 597000, txt::DensiB}
            : bukken ? Rates{0.0191, 230000, txt::DensiBukken, 0.0149, 597000, txt::DensiB}
            : soil   ? Rates{0.0214, 1026000, txt::DensiSoil, 0.0149, 597000, txt::DensiB}
                     : Rates{0.0063, 244000, txt::DensiOther, 0.0149, 597000, txt::DensiB};
    }
    // Copies are taken so that a cap or an override can change the text without touching the
    // shared constants.
    std::string textA = r.textA, textB = r.textB;
    // A rate entered on the row is in hundredths of a percent and lifts the cap on part A. For
    // example, m_nRate 150 gives 0.015 and text ending in "1.50%".
    if (!IsUnset(row->m_nRate)) {
        r.rateA = row->m_nRate / 10000.0;
        r.capA = 999999999;
        textA = std::string(soil ? txt::OfChosahi : txt::OfJinkenhi) + vemo::FormatFixed(row->m_nRate / 100.0, 2) + "%";
    }
    double a = static_cast<double>(a64) * r.rateA;
    double b = static_cast<double>(baseB) * r.rateB;
    // For example, a survey row with table 0 and part A of 50,000,000 gives 280,000. That is held
    // at 230,000, and textA is emptied.
    if (a > r.capA) {
        a = r.capA;
        textA.clear();
    }
    if (b > r.capB) {
        b = r.capB;
        textB.clear();
    }
    // A text is shown only when exactly one part is positive; when both parts contribute, or
    // neither does, the text is empty.
    text = (a > 0 && b == 0) ? textA : (a == 0 && b > 0) ? textB : std::string();
    return Saturate(static_cast<int64_t>(DoubleToLong(a)) + DoubleToLong(b));
}

namespace {

// Inserts or removes one special row of a 業務: the 工種 code, its name and the 工種 codes in front of
// the first of which a new row goes.
int UpdateSpecialRow(CSekisanItemList& list, int gyomu, int mode, int32_t koshu, const char* name,
                     std::span<const CodeRange> anchors) {
    // Among rows of the 業務, records the first row with the given 工種 code and the first row whose
    // 工種 falls in an anchor range.
    int found = -1, anchor = -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CSekisanItem* item = list.GetItem(i);
        if (!item || item->m_nGyomu != gyomu) continue;
        if (found < 0 && item->m_nKoshu == koshu) found = i;
        if (anchor < 0 && InSet(item->m_nKoshu, anchors)) anchor = i;
    }
    // Mode 1 removes an existing row. Mode 0 inserts one only when none exists and an anchor row
    // was found. Any other mode changes nothing, and the function always returns 0.
    if (mode == 1) {
        if (found > 0) list.RemoveItem(found);
    } else if (mode == 0 && found < 0 && anchor > 0) {
        auto row = std::make_unique<CSekisanItem>();
        row->m_nGyomu = gyomu;
        row->m_nKoshu = koshu;
        row->m_strNameUpper = name;
        row->m_strUnit = txt::UnitShiki;
        // Quantities are kept in thousandths (see qty below), so 1000 is one 式.
        row->m_nQuantity = 1000;
        list.InsertItem(anchor, std::move(row));
    }
    return 0;
}

}  // namespace

int CSekisanData::UpdateDensiRow(int gyomu, int mode) {
    return UpdateSpecialRow(m_ItemList, gyomu, mode, Koshu::DensiRow, txt::RowDensiKeisanki, kDensiRowAnchors);
}

int CSekisanData::UpdateSeidoRow(int gyomu, int mode) {
    return UpdateSpecialRow(m_ItemList, gyomu, mode, Koshu::SeidoRow, txt::RowSeidoKanrihi, kSeidoRowAnchors);
}

int CSekisanData::UpdateZairyoRow(int gyomu, int mode) {
    return UpdateSpecialRow(m_ItemList, gyomu, mode, Koshu::ZairyoRow, txt::RowZairyohi, kZairyoRowAnchors);
}

// An entered amount is passed out in `extra` unchanged. Otherwise the row amount becomes the sum
// of the amounts of the qualifying rows above `index` with the 電子 part included, less the sum
// without it. `extra` is written only when entered or when sum3 is positive, so the caller's value
// survives otherwise. Returns -1 only for a missing row.
int CSekisanData::CalcDensiRowAmount(int gyomu, int index, int& extra) {
    CSekisanItem* row = m_ItemList.GetItem(index);
    if (!row) return -1;
    if (row->m_bAmountEntered == 1) {
        extra = row->m_nAmount;
        return 0;
    }
    AmountFault fault;
    int64_t sum1 = 0, sum2 = 0, sum3 = 0;
    for (int i = 0; i < index; ++i) {
        CSekisanItem* item = m_ItemList.GetItem(i);
        if (!item || item->m_nGyomu != gyomu || IsUnset(item->m_nShubetsu) || item->m_nAmount2 <= 0 ||
            IsUnset(item->m_nQuantity) || item->m_bAmountEntered != 0)
            continue;
        const CBukakeShubetsu* shubetsu = FindShubetsu(*item);
        if (!shubetsu) continue;
        // The quantity is in thousandths and the unit price in tenths of yen. For example, 2500
        // and 12000 give 2.5 × 1200 = 3000.
        const double qty = item->m_nQuantity / 1000.0;
        const double c = IsUnset(item->m_nUnitPrice) ? (IsUnset(item->m_nAmount) ? 0.0 : item->m_nAmount)
                                                     : qty * item->m_nUnitPrice / 10.0;
        const int d = Amount(fault, c);
        // Rows with a lump unit take their full amount from CalcSekkeiKingakuWithDensi instead of
        // m_nAmount2.
        const double f = !IsLumpUnit(shubetsu->GetDetail().m_unit)
                             ? qty * item->m_nAmount2 / 10.0
                             : qty * CalcSekkeiKingakuWithDensi(item, i, AmountPart::Amount);
        const int g = Amount(fault, f);
        sum1 += d;
        sum2 += g;
        // sum3 collects the extra only for Sekkei and DoshitsuKaiseki rows whose 種別 has
        // m_conventional 0.
        if ((gyomu == Gyomu::Sekkei || gyomu == Gyomu::DoshitsuKaiseki) && shubetsu->m_conventional == 0) sum3 += g - d;
    }
    row->m_nAmount = Amount(fault, sum2 - sum1);
    // One fault is shared by every Amount call above. An unformed amount zeroes the row and
    // records its name as the one missing a price.
    if (fault.unformed) {
        row->m_nAmount = 0;
        MissingPriceName() = row->m_strNameUpper;
    }
    if (fault.overflow) m_pricing.overflow.insert(gyomu);
    if (sum3 > 0) extra = Saturate(sum3);
    return 0;
}

// Visits rows 0..count−1 of the 業務 that have a priced material. A missing row or an unknown 種別
// ends the walk, while rows that fail the other checks are only skipped.
void CSekisanData::ForEachZairyoLine(
    int gyomu, int count, const std::function<void(const CSekisanItem&, const CZairyoTankaItem&)>& line) const {
    for (int i = 0; i < count; ++i) {
        const CSekisanItem* item = m_ItemList.GetItem(i);
        if (!item) break;
        if (item->m_nGyomu != gyomu || IsUnset(item->m_nShubetsu) || LeftWithoutPrice(*item)) continue;
        const CBukakeShubetsu* shubetsu = FindShubetsu(*item);
        if (!shubetsu) break;
        // A 工種計 row's quantity is that of the rows above it, counted already.
        if (shubetsu->GetDetail().m_bukakeType == BukakeType::KoshuTotal) continue;
        // The material comes from the 種別 detail's m_zairyoId, and both its price and the row's
        // quantity must be positive.
        const CZairyoTankaItem* material = ZairyoTanka().FindItem(shubetsu->GetDetail().m_zairyoId);
        if (!material || IsNoPrice(material->m_price) || !(material->m_price > 0) || !(item->m_nQuantity > 0))
            continue;
        line(*item, *material);
    }
}

int CSekisanData::SumZairyoCost(int gyomu, int count) const {
    AmountFault fault;
    int64_t sum = 0;
    ForEachZairyoLine(gyomu, count, [&](const CSekisanItem& item, const CZairyoTankaItem& material) {
        // The quantity is in thousandths. For example, price 800 with quantity 2500 adds 2000.
        sum += Amount(fault, material.m_price * item.m_nQuantity / 1000.0);
    });
    // A line beyond 32 bits is held at the limit and takes the 業務 past it.
    if (fault.overflow) m_pricing.overflow.insert(gyomu);
    return Saturate(sum);
}

void CSekisanData::SetZairyoRemark(CSekisanItem& item) const {
    // Acts only on DoshitsuIppan rows whose 種別 is a materials type.
    if (item.m_nGyomu != Gyomu::DoshitsuIppan) return;
    const CBukakeShubetsu* shubetsu = FindShubetsu(item);
    if (!shubetsu) return;
    const CBukakeDetail& detail = shubetsu->GetDetail();
    if (detail.m_bukakeType != BukakeType::Materials && detail.m_bukakeType != BukakeType::MaterialsOther) return;
    const CZairyoTankaItem* only = nullptr;
    for (int i = 0; i < detail.GetLineCount(); ++i) {
        const CBukakeDetailLine* line = detail.GetLine(i);
        const int32_t kind = line->m_columns[0];
        // Only detail lines whose first column is 3, 4 or 5 name a material, looked up by the
        // second column.
        if (kind != 3 && kind != 4 && kind != 5) continue;
        const CZairyoTankaItem* material = ZairyoTanka().FindItem(line->m_columns[1]);
        if (!material) continue;
        if (only) return;  // more than one material: the remark names none
        only = material;
    }
    // The check is on m_extra, while the text copied is m_remarks. A user-kept lower remark is
    // left as it is, but m_nDaikaNo is still set to −1.
    if (!only || only->m_extra.empty()) return;
    item.m_nDaikaNo = -1;
    if (item.m_bKeepRemarkLower == 0) item.m_strRemarkLower = only->m_remarks;
}

// Sums the rows directly after `index` that share its 業務 and 工種, stopping at the first other row
// or 工種計 row. Quantity counts only positive quantities of priced rows, and amount counts only
// positive amounts. Outputs are zeroed first and written only at the end, so an unknown 種別 leaves
// both 0.
void CSekisanData::SumKoshuQuantities(int index, int count, int& quantity, int& amount) const {
    quantity = amount = 0;
    const CSekisanItem* node = m_ItemList.GetItem(index);
    if (!node) return;
    int64_t q = 0, a = 0;
    for (int i = index + 1; i < count && i < m_ItemList.GetCount(); ++i) {
        const CSekisanItem* item = m_ItemList.GetItem(i);
        if (!item || item->m_nGyomu != node->m_nGyomu || item->m_nKoshu != node->m_nKoshu) break;
        const CBukakeShubetsu* shubetsu = FindShubetsu(*item);
        if (!shubetsu) return;
        if (shubetsu->GetDetail().m_bukakeType == BukakeType::KoshuTotal) break;
        if (item->m_nQuantity > 0 && !LeftWithoutPrice(*item)) q += item->m_nQuantity;
        if (item->m_nAmount > 0) a += item->m_nAmount;
    }
    quantity = Saturate(q);
    amount = Saturate(a);
}

namespace {

// Scans the whole list for the first survey row with this 工種 and a positive amount; 0 if none.
int FirstSokuryoAmount(const CSekisanItemList& list, int32_t koshu) {
    for (int i = 0; i < list.GetCount(); ++i) {
        const CSekisanItem* item = list.GetItem(i);
        if (item && IsSokuryoGyomu(item->m_nGyomu) && item->m_nKoshu == koshu && item->m_nAmount > 0)
            return item->m_nAmount;
    }
    return 0;
}

}  // namespace

int CSekisanData::GetKoshu81Amount() const { return FirstSokuryoAmount(m_ItemList, Koshu::DensiKeisanki); }
int CSekisanData::GetKoshu92Amount() const { return FirstSokuryoAmount(m_ItemList, Koshu::DenshiSeikahin); }

// Fills ids with up to `count` distinct 職種 ids, in first-seen order, from rows above `index` in
// the same 業務, skipping day-type 種別. −1 marks an empty slot, and ids beyond `count` are dropped. A
// missing row or an unknown 種別 ends the scan early.
void CSekisanData::CollectShokushu(int ids[], int count, int index) const {
    for (int i = 0; i < count; ++i) ids[i] = -1;
    const CSekisanItem* target = m_ItemList.GetItem(index);
    if (!target) return;
    for (int i = 0; i < index; ++i) {
        const CSekisanItem* item = m_ItemList.GetItem(i);
        if (!item) return;
        if (item->m_nGyomu != target->m_nGyomu || IsUnset(item->m_nShubetsu) || LeftWithoutPrice(*item)) continue;
        const CBukakeShubetsu* shubetsu = FindShubetsu(*item);
        if (!shubetsu) return;
        const CBukakeDetail& detail = shubetsu->GetDetail();
        if (IsDayType(detail.m_bukakeType)) continue;
        for (int32_t id : detail.m_shokushu) {
            if (IsUnset(id)) continue;
            int slot = -1;
            bool present = false;
            // One pass both detects a duplicate and finds the first free slot.
            for (int j = 0; j < count; ++j) {
                if (ids[j] == id) present = true;
                if (ids[j] == -1 && slot < 0) slot = j;
            }
            if (!present && slot >= 0) ids[slot] = id;
        }
    }
}

// Returns the largest day count (CalcShubetsuDays mode 2) over the collected 職種, or kUnset when
// none is collected.
int CSekisanData::GetMaxShokushuDays(int index) {
    int ids[10];
    CollectShokushu(ids, 10, index);
    int best = kUnset;
    for (int id : ids) {
        if (id == -1) continue;
        const int days = CalcShubetsuDays(index, id, 2);
        if (IsUnset(best) || days > best) best = days;
    }
    return best;
}

int CSekisanData::GetMaxCalendarDays(int index) {
    const int m = GetMaxShokushuDays(index);
    // One extra calendar day is added per six working days after the first: 6 gives 6, 7 gives 8,
    // and 13 gives 15.
    return IsUnset(m) ? m : m + (m - 1) / 6;
}

namespace {

int CalendarDays(int days) { return days + (days - 1) / 6; }

}  // namespace

// Returns the per-day price of one 職種 from the 単価 row at m_related + period, where the period
// depends on calendar days. For example, 10 days gives 11 calendar days, so period 2. No days or
// no 単価 row gives 0 with empty text. Without a period row the text is still set and the price is
// 0.
int CSekisanData::GetDayCharge(int index, int id, std::string& text) {
    text.clear();
    const int days = CalcShubetsuDays(index, id, 2);
    const CTankaRow* row = FindTankaRow(id);
    if (days <= 0 || !row) return 0;
    const int c = CalendarDays(days);
    const int period = c <= 5 ? 1 : c <= 29 ? 2 : c <= 59 ? 3 : 4;
    int price = 0;
    if (!IsUnset(row->m_related)) {
        if (const CTankaRow* byPeriod = FindTankaRow(row->m_related + period)) {
            price = PriceInColumn(*byPeriod, m_ItemList.m_nTankaColumn);
            // A negative price counts as 0 and records the row's name as the one missing a price.
            if (price < 0) {
                price = 0;
                if (const CSekisanItem* item = m_ItemList.GetItem(index)) MissingPriceName() = item->m_strNameUpper;
            }
        }
    }
    text = row->m_name + NumToStr(c, 1.0) + txt::Days;
    return price;
}

// Adds price × calendar days for each collected 職種 with days. It writes the concatenated texts
// into the lower name unless the user edited it, and passes the total through the pricing scope.
int CSekisanData::CalcDayCharges(int index) {
    CSekisanItem* item = m_ItemList.GetItem(index);
    if (!item) return 0;
    PricingScope scope(*this, item);
    int ids[10];
    CollectShokushu(ids, 10, index);
    int64_t sum = 0;
    std::string text;
    for (int id : ids) {
        if (id == -1) continue;
        const int days = CalcShubetsuDays(index, id, 2);
        if (days <= 0) continue;
        std::string t;
        const int price = GetDayCharge(index, id, t);
        // For example, a price of 5000 over 10 days gives 11 calendar days, so 55,000.
        sum += static_cast<int64_t>(price) * CalendarDays(days);
        text += t;
    }
    if (!text.empty() && item->m_bNameLowerEdited == 0) item->m_strNameLower = text;
    return scope.Finish(Amount(scope.Fault(), sum));
}

int CSekisanData::CalcShokushuCharges(int index) {
    CSekisanItem* item = m_ItemList.GetItem(index);
    if (!item) return 0;
    PricingScope scope(*this, item);
    int ids[10];
    CollectShokushu(ids, 10, index);
    int ll = 0;
    // The first positive m_nLL entry, in integer units of 10,000, is added to each 職種's prices.
    for (size_t k = 0; k < 8; ++k)
        if (item->m_nLL[k] > 0) {
            ll = item->m_nLL[k] / 10000;
            break;
        }
    auto priceOf = [&](const CTankaRow& row) {
        const int32_t p = PriceInColumn(row, m_ItemList.m_nTankaColumn);
        if (p >= 0) return p;
        MissingPriceName() = item->m_strNameUpper;
        return 0;
    };
    int64_t sum = 0;
    for (int id : ids) {
        if (id == -1) continue;
        if (CalcShubetsuDays(index, id, 2) <= 0) continue;
        const CTankaRow* row = FindTankaRow(id);
        // One 職種 without a 単価 row makes the whole result 0.
        if (!row) return scope.Finish(0);
        const int own = priceOf(*row);
        const CTankaRow* related = IsUnset(row->m_related) ? nullptr : FindTankaRow(row->m_related);
        const int rel = related ? priceOf(*related) : 0;
        std::string t;
        // The day charge is added once and not multiplied by days. For example, a charge of 3000,
        // own 1000, ll 2 and related 500 add 3000 + 2 × 1502 = 6004.
        sum += GetDayCharge(index, id, t) + 2 * (static_cast<int64_t>(own) + ll + rel);
    }
    return scope.Finish(Amount(scope.Fault(), sum));
}
