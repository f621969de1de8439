// 測量 and 土質調査 amounts of a 種別 row, the worker slots that 設計 shares, the day counts of a
// 職種 across a 業務, the day charges of the 測量 row 13/12, and the rounding of the 業務 total.
#include <cmath>

#include "estimate/EstimateTexts.h"
#include "estimate/PricingSupport.h"

using namespace calc;
using namespace pricing;

namespace {

// The caller's flag array must hold at least kKoteiCount entries; lines past that count are not
// selected.
bool LineSelected(const int32_t* kotei, int line) {
    return line >= 0 && line < CSekisanItem::kKoteiCount && kotei[line] == 1;
}

// Divisor of 歩掛 type PerLL8: the eighth LL value / 10000, 1.0 when unset.
double PerLL8Divisor(AmountFault& fault, const CSekisanItem& item) {
    // LL 25000 gives a divisor of 2.5.
    const int32_t ll = item.m_nLL[7];
    if (IsUnset(ll)) return 1.0;
    // A value at zero or below sets fault.unformed and divides by 1.0, so no division by zero
    // happens.
    if (ll <= 0) {
        fault.unformed = true;
        return 1.0;
    }
    return ll / 10000.0;
}

}  // namespace

int CSekisanData::CalcWorkerSlot(const CBukakeDetail& detail, int line, int column, double factor,
                                 double& roundedDays, double& days, CTankaRow& row) const {
    // The kind starts at −1, so callers see −1 after each early return.
    row.m_kind = -1;
    const CBukakeDetailLine* l = detail.GetLine(line);
    if (!l || column < 0 || column > 9) return -1;
    const int32_t value = l->m_columns[static_cast<size_t>(column)];
    if (value <= 0) return -1;
    // days keeps the man-days before the factor, in whole days: 250 becomes 2.5.
    days = value / 100.0;
    const double d = days * factor;
    const CCalcSettings& settings = Settings();
    const double step = settings.ManDayStep();
    // HoseiMarumeKind 2 rounds up and 1 or any other value rounds down to the man-day step. For
    // example, with step 0.1, d = 1.23 becomes 1.3 up or 1.2 down.
    roundedDays = settings.HoseiMarumeKind == 0   ? f8_45(d, step)
                  : settings.HoseiMarumeKind == 2 ? RoundUp(d, step)
                                                  : RoundDown(d, step);
    const CTankaRow* found = FindTankaRow(detail.m_shokushu[static_cast<size_t>(column)]);
    // Both day outputs are already written when no 単価 row is found.
    if (!found) return -1;
    const int32_t price = PriceInColumn(*found, m_ItemList.m_nTankaColumn);
    // A negative price means the price was not entered; both the result and row.m_kind become −2.
    if (price < 0) {
        row.m_kind = -2;
        return -2;
    }
    // The row is copied only when its price exists.
    row = *found;
    return Amount(m_pricing.fault, price * roundedDays);
}

int CSekisanData::CalcShokushuSlot(const CBukakeDetail& detail, const int32_t* koteiFlags, double& labour,
                                   int column) const {
    labour = 0.0;
    if (column < 0 || column > 9) return -1;
    // Selected lines are summed without any factor.
    int64_t s = 0;
    bool any = false;
    for (int i = 0; i < detail.GetLineCount(); ++i) {
        if (!LineSelected(koteiFlags, i)) continue;
        const int32_t v = detail.GetLine(i)->m_columns[static_cast<size_t>(column)];
        if (v > 0) {
            s += v;
            any = true;
        }
    }
    // −1 when no selected line has positive man-days in the column.
    if (!any) return -1;
    const CTankaRow* row = FindTankaRow(detail.m_shokushu[static_cast<size_t>(column)]);
    if (!row) return -1;
    const int32_t price = PriceInColumn(*row, m_ItemList.m_nTankaColumn);
    if (price < 0) return -2;
    // Man-days are in hundredths: s = 350 at a price of 20000 gives 70000. The labour is filled in
    // even when the kind later gives −1.
    labour = static_cast<double>(s) / 100.0 * price;
    return row->m_kind == 0 || row->m_kind == 1 ? row->m_kind : -1;
}

