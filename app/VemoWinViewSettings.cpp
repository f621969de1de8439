// The estimate view's row-setting commands: each sets one property of the current row (or the
// estimate's unit-price column and material-price file) through its dialog, recalculates and
// refills the grid. Their update rules enable them by the row's level and codes.
#include <QDialog>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "estimate/CalcCodes.h"
#include "app/CommandIds.h"
#include "app/DaikaNoDlg.h"
#include "app/IkkatsuSettingDlg.h"
#include "app/KeisanKubunDlg.h"
#include "app/MarumeSettingDlg.h"
#include "app/ProgramKingakuSelectDlg.h"
#include "app/AppTexts.h"
#include "app/TaniInputDlg.h"
#include "app/TankaSettingDlg.h"
#include "app/VemoWinApp.h"
#include "app/VemoWinDoc.h"
#include "app/VemoWinView.h"
#include "dialogkit/InputDialogs.h"
#include "estimate/EstimateTexts.h"
#include "estimate/SekisanData.h"
#include "master/MasterStore.h"
#include "platform/Host.h"
#include "platform/TextUtil.h"
#include "report/ReportTexts.h"

namespace {

namespace txt = estimate_texts;

using namespace calc;

// Both bounds count as inside: InRange(21, 10, 21) and InRange(10, 10, 21) are true, InRange(22,
// 10, 21) is false.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// The 工種 codes whose 金額 can be returned to the computed value ("自動計算").
bool HasComputedAmount(int gyomu, int koshu) {
    // A row qualifies by a fixed list of 工種 codes, or by its 業務 and 工種 together through
    // IsZairyohiRow or IsDensiKoshuOf. SetKingaku uses this to open the amount dialog in
    // kModeComputedAmount, where the user can go back to the automatic amount.
    return IsOneOf(koshu, {Koshu::DenshiSeikahin, Koshu::Shokeihi, Koshu::GijutsuKeihi, Koshu::DensiRow,
                           Koshu::SonotaGenka, Koshu::IppanKanrihi, Koshu::ZairyoRow}) ||
           IsZairyohiRow(gyomu, koshu) || IsDensiKoshuOf(gyomu, koshu);
}

// The number dialog's modes used here.
enum NumberMode : int {
    // Each value goes unchanged to CNumberInputDlg::SetMode, and kModeQuantity also to
    // CNumberInputDlg::Mode. The values 5 and 11 are not used in this file.
    kModeQuantity = 0,
    kModeUnitPrice = 1,
    kModeAmount = 2,
    kModeRate = 3,
    kModeWeight = 4,
    kModeComputedAmount = 6,
    kModeComputedRate = 7,
    kModeMultiply = 8,
    kModeRateTable = 9,
    kModeAdjustment = 10,
    kModeOverheadRate = 12,
    kModeOverheadRate4 = 13,
    kModeRateTable2 = 14,
    kModeRateTable4 = 15,
};

// The 歩掛 type of rows that hold a 工種's total and multiply the quantities after them.
constexpr int kMultiplyType = 23;

// The lower 摘要 naming the overhead-rate table of a fiscal year; null for a year without one.
const char* OverheadYearText(int mode, int year) {
    // kModeOverheadRate names two years and kModeOverheadRate4 names four. The same offset can
    // name different tables: offset 1 gives ShokeihiRateR6 under mode 12 but ShokeihiRateH27 under
    // mode 13. Any other mode, or a year outside these offsets, falls through to null.
    if (mode == kModeOverheadRate) {
        if (year == kYearH26OrEarlier) return txt::ShokeihiRateH26;
        if (year == kYearH26OrEarlier + 1) return txt::ShokeihiRateR6;
    } else if (mode == kModeOverheadRate4) {
        switch (year - kYearH26OrEarlier) {
            case 0: return txt::ShokeihiRateH26;
            case 1: return txt::ShokeihiRateH27;
            case 2: return txt::ShokeihiRateH29;
            case 3: return txt::ShokeihiRateR5;
            default: break;
        }
    }
    return nullptr;
}

// A rate written at the end of the upper 摘要 ("… 12.5%"), ×100; unset when there is none.
int RateFromRemark(const std::string& remark) {
    // Only a remark longer than 4 characters that ends in '%' is read. A bare "5%" is too short
    // and gives kUnset.
    if (remark.size() <= 4 || remark.back() != '%') return kUnset;
    size_t start = remark.size() - 1;
    while (start > 0 && ((remark[start - 1] >= '0' && remark[start - 1] <= '9') || remark[start - 1] == '.')) --start;
    const std::string number = remark.substr(start, remark.size() - 1 - start);
    if (number.empty()) return kUnset;
    // atof stops at the first character it cannot parse, so "1.2.5" reads as 1.2. "12.5" gives
    // 1250.0.
    const double value = std::atof(number.c_str()) * 100.0;
    // Negative results and results beyond int32 are refused rather than cast. This keeps the
    // static_cast on the next line in range.
    if (value < 0 || value > std::numeric_limits<int32_t>::max()) return kUnset;
    // The small epsilon keeps a product that lands just under a whole number from truncating one
    // too low. For "0.29%", 0.29 × 100 is 28.999999999999996, and adding 1e-7 makes it 29.
    return static_cast<int>(value + 1e-7);
}

// −value of an amount; an unset amount stays unset.
int Negated(int value) { return IsUnset(value) ? kUnset : -value; }

// DoModal results from every dialog in this file are checked through this one comparison with
// QDialog::Accepted.
bool Accepted(int result) { return result == QDialog::Accepted; }

// Whether a row shows its special expense as 有 or 無: a 種別 row priced by its 歩掛 whose entry
// carries the expense of its 業務 (精度管理費 by a positive coefficient, 電子計算機使用料 or 材料費 by
// a positive rate); a coefficient or rate of 0 or unset carries none.
bool ShowsSpecialExpense(const CBukakeFile& bukake, const CSekisanItem& row) {
    // The lookup runs first, but its result only counts for rows that pass the next line's checks.
    const CBukakeShubetsu* shubetsu = bukake.FindShubetsu(row.m_nGyomu, row.m_nKoshu, row.m_nShubetsu);
    // Only level-2 rows priced by their 歩掛 qualify. A typed amount, or a 種別 missing from the 歩掛
    // file, shows no expense.
    if (row.GetLevel() != 2 || row.m_bAmountEntered != 0 || !shubetsu) return false;
    const int g = row.m_nGyomu;
    // 測量 業務 test the coefficient, 設計 業務 test the first rate and 物件 tests the third rate. Every
    // other 業務 returns false.
    if (IsSokuryoGyomu(g)) return shubetsu->m_coefficient > 0;
    if (IsSekkeiGyomu(g)) return shubetsu->GetDetail().m_rates[0] > 0;
    return g == Gyomu::Bukken && shubetsu->GetDetail().m_rates[2] > 0;
}

// The yes/no choice of the bulk dialog for a set of rows. The dialog opens on the choice the rows
// share, on none where they differ (OK then waits for one); only the rows that held the other
// choice take the one made. held gives a row's choice (0 or 1) from its field; written holds what
// the first and the second choice write there. False when cancelled.
bool ChooseForRows(QWidget* parent, int kind, const std::vector<CSekisanItem*>& rows, int32_t CSekisanItem::*field,
                   int (*held)(int32_t), std::pair<int32_t, int32_t> written) {
    // For an empty set, shared starts at -1, so the dialog opens with no choice.
    int shared = rows.empty() ? -1 : held(rows.front()->*field);
    // held only returns 0 or 1. Once shared has dropped to -1, it stays there for the rest of the
    // loop.
    for (const CSekisanItem* row : rows)
        if (held(row->*field) != shared) shared = -1;
    CIkkatsuSettingDlg dialog(parent);
    dialog.SetMode(kind);
    // -1 opens the dialog with no choice selected.
    dialog.SetChoice(shared);
    if (!Accepted(dialog.DoModal())) return false;
    const int choice = dialog.GetChoice();
    for (CSekisanItem* row : rows)
        if (held(row->*field) != choice) row->*field = choice == 0 ? written.first : written.second;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Registration and update rules

void CVemoWinView::RegisterSettingCommands() {
    // This table drives registration: each entry binds a command id to its handler, and optionally
    // to the enable rule in IsSettingEnabled.
    const struct {
        int id;
        void (CVemoWinView::*handler)();
        bool ruled;  // false: always enabled
    } commands[] = {
        {cmd::KeisanKubun, &CVemoWinView::OnKeisanKubun, true},
        {cmd::Suryo, &CVemoWinView::OnSuryo, true},
        {cmd::InsatsuUmu, &CVemoWinView::OnInsatsuUmu, true},
        {cmd::KoshuKei, &CVemoWinView::OnKoshuKei, true},
        {cmd::Juryo, &CVemoWinView::OnJuryo, true},
        {cmd::DaikaNo, &CVemoWinView::OnDaikaNo, true},
        {cmd::Tani, &CVemoWinView::OnTani, true},
        {cmd::Kingaku, &CVemoWinView::OnKingaku, true},
        {cmd::Ritsu, &CVemoWinView::OnRitsu, true},
        {cmd::Marume, &CVemoWinView::OnMarume, true},
        {cmd::Seido, &CVemoWinView::OnSeido, true},
        {cmd::Denshi, &CVemoWinView::OnDenshi, true},
        {cmd::ProgramKingaku, &CVemoWinView::OnProgramKingaku, true},
        {cmd::TankaSelect, &CVemoWinView::OnTankaSelect, false},
        {cmd::ZairyoTankaSetting, &CVemoWinView::OnZairyoTankaSetting, false},
    };
    // A ruled entry gets an updater that asks IsSettingEnabled with its own id each time the UI is
    // refreshed. An unruled entry passes a default-constructed Updater.
    for (const auto& c : commands) {
        Updater update;
        if (c.ruled) update = [this, id = c.id](CCmdUI& ui) { ui.enabled = IsSettingEnabled(id); };
        // The handler is a member pointer captured by value and called through this. The view must
        // therefore outlive the registered commands.
        OnCommand(c.id, [this, handler = c.handler] { (this->*handler)(); }, std::move(update));
    }
}

// The result is 0 or 1 as an int. IsSettingEnabled and OnProgramKingaku use it as a condition.
int CVemoWinView::IsChokusetsuKeihiRow(const CSekisanItem& item) const {
    const CBukakeFile& bukake = Bukake();
    // Rows of the conventional estimation method have no 直接経費 handling.
    if (bukake.m_splitFlag == 1) return 0;
    const int level = item.GetLevel();
    // A 工種 row is excluded when its 歩掛 工種 is marked split-conventional. A 種別 row is excluded when
    // its 歩掛 種別 is marked conventional. Other levels skip both checks.
    if (level == 1) {
        const CBukakeKoshu* koshu = bukake.FindKoshu(item.m_nGyomu, item.m_nKoshu);
        if (koshu && koshu->m_splitFlag == 1) return 0;
    } else if (level == 2) {
        const CBukakeShubetsu* shubetsu = bukake.FindShubetsu(item.m_nGyomu, item.m_nKoshu, item.m_nShubetsu);
        if (shubetsu && shubetsu->m_conventional == 1) return 0;
    }
    // Only design-like 業務 and 物件 can hold 直接経費 rows, each by its own set of 工種 codes. Every other
    // 業務 gives 0.
    const int k = item.m_nKoshu;
    if (IsDesignLikeGyomu(item.m_nGyomu))
        return IsRateBKoshu(k) || IsTailKoshu(k) || IsOneOf(k, {Koshu::DenshiSeikahin, Koshu::ChokusetsuKeihi})
                   ? 1
                   : 0;
    if (item.m_nGyomu == Gyomu::Bukken)
        return IsRateAKoshu(k) || IsSpecialKoshu(k) || IsOneOf(k, {Koshu::ZairyoRow, Koshu::ChokusetsuKeihi}) ? 1 : 0;
    return 0;
}

bool CVemoWinView::IsSettingEnabled(int id) const {
    // With no current row, only the two estimate-wide commands, unit-price column and
    // material-price file, stay enabled.
    const CSekisanItem* item = HasCurrentRow() ? GetItemAt(GetCurrentRow()) : nullptr;
    if (!item) return IsOneOf(id, {cmd::TankaSelect, cmd::ZairyoTankaSetting});
    const int level = item->GetLevel();
    const int b = item->m_nGyomu;
    const int k = item->m_nKoshu;
    const bool entered = item->m_bAmountEntered != 0;
    // shubetsu and detail may be null. type then reads 0, so any rule that needs the 歩掛 detail
    // tests detail itself rather than relying on type.
    const CBukakeShubetsu* shubetsu = Bukake().FindShubetsu(b, k, item->m_nShubetsu);
    const CBukakeDetail* detail = shubetsu ? &shubetsu->GetDetail() : nullptr;
    const int type = detail ? detail->m_bukakeType : 0;
    const CSekisanItemList& list = *GetItemList();

    switch (id) {
        case cmd::KeisanKubun:
            // 土質 業務 allow the 計算区分 only on 歩掛 type 0. Every 業務 needs at least one named line in
            // the detail.
            return level == 2 && detail && (!IsDoshitsuGyomu(b) || type == 0) && detail->GetNamedLineCount() > 0;
        case cmd::Suryo:
            // A lump-unit row takes a quantity only after its amount was typed. Types 13, 22 and
            // 23 are refused only when the detail exists.
            return level == 2 && (entered || !IsLumpUnit(item->m_strUnit)) && !(detail && IsOneOf(type, {13, 22, 23}));
        // The print switch belongs to 業務 and 工種 rows, and to any row whose level is not 2.
        case cmd::InsatsuUmu: return level != 2;
        case cmd::KoshuKei: return level == 1 && list.CountShubetsuOfKoshu(b, k) > 0;
        case cmd::Juryo:
            // Types 6, 9 and 22 never take a weight. Otherwise 土質 業務 accept any type, and other 業務
            // accept types 0, 10–21 and 24–31.
            return level == 2 && detail && !IsOneOf(type, {6, 9, 22}) &&
                   (IsDoshitsuGyomu(b) || type == 0 || InRange(type, 10, 21) || InRange(type, 24, 31));
        case cmd::DaikaNo:
            if (level == 2)
                return !entered && detail && !IsOneOf(type, {1, 2, 22, 23}) &&
                       (IsOneOf(type, {6, 9}) || InRange(type, 10, 21) || item->m_nDaikaNo != -1);
            // On levels other than 2, the 業務 and 工種 pair alone decides.
            return IsDaikaKoshu(b, k);
        case cmd::Tani:
            return level == 2 && detail && !IsOneOf(type, {22, 23}) && !entered &&
                   (IsSekkeiGyomu(b) || !IsLumpUnit(detail->m_unit));
        case cmd::Kingaku:
            // On a 業務 row, only the その他 and 値引 業務 take an amount.
            if (level == 0) return IsOneOf(b, {Gyomu::Sonota, Gyomu::Nebiki});
            if (level == 1) {
                if (IsLumpKoshu(k) || IsTailKoshu(k) ||
                    IsOneOf(k, {Koshu::DenshiSeikahin, Koshu::Shokeihi, Koshu::GijutsuKeihi, Koshu::Nebiki,
                                Koshu::SonotaGenka, Koshu::IppanKanrihi, Koshu::ZairyoRow}))
                    return true;
                // A special 工種 takes an amount only when its 歩掛 工種 exists and has no entries.
                if (IsSpecialKoshu(k)) {
                    const CBukakeKoshu* koshu = Bukake().FindKoshu(b, k);
                    return koshu && koshu->GetCount() == 0;
                }
                return false;
            }
            return level == 2 && detail && !IsOneOf(type, {22, 23});
        case cmd::Ritsu: {
            if (level == 0) return b == Gyomu::Shohizei;
            if (level == 2) return detail && IsLumpUnit(detail->m_unit);
            if (level != 1) return false;
            bool enabled = false;
            if (IsRateAKoshu(k) || IsRateBKoshu(k) || k == Koshu::Shokeihi) enabled = !IsExtraRateRow(b, k);
            if (IsDensiRateRow(b, k)) enabled = true;
            if (k == Koshu::GijutsuKeihi) {
                // For 設計, the application setting GijyutuCalc of 1 disables the rate. 物件 keeps
                // whatever was decided above.
                if (IsSekkeiGyomu(b))
                    enabled = m_app.Settings().GijyutuCalc != 1;
                else if (b != Gyomu::Bukken)
                    enabled = true;
            }
            if (IsOneOf(k, {Koshu::SonotaGenka, Koshu::IppanKanrihi}) && !entered) enabled = true;
            if (IsOneOf(k, {Koshu::Shokeihi, Koshu::GijutsuKeihi}) && entered) enabled = false;
            return enabled;
        }
        case cmd::Marume: {
            // Rounding belongs to the 業務価格 row alone. It is refused while any row of the same 業務
            // carries the 値引 工種.
            if (k != Koshu::GyomuKakaku) return false;
            for (int i = 0; i < list.GetCount(); ++i)
                if (const CSekisanItem* row = list.GetItem(i);
                    row && row->m_nGyomu == b && row->m_nKoshu == Koshu::Nebiki)
                    return false;
            return true;
        }
        case cmd::Seido:
        case cmd::Denshi: {
            const bool seido = id == cmd::Seido;
            // 精度 serves 測量 and 物件 業務, and 電子 serves 設計 業務. Any other 業務 disables both at every
            // level.
            if (!(seido ? IsSokuryoGyomu(b) || b == Gyomu::Bukken : IsSekkeiGyomu(b))) return false;
            if (level == 0) return true;
            if (level == 1) return IsPricedKoshu(k);
            if (level != 2 || entered || !detail) return false;
            if (!seido) return detail->m_rates[0] > 0;
            // 測量 rows carry 精度管理費 by their coefficient, 物件調査 rows 材料費 by their rate.
            return b == Gyomu::Bukken ? detail->m_rates[2] > 0 : !IsUnset(shubetsu->m_coefficient);
        }
        case cmd::ProgramKingaku:
            // 直接経費 rows enable the command at every level, before the 安全費 and program-amount
            // tests.
            if (IsChokusetsuKeihiRow(*item)) return true;
            if (level == 2) return HasAnzenhiGyomu(b) || (detail && detail->m_programKingaku != 0);
            return k == Koshu::ExtraRateA && HasExtraRateAGyomu(b);
        case cmd::TankaSelect:
        case cmd::ZairyoTankaSetting: return true;
        default: return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Shared steps

void CVemoWinView::AskEdited(int& flag, const char* text) {
    // Only a flag of exactly 1 prompts. Yes resets the row's flag to 0 through the reference, and
    // No leaves it at 1. Callers go on with their change either way.
    if (flag != 1) return;
    if (AfxMessageBox(text, MsgButtons::YesNo, MsgIcon::Exclamation) == IDYES) flag = 0;
}

bool CVemoWinView::QuantityGiven(int value, const std::string& row) {
    // An unset value shows a message naming the row and returns false, so the caller returns 2
    // without writing.
    if (!IsUnset(value)) return true;
    AfxMessageBox(vemo::FillText(apptext::kQuantityEmpty, {row}), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Workers

int CVemoWinView::SetKeisanKubun() {
    // Each worker returns 1 when the change was committed and 2 when there was no row, the dialog
    // was cancelled, or Commit failed. Handlers refill the grid only on 1.
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    Input input(*this);
    const CBukakeShubetsu* shubetsu = Bukake().FindShubetsu(item->m_nGyomu, item->m_nKoshu, item->m_nShubetsu);
    // Without a 歩掛 種別 there is no detail to offer, so nothing changes.
    if (!shubetsu) return 2;
    CKeisanKubunDlg dialog(this);
    dialog.SetDetail(shubetsu->GetDetail());
    dialog.SetItem(*item);
    if (!Accepted(dialog.DoModal())) return 2;
    // The dialog's edited copy replaces the row wholesale. Then the lower-name prompt decides the
    // row's flag.
    item->Copy(dialog.GetItem());
    AskEdited(item->m_bNameLowerEdited, apptext::kNameLowerEditedPrompt);
    return input.Commit(item->m_nGyomu, GetCurrentRow()) ? 1 : 2;
}

int CVemoWinView::SetSuryo() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    Input input(*this);
    const CBukakeShubetsu* shubetsu = Bukake().FindShubetsu(item->m_nGyomu, item->m_nKoshu, item->m_nShubetsu);
    CNumberInputDlg dialog(this);
    dialog.SetMode(kModeQuantity);
    dialog.SetValue(item->m_nQuantity);
    if (shubetsu) {
        const std::string& unit = shubetsu->GetDetail().m_unit;
        // The unit label is shown only for a real unit. An empty or lump unit opens the field
        // bare.
        if (!unit.empty() && !IsLumpUnit(unit)) dialog.SetUnit(QString::fromStdString(unit));
    }
    if (!Accepted(dialog.DoModal()) || !QuantityGiven(dialog.GetValue(), item->m_strNameUpper)) return 2;
    // The row takes the 歩掛 unit and drops a typed amount, so the recalculation prices it from
    // quantity again.
    if (shubetsu) item->m_strUnit = shubetsu->GetDetail().m_unit;
    item->m_bAmountEntered = 0;
    item->m_nQuantity = dialog.GetValue();
    return input.Commit(item->m_nGyomu, GetCurrentRow()) ? 1 : 2;
}

int CVemoWinView::SetJuryo() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    Input input(*this);
    const CBukakeFile& bukake = Bukake();
    const CBukakeShubetsu* shubetsu = bukake.FindShubetsu(item->m_nGyomu, item->m_nKoshu, item->m_nShubetsu);
    // Only a row of 歩掛 type kMultiplyType opens the multiplier. Every other row edits its own
    // weight average.
    const bool multiply = shubetsu && shubetsu->GetDetail().m_bukakeType == kMultiplyType;
    CNumberInputDlg dialog(this);
    dialog.SetMode(multiply ? kModeMultiply : kModeWeight);
    // The quantities hold the last factor already: the multiplier opens empty, and OK on it
    // multiplies nothing.
    dialog.SetValue(multiply ? kUnset : item->m_nWeightAverage);
    if (!Accepted(dialog.DoModal())) return 2;
    const int factor = dialog.GetValue();
    // An empty multiplier leaves everything as it was.
    if (multiply && IsUnset(factor)) return 2;
    // The rows after a 工種 total row, up to the next one or the end of the 工種, are multiplied;
    // a row whose amount was typed keeps its 1 式. One result beyond the quantity field refuses
    // the factor for every row, naming that row.
    std::vector<std::pair<CSekisanItem*, int32_t>> products;
    if (multiply && factor > 0) {
        const CNumberInputDlg::ModeInfo& field = CNumberInputDlg::Mode(kModeQuantity);
        // The limit is the quantity field's maximum, expressed in stored units. For example, a
        // maximum of 9999.999 with scale 1000 gives 9999999.
        const int64_t limit = std::llround(field.maximum * field.scale);
        const CSekisanItemList& list = *GetItemList();
        // The walk stops at a row of another 業務 or 工種, at a row whose 種別 is missing, or at the
        // next total row.
        for (int i = GetCurrentRow() + 1; i < list.GetCount(); ++i) {
            CSekisanItem* row = list.GetItem(i);
            if (!row || row->m_nGyomu != item->m_nGyomu || row->m_nKoshu != item->m_nKoshu) break;
            const CBukakeShubetsu* rowShubetsu = bukake.FindShubetsu(row->m_nGyomu, row->m_nKoshu, row->m_nShubetsu);
            if (!rowShubetsu || rowShubetsu->GetDetail().m_bukakeType == kMultiplyType) break;
            // Rows with an empty, zero or negative quantity, and rows with a typed amount, are
            // skipped without ending the walk.
            if (row->m_nQuantity <= 0 || row->m_bAmountEntered) continue;
            // Quantity and factor are both thousandths, so the product is scaled back by 1000:
            // 2500 (2.5) × 3000 (3.0) / 1000 = 7500 (7.5). The 64-bit product keeps large
            // quantities from overflowing before the division.
            const int64_t product = int64_t{row->m_nQuantity} * factor / 1000;
            // Every product is checked before any row is written, so a refusal leaves all
            // quantities as they were.
            if (product > limit) {
                AfxMessageBox(vemo::FillText(apptext::kMultiplyPastQuantity, {row->m_strNameUpper}), MsgButtons::Ok,
                              MsgIcon::Exclamation);
                return 2;
            }
            products.emplace_back(row, static_cast<int32_t>(product));
        }
    }
    // The prompt comes only after every check has passed, so a refused factor never asks.
    AskEdited(item->m_bNameLowerEdited, apptext::kNameLowerEditedPrompt);
    item->m_nWeightAverage = factor;
    for (const auto& [row, quantity] : products) row->m_nQuantity = quantity;
    return input.Commit(item->m_nGyomu, GetCurrentRow()) ? 1 : 2;
}

int CVemoWinView::SetDaikaNo() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    Input input(*this);
    const std::string name = m_app.GetDaikaName();
    CDaikaNoDlg dialog(this);
    dialog.SetNumber(item->m_nDaikaNo);
    // The title falls back to the default name while the application holds none.
    dialog.SetTitle(QString::fromStdString(name.empty() ? std::string(estimate_texts::DefaultDaikaName) : name));
    if (!Accepted(dialog.DoModal())) return 2;
    AskEdited(item->m_bKeepRemarkLower, apptext::kRemarkLowerEditedPrompt);
    // The name goes back to the application on OK, before the commit.
    m_app.SetDaikaName(dialog.GetTitle().toStdString());
    // A 連続割付 request (number + 1000) is stored as it comes: the recalculation numbers the rows.
    item->m_nDaikaNo = dialog.GetNumber();
    return input.Commit(item->m_nGyomu, GetCurrentRow()) ? 1 : 2;
}

int CVemoWinView::SetTani() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    Input input(*this);
    CTaniInputDlg dialog(this);
    // SetTani, SetSuryo and SetTanka also run in sequence as the three steps of SetKingaku.
    dialog.SetUnit(QString::fromStdString(item->m_strUnit));
    if (!Accepted(dialog.DoModal())) return 2;
    item->m_strUnit = dialog.GetUnit().toStdString();
    return input.Commit(item->m_nGyomu, GetCurrentRow()) ? 1 : 2;
}

int CVemoWinView::SetTanka() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    Input input(*this);
    CNumberInputDlg dialog(this);
    dialog.SetMode(kModeUnitPrice);
    dialog.SetValue(item->m_nUnitPrice);
    if (!Accepted(dialog.DoModal())) return 2;
    item->m_nUnitPrice = dialog.GetValue();
    return input.Commit(item->m_nGyomu, GetCurrentRow()) ? 1 : 2;
}

int CVemoWinView::SetKingaku() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    const int b = item->m_nGyomu;
    const int k = item->m_nKoshu;

