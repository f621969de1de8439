/*
 * Implements the pricing helpers shared by the estimate object: reading a 単価 column, writing
 * numbers as formula operands, holding amounts to 32 bits while marking faults in an AmountFault,
 * and summing 職種 labour per column. It also holds the estimate's master lookups, which go through
 * the recalculation cache when one is set, and the nesting of PricingScope. PricingScope counts
 * nested calls in m_pricing.depth, and only the outermost scope clears and consumes the fault
 * mark, so a fault raised in any nested amount call surfaces once, at the outer Finish. Formula
 * values are memoised per thread.
 */
#include "estimate/PricingSupport.h"

#include <cmath>
#include <utility>
#include <unordered_map>

#include "estimate/RecalcCache.h"
#include "formix/Formix.h"

namespace pricing {

int32_t PriceInColumn(const CTankaRow& row, int32_t column) {
    // A column outside 0..kPriceColumns-1 and a negative stored price both give -1, the
    // not-entered value.
    if (column < 0 || column >= CTankaRow::kPriceColumns) return -1;
    int32_t price = row.m_prices[static_cast<size_t>(column)];
    return price < 0 ? -1 : price;
}

std::string FormulaOperand(const std::string& number) {
    // An empty text, or one not starting with '-', is returned as it is; "-3" becomes "(-3)".
    return !number.empty() && number[0] == '-' ? "(" + number + ")" : number;
}

std::string FormulaNumber(double value, double step) { return FormulaOperand(NumToStr(value, step)); }

bool Contains(std::string_view text, std::string_view what) { return text.find(what) != std::string_view::npos; }

int32_t Amount(AmountFault& fault, double x) {
    if (!std::isfinite(x)) {
        fault.unformed = true;
        return 0;
    }
    // The lowest 32-bit value is the empty value: an amount goes no lower than −2,147,483,647.
    if (x >= 2147483647.5 || x < -2147483647.5) {
        fault.overflow = true;
        return x > 0 ? INT32_MAX : -INT32_MAX;
    }
    return DoubleToLong(x);
}

int32_t Amount(AmountFault& fault, int64_t x) {
    if (x > INT32_MAX || x < -INT32_MAX) {
        fault.overflow = true;
        return x > 0 ? INT32_MAX : -INT32_MAX;
    }
    return static_cast<int32_t>(x);
}

double Divide(AmountFault& fault, double x, double divisor) {
    // Written as !(divisor > 0.0) so that a NaN divisor also fails, since every comparison with
    // NaN is false.
    if (!(divisor > 0.0) || !std::isfinite(divisor)) {
        fault.unformed = true;
        return x;
    }
    return x / divisor;
}

void SumColumnLabour(const CSekisanData& data, const CBukakeDetail& detail, const CSekisanItem& item, AmountFault& fault,
                     int64_t& labour, int64_t& direct) {
    labour = direct = 0;
    for (int c = 0; c < 10; ++c) {
        double v = 0.0;
        const int k = data.CalcShokushuSlot(detail, item.m_bKotei.data(), v, c);
        // Kinds 0 and 1 add to labour and only kind 0 to direct; kind -2 names the row as missing
        // a price; any other kind adds nothing.
        if (k == 0 || k == 1) {
            // Each column is cut to whole yen before it is summed, so the total is a sum of cut
            // figures.
            const int w = Amount(fault, RoundDown(v, 1.0));
            labour += w;
            if (k == 0) direct += w;
        } else if (k == -2) {
            MissingPriceName() = item.m_strNameUpper;
        }
    }
}

}  // namespace pricing

const CBukakeShubetsu* CSekisanData::FindShubetsu(const CSekisanItem& item) const {
    if (IsUnset(item.m_nGyomu) || IsUnset(item.m_nKoshu) || IsUnset(item.m_nShubetsu)) return nullptr;
    return FindBukakeShubetsu(item.m_nGyomu, item.m_nKoshu, item.m_nShubetsu);
}

const CBukakeKoshu* CSekisanData::FindBukakeKoshu(int32_t gyomu, int32_t koshu) const {
    // When a recalculation cache is set, every lookup goes through it instead of the master files.
    return m_recalcCache ? m_recalcCache->FindKoshu(gyomu, koshu) : Bukake().FindKoshu(gyomu, koshu);
}

const CBukakeShubetsu* CSekisanData::FindBukakeShubetsu(int32_t gyomu, int32_t koshu, int32_t shubetsu) const {
    return m_recalcCache ? m_recalcCache->FindShubetsu(gyomu, koshu, shubetsu)
                         : Bukake().FindShubetsu(gyomu, koshu, shubetsu);
}

const CHenkaritsuRecord* CSekisanData::FindRateRecord(int32_t gyomu, int32_t code) const {
    if (m_recalcCache) return m_recalcCache->FindRateRecord(gyomu, code);
    const CHenkaritsuGyomu* group = Henkaritsu().FindGyomu(gyomu);
    return group ? group->FindRecord(code) : nullptr;
}

const CTankaRow* CSekisanData::FindTankaRow(int32_t id) const {
    return m_recalcCache ? m_recalcCache->FindTankaRow(id) : Tanka().FindRow(id);
}

const CTankaRow* CSekisanData::PricedRow(int32_t id, int32_t column, const CSekisanItem& item, int32_t& price) const {
    const CTankaRow* row = FindTankaRow(id);
    if (!row) return nullptr;
    price = pricing::PriceInColumn(*row, column);
    if (price >= 0) return row;
    MissingPriceName() = item.m_strNameUpper;
    return nullptr;
}

PricingScope::PricingScope(const CSekisanData& data, const CSekisanItem* item) : m_data(data), m_item(item) {
    // Post-increment: only the scope entered at depth 0 clears the fault mark.
    if (m_data.m_pricing.depth++ == 0) m_data.m_pricing.fault = {};
}

PricingScope::~PricingScope() { --m_data.m_pricing.depth; }

int PricingScope::Finish(int result) {
    // A nested scope returns its result unchanged and leaves the fault for the outermost scope to
    // read.
    if (m_data.m_pricing.depth != 1 || !m_data.m_pricing.fault) return result;
    // std::exchange takes the fault and clears the mark in one step.
    const AmountFault met = std::exchange(m_data.m_pricing.fault, {});
    // An amount beyond 32 bits takes the row's 業務 past its limit as any other amount would, and
    // stays held at the limit.
    if (met.overflow && m_item) m_data.m_pricing.overflow.insert(m_item->m_nGyomu);
    if (!met.unformed) return result;
    if (m_item) MissingPriceName() = m_item->m_strNameUpper;
    return 0;
}

int PricingScope::DensiDsp(const CSekisanData& data) {
    // An override of zero or more replaces the setting; a negative override means none.
    return data.m_pricing.densiDspOverride >= 0 ? data.m_pricing.densiDspOverride : data.Settings().DensiDsp;
}

int32_t PricingScope::MaterialRate(const CSekisanData& data, const CBukakeDetail& detail) {
    return data.m_pricing.noZairyoRate ? kUnset : detail.m_rates[2];
}

namespace pricing {

double EvaluateFormula(const std::string& text) {
    thread_local std::unordered_map<std::string, double> remembered;
    if (auto it = remembered.find(text); it != remembered.end()) return it->second;
    // At 8192 texts the whole memo is dropped at once rather than one entry being evicted.
    if (remembered.size() >= 8192) remembered.clear();  // bounded: estimates use a few hundred texts
    const double value = Execute(text.c_str());
    remembered.emplace(text, value);
    return value;
}

}  // namespace pricing