int CSekisanData::GetShokushuDays(const CBukakeDetail& detail, int id, int key) {
    int column = -1;
    // An id of 0 takes every column; any other id takes only the first column with that 職種 and
    // gives 0 when none has it.
    if (id != 0) {
        for (size_t c = 0; c < detail.m_shokushu.size(); ++c)
            if (detail.m_shokushu[c] == id) {
                column = static_cast<int>(c);
                break;
            }
        if (column < 0) return 0;
    }
    int64_t sum = 0;
    for (int i = 0; i < detail.GetLineCount(); ++i) {
        const CBukakeDetailLine* line = detail.GetLine(i);
        // Keys 0 and 1 take only the lines whose m_value equals the key; any other key takes every
        // line.
        if ((key == 0 || key == 1) && line->m_value != key) continue;
        if (column >= 0) {
            const int32_t v = line->m_columns[static_cast<size_t>(column)];
            if (v > 0) sum += v;
        } else {
            // Across all columns, every set value counts, including zero and negative values; a
            // single column counts only positive values.
            for (int32_t v : line->m_columns)
                if (!IsUnset(v)) sum += v;
        }
    }
    // The 64-bit sum is clamped to ±INT32_MAX.
    return sum > INT32_MAX ? INT32_MAX : sum < -INT32_MAX ? -INT32_MAX : static_cast<int>(sum);
}

int CSekisanData::CalcSokuryoKingaku(CSekisanItem* item, int index, AmountPart part) {
    PricingScope scope(*this, item);
    const CBukakeShubetsu* shubetsu = item ? FindShubetsu(*item) : nullptr;
    if (!shubetsu) return 0;
    const CBukakeDetail& detail = shubetsu->GetDetail();
    const int t = detail.m_bukakeType;
    const bool byLines = Settings().DouroCalc == 1;
    // The line calculation runs only for SokuryoRows with DouroCalc 1.
    int r = (t == BukakeType::SokuryoRows && byLines) ? CalcSokuryoRows(item, index, part)
                                                      : CalcSokuryoShubetsu(item, index, part);
    // The four-digit cut applies to both paths and to every part asked for.
    if (SokuryoCutsToFourDigits(detail)) r = TruncTo4Digits(r);
    return scope.Finish(r);
}

int CSekisanData::CalcSokuryoShubetsu(CSekisanItem* item, int index, AmountPart part) {
    PricingScope scope(*this, item);
    const CBukakeShubetsu* shubetsu = item ? FindShubetsu(*item) : nullptr;
    if (!shubetsu) return 0;
    AmountFault& fault = scope.Fault();
    const CBukakeDetail& detail = shubetsu->GetDetail();
    const int type = detail.m_bukakeType;

    int64_t labour = 0, direct = 0;
    SumColumnLabour(*this, detail, *item, fault, labour, direct);
    const int L = Amount(fault, labour), D = Amount(fault, direct);
    // The 経費 components come from the labour and direct labour totals.
    const KeihiComponents keihi = CalcKeihiComponents(detail, L, D);

    // 精度管理費: on the labour (SeidoCalc: the direct labour) and the machine expense.
    int S = 0;
    // The coefficient is in hundredths, so 5 means 5%. With L = 200000, a machine expense of 50000
    // and a coefficient of 5, S = 12500.
    if (part != AmountPart::WithoutSeido && part != AmountPart::PerLL8UnroundedWithoutSeido &&
        shubetsu->m_coefficient > 0 && item->m_bSpecialExpense == 1) {
        const int B = Settings().SeidoCalc ? D : L;
        S = Amount(fault, RoundDown(shubetsu->m_coefficient / 100.0 * (static_cast<double>(B) + keihi.kikai), 1.0));
    }
    const double T = static_cast<double>(L) + static_cast<double>(keihi.Sum()) + S;

    double c;
    int u;
    // PerLL8 is not divided by the base quantity here; it is divided by the eighth LL value at the
    // end.
    if (!IsLumpUnit(detail.m_unit)) {
        c = detail.m_quantity / 100.0;
        u = type == BukakeType::PerLL8 ? Amount(fault, T) : Amount(fault, RoundDown(Divide(fault, T, c), 1.0));
    } else {
        // For lump units, c holds the item rate, and the Densi part below divides by it.
        c = ItemRate(*item);
        u = Amount(fault, RoundDown(T * c, 1.0));
    }
    // The unit price is returned before any factor is applied.
    if (part == AmountPart::UnitBeforeFactor) return scope.Finish(u);

    double f = IsUnset(item->m_nWeightAverage) ? CalcBukakeFormula(shubetsu, index, 0, 0)
                                               : item->m_nWeightAverage / 1000.0;
    // KukakuSokuryo keeps the full factor; every other 業務 cuts it to thousandths.
    if (item->m_nGyomu != Gyomu::KukakuSokuryo) f = RoundDown(f, 0.001);
    NoteFactor(item, f);
    double x = u * f;
    // The direct labour part uses the factored direct labour before division by the base.
    if (part == AmountPart::DirectLabour) x = D * f;
    if (part == AmountPart::Densi) {
        x = D * f;
        if (c > 0 && type != BukakeType::PerLL8) x = x / c;
    }
    double y = RoundDown(x, 1.0);
    if (type == BukakeType::PerLL8) {
        // The unrounded PerLL8 parts return before rounding and before the LL division.
        if (part == AmountPart::PerLL8Unrounded || part == AmountPart::PerLL8UnroundedWithoutSeido)
            return scope.Finish(Amount(fault, x));
        y = y / PerLL8Divisor(fault, *item);
    }
    return scope.Finish(Amount(fault, y));
}