    // Rows priced by unit, quantity and unit price take those three instead.
    bool unitFirst = b == Gyomu::Sonota;
    if (IsUnset(item->m_nShubetsu) && (IsSpecialKoshu(k) || IsTailKoshu(k)) && k != Koshu::DensiRow)
        unitFirst = !(IsZairyohiRow(b, k) || IsDensiKoshuOf(b, k));
    if (unitFirst) {
        // One input of the three: a cancel of any puts back those taken before it.
        Input input(*this);
        // The && chain stops at the first step that does not return 1, so a later dialog never
        // opens after a cancel. The outer commit runs only when all three steps succeeded.
        if (SetTani() == 1 && SetSuryo() == 1 && SetTanka() == 1) input.Commit(b, GetCurrentRow());
        RefillGrid();
        // The grid was refilled just above, so 2 keeps OnKingaku from refilling a second time.
        return 2;
    }

    Input input(*this);
    CNumberInputDlg dialog(this);
    // Rows with a computable amount may return to the automatic value. 値引 工種 rows enter an
    // adjustment, and all others enter a plain amount.
    const int mode = HasComputedAmount(b, k) ? kModeComputedAmount : k == Koshu::Nebiki ? kModeAdjustment : kModeAmount;
    dialog.SetMode(mode);
    if (mode == kModeComputedAmount) dialog.SetManual(item->m_bAmountEntered);
    const int amount = item->m_nAmount;
    // An unset amount opens the dialog empty.
    dialog.SetValue(mode == kModeAdjustment ? Negated(amount) : IsUnset(amount) ? kUnset : std::abs(amount));
    if (!Accepted(dialog.DoModal())) return 2;

