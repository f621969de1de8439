// The overhead rate (諸経費率) of a 業務 and the three expense components of a 歩掛 detail.
#include <cmath>

#include "estimate/PricingSupport.h"
#include "formix/Formix.h"

using namespace calc;
using namespace pricing;

namespace {

// A rate curve in pieces: a fixed rate at each end and k·base^e between the bounds that the caller
// checks.
struct PowerRate {
    int32_t low;   // rate for a base up to the lower bound
    int32_t high;  // rate for a base above the upper bound
    // Coefficient multiplied by base raised to `e`.
    double k;
    // Exponent; negative in every table row, so the computed rate falls as the base grows.
    double e;
};

// 測量 (業務 1 and 6): bounds 500,000 and 100,000,000.
PowerRate SokuryoRate(int yearCode) {
    // Any year code not listed takes the default row.
    switch (yearCode) {
    case 30105: return {9580, 6140, 288.5, -0.084};
    case 30100: return {8780, 4490, 462.5, -0.1266};
    default: return {9120, 5170, 371.23, -0.107};
    }
}

// 土質調査 (業務 4): bounds 1,000,000 and 30,000,000.
PowerRate DoshitsuRate(int yearCode) {
    // As in SokuryoRate, any unlisted year code falls to the default row.
    switch (yearCode) {
    case 30101: return {5200, 3280, 335.58, -0.135};
    case 30102: return {5720, 3800, 300.01, -0.12};
    case 30103: return {5990, 4080, 285.3, -0.113};
    case 30104: return {8250, 6060, 290.2, -0.091};
    default: return {4710, 2800, 385.8, -0.1523};
    }
}

}  // namespace

// Gives the 諸経費率 of a 業務 as an int, by one of two routes: a power formula on `base` for 測量 and 土質
// (一般), or a stored record for the other four. For example, 測量 with a year code outside the switch
// and a base of 400,000 returns the default row's low rate, 9120.
int CSekisanData::GetShokeihiRate(int gyomu, int base, int yearCode) const {
    switch (gyomu) {
    case Gyomu::Sokuryo:
    case Gyomu::KukakuSokuryo: {
        // Only 測量 maps a zero or negative base to 0; 土質 has no such check.
        if (base <= 0) return 0;
        const PowerRate r = SokuryoRate(yearCode);
        // Both bounds are inclusive toward the formula side: exactly 500,000 still takes `low`,
        // and exactly 100,000,000 still uses the formula.
        if (base <= 500000) return r.low;
        if (base > 100000000) return r.high;
        // Here ×100 comes before f8_45 with step 10; the 土質 branch applies f8_45 with step 0.1
        // first and then multiplies by 100.
        return DoubleToLong(f8_45(r.k * std::pow(static_cast<double>(base), r.e) * 100.0, 10.0));
    }
    case Gyomu::Sekkei:
    case Gyomu::Bukken:
    case Gyomu::DoshitsuKaiseki:
    case Gyomu::KukakuSekkei: {
        // 土質調査 (解析) takes the rate of 設計.
        const int rateCode = gyomu == Gyomu::DoshitsuKaiseki ? static_cast<int>(Gyomu::Sekkei) : gyomu;
        const CShokeihiRecord* record = CalcContext().GetShokeihiFile().FindRecord(rateCode);
        // A missing record or an unset rate gives 0; `base` and `yearCode` play no part for these
        // 業務.
        return record && !IsUnset(record->m_rate) ? record->m_rate : 0;
    }
    case Gyomu::DoshitsuIppan: {
        const PowerRate r = DoshitsuRate(yearCode);
        // With no check for a non-positive base, a base of 0 or less falls here and returns `low`.
        if (base <= 1000000) return r.low;
        if (base > 30000000) return r.high;
        return DoubleToLong(f8_45(r.k * std::pow(static_cast<double>(base), r.e), 0.1) * 100.0);
    }
    default:
        // Every other 業務 has no overhead rate.
        return 0;
    }
}

// Values one 費目 entry. Names carrying a Z1/Z2/Z3 marker return -2/-3/-4, so callers that keep only
// positive amounts skip those expense lines. Any other name is a quantity formula, priced by the
// material in m_values[1] at the percentage in m_values[2].
double CSekisanData::CalcZairyoAmount(const CBukakeHimoku* entry, double* quantity, double* price) const {
    if (!entry) return 0.0;
    const std::string text = AsciiUpper(entry->m_name);
    // Z1 is tested first, so a name holding both Z1 and Z2 counts as Z1.
    if (Contains(text, "Z1")) return -2.0;
    if (Contains(text, "Z2")) return -3.0;
    if (Contains(text, "Z3")) return -4.0;
    const double q = EvaluateFormula(text);
    // An unevaluable quantity flags the fault and leaves `quantity` and `price` unwritten.
    if (!std::isfinite(q)) {
        m_pricing.fault.unformed = true;
        return 0.0;
    }
    // The quantity goes out before the price checks, so a caller still gets it when the amount
    // comes back as 0.
    if (quantity) *quantity = q;
    const CZairyoTankaItem* material = ZairyoTanka().FindItem(entry->m_values[1]);
    if (!material || !(q > 0) || IsNoPrice(material->m_price) || !std::isfinite(material->m_price)) return 0.0;
    const int32_t percentage = entry->m_values[2];
    // A percentage below 1 means the full price. For example, a price of 2000 at a percentage of
    // 80 gives 1600.
    const double p = RoundDown(material->m_price * (percentage < 1 ? 100 : percentage) / 100.0, 1.0);
    if (price) *price = p;
    // The product is returned uncut; SumZairyoOfKey cuts each amount with RoundDown at step 1.0.
    return p * q;
}