int CSekisanData::CalcRowKingaku(const CBukakeShubetsu& shubetsu, int line, int index, RowTotals& totals,
                                 AmountPart part, CSekisanItem* item, double& factorOut) {
    PricingScope scope(*this, item);
    const CBukakeDetail& detail = shubetsu.GetDetail();
    const CBukakeDetailLine* l = detail.GetLine(line);
    if (!l || !item) return -1;
    AmountFault& fault = scope.Fault();
    const int type = detail.m_bukakeType;

    int64_t labour = 0, direct = 0;
    for (size_t col = 0; col < 10; ++col) {
        const int32_t v = l->m_columns[col];
        if (v <= 0) continue;
        const CTankaRow* row = FindTankaRow(detail.m_shokushu[col]);
        // Unlike the standard calculation, a missing 単価 row fails the whole line with −1.
        if (!row) return -1;
        const int32_t price = PriceInColumn(*row, m_ItemList.m_nTankaColumn);
        if (price < 0) return -2;
        // Each column is brought to a whole amount on its own before summing.
        const int w = Amount(fault, static_cast<double>(price) * v / 100.0);
        if (w > 0 && (row->m_kind == 0 || row->m_kind == 1)) {
            labour += w;
            if (row->m_kind == 0) direct += w;
        }
    }
    const int L = Amount(fault, labour), D = Amount(fault, direct);
    const KeihiComponents keihi = CalcKeihiComponents(detail, L, D);
    int S = 0;
    // PerBaseWithoutSeido also leaves out the 精度管理費 on this path.
    if (part != AmountPart::WithoutSeido && part != AmountPart::PerLL8UnroundedWithoutSeido &&
        part != AmountPart::PerBaseWithoutSeido && shubetsu.m_coefficient > 0 && item->m_bSpecialExpense == 1) {
        const int B = Settings().SeidoCalc ? D : L;
        S = Amount(fault, RoundDown(shubetsu.m_coefficient / 100.0 * (static_cast<double>(B) + keihi.kikai), 1.0));
    }
    const double T = static_cast<double>(L) + static_cast<double>(keihi.Sum()) + S;

    double e = IsUnset(item->m_nWeightAverage) ? CalcBukakeFormula(&shubetsu, index, 0, 0)
                                               : item->m_nWeightAverage / 1000.0;
    if (!KeepsFullFactor(item->m_nGyomu, item->m_nKoshu)) e = RoundDown(e, 0.001);
    factorOut = e;
    NoteFactor(item, e);
    const double A = RoundDown(T * e, 1.0);

    double c, H;
    int U;
    if (!IsLumpUnit(detail.m_unit)) {
        // The per-base parts divide by 1 instead of the base quantity.
        c = (part == AmountPart::AmountPerBase || part == AmountPart::PerBaseWithoutSeido) ? 1.0
                                                                                          : detail.m_quantity / 100.0;
        if (type == BukakeType::PerLL8) {
            U = Amount(fault, T);
            H = T * e;
        } else {
            H = RoundDown(Divide(fault, A, c), 1.0);
            // A base quantity of zero or below divides the unit price by 1.0.
            U = Amount(fault, RoundDown(T / (c > 0 ? c : 1.0), 1.0));
        }
    } else {
        U = Amount(fault, RoundDown(T * ItemRate(*item), 1.0));
        H = U * e;
        c = 1.0;
    }
    // The direct labour and Densi parts use the factored direct labour, cut to whole units and
    // then divided by c.
    if (part == AmountPart::DirectLabour || part == AmountPart::Densi) {
        H = RoundDown(D * e, 1.0);
        if (c > 0) H = H / c;
    }
    if (part == AmountPart::UnitBeforeFactor) return scope.Finish(U);
    int result;
    if (type == BukakeType::PerLL8) {
        if (part == AmountPart::PerLL8Unrounded || part == AmountPart::PerLL8UnroundedWithoutSeido)
            return scope.Finish(Amount(fault, H));
        result = Amount(fault, RoundDown(H, 1.0) / PerLL8Divisor(fault, *item));
    } else {
        result = Amount(fault, RoundDown(H, 1.0));
    }
    // totals is written only when the line has positive labour; otherwise the caller's value
    // stays.
    if (L > 0) totals = RowTotals{L, D, keihi, S};
    return scope.Finish(result);
}