    // Only the computed-amount dialog can choose automatic. Every other mode always counts as
    // typed.
    const bool byHand = !(mode == kModeComputedAmount && dialog.GetAuto() == 1);
    if (byHand) {
        const int value = dialog.GetValue();
        item->m_bAmountEntered = 1;
        if (b == Gyomu::Nebiki || k == Koshu::Nebiki) {
            // The adjustment: a negative entry adds (a lump of 1.000 式), a positive one discounts.
            const bool adds = !IsUnset(value) && value < 0;
            item->m_strUnit = adds ? txt::UnitShiki : "";
            item->m_nQuantity = adds ? 1000 : kUnset;
            item->m_nAmount = Negated(value);
        } else {
            item->m_strUnit = txt::UnitShiki;
            item->m_nQuantity = 1000;
            item->m_nAmount = value;
        }
        // The recalculation takes a typed amount from the amount copy (on 916, 93 and 94 it is
        // also the amount before the rounding); a copy left by an earlier calculation would
        // replace what was typed.
        item->m_nAmount2 = item->m_nAmount;
        // The unit price and both remarks are cleared whatever the prompts answer. The prompts
        // only reset the keep flags.
        item->m_nUnitPrice = kUnset;
        item->m_strRemarkUpper.clear();
        item->m_strRemarkLower.clear();
        AskEdited(item->m_bKeepRemarkUpper, apptext::kRemarkUpperEditedPrompt);
        AskEdited(item->m_bKeepRemarkLower, apptext::kRemarkLowerEditedPrompt);
    } else {
        // Only the flag changes. The stored amount is left for the recalculation.
        item->m_bAmountEntered = 0;
    }
    return input.Commit(item->m_nGyomu, GetCurrentRow()) ? 1 : 2;
}