// Adds the material amounts of entries whose m_values[0] equals `key`. Marker entries and
// non-positive amounts drop out because only a > 0 is summed.
double CSekisanData::SumZairyoOfKey(const CBukakeDetail* detail, int key) const {
    if (!detail) return 0.0;
    const CBukakeHimokuSet& set = detail->GetHimokuSet();
    double sum = 0.0;
    for (int i = 0; i < set.GetHimokuCount(); ++i) {
        const CBukakeHimoku* entry = set.GetHimoku(i);
        if (!entry || entry->m_values[0] != key) continue;
        const double a = CalcZairyoAmount(entry, nullptr, nullptr);
        if (a > 0) sum += RoundDown(a, 1.0);
    }
    return sum;
}

// Searches from index `from` for the next entry whose name holds the component's marker. It
// returns index + 1, so the result can be passed back as `from` to resume after the hit; -2 means
// no entry was found or the input was bad.
int CSekisanData::FindKeihiEntry(int from, const CBukakeHimokuSet* set, int component) {
    if (!set || component < 0 || component > 2) return -2;
    const char* marker = component == 0 ? "Z1" : component == 1 ? "Z2" : "Z3";
    // A negative start is treated as 0.
    for (int i = from < 0 ? 0 : from; i < set->GetHimokuCount(); ++i) {
        const CBukakeHimoku* entry = set->GetHimoku(i);
        if (entry && !entry->m_name.empty() && Contains(AsciiUpper(entry->m_name), marker)) return i + 1;
    }
    return -2;
}

// Turns the three values into amounts through Amount, which records faults in m_pricing.fault.
// They are written out in the order part0 = 材料, part1 = 機械, part2 = その他, and any null pointer is
// skipped.
void CSekisanData::CalcKeihiParts(const CBukakeDetail* detail, int labour, int directLabour, int mode, int* part1,
                                  int* part2, int* part0) const {
    if (!detail) return;
    const KeihiValues v = CalcKeihiPartValues(*detail, labour, directLabour, mode);
    const int out[3] = {Amount(m_pricing.fault, v.zairyo), Amount(m_pricing.fault, v.kikai),
                        Amount(m_pricing.fault, v.sonota)};
    if (part0) *part0 = out[0];
    if (part1) *part1 = out[1];
    if (part2) *part2 = out[2];
}

// For each component c, every marker entry adds rate g times a base chosen by m_bases[c]; the
// material sums m[c] are added unless mode is 6.
KeihiValues CSekisanData::CalcKeihiPartValues(const CBukakeDetail& detail, double labour, double directLabour,
                                              int mode) const {
    const CBukakeHimokuSet& set = detail.GetHimokuSet();
    const double m[3] = {SumZairyoOfKey(&detail, 0), SumZairyoOfKey(&detail, 1), SumZairyoOfKey(&detail, 2)};
    double total[3] = {0.0, 0.0, 0.0};
    double last[3] = {0.0, 0.0, 0.0};  // the last term of each component, the one bases 4 and 16 use
    for (int c = 0; c < 3; ++c) {
        const double g = PositiveRate(set.m_rates[static_cast<size_t>(c)]);
        const int32_t basis = set.m_bases[static_cast<size_t>(c)];
        // FindKeihiEntry's i + 1 result feeds back as `from`, so even the `continue` below moves
        // on to the next marker. The loop ends when the search returns -2.
        for (int from = 0; (from = FindKeihiEntry(from, &set, c)) > 0;) {
            if (g <= 0) continue;
            double b = 0.0;
            switch (basis) {
            case 1: b = directLabour; break;
            case 2: b = labour - directLabour; break;
            // For component 0, last[0] is its own previous term (0 on the first marker). Because
            // components run in order 0, 1, 2, components 1 and 2 see component 0's final term.
            case 4: b = last[0]; break;
            case 8: b = labour; break;
            // For component 2 this adds the final terms of components 0 and 1. For component 0 or
            // 1, last[c] is still its own running term at this point.
            case 16: b = labour + m[0] + last[0] + m[1] + last[1]; break;
            // An unknown basis skips this entry only; the search continues.
            default: continue;
            }
            last[c] = g * b;
            total[c] += last[c];
        }
    }
    // Mode 6 returns the rate terms without the material sums.
    if (mode == 6) return {total[0], total[1], total[2]};
    return {total[0] + m[0], total[1] + m[1], total[2] + m[2]};
}

// Detail mode 1 prices by the three rates on `directLabour` alone; every other mode uses the 費目
// markers with materials included.
KeihiValues CSekisanData::CalcKeihiValues(const CBukakeDetail& detail, double labour, double directLabour) const {
    return detail.m_himokuMode == 1 ? KeihiValuesByRate(detail, directLabour)
                                    : CalcKeihiPartValues(detail, labour, directLabour, 0);
}

KeihiComponents CSekisanData::CalcKeihiComponents(const CBukakeDetail& detail, int labour,
                                                    int directLabour) const {
    // Under CalcKeihiByRate, a rate of 0 or less leaves its field as KeihiComponents defaults it.
    KeihiComponents k;
    // Both hand out the machine part first: the rates are 機械経費率, 通信運搬費等率, 材料費率, and the
    // 費目 components come as 1 (Z2), 2 (Z3), 0 (Z1).
    if (detail.m_himokuMode == 1)
        CalcKeihiByRate(detail, directLabour, k.kikai, k.sonota, k.zairyo);
    else
        CalcKeihiParts(&detail, labour, directLabour, 0, &k.kikai, &k.sonota, &k.zairyo);
    return k;
}