int CSekisanData::CalcSokuryoRows(CSekisanItem* item, int index, AmountPart part) {
    PricingScope scope(*this, item);
    const CBukakeShubetsu* shubetsu = item ? FindShubetsu(*item) : nullptr;
    if (!shubetsu) return 0;
    const CBukakeDetail& detail = shubetsu->GetDetail();
    int64_t sum = 0;
    for (int i = 0; i < detail.GetLineCount(); ++i) {
        if (!LineSelected(item->m_bKotei.data(), i)) continue;
        RowTotals scratch;
        double factor = 0.0;
        int a = CalcRowKingaku(*shubetsu, i, index, scratch, part, item, factor);
        // With DouroCalc 1, each positive Amount line is cut to four digits unless the detail sets
        // m_programKingaku.
        if (part == AmountPart::Amount && a > 0 && Settings().DouroCalc == 1) {
            if (detail.m_programKingaku == 0) a = TruncTo4Digits(a);
        } else if (a == -2) {
            MissingPriceName() = item->m_strNameUpper;
        }
        // Lines that fail or price at zero or below add nothing.
        if (a > 0) sum += a;
    }
    return scope.Finish(Amount(scope.Fault(), sum));
}

int CSekisanData::CalcDoshitsuKingakuPart(CSekisanItem* item, int index, AmountPart part) {
    PricingScope scope(*this, item);
    const CBukakeShubetsu* shubetsu = item ? FindShubetsu(*item) : nullptr;
    if (!shubetsu) return 0;
    const CBukakeDetail& detail = shubetsu->GetDetail();
    int r = 0;
    // Materials are priced here. Standard rows go to the 測量 calculation, which keeps the direct
    // labour part and maps every other part to WithoutSeido. Other types price 0.
    if (detail.m_bukakeType == BukakeType::Materials)
        r = CalcDoshitsuKingaku(item, index, part);
    else if (detail.m_bukakeType == BukakeType::Standard)
        r = CalcSokuryoKingaku(item, index,
                               part == AmountPart::DirectLabour ? AmountPart::DirectLabour : AmountPart::WithoutSeido);
    if (DoshitsuCutsToFourDigits(item->m_nGyomu, detail)) r = TruncTo4Digits(r);
    return scope.Finish(r);
}