int CVemoWinView::SetRitsu() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    Input input(*this);
    const int b = item->m_nGyomu;
    const int k = item->m_nKoshu;

    // The mode defaults to a plain rate. 諸経費 of 測量 and 土質一般 picks the overhead table by year, and
    // the other 諸経費 and 技術経費 rows can return to the computed rate.
    int mode = kModeRate;
    bool yearChoice = false;
    if (IsOneOf(k, {Koshu::Shokeihi, Koshu::GijutsuKeihi})) {
        if ((IsSokuryoGyomu(b) || b == Gyomu::DoshitsuIppan) && k == Koshu::Shokeihi) {
            mode = b == Gyomu::DoshitsuIppan ? kModeOverheadRate4 : kModeOverheadRate;
            yearChoice = true;
        } else {
            mode = kModeComputedRate;
        }
    } else if (k == Koshu::RateWithDensi && IsSokuryoGyomu(b)) {
        mode = kModeRateTable;
    } else if (IsOneOf(k, {Koshu::SonotaGenka, Koshu::IppanKanrihi})) {
        // Only 一般管理費 of a labour-split 業務 offers the fiscal year. その他原価 and other 一般管理費 rows use
        // the computed rate.
        yearChoice = k == Koshu::IppanKanrihi && IsLabourSplitGyomu(b);
        mode = yearChoice ? kModeOverheadRate : kModeComputedRate;
    } else if (IsDensiRateRow(b, k)) {
        mode = kModeComputedRate;
    }

    CNumberInputDlg dialog(this);
    dialog.SetMode(mode);
    if (yearChoice) {
        dialog.SetKoshuCode(k);
        // An unset year code leaves the dialog's own default year.
        if (!IsUnset(item->m_nYearCode)) dialog.SetYearCode(item->m_nYearCode);
    }
    // A stored rate opens as a manual value. Without one, the rate parsed from the upper remark is
    // offered instead, not marked manual: "… 12.5%" opens as 1250.
    int value = item->m_nRate;
    if (IsUnset(value))
        value = RateFromRemark(item->m_strRemarkUpper);
    else
        dialog.SetManual(1);
    dialog.SetValue(value);
    if (!Accepted(dialog.DoModal())) return 2;

    AskEdited(item->m_bKeepRemarkUpper, apptext::kRemarkUpperEditedPrompt);
    const bool automatic = dialog.GetAuto() == 1;
    std::string& lower = item->m_strRemarkLower;
    int& keepLower = item->m_bKeepRemarkLower;
    // Automatic 諸経費 and 技術経費 clear the rate so the recalculation derives it. For the year modes,
    // the year's table name is written and kept. A year without a name clears the lower remark
    // only if it had been kept.
    if (IsOneOf(k, {Koshu::Shokeihi, Koshu::GijutsuKeihi}) && automatic) {
        if (mode == kModeOverheadRate || mode == kModeOverheadRate4) {
            item->m_nYearCode = dialog.GetYearCode();
            if (const char* text = OverheadYearText(mode, item->m_nYearCode)) {
                lower = text;
                keepLower = 1;
            } else if (keepLower == 1) {
                keepLower = 0;
                lower.clear();
            }
        }
        item->m_nRate = kUnset;
    } else if (IsOneOf(k, {Koshu::SonotaGenka, Koshu::IppanKanrihi}) && automatic) {
        if (mode == kModeOverheadRate) {
            item->m_nYearCode = dialog.GetYearCode();
            // Automatic その他原価 or 一般管理費 writes the H26 table name only into an empty, unkept lower
            // remark. Another year removes that name only while the remark still holds it and is
            // kept.
            if (item->m_nYearCode == kYearH26OrEarlier && keepLower == 0 && lower.empty()) {
                lower = txt::IppanRateH26;
                keepLower = 1;
            } else if (item->m_nYearCode != kYearH26OrEarlier && keepLower == 1 && lower == txt::IppanRateH26) {
                lower.clear();
                keepLower = 0;
            }
        }
        item->m_nRate = kUnset;
    } else {
        // A 電子 rate row left on automatic stores unset, so it stays computed. Every other case
        // stores the typed value, which may be unset.
        const bool computed = automatic && IsDensiRateRow(b, k);
        item->m_nRate = computed ? kUnset : dialog.GetValue();
        // A fiscal-year table named in the lower 摘要 no longer applies to a typed rate.
        if (keepLower == 1) {
            bool named = false;
            // Mode 12 checks the H26 諸経費 and 一般管理費 names, and mode 13 the four names of its table.
            // Other modes leave the remark alone.
            if (mode == kModeOverheadRate)
                named = lower == txt::ShokeihiRateH26 || lower == txt::IppanRateH26;
            else if (mode == kModeOverheadRate4)
                for (int year = 0; year < 4; ++year)
                    named = named || lower == OverheadYearText(mode, kYearH26OrEarlier + year);
            if (named) {
                lower.clear();
                keepLower = 0;
            }
        }
    }
    return input.Commit(item->m_nGyomu, GetCurrentRow()) ? 1 : 2;
}

