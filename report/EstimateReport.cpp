/*
 * Fills a report template from an estimate: a cover sheet, a 業務価格総括表, and 総括表/内訳書 pages, then
 * hands the last page number on to the 代価 sheets. BuildReport opens the template and calls each
 * writer in a fixed order, each one switched on by a job setting. Every writer opens pages on
 * named template sheets and writes to named cells through CReportJob, probing for marker cells to
 * learn the form's row count and indent width. SokatsuNumbers and SokatsuRows are shared by both
 * 総括表 writers, so the references in the 業務価格総括表 and the titles of the 総括表 pages agree. PageTally
 * counts ahead the pages that the 総括表 loop writes.
 */
#include "report/EstimateReport.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimate/CalcCodes.h"
#include "estimate/CalcEnvironment.h"
#include "estimate/SekisanData.h"
#include "estimate/SekisanItemList.h"
#include "master/BukakeFile.h"
#include "master/HyoshiData.h"
#include "master/MasterTexts.h"
#include "master/TankaFile.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "platform/Rounding.h"
#include "report/ReportJob.h"
#include "report/ReportTexts.h"
#include "report/SheetWriting.h"
#include "estimate/EstimateTexts.h"

using namespace reporttext;
using namespace reportsheet;
using calc::Gyomu;
using calc::Koshu;