int CSekisanData::CalcDoshitsuKingaku(CSekisanItem* item, int index, AmountPart part) {
    PricingScope scope(*this, item);
    const CBukakeShubetsu* shubetsu = item ? FindShubetsu(*item) : nullptr;
    if (!shubetsu) return 0;
    AmountFault& fault = scope.Fault();
    const CBukakeDetail& detail = shubetsu->GetDetail();
    double k[6] = {0.0};
    // k[0] is never used, and kinds run from 1 to 5.
    for (int kind = 1; kind <= 5; ++kind) k[kind] = SumZairyoByKey(item, index, *shubetsu, kind);

    // Marker lines: every "Z1" line, then every "Z2" line; each adds a rate of its basis to the
    // sum of its own kind, so later markers see the sums grown by the earlier ones.
    for (int which = 0; which <= 1; ++which) {
        // The part of the first marker line of this kind is the result when it is the part asked for.
        const bool asked = part == (which == 0 ? AmountPart::MaterialMarker : AmountPart::MachineMarker);
        bool first = true;
        // The search returns the next start. The loop ends when there are no more lines or the
        // search gives no line.
        for (int start = 0;;) {
            int line = -1, basis = 0;
            const int next = FindZairyoMarkerLine(start, *shubetsu, line, basis, which);
            if (next < 0 || line < 0) break;
            start = next;
            const CBukakeDetailLine* l = detail.GetLine(line);
            double a = 0.0;
            if (which == 0) {
                const double m = PositiveRate(PricingScope::MaterialRate(*this, detail));
                // Basis bits for material: 1 uses kind 1, 2 uses kind 2, 4 uses kind 3, 8 uses
                // kinds 1 and 2, and 16 uses kinds 1 through 4. Any other basis adds nothing.
                if (m > 0) {
                    switch (basis) {
                    case 1: a = m * k[1]; break;
                    case 2: a = m * k[2]; break;
                    case 4: a = m * k[3]; break;
                    case 8: a = m * (k[1] + k[2]); break;
                    case 16: a = m * (k[1] + k[2] + k[3] + k[4]); break;
                    default: break;
                    }
                }
            } else {
                const double g = PositiveRate(detail.m_rates[0]);
                if (g > 0) {
                    switch (basis) {
                    case 1: a = g * k[1]; break;
                    case 2: a = g * k[2]; break;
                    case 8: a = g * (k[1] + k[2]); break;
                    case 4: {
                        // The line's own price: a 単価 row for kinds 1 and 2, else a material.
                        const int32_t kind = l->m_columns[0], id = l->m_columns[1];
                        double price = 0.0;
                        if (kind == 1 || kind == 2) {
                            if (const CTankaRow* row = FindTankaRow(id))
                                price = PriceInColumn(*row, m_ItemList.m_nTankaColumn);
                        } else if (const CZairyoTankaItem* material = ZairyoTanka().FindItem(id)) {
                            if (!IsNoPrice(material->m_price) && std::isfinite(material->m_price))
                                price = material->m_price;
                        }
                        if (price > 0) a = g * price;
                        break;
                    }
                    default: break;
                    }
                }
            }
            // Only the first marker of the kind asked for is returned; if there is none, the part
            // is 0 below.
            if (first && asked) return scope.Finish(Amount(fault, a));
            first = false;
            const int32_t kind = l->m_columns[0];
            // Each marker adds to the sum of its own line's kind. Because Z1 runs first, Z2
            // markers see the material additions.
            if (kind >= 1 && kind <= 5) k[kind] += a;
        }
        if (asked) return scope.Finish(0);
    }

    const int T = Amount(fault, k[1] + k[2] + k[3] + k[4] + k[5]);
    int u;
    double k1;
    if (!IsLumpUnit(detail.m_unit)) {
        const double c = detail.m_quantity / 100.0;
        u = Amount(fault, RoundDown(Divide(fault, T, c), 1.0));
        // The direct labour part uses the kind 1 sum, per base quantity or times the item rate.
        k1 = c > 0 ? k[1] / c : 0.0;
    } else {
        const double c = ItemRate(*item);
        u = Amount(fault, RoundDown(T * c, 1.0));
        k1 = k[1] * c;
    }
    double f;
    if (IsUnset(item->m_nWeightAverage)) {
        f = CalcBukakeFormula(shubetsu, index, 0, 0);
        // With DouroCalc 1, the formula factor goes through f8_45 at hundredths; otherwise it is
        // cut to thousandths. A weighted average is always cut to thousandths.
        f = Settings().DouroCalc == 1 ? f8_45(f, 0.01) : RoundDown(f, 0.001);
    } else {
        f = RoundDown(item->m_nWeightAverage / 1000.0, 0.001);
    }
    NoteFactor(item, f);
    return scope.Finish(Amount(fault, RoundDown((part == AmountPart::DirectLabour ? k1 : u) * f, 1.0)));
}