int CVemoWinView::SetMarume() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    Input input(*this);
    CMarumeSettingDlg dialog(this);
    // The number of rounding choices depends on the row's 業務.
    dialog.SetChoiceCount(GetSekisanData()->GetMarumeChoiceCount(item->m_nGyomu));
    dialog.SetChoice(item->m_nRounding);
    if (!Accepted(dialog.DoModal())) return 2;
    item->m_nRounding = dialog.GetChoice();
    if (!input.Commit(item->m_nGyomu, GetCurrentRow())) return 2;
    RefillGrid();
    return 1;
}

int CVemoWinView::SetAnzenhiRitsu() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    Input input(*this);
    const int b = item->m_nGyomu;
    CNumberInputDlg dialog(this);
    // 設計 and 土質一般 have their own rate tables. Every other 業務 uses kModeRateTable.
    dialog.SetMode(b == Gyomu::Sekkei ? kModeRateTable2 : b == Gyomu::DoshitsuIppan ? kModeRateTable4 : kModeRateTable);

    // On a 工種 71 row the rate is that of the 業務's 種別 rows and 安全費 rows (工種 69, 690..699).
    std::vector<CSekisanItem*> targets;
    // Targets span the whole list, including rows above the current one: every 種別 row of the 業務
    // and every lump-工種 row.
    if (item->m_nKoshu == Koshu::ExtraRateA && HasExtraRateAGyomu(b)) {
        const CSekisanItemList& list = *GetItemList();
        for (int i = 0; i < list.GetCount(); ++i) {
            CSekisanItem* row = list.GetItem(i);
            if (row && row->m_nGyomu == b &&
                (row->GetLevel() == 2 || IsLumpKoshu(row->m_nKoshu)))
                targets.push_back(row);
        }
    }
    int value = kUnset;
    if (item->m_nKoshu == Koshu::ExtraRateA) {
        // The rate the rows share; rows that differ (a row without 安全費 among them) open the
        // field empty, and OK on it leaves each row's own rate.
        auto rateOf = [](const CSekisanItem* row) { return row->m_nExtraRate > 0 ? row->m_nExtraRate : 0; };
        const bool shared = std::all_of(targets.begin(), targets.end(),
                                         [&](const CSekisanItem* row) { return rateOf(row) == rateOf(targets.front()); });
        if (!targets.empty() && shared && rateOf(targets.front()) > 0) value = targets.front()->m_nExtraRate;
    } else {
        value = item->m_nExtraRate;
    }
    dialog.SetValue(value);
    if (!Accepted(dialog.DoModal())) return 2;
    if (item->m_nKoshu == Koshu::ExtraRateA) {
        // A field that opened empty and was left empty changes nothing. Otherwise every target
        // takes the dialog value, so clearing a filled field writes unset to all of them.
        if (IsUnset(value) && IsUnset(dialog.GetValue())) return 2;
        for (CSekisanItem* row : targets) row->m_nExtraRate = dialog.GetValue();
    } else {
        item->m_nExtraRate = dialog.GetValue();
    }
    return input.Commit(item->m_nGyomu, GetCurrentRow()) ? 1 : 2;
}