namespace {

// Template sheets.
constexpr char kSheetHyoshi[] = "表紙";
constexpr char kSheetGyomuKakaku[] = "業務価格総括表";
// The first 総括表 page is filled on 報告書1 and every later page on 報告書2, whose row count may differ.
constexpr char kSheetSokatsuFirst[] = "報告書1";
constexpr char kSheetSokatsuNext[] = "報告書2";

// A level 0 row heads a 業務. A level 1 row with the given code is that 工種 within its 業務.
bool IsGyomuRow(const CSekisanItem& item) { return item.GetLevel() == 0; }
bool IsKoshuRow(const CSekisanItem& item, int koshu) { return item.GetLevel() == 1 && item.m_nKoshu == koshu; }

// The rows a 総括表 of its own prints when each 業務 starts a page: not those of a 業務 whose 業務 row
// and every 工種 row are 印刷無, as its 種別 rows would stand on a page without heading that nothing
// refers to.
class SokatsuRows {
public:
    // The vector is indexed by 業務 code up to LastBusiness. Only codes inside the business range
    // are ever set, and only by a printed level 0 or 1 row; level 2 rows never mark a 業務.
    explicit SokatsuRows(const CSekisanItemList& list) : m_headed(Gyomu::LastBusiness + 1, false) {
        for (int i = 0; i < list.GetCount(); ++i) {
            const CSekisanItem* item = list.GetItem(i);
            if (!item || item->m_bNoPrint || !OfBusiness(*item)) continue;
            if (item->GetLevel() == 0 || item->GetLevel() == 1) m_headed[static_cast<size_t>(item->m_nGyomu)] = true;
        }
    }
    // Whether the 業務 of that code has a printed 業務 or 工種 row.
    bool Headed(int gyomu) const { return m_headed[static_cast<size_t>(gyomu)]; }
    // A row outside the business range, such as a total, depends only on its own 印刷無 flag. A
    // business row also needs its 業務 to be headed, so a whole unheaded 業務 drops out.
    bool Printed(const CSekisanItem& item) const { return !item.m_bNoPrint && (!OfBusiness(item) || Headed(item.m_nGyomu)); }

private:
    // This guard keeps Printed from indexing m_headed with codes beyond LastBusiness.
    static bool OfBusiness(const CSekisanItem& item) { return Between(item.m_nGyomu, Gyomu::Sokuryo, Gyomu::LastBusiness); }
    std::vector<bool> m_headed;  // by 業務 code
};

// The pages a run of 総括表 rows takes: the first page of the sheet holds firstRows rows, every
// further one nextRows.
class PageTally {
public:
    PageTally(int firstRows, int nextRows) : m_first(firstRows), m_next(nextRows) {}
    // n rows from the top of a new page.
    void Group(int n) {
        // Zeroing the free rows forces the group onto a fresh page. Group(0) adds no page, because
        // Append opens pages only while rows remain.
        m_free = 0;
        Append(n);
    }
    // n rows after the last one counted, on the free rows of its page first.
    void Append(int n) {
        // Example with first=10 and next=20: Group(12) fills page 1 with 10 rows and page 2 with
        // 2, leaving 18 free. A following Append(5) fits on page 2, leaving 13 free and the page
        // count at 2.
        const int onLast = std::min(n, m_free);
        m_free -= onLast;
        for (n -= onLast; n > 0;) {
            // Clamping to at least one row keeps the loop finite even when a form reports zero or
            // negative rows.
            const int rows = std::max(1, m_pages == 0 ? m_first : m_next);
            const int placed = std::min(n, rows);
            ++m_pages;
            n -= placed;
            m_free = rows - placed;
        }
    }
    int Pages() const { return m_pages; }
    int FreeRows() const { return m_free; }

private:
    int m_first, m_next;
    int m_pages = 0;
    int m_free = 0;  // rows left on the last page
};

// How far the 総括表 indents a row's name.
enum class Indent { None, One, Double, Wide };

// gyomuOf913 and gyomuOf912 are the 業務 codes at which a ShownTotal or ChokusetsuKeihi 工種 row has
// already been met. WriteSokatsu passes them as it walks the rows, so the same 工種 can indent
// differently before and after those rows.
Indent IndentOf(const CSekisanItem& item, int gyomuOf913, int gyomuOf912) {
    const int level = item.GetLevel();
    // Level 2 rows always take a double indent, and rows that are neither level 1 nor 2 are never
    // indented.
    if (level == 2) return Indent::Double;
    if (level != 1) return Indent::None;
    const int g = item.m_nGyomu;
    const int k = item.m_nKoshu;
    const bool sekkeiOrKaiseki = g == Gyomu::Sekkei || g == Gyomu::DoshitsuKaiseki;
    const bool at913 = g == gyomuOf913;
    const bool at912 = g == gyomuOf912;
    const bool sokuryoOrBukken = calc::IsSokuryoGyomu(g) || g == Gyomu::Bukken;
    switch (k) {
        case Koshu::ChokusetsuhiKei:
        case Koshu::GyomuKakaku:
        case Koshu::Nebiki:
        case Koshu::Aratamekei:
        case Koshu::GyomuGenka:
        case Koshu::ShownTotal: return Indent::None;
        case Koshu::ChokusetsuJinkenhi: return g == Gyomu::Sekkei ? Indent::One : Indent::None;
        case Koshu::DenshiSeikahin:
            return sekkeiOrKaiseki ? Indent::Wide : (g == Gyomu::DoshitsuIppan ? Indent::One : Indent::None);
        case Koshu::Shokeihi: return sekkeiOrKaiseki || (at913 && sokuryoOrBukken) ? Indent::One : Indent::None;
        case Koshu::GijutsuKeihi: return sekkeiOrKaiseki || (at913 && g == Gyomu::Bukken) ? Indent::One : Indent::None;
        case Koshu::DensiRow: return Indent::Wide;
        default: break;
    }
    // A lump 工種 goes wide under 設計 or 土質解析 and takes one step everywhere else.
    if (calc::IsLumpKoshu(k)) return sekkeiOrKaiseki ? Indent::Wide : Indent::One;
    if (calc::IsRateAKoshu(k) || calc::IsSpecialKoshu(k)) {
        // In a 測量 業務 where the 912 row has been seen, the SeidoRow stays one step in and its
        // sibling rate rows go wide.
        if (at912 && calc::IsSokuryoGyomu(g)) return k == Koshu::SeidoRow ? Indent::One : Indent::Wide;
        return sekkeiOrKaiseki ? Indent::Wide : Indent::One;
    }
    // The rate rows B and the tail rows (the 電子計算機使用料 row among them has its indent above).
    if (calc::IsRateBKoshu(k) || calc::IsTailKoshu(k)) {
        // Rows start unindented. Under 設計 or 土質解析 they go wide after the 912 row and one step in
        // before it. A 913 row in a 測量 or 物件 業務 overrides this with one step.
        Indent state = Indent::None;
        if (sekkeiOrKaiseki) state = at912 ? Indent::Wide : Indent::One;
        if (at913 && sokuryoOrBukken) state = Indent::One;
        return state;
    }
    // Any 工種 not covered above is indented one step.
    return Indent::One;
}

std::string Indented(Indent state, const std::string& indent, const std::string& name) {
    switch (state) {
        case Indent::One: return indent + name;
        case Indent::Double: return indent + indent + name;
        // With a two-space indent, Wide puts six spaces before the name: two literal spaces
        // followed by two indents.
        case Indent::Wide: return "  " + indent + indent + name;
        default: return name;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Cover sheet

void WriteHyoshiPage(CReportJob& job, const CHyoshiData& cover, const CTankaFile& tanka) {
    // The 見積金額 cell is written only when the cover has an amount. The eight company cells are
    // filled in order from the 単価 file's company fields.
    job.BeginPage(kSheetHyoshi, "1");
    job.SetCellText("**印刷表題", cover.m_printTitle);
    job.SetCellText("**No", cover.m_number);
    job.SetCellText("**日付", cover.m_date);
    for (int i = 1; i <= 10; ++i) job.SetCellText(Numbered("**予備", i), cover.m_spare[static_cast<size_t>(i - 1)]);
    job.SetCellText("**宛名1", cover.m_address1);
    job.SetCellText("**宛名2", cover.m_address2);
    job.SetCellText("**件名", cover.m_subject);
    job.SetCellText("**箇所名", cover.m_place);
    if (!cover.m_amount.empty()) job.SetCellText("**見積金額", cover.m_amount);
    static constexpr const char* kCompanyCells[8] = {"**郵便番号", "**住所1",   "**住所2", "**社名1",
                                                     "**社名2",   "**代表者名", "**TEL",   "**FAX"};
    for (size_t i = 0; i < 8; ++i) job.SetCellText(kCompanyCells[i], tanka.m_company[i]);
    job.EndPage();
}

// ---------------------------------------------------------------------------------------------
// Driver

CEstimateReport::CEstimateReport(CReportJob& job, const CSekisanItemList& estimate, const ICalcEnvironment& env,
                                 const CHyoshiData& cover, int formGyou, std::string formPath,
                                 std::optional<CPrintFormText> twin)
    : m_job(job),
      m_estimate(estimate),
      m_env(env),
      m_cover(cover),
      m_formGyou(formGyou),
      m_formPath(std::move(formPath)),
      m_twin(std::move(twin)) {}

void CEstimateReport::BuildReport() {
    Host().SetStatusPane(0, kStatusBuildingReport);
    // If the template cannot be opened, no sheet is written and the status pane keeps its building
    // message.
    if (!m_job.OpenTemplate(m_formPath)) return;
    if (m_job.IsHyoshiPrinted()) WriteHyoshi();
    // Pages are numbered from 1 by default. lastPage is the number before the first page, so the
    // 代価 sheets follow on directly when no 総括表 is written.
    int firstPage = 1;
    int lastPage = 0;
    // A start page left empty counts as not set.
    if (m_job.IsStartPageSet() && !IsUnset(m_job.GetStartPage())) {
        firstPage = m_job.GetStartPage();
        lastPage = firstPage - 1;
    }
    if (m_job.IsGyomuSokatsuPrinted()) WriteGyomuKakakuSokatsu(firstPage);
    // lastPage becomes the number of the last 総括表 page written.
    if (m_job.IsSokatsuPrinted()) lastPage = WriteSokatsu(firstPage);
    // 代価 sheets are built only when a 代価 option is on and the estimate actually holds a 代価 table.
    if ((m_job.IsDaikaPrinted() || m_job.IsDaikaMeisaiPrinted()) && m_estimate.HasDaikaTable())
        BuildDaikaSheets(lastPage);
    Host().SetStatusPane(0, mastertext::kStatusHelpHint);
}

void CEstimateReport::WriteHyoshi() { WriteHyoshiPage(m_job, m_cover, m_env.GetTankaFile()); }

// ---------------------------------------------------------------------------------------------
// Shared helpers

void CEstimateReport::FormatNumberWithCommas(int value, std::string& text) { text = vemo::FormatThousands(value); }

// A form row setting is used only in the range 1 to 30. Anything else, such as 0 or 31, falls back
// to 10.
int CEstimateReport::SummaryRows(int formGyou) { return formGyou >= 1 && formGyou <= 30 ? formGyou : 10; }

std::string CEstimateReport::GyomuPriceName(const std::string& name) {
    const std::string_view word = estimate_texts::UnitGyomu;
    // This is a byte-wise suffix test. A name already ending in the 業務 word gets the shorter 価格
    // suffix, so the word is not repeated.
    const bool endsInGyomu = name.size() >= word.size() && name.compare(name.size() - word.size(), word.size(), word) == 0;
    return name + (endsInGyomu ? kKakakuSuffix : kGyomuKakakuSuffix);
}

// Reads the quantity and unit from the last bracket of a lower name. For 作業量（12.5km）, the close
// bracket is cut, the text up to and including the open bracket is cut, leaving 12.5km, and the
// result is quantity 12.5 with unit km. On any false return the outputs are left untouched.
bool CEstimateReport::SplitBracketQuantity(const std::string& lowerName, double& quantity, std::string& unit) {
    // The later of the half- and full-width bracket.
    const auto lastOf = [](const std::string& text, const char* half, const char* full) {
        const size_t a = text.rfind(half);
        const size_t b = text.rfind(full);
        if (a == std::string::npos) return b;
        if (b == std::string::npos) return a;
        return std::max(a, b);
    };
    std::string text = lowerName;
    // Cutting from the last close bracket drops it and everything after it. The open bracket is
    // then searched for in what remains, so it always lies before the cut. With no close bracket,
    // all the text after the open bracket is taken.
    if (const size_t close = lastOf(text, ")", "）"); close != std::string::npos) text.erase(close);
    const size_t open = lastOf(text, "(", "（");
    if (open == std::string::npos) return false;
    // The skip width is one byte for a half-width bracket and the full-width bracket's own length
    // otherwise.
    text.erase(0, open + (text[open] == '(' ? 1 : std::string_view("（").size()));
    // The number: digits, with one decimal point between digits.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    size_t end = 0;
    while (end < text.size() && isDigit(text[end])) ++end;
    // A point counts only when a digit follows it. For 3.m the number is 3 and the rest .m, which
    // the next check rejects.
    if (end > 0 && end + 1 < text.size() && text[end] == '.' && isDigit(text[end + 1])) {
        ++end;
        while (end < text.size() && isDigit(text[end])) ++end;
    }
    const std::string rest = text.substr(end);
    // A unit starts with no digit or point and holds nothing of a formula or a list.
    static constexpr std::string_view kNotInUnit[] = {" ", "　", "(", ")", "（", "）", "+", "-", "*", "/",
                                                      "^", "=", ",", "、", "＝", "×", "÷"};
    // A result needs leading digits and a non-empty unit, and the unit may not begin with a digit
    // or a point. So (12) and (12.) both fail.
    if (end == 0 || rest.empty() || isDigit(rest[0]) || rest[0] == '.') return false;
    for (std::string_view bad : kNotInUnit)
        if (rest.find(bad) != std::string::npos) return false;
    // Only the digit run is parsed, so a parse failure also leaves both outputs as they were.
    const std::optional<double> number = vemo::ParseDouble(text.substr(0, end));
    if (!number) return false;
    quantity = *number;
    unit = rest;
    return true;
}

bool CEstimateReport::Probe(const std::string& name) { return ProbeCell(m_job, name); }

// Probes the markers prefix+first, prefix+first+step and so on, and the first one present sets
// rows. With rows at 10 and markers 6 to 16, a form holding 12 gives 12 rows. The current value
// itself is not probed, so a later marker can still replace it. With no marker, rows stays
// unchanged.
void CEstimateReport::ProbeRowCount(const char* prefix, int first, int last, int step, int& rows) {
    for (int h = first; h <= last; h += step) {
        if (h == rows) continue;
        if (Probe(Numbered(prefix, h))) {
            rows = h;
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// 業務価格総括表

int CEstimateReport::WriteGyomuKakakuSokatsu(int firstPage) {
    const bool omit = m_job.IsKingakuOmitted() != 0;
    const bool perGyomu = m_job.IsPageBreakPerGyomu() != 0;
    const CBukakeFile& bukake = m_env.GetBukakeFile();

    m_job.BeginPage(kSheetGyomuKakaku, "1");
    const int formRows = SummaryRows(m_formGyou);
    int rows = formRows;
    ProbeRowCount("**業務価格総括表行数", 6, 16, 2, rows);
    // Each entry takes two lines (upper and lower), which is why line advances by 2 and a page
    // holds twice the rows.
    const int linesPerPage = rows * 2;
    LayOutLines(m_job, "**金額", rows);

    const int count = m_estimate.GetCount();
    int index = 0;
    int pageIndex = 0;
    // A 業務's subtotal refers to the 総括表 and 内訳書 of its 業務.
    const std::vector<int> sokatsuNumbers = SokatsuNumbers();
    bool headingDone = false;
    // Each pass fills one page. index carries over between pages, so a page that fills up resumes
    // with the item that did not fit.
    for (;;) {
        if (pageIndex > 0) {
            m_job.BeginPage(kSheetGyomuKakaku, "1");
            LayOutLines(m_job, "**金額", rows);
        }
        if (m_job.IsDatePrinted()) m_job.SetCellText("**日付", m_estimate.m_strDate);
        m_job.SetCellInt("**ページ", firstPage + pageIndex);
        std::string subject = m_estimate.m_strKenmei;
        if (!m_estimate.m_strKashoName.empty()) subject += kPlaceOpen + m_estimate.m_strKashoName + kPlaceClose;
        m_job.SetCellText("**件名", subject);
        // With a twin form, each non-empty cover field overwrites the cell, including the 件名 just
        // written from the estimate.
        if (m_twin) {
            auto fill = [this](const std::string& name, const std::string& text) {
                if (!text.empty()) m_job.SetCellText(name, text);
            };
            fill("**件名", m_cover.m_subject);
            fill("**箇所名", m_cover.m_place);
            fill("**No", m_cover.m_number);
            fill("**宛名1", m_cover.m_address1);
            for (int i = 1; i <= 10; ++i) fill(Numbered("**予備", i), m_cover.m_spare[static_cast<size_t>(i - 1)]);
            fill("**見積金額", m_cover.m_amount);
        }

        int line = 0;
        int number = 1;
        int previousKind = 0;
        bool pageFull = false;
        for (; index < count; ++index) {
            const CSekisanItem* item = m_estimate.GetItem(index);
            if (!item || item->m_bNoPrint) continue;
            // The kinds are 1 for a 業務価格 工種 row, 2 for an 改め計 row, and 3 for the その他 業務 row or one
            // of the totals from Goukei to ItakuryoKei.
            int kind = 0;
            if (IsKoshuRow(*item, Koshu::GyomuKakaku)) {
                kind = 1;
            } else if (IsKoshuRow(*item, Koshu::Aratamekei)) {
                kind = 2;
            } else if (IsGyomuRow(*item) && item->m_nGyomu == Gyomu::Sonota) {
                kind = 3;
            } else if (IsGyomuRow(*item) && Between(item->m_nGyomu, Gyomu::Goukei, Gyomu::ItakuryoKei)) {
                static constexpr const char* kOnlyCells[5] = {"**合計のみ", "**値引きのみ", "**改メ計のみ",
                                                              "**消費税相当額のみ", "**業務委託料計のみ"};
                // The cell is chosen by the total's offset from Goukei, so the array follows the
                // code order from Goukei onward.
                const char* only = kOnlyCells[item->m_nGyomu - Gyomu::Goukei];
                if (Probe(only)) {
                    // The form shows this total in a cell of its own instead of a row.
                    if (const std::optional<double> amount = RowAmount(item->m_nAmount); amount && !omit)
                        m_job.SetCellLong(only, static_cast<int64_t>(*amount));
                    continue;
                }
                kind = 3;
            }
            if (kind == 0) continue;

            bool replacing = false;
            // previousKind restarts at 0 on each page, so an 改め計 row at the top of a new page gets
            // a line of its own. A replacement reuses an existing line, so it skips the page-full
            // check.
            if (kind == 2 && previousKind == 1) {
                // The 業務's total after adjustment takes the place of its subtotal.
                line -= 2;
                --number;
                replacing = true;
                m_job.SetCellTextAt("**費目上段", 0, line, "");
                m_job.SetCellTextAt("**単位", 0, line, "");
            }
            if (!replacing && line >= linesPerPage) {
                pageFull = true;
                break;
            }
            // headingDone lives outside the page loop, so the heading is written once for the
            // whole table. GetErrorNo tells whether the named cell exists. If neither heading cell
            // exists, no line is used.
            if (!headingDone) {
                headingDone = true;
                const char* headingCell = "**dudaroda用費目";
                m_job.SetCellTextAt(headingCell, 0, 0, kGyomuKakakuHeading);
                bool headed = m_job.GetErrorNo() == 0;
                if (!headed) {
                    headingCell = "**業務価格総括表費目";
                    m_job.SetCellTextAt(headingCell, 0, 0, kGyomuKakakuHeading);
                    headed = m_job.GetErrorNo() == 0;
                }
                if (headed) {
                    CentreOnLine(m_job, headingCell, "**費目上段", 0);
                    line += 2;
                }
                // When the heading alone fills the page, index is not advanced, so the current
                // item opens the next page.
                if (line >= linesPerPage) {
                    pageFull = true;
                    break;
                }
            }

            bool named = false;
            // Goukei and ItakuryoKei use the fixed total labels only when the form has the
            // dudaroda cell. Otherwise they fall through to the general name below.
            if (IsGyomuRow(*item) && (item->m_nGyomu == Gyomu::Goukei || item->m_nGyomu == Gyomu::ItakuryoKei)) {
                m_job.SetCellTextAt("**dudaroda用費目", 0, line,
                                    item->m_nGyomu == Gyomu::Goukei ? kGyomuKakakuTotal : kGyomuKakakuGrandTotal);
                named = m_job.GetErrorNo() == 0;
                if (named) CentreOnLine(m_job, "**dudaroda用費目", "**費目上段", line);
            }
            if (!named) {
                std::string name;
                // An edited name, or any kind 3 row, is printed as written. Other rows take the 部掛
                // file's 業務 name, falling back to their own name, with the price suffix added.
                if (item->m_bNameUpperEdited || kind == 3) {
                    name = item->m_strNameUpper;
                } else {
                    const CBukakeGyomu* gyomu = bukake.FindGyomu(item->m_nGyomu);
                    name = GyomuPriceName(gyomu ? gyomu->m_name : item->m_strNameUpper);
                }
                if (!name.empty()) {
                    m_job.SetCellTextAt("**費目上段", 0, line, name);
                    CentreOnLine(m_job, "**費目上段", "**費目上段", line);
                }
            }
            // Kind 1 and 2 rows show a quantity of 1 in unit 式. Totals and その他 show no unit or
            // quantity.
            if (kind != 3) {
                m_job.SetCellTextAt("**単位", 0, line, estimate_texts::UnitShiki);
                m_job.SetCellIntAt("**数量", 0, line, 1);
            }
            if (const std::optional<double> amount = RowAmount(item->m_nAmount); amount && !omit)
                m_job.SetCellLongAt("**金額", 0, line, static_cast<int64_t>(*amount));
            m_job.SetCellIntAt("**番号", 0, line, number++);
            // Only with per-業務 page breaks does the 摘要 carry references. A kind 1 row names the
            // 総括表 and 内訳書 numbers of its 業務, and kind 3 rows show their own upper remark.
            if (perGyomu) {
                if (kind == 1) {
                    const int reference = sokatsuNumbers[static_cast<size_t>(index)];
                    m_job.SetCellTextAt("**業務価格総括表摘要", 0, line, Numbered(kSokatsuReference, reference));
                    m_job.SetCellTextAt("**業務価格内訳表摘要", 0, line, Numbered(kUchiwakeReference, reference));
                } else if (kind == 3 && !item->m_strRemarkUpper.empty()) {
                    m_job.SetCellTextAt("**業務価格総括表摘要", 0, line, item->m_strRemarkUpper);
                    m_job.SetCellTextAt("**業務価格内訳表摘要", 0, line, item->m_strRemarkUpper);
                }
            }
            previousKind = kind;
            line += 2;
        }
        m_job.EndPage();
        ++pageIndex;
        if (!pageFull) break;
    }
    // Returns the number of pages written.
    return pageIndex;
}

// ---------------------------------------------------------------------------------------------
// 総括表 and 内訳書

int CEstimateReport::SokatsuPageCount(int firstRows, int nextRows) {
    PageTally tally(firstRows, nextRows);
    // Without per-業務 breaks, every printed row is one run starting on the first page.
    if (!m_job.IsPageBreakPerGyomu()) {
        tally.Group(m_estimate.CountPrinted());
        return tally.Pages();
    }
    // Each headed business 業務 is a group that starts its own page. Its size is the 業務's counted
    // items plus its 業務 row when that row prints.
    const SokatsuRows printed(m_estimate);
    for (int i = 0; i < m_estimate.GetCount(); ++i) {
        const CSekisanItem* item = m_estimate.GetItem(i);
        if (!item || !IsGyomuRow(*item) || !Between(item->m_nGyomu, Gyomu::Sokuryo, Gyomu::LastBusiness)) continue;
        if (!printed.Headed(item->m_nGyomu)) continue;
        int n = m_estimate.CountGyomuItems(item->m_nGyomu, true);
        if (!item->m_bNoPrint) ++n;
        tally.Group(n);
    }
    // Besides counting, this loop writes the 業務合計 label and amount into the page that is open,
    // which is the first 総括表 sheet when WriteSokatsu calls it.
    int summaryRows = 0;
    for (int code = Gyomu::Sonota; code <= Gyomu::ItakuryoKei; ++code) {
        const CSekisanItem* item = m_estimate.GetItem(m_estimate.FindGyomu(code));
        if (!item) continue;
        if (code == Gyomu::Goukei && !IsUnset(item->m_nAmount)) {
            // The label stands only beside its amount (or its place, when amounts are left out).
            m_job.SetCellText("**業務合計名称", kSokatsuGyomuTotalLabel);
            const std::optional<double> amount = RowAmount(item->m_nAmount);
            if (!m_job.IsKingakuOmitted() && amount) m_job.SetCellLong("**業務合計", static_cast<int64_t>(*amount));
        }
        if (!item->m_bNoPrint) ++summaryRows;
    }
    // Without the 業務価格総括表 the closing rows follow the last 業務's rows.
    if (!m_job.IsGyomuSokatsuPrinted()) tally.Append(summaryRows);
    return tally.Pages();
}

// The number rises when the rows move on from a business 業務 that printed at least one row. For
// printed A, A, then unprinted B, then C, the numbers are 1, 1, 2, 2: B takes 2 but prints
// nothing, so C keeps it. A null item repeats the current number.
std::vector<int> CEstimateReport::SokatsuNumbers() const {
    std::vector<int> numbers;
    numbers.reserve(static_cast<size_t>(std::max(m_estimate.GetCount(), 0)));
    int number = 1;
    int previous = kUnset;
    bool shown = false;  // whether the 業務 of previous prints a row
    const SokatsuRows printed(m_estimate);
    for (int i = 0; i < m_estimate.GetCount(); ++i) {
        if (const CSekisanItem* item = m_estimate.GetItem(i)) {
            // Leaving a total 業務, above LastBusiness, never raises the number.
            if (!IsUnset(previous) && previous <= Gyomu::LastBusiness && item->m_nGyomu != previous) {
                if (shown) ++number;
                shown = false;
            }
            previous = item->m_nGyomu;
            shown = shown || printed.Printed(*item);
        }
        numbers.push_back(number);
    }
    return numbers;
}

void CEstimateReport::WriteSokatsuTitles(int gyomuNumber) {
    m_job.SetCellText("**総括表番号", Numbered(kSokatsuTitle, gyomuNumber));
    m_job.SetCellText("**内訳書番号", Numbered(kUchiwakeTitle, gyomuNumber));
}

void CEstimateReport::WriteSokatsuPageHeader(int pageIndex, int firstPage, int gyomuNumber, bool numberedTitles) {
    // Only the first page carries the print title, 件名 and 箇所名. The remaining cells are written on
    // every page.
    if (pageIndex == 0) {
        m_job.SetCellText("**印刷表題", m_estimate.m_strPrintTitle);
        m_job.SetCellText("**件名", m_estimate.m_strKenmei);
        m_job.SetCellText("**箇所名", m_estimate.m_strKashoName);
    }
    // Every page carries its title: the engine shows a named cell blank until it is written.
    if (numberedTitles) {
        WriteSokatsuTitles(gyomuNumber);
    } else {
        m_job.SetCellText("**総括表番号", kSokatsuTitle);
        m_job.SetCellText("**内訳書番号", kUchiwakeTitle);
    }
    if (m_job.IsDatePrinted()) m_job.SetCellText("**日付", m_estimate.m_strDate);
    for (int i = 1; i <= 10; ++i) m_job.SetCellText(Numbered("**予備", i), m_cover.m_spare[static_cast<size_t>(i - 1)]);
    m_job.SetCellText("**宛名1", m_cover.m_address1);
    m_job.SetCellText("**宛名2", m_cover.m_address2);
    m_job.SetCellInt("**ページ", firstPage + pageIndex);
}

int CEstimateReport::WriteSokatsu(int firstPage) {
    const bool perGyomu = m_job.IsPageBreakPerGyomu() != 0;
    const bool withGyomuSokatsu = m_job.IsGyomuSokatsuPrinted() != 0;
    // Numbered titles and headed continuation pages are used only with both per-業務 breaks and the
    // 業務価格総括表.
    const bool numberedTitles = perGyomu && withGyomuSokatsu;
    const bool omit = m_job.IsKingakuOmitted() != 0;
    const CBukakeFile& bukake = m_env.GetBukakeFile();

    m_job.BeginPage(kSheetSokatsuFirst, "1");
    int rows = SummaryRows(m_formGyou);
    ProbeRowCount("**総括表行数", 8, 50, 1, rows);
    std::string indent;
    // The indent is k spaces for the first 半角スペース marker k found from 1 to 16. With no marker the
    // indent is empty, and no name is indented.
    for (int k = 1; k <= 16; ++k)
        if (Probe(Numbered("**半角スペース", k))) {
            indent.assign(static_cast<size_t>(k), ' ');
            break;
        }
    const bool hasKubunCell = Probe("**費目区分あり");
    // The further pages may hold another number of rows: their sheet tells before the first page is
    // filled, so that the page count follows the rows of the sheet each page is filled on.
    int nextRows = rows;
    // The 報告書2 sheet is opened only to read its row count, and then the first sheet is reopened
    // for filling.
    m_job.BeginPage(kSheetSokatsuNext, "1");
    ProbeRowCount("**総括表行数", 8, 50, 1, nextRows);
    m_job.BeginPage(kSheetSokatsuFirst, "1");
    LayOutLines(m_job, "**金額", rows);
    // The page count must be taken with the first sheet open, because SokatsuPageCount writes the
    // 業務合計 cells there.
    const int pages = SokatsuPageCount(rows, nextRows);

    const int count = m_estimate.GetCount();
    int index = 0;
    int written = 0;       // pages ended
    bool reuse = false;    // the open page had no row and is filled again
    const std::vector<int> sokatsuNumbers = SokatsuNumbers();
    int gyomuNumber = 1;
    int previousGyomu = kUnset;
    int gyomuOf913 = kUnset;
    int gyomuOf912 = kUnset;
    std::string heading;
    bool firstItem = true;
    const SokatsuRows printed(m_estimate);
    // The counted pages cap the output. Rows left over after that many pages are not written.
    while (written < pages && index < count) {
        // A page left without rows stays open and is filled again under the same page number.
        if (written > 0 && !reuse) {
            m_job.BeginPage(kSheetSokatsuNext, "1");
            // Each later page re-reads its row count, starting from the current value.
            ProbeRowCount("**総括表行数", 8, 50, 1, rows);
            LayOutLines(m_job, "**金額", rows);
        }
        WriteSokatsuPageHeader(written, firstPage, gyomuNumber, numberedTitles);
        // A 業務 that runs over pages heads each of them (its 業務 row, met again, writes its own).
        if (numberedTitles && !heading.empty()) m_job.SetCellText("**総括表費目表題", heading);

        int line = 0;
        int placed = 0;
        // This tracks the 業務 of the last item examined. On a break it becomes previousGyomu, so
        // the next page's first item does not trigger the same break again.
        int lastTakenGyomu = previousGyomu;
        while (placed < rows && index < count) {
            const CSekisanItem* item = m_estimate.GetItem(index);
            if (!item) {
                ++index;
                continue;
            }
            const int level = item->GetLevel();
            const int gyomu = item->m_nGyomu;
            std::string upper = item->m_strNameUpper;
            std::string lower = item->m_strNameLower;
            std::string remarkUpper = item->m_strRemarkUpper;
            std::string remarkLower = item->m_strRemarkLower;
            // The 913 and 912 positions are recorded before the 印刷無 check, so unprinted rows still
            // affect later indents.
            if (level == 1 && item->m_nKoshu == Koshu::ShownTotal) gyomuOf913 = gyomu;
            if (level == 1 && item->m_nKoshu == Koshu::ChokusetsuKeihi) gyomuOf912 = gyomu;
            const CBukakeShubetsu* shubetsu = bukake.FindShubetsu(gyomu, item->m_nKoshu, item->m_nShubetsu);
            // 物件調査: a 種別 priced with a 技術経費率 shows the rate (when its 種別 prints it) under the
            // remark, unless the amount was entered by hand.
            if (gyomu == Gyomu::Bukken && shubetsu && shubetsu->m_coefficient > 0 && item->m_bAmountEntered == 0) {
                // The lower remark moves up and the rate takes its place. A coefficient of 150
                // prints as 1.50. When the 種別 does not show it, the lower line is left empty.
                remarkUpper = remarkLower;
                remarkLower = shubetsu->m_denshiKind != 0
                                  ? kGijutsuKeihiRateBefore + vemo::FormatFixed(shubetsu->m_coefficient / 100.0, 2)
                                  : std::string();
            }
            // The first item's 業務 becomes the starting one, so the first page never breaks at its
            // own start.
            if (firstItem) previousGyomu = gyomu;
            firstItem = false;
            lastTakenGyomu = gyomu;
            // A break happens only when leaving a business 業務. Without the 業務価格総括表, the totals
            // after the last 業務 stay on its page, as SokatsuPageCount assumes. index is not
            // advanced, so the item opens the next page, titled with its own number.
            if (perGyomu && !IsUnset(previousGyomu) && previousGyomu <= Gyomu::LastBusiness && gyomu != previousGyomu &&
                (withGyomuSokatsu || gyomu <= Gyomu::LastBusiness)) {
                gyomuNumber = sokatsuNumbers[static_cast<size_t>(index)];
                break;
            }
            // The page of a 業務 is headed with its name even when its 業務 row is not printed.
            if (level == 0 && gyomu <= Gyomu::LastBusiness) {
                heading = item->m_bNameUpperEdited ? upper : GyomuPriceName(upper);
                if (numberedTitles) m_job.SetCellText("**総括表費目表題", heading);
            }
            // With per-業務 breaks, SokatsuRows also drops every row of a 業務 that has no printed 業務
            // or 工種 row.
            if (perGyomu ? !printed.Printed(*item) : item->m_bNoPrint != 0) {
                ++index;
                continue;
            }
            if (level == 2) {
                upper.insert(0, "  ");
                lower.insert(0, "    ");
            }

            bool named = false;
            const char* nameCell = nullptr;  // where the name went
            // Business 業務 rows print their name, ItakuryoKei the grand-total label, and Goukei the
            // total label, in the dudaroda cell. A form without that cell gets the row's upper
            // name in 総括表費目 instead.
            if (level == 0 && (gyomu <= Gyomu::LastBusiness || gyomu == Gyomu::Goukei || gyomu == Gyomu::ItakuryoKei)) {
                const char* text = kSokatsuTotal;
                if (gyomu <= Gyomu::LastBusiness) {
                    text = upper.c_str();
                } else if (gyomu == Gyomu::ItakuryoKei) {
                    text = kSokatsuGrandTotal;
                }
                nameCell = "**dudaroda用総括表費目";
                m_job.SetCellTextAt(nameCell, 0, line, text);
                named = m_job.GetErrorNo() == 0;
                if (!named) {
                    nameCell = "**総括表費目";
                    m_job.SetCellTextAt(nameCell, 0, line, upper);
                    named = m_job.GetErrorNo() == 0;
                }
            }
            m_job.SetCellTextAt("**大名称変更", 0, line, " ");

            Indent state = Indent::None;
            // Indenting and the 業務価格名称 cell both depend on the form defining an indent width.
            if (!indent.empty()) {
                state = IndentOf(*item, gyomuOf913, gyomuOf912);
                if (IsKoshuRow(*item, Koshu::GyomuKakaku) && !heading.empty()) m_job.SetCellText("**業務価格名称", heading);
            }
            if (!named) {
                // Unindented names go to the 費目区分あり cell when the form has one. Either branch sets
                // nameCell, so the centring below always has a cell to use.
                nameCell = state == Indent::None && hasKubunCell ? "**費目区分あり" : "**費目上段";
                m_job.SetCellTextAt(nameCell, 0, line, Indented(state, indent, upper));
            }
            m_job.SetCellTextAt("**費目下段", 0, line, lower);
            // A name without a lower line stands in the middle of its line, as the figures do.
            if (lower.find_first_not_of(' ') == std::string::npos) CentreOnLine(m_job, nameCell, "**費目下段", line);
            if (!item->m_strUnit.empty()) m_job.SetCellTextAt("**単位", 0, line, item->m_strUnit);
            // Quantities are held in thousandths, so 2500 prints as 2.5. Unit prices are held in
            // tenths, so 12345 prints as 1234.5.
            if (!IsUnset(item->m_nQuantity)) m_job.SetCellDoubleAt("**数量", 0, line, item->m_nQuantity / 1000.0);
            if (!IsUnset(item->m_nUnitPrice) && !omit)
                m_job.SetCellDoubleAt("**単価", 0, line, item->m_nUnitPrice / 10.0);
            // The amount as the calculation holds it: a 業務 total it rounds where a row takes the
            // remainder, and leaves whole where none does, so that the lines add up to it; none held
            // at its 32-bit limit.
            if (const std::optional<double> amount = RowAmount(item->m_nAmount); amount && !omit) {
                m_job.SetCellLongAt("**金額", 0, line, static_cast<int64_t>(*amount));
                // Each non-negative 業務価格 amount is also written to the single 工種合計のみ cell, so the
                // last one written is what remains.
                if (IsKoshuRow(*item, Koshu::GyomuKakaku) && *amount >= 0)
                    m_job.SetCellLong("**工種合計のみ", static_cast<int64_t>(*amount));
            }
            bool dropUpper = false;
            bool dropLower = false;
            // When amounts are left out, 物件 drops its lower remark and every other 業務 its upper
            // one. A row with no 代価 number, whether unset or negative, drops the other remark too.
            // The keep flags then restore either line.
            if (omit) {
                bool& first = gyomu == Gyomu::Bukken ? dropLower : dropUpper;
                bool& second = gyomu == Gyomu::Bukken ? dropUpper : dropLower;
                first = true;
                if (IsUnset(item->m_nDaikaNo) || item->m_nDaikaNo < 0) second = true;
            }
            if (item->m_bKeepRemarkUpper == 1) dropUpper = false;
            if (item->m_bKeepRemarkLower == 1) dropLower = false;
            if (!dropUpper) m_job.SetCellTextAt("**摘要上段", 0, line, remarkUpper);
            if (!dropLower) m_job.SetCellTextAt("**摘要下段", 0, line, remarkLower);
            line += 2;
            // placed counts entries against the form's rows, while line counts cell lines at two
            // per entry.
            ++placed;

            // The quantity and unit of the lower name, and the 歩掛's standard quantity, for forms
            // that print them apart.
            if (shubetsu) {
                double quantity = 0.0;
                std::string unit;
                // Only a bracket of a plain quantity and unit fills the columns; a rate text, a
                // 補正係数 or a name without one leaves them empty.
                if (SplitBracketQuantity(lower, quantity, unit)) {
                    m_job.SetCellFigureAt("**費目下段数量のみ", 0, line, quantity, 3);
                    m_job.SetCellTextAt("**費目下段単位のみ", 0, line, unit);
                }
                // The standard quantity is held in hundredths, so 1250 prints as 12.50.
                const int base = shubetsu->GetDetail().m_quantity;
                if (!IsUnset(base)) m_job.SetCellFigureAt("**標準作業量", 0, line, base / 100.0, 2);
            }
            ++index;
        }
        // Only a page that received rows is ended and counted.
        if (placed > 0) {
            m_job.EndPage();
            ++written;
            reuse = false;
        } else {
            reuse = true;
        }
        previousGyomu = lastTakenGyomu;
    }
    // Returns the last page number written, or firstPage minus 1 when no page was written.
    return firstPage + written - 1;
}