double CSekisanData::SumZairyoByKey(CSekisanItem* item, int index, const CBukakeShubetsu& shubetsu, int kind) {
    const CBukakeDetail& detail = shubetsu.GetDetail();
    double sum = 0.0;
    for (int i = 0; i < detail.GetLineCount(); ++i) {
        if (detail.GetLine(i)->m_columns[0] != kind) continue;
        // Markers (−2 and −3), missing lines (−1) and zero values add nothing. Each entry is cut
        // to a whole amount before summing.
        const double v = CalcZairyoEntry(item, index, shubetsu, 3, i);
        if (v > 0) sum += RoundDown(v, 1.0);
    }
    return sum;
}

double CSekisanData::CalcZairyoEntry(CSekisanItem* item, int index, const CBukakeShubetsu& shubetsu, int formulaType,
                                     int line) {
    const CBukakeDetailLine* l = shubetsu.GetDetail().GetLine(line);
    if (!l) return -1.0;
    const int32_t kind = l->m_columns[0];
    // Lines of kind 0 or with an unset kind price 0.
    if (kind == 0 || IsUnset(kind)) return 0.0;
    const std::string name = AsciiUpper(l->m_name);
    // Z1 is checked first, so a name that holds both markers gives −2.
    if (Contains(name, "Z1")) return -2.0;
    if (Contains(name, "Z2")) return -3.0;
    const double q = CalcBukakeFormula(&shubetsu, index, formulaType, line);
    const int32_t id = l->m_columns[1];
    if (kind == 1 || kind == 2) {
        const CTankaRow* row = FindTankaRow(id);
        if (!row) return 0.0;
        const int32_t price = PriceInColumn(*row, m_ItemList.m_nTankaColumn);
        if (price < 0) {
            // A price not entered prices nothing; the row is named for the recalculation's message.
            if (item) MissingPriceName() = item->m_strNameUpper;
            return 0.0;
        }
        return q * price;
    }
    const CZairyoTankaItem* material = ZairyoTanka().FindItem(id);
    if (!material || IsNoPrice(material->m_price) || !std::isfinite(material->m_price)) return 0.0;
    const int32_t percentage = l->m_columns[2];
    // A percentage below 1 counts as 100%; 80 gives 0.8.
    const double p = percentage < 1 ? 1.0 : percentage / 100.0;
    return q * material->m_price * p;
}

int CSekisanData::FindZairyoMarkerLine(int start, const CBukakeShubetsu& shubetsu, int& line, int& basis,
                                       int which) const {
    const CBukakeDetail& detail = shubetsu.GetDetail();
    const int count = detail.GetLineCount();
    // −2 when the start is past the last line.
    if (start >= count) return -2;
    const char* marker = which == 1 ? "Z2" : "Z1";
    for (int i = start < 0 ? 0 : start; i < count; ++i) {
        const CBukakeDetailLine* l = detail.GetLine(i);
        if (l->m_columns[0] == 0 || IsUnset(l->m_columns[0])) continue;
        if (!Contains(AsciiUpper(l->m_name), marker)) continue;
        // A marker counts only when its material exists in the 材料単価 list.
        if (!ZairyoTanka().FindItem(l->m_columns[1])) continue;
        line = i;
        // The basis comes from the detail's first or second 職種 code, so every marker of one kind
        // shares it.
        basis = which == 1 ? detail.m_shokushu[1] : detail.m_shokushu[0];
        return i + 1;
    }
    // When no marker is found, the line count is returned and line is left unchanged.
    return count;
}