int CVemoWinView::SelectProgramKingaku() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    Input input(*this);
    CProgramKingakuSelectDlg dialog(this);
    // The chosen program code is kept in the row's m_nYearCode, the same field other commands use
    // for year and 直接経費 codes.
    dialog.SetProgramKingakuFile(m_app.Store().GetProgramKingakuFile());
    dialog.SetCode(item->m_nYearCode);
    if (!Accepted(dialog.DoModal())) return 2;
    item->m_nYearCode = dialog.GetCode();
    return input.Commit(item->m_nGyomu, GetCurrentRow()) ? 1 : 2;
}

int CVemoWinView::SetIkkatsu() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    const int b = item->m_nGyomu;
    // On a 業務 row the set runs over the rest of that 業務. On a 工種 row it stops at the first row
    // with another 工種.
    const bool wholeGyomu = item->GetLevel() == 0;
    const CSekisanItemList& list = *GetItemList();
    // Only the rows that show the expense count and take the choice; a flag other than 1 counts as 無.
    std::vector<CSekisanItem*> rows;
    for (int i = GetCurrentRow() + 1; i < list.GetCount(); ++i) {
        CSekisanItem* row = list.GetItem(i);
        if (!row || (wholeGyomu ? row->m_nGyomu != b : row->m_nKoshu != item->m_nKoshu)) break;
        if (ShowsSpecialExpense(Bukake(), *row)) rows.push_back(row);
    }
    // The dialog's wording follows the 業務: 電子 for 設計, 材料 for 物件, and 精度 for the rest.
    const int kind = IsSekkeiGyomu(b)        ? CIkkatsuSettingDlg::kDenshi
                     : b == Gyomu::Bukken ? CIkkatsuSettingDlg::kZairyo
                                          : CIkkatsuSettingDlg::kSeido;
    auto held = [](int32_t flag) { return flag == 1 ? 0 : 1; };
    // The first choice writes a flag of 1 and the second writes 0. Nothing is committed here;
    // ToggleSpecialExpense's own Input commits after a return of 1.
    return ChooseForRows(this, kind, rows, &CSekisanItem::m_bSpecialExpense, held, {1, 0}) ? 1 : 2;
}

int CVemoWinView::SetChokusetsuKeihiIkkatsu(int scope) {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return 2;
    const CSekisanItemList& list = *GetItemList();
    // Scope 0 is the whole 業務 of the row (from its 業務 row); scope 1 the rows after the 工種
    // row with its code.
    int first = GetCurrentRow() + 1;
    if (scope == 0) {
        const int gyomuRow = list.FindGyomu(item->m_nGyomu);
        // With scope 0 the walk starts at the 業務 row when it lies above the current row. Otherwise
        // it starts at the current row itself.
        first = gyomuRow >= 0 && gyomuRow < GetCurrentRow() ? gyomuRow : GetCurrentRow();
    }
    std::vector<CSekisanItem*> rows;
    for (int i = first; i < list.GetCount(); ++i) {
        CSekisanItem* row = list.GetItem(i);
        // The walk ends at the first row of another 業務, or, with scope 1, of another 工種. Rows that
        // are not 直接経費 rows inside that range are skipped.
        if (!row || row->m_nGyomu != item->m_nGyomu || (scope == 1 && row->m_nKoshu != item->m_nKoshu)) break;
        if (IsChokusetsuKeihiRow(*row)) rows.push_back(row);
    }
    // A row without a choice counts in the 業務原価.
    auto held = [](int32_t code) { return code == kYearNotInGenka ? 1 : 0; };
    const int kind = CIkkatsuSettingDlg::kChokusetsuKeihi;
    return ChooseForRows(this, kind, rows, &CSekisanItem::m_nYearCode, held, {kYearInGenka, kYearNotInGenka}) ? 1 : 2;
}