int CSekisanData::CalcShubetsuDays(int index, int id, int mode) {
    const CSekisanItem* target = m_ItemList.GetItem(index);
    if (!target) return 0;
    AmountFault& fault = m_pricing.fault;
    double days = 0.0;
    // Only rows above the target in the same 業務 count.
    for (int i = 0; i < index; ++i) {
        const CSekisanItem* other = m_ItemList.GetItem(i);
        if (!other || other->m_nGyomu != target->m_nGyomu || IsUnset(other->m_nShubetsu) || LeftWithoutPrice(*other))
            continue;
        const CBukakeShubetsu* shubetsu = FindShubetsu(*other);
        if (!shubetsu) continue;
        const CBukakeDetail& detail = shubetsu->GetDetail();
        // A 工種計 row's quantity is that of the rows above it, counted already.
        if (IsDayType(detail.m_bukakeType) || detail.m_bukakeType == BukakeType::KoshuTotal) continue;
        bool uses = false;
        for (int32_t code : detail.m_shokushu) uses = uses || code == id;
        if (!uses || IsUnset(other->m_nQuantity)) continue;
        const double g = IsUnset(other->m_nWeightAverage) ? CalcBukakeFormula(shubetsu, i, 0, 0)
                                                          : other->m_nWeightAverage / 1000.0;
        // Key 0 counts only lines whose m_value is 0.
        const int h = GetShokushuDays(detail, id, 0);
        if (h <= 0) continue;
        // Whole days per row in mode 1; modes 0 and 2 keep the fractions until the end, so that
        // a trade with less than a day of work still counts one day.
        double term = Divide(fault, h, detail.m_quantity) * g * other->m_nQuantity / 1000.0;
        if (mode == 1) term = f8_45(term, 1.0);
        days += term;
    }
    if (mode != 1 && days > 0 && days < 1) return 1;
    // The total is rounded up to whole days.
    return Amount(fault, RoundUp(days, 1.0));
}

int CSekisanData::SumKoshuChildren(int index) const {
    const CSekisanItem* node = m_ItemList.GetItem(index);
    if (!node) return 0;
    int64_t sum = 0;
    for (int i = index + 1; i < m_ItemList.GetCount(); ++i) {
        const CSekisanItem* child = m_ItemList.GetItem(i);
        // Rows are counted only while they follow this one in the same 業務 and 工種; the first row
        // that differs ends the count.
        if (!child || child->m_nGyomu != node->m_nGyomu || child->m_nKoshu != node->m_nKoshu) break;
        // A 工種計 row shows the rows above it, counted already.
        const CBukakeShubetsu* shubetsu = FindShubetsu(*child);
        if (shubetsu && shubetsu->GetDetail().m_bukakeType == BukakeType::KoshuTotal) continue;
        // Rows without a 種別 are still counted; only positive amounts are added.
        if (child->m_nAmount > 0) sum += child->m_nAmount;
    }
    return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
}

int CSekisanData::CalcDayChargeAmount(int index) {
    CSekisanItem* item = m_ItemList.GetItem(index);
    PricingScope scope(*this, item);
    const CBukakeShubetsu* shubetsu = item ? FindShubetsu(*item) : nullptr;
    if (!shubetsu) return 0;
    AmountFault& fault = scope.Fault();
    const CBukakeDetail& detail = shubetsu->GetDetail();
    const double g = IsUnset(item->m_nWeightAverage) ? CalcBukakeFormula(shubetsu, index, 0, 0)
                                                     : item->m_nWeightAverage / 1000.0;
    int64_t sum = 0;
    std::string text;
    // k runs from 0 to 3 and covers 職種 ids 2 to 5; each is priced by the 職種 in the matching column
    // of this row's detail.
    for (int k = 0; k < 4; ++k) {
        const int d = CalcShubetsuDays(index, k + 2, 0);
        if (d <= 0) continue;
        const CTankaRow* priced = FindTankaRow(detail.m_shokushu[static_cast<size_t>(k)]);
        const int32_t price = priced ? PriceInColumn(*priced, m_ItemList.m_nTankaColumn) : -1;
        // A missing price records the row's name, but its days still go into the text.
        if (price < 0)
            MissingPriceName() = item->m_strNameUpper;
        else
            sum += Amount(fault, static_cast<double>(price) * d * g);
        const CTankaRow* named = FindTankaRow(k + 2);
        text += (named ? named->m_name : std::string()) + NumToStr(d, 1.0) + estimate_texts::DaysWide;
    }
    // The lower name is replaced only when some day count was found and the lower name is not
    // marked as edited.
    if (!text.empty() && !item->m_bNameLowerEdited) item->m_strNameLower = text;
    return scope.Finish(Amount(fault, sum));
}