int CVemoWinView::SelectTanka() {
    ChangeMark mark(*this);
    CSekisanItemList* list = GetItemList();
    const CTankaFile& tanka = m_app.Store().GetTankaFile();
    CTankaSettingDlg dialog(this);
    dialog.SetTankaFile(tanka);
    dialog.SetTankaNo(list->m_nTankaColumn);
    if (!Accepted(dialog.DoModal())) return 2;
    const int column = dialog.GetTankaNo();
    list->m_nTankaColumn = column;
    const auto& titles = tanka.m_columnTitles;
    // A column outside the titles shows an empty set name. This includes a negative "none" column.
    ShowTankaSetName(column >= 0 && column < static_cast<int>(titles.size()) ? titles[static_cast<size_t>(column)]
                                                                             : std::string());
    // The column applies to every row of the estimate, so the whole estimate is recalculated
    // before the grid is refilled.
    RecalculateAll();
    RefillGrid();
    return 1;
}

int CVemoWinView::SetZairyoTanka() {
    ChangeMark mark(*this);
    CSekisanItemList* list = GetItemList();
    // The current file goes to the selection. Cancel or failure there leaves the estimate
    // untouched and returns 2.
    if (!m_app.SelectZairyoTankaFile(list->m_strZairyoFile)) return 2;
    CMasterDataStore& store = m_app.Store();
    list->m_strZairyoFile = store.GetZairyoTankaPath();
    // The calculation context takes the new price file before RecalculateAll. Without a context
    // only the stored path changes.
    if (CEstimateCalcContext* context = GetDocument()->CalcContext()) context->ZairyoTanka() = store.GetZairyoTankaFile();
    ShowZairyoName(store.GetZairyoTankaFile().m_title);
    RecalculateAll();
    RefillGrid();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Handlers

void CVemoWinView::OnKeisanKubun() {
    if (SetKeisanKubun() == 1) RefillGrid();
}

void CVemoWinView::OnSuryo() {
    if (SetSuryo() == 1) RefillGrid();
}

void CVemoWinView::OnInsatsuUmu() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return;
    Input input(*this);
    AskEdited(item->m_bKeepRemarkLower, apptext::kRemarkLowerEditedPrompt);
    // Any nonzero flag turns off to 0, and zero turns on to 1.
    item->m_bNoPrint = item->m_bNoPrint ? 0 : 1;
    // The switch is stored with the estimate: closing asks to save it.
    if (input.Commit(item->m_nGyomu, GetCurrentRow())) RefillGrid();
}

void CVemoWinView::OnKoshuKei() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return;
    Input input(*this);
    item->m_bSummary = item->m_bSummary ? 0 : 1;
    if (input.Commit(item->m_nGyomu, GetCurrentRow())) RefillGrid();
}

void CVemoWinView::OnJuryo() {
    if (SetJuryo() == 1) RefillGrid();
}

void CVemoWinView::OnDaikaNo() {
    if (SetDaikaNo() == 1) RefillGrid();
}

void CVemoWinView::OnTani() {
    if (SetTani() == 1) RefillGrid();
}

// The unit-first path of SetKingaku refills the grid itself and returns 2, so this refill covers
// only the amount dialog.
void CVemoWinView::OnKingaku() {
    if (SetKingaku() == 1) RefillGrid();
}

void CVemoWinView::OnRitsu() {
    if (SetRitsu() == 1) RefillGrid();
}

void CVemoWinView::OnMarume() {
    if (SetMarume() == 1) RefillGrid();
}

void CVemoWinView::ToggleSpecialExpense() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return;
    Input input(*this);
    const int level = item->GetLevel();
    // A 種別 row flips its own flag: 1 becomes 0, and any other value becomes 1. 業務 and 工種 rows go
    // through the bulk dialog, and any other level does nothing.
    if (level == 2) {
        AskEdited(item->m_bKeepRemarkUpper, apptext::kRemarkUpperEditedPrompt);
        item->m_bSpecialExpense = item->m_bSpecialExpense == 1 ? 0 : 1;
    } else if (level == 0 || level == 1) {
        // A cancelled bulk choice returns before the commit below.
        if (SetIkkatsu() != 1) return;
    } else {
        return;
    }
    if (input.Commit(item->m_nGyomu, GetCurrentRow())) RefillGrid();
}

void CVemoWinView::OnSeido() { ToggleSpecialExpense(); }

void CVemoWinView::OnDenshi() {
    ToggleSpecialExpense();
    // The 安全費 rate display is refreshed even when the toggle was cancelled.
    ShowAnzenhiRate();
}

void CVemoWinView::OnProgramKingaku() {
    CSekisanItem* item = GetItemAt(GetCurrentRow());
    if (!item) return;
    // Rows that are not 直接経費 rows edit the 安全費 rate in 業務 that have one, and select a program
    // amount otherwise.
    if (!IsChokusetsuKeihiRow(*item)) {
        if (HasAnzenhiGyomu(item->m_nGyomu)) {
            if (SetAnzenhiRitsu() == 1) RefillGrid();
            ShowAnzenhiRate();
        } else if (SelectProgramKingaku() == 1) {
            RefillGrid();
        }
        return;
    }
    Input input(*this);
    const CSekisanItem* next = GetItemAt(GetCurrentRow() + 1);
    // The 直接経費 工種 row sets the whole 業務 in bulk. A 工種 row directly followed by rows of its 工種 sets
    // those rows. Any other row flips its own code.
    if (item->m_nKoshu == Koshu::ChokusetsuKeihi) {
        if (SetChokusetsuKeihiIkkatsu(0) != 1) return;
    } else if (item->GetLevel() == 1 && next && next->m_nKoshu == item->m_nKoshu) {
        if (SetChokusetsuKeihiIkkatsu(1) != 1) return;
    } else {
        AskEdited(item->m_bKeepRemarkLower, apptext::kRemarkLowerEditedPrompt);
        // kYearNotInGenka becomes kYearInGenka, and every other code, including unset, becomes
        // kYearNotInGenka.
        item->m_nYearCode = item->m_nYearCode == kYearNotInGenka ? kYearInGenka : kYearNotInGenka;
    }
    if (input.Commit(item->m_nGyomu, GetCurrentRow())) RefillGrid();
}

void CVemoWinView::OnTankaSelect() { SelectTanka(); }

void CVemoWinView::OnZairyoTankaSetting() { SetZairyoTanka(); }