int CSekisanData::FindRoundingRow(int gyomu, int& total, int& rowAmount, int& row, int& totalRow) const {
    row = totalRow = -1;
    int lastShokeihi = -1, lastGijutsu = -1, lastIppan = -1;
    const int start = m_ItemList.FindGyomu(gyomu);
    if (start < 0) return 0;
    // The scan runs from the row after the 業務 row up to the next level-0 row and keeps the last
    // row of each 工種 it meets.
    for (int i = start + 1; i < m_ItemList.GetCount(); ++i) {
        const CSekisanItem* item = m_ItemList.GetItem(i);
        if (!item) continue;
        if (item->GetLevel() == 0) break;
        switch (item->m_nKoshu) {
        case Koshu::Shokeihi: lastShokeihi = i; break;
        case Koshu::GijutsuKeihi: lastGijutsu = i; break;
        case Koshu::GyomuKakaku: totalRow = i; break;
        case Koshu::IppanKanrihi: lastIppan = i; break;
        default: break;
        }
    }
    // Labour-split 業務 absorb the rounding in the 技術経費 row, then the 諸経費 row, then the 一般管理費 row.
    // The three listed 業務 use the 諸経費 row, and any other 業務 has none.
    if (IsLabourSplitGyomu(gyomu))
        row = lastGijutsu >= 0 ? lastGijutsu : lastShokeihi >= 0 ? lastShokeihi : lastIppan;
    else if (IsOneOf(gyomu, {Gyomu::Sokuryo, Gyomu::DoshitsuIppan, Gyomu::KukakuSokuryo}))
        row = lastShokeihi;
    // row and totalRow stay set even when 0 is returned, and GetMarumeChoiceCount relies on them.
    if (row < 0 || totalRow < 0) return 0;
    const CSekisanItem* absorbing = m_ItemList.GetItem(row);
    const CSekisanItem* totalItem = m_ItemList.GetItem(totalRow);
    rowAmount = absorbing->m_nAmount2;
    total = totalItem->m_nAmount2;
    // Without amounts of both rows (an earlier pass has not formed them) nothing is rounded.
    if (IsUnset(rowAmount) || IsUnset(total) || total <= 0) return 0;
    // The absorbing row's 工種 is returned only when a rounding choice other than 0 is stored.
    if (totalItem->m_nRounding == 0) return 0;
    return absorbing->m_nKoshu;
}

int CSekisanData::GetMarumeChoiceCount(int gyomu) const {
    int total = 0, rowAmount = 0, row = -1, totalRow = -1;
    FindRoundingRow(gyomu, total, rowAmount, row, totalRow);
    if (row < 0 || totalRow < 0 || IsUnset(rowAmount) || IsUnset(total) || total <= 0) return 0;
    int64_t v = 1;
    // v becomes the first power of ten above the row amount, with the loop stopping once v passes
    // 100000000: 3456 gives 10000.
    if (rowAmount >= 1)
        while (v <= rowAmount && v <= 100000000) v *= 10;
    // When the total's low digits exceed the row's, one digit less is offered. A total of 1234567
    // against 3456 compares 4567 > 3456, so v becomes 1000.
    if (total % v > rowAmount % v) v /= 10;
    int count = 1;
    // The count is 1 plus the powers of ten below v: v = 1000 gives 4 choices, 10^0 through 10^3.
    // Above 8 choices, the result is 0.
    for (int64_t p = 1; p < v && count <= 8; p *= 10) ++count;
    return count <= 8 ? count : 0;
}

int CSekisanData::CalcRoundingRemainder(int gyomu) {
    int total = 0, rowAmount = 0, row = -1, totalRow = -1;
    if (FindRoundingRow(gyomu, total, rowAmount, row, totalRow) == 0) return 0;
    CSekisanItem* totalItem = m_ItemList.GetItem(totalRow);
    const int count = GetMarumeChoiceCount(gyomu);
    // A stored choice beyond the count is written back as count − 1; choices are then held to the
    // range 0 through 7.
    if (count > 0 && totalItem->m_nRounding > count - 1) totalItem->m_nRounding = count - 1;
    int choice = totalItem->m_nRounding;
    if (choice < 0) choice = 0;
    if (choice > 7) choice = 7;
    // The remainder is the total less the total cut to 10^choice: 1234567 with choice 3 gives 567.
    return total - DoubleToLong(RoundDown(total, std::pow(10.0, choice)));
}
