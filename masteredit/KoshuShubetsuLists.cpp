/*
 * A widget that edits the 工種 and 種別 of one 業務 of a 歩掛 file the owner sets: a 工種 list, a list of
 * the current 工種's 種別, a button column beside each, and a line with the current 種別's coefficient.
 * The current 工種 and 種別 exist only as the two lists' chosen indexes, and CurrentKoshu and
 * CurrentShubetsu look them up in the file again on each call. Every command edits the file first
 * (mostly through a modal dialog), then sets the chosen index, then refills and calls UpdateState,
 * which enables the buttons and emits StateChanged. The free functions at the end hand out new
 * codes, reset new details and build the rows, 業務 combo and legend that the owners share.
 */
#include "masteredit/KoshuShubetsuLists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogkit/DialogTexts.h"
#include "dialogkit/Tx.h"
#include "masteredit/BukakeDetailDlg.h"
#include "masteredit/BukakeShikiDetailDlg.h"
#include "masteredit/EditorList.h"
#include "masteredit/KoshuEditDlg.h"
#include "masteredit/MasterEditTexts.h"
#include "masteredit/ShubetsuEditDlg.h"
#include "master/KoshuCategory.h"
#include "platform/Host.h"
#include "report/ReportTexts.h"

namespace {

namespace t = masteredittext;

// The 業務 whose 種別 coefficient is a 技術経費.
bool HasGijutsuKeihi(int gyomu) { return IsStandardGyomu(gyomu) && !IsSokuryoGyomu(gyomu); }
// The 業務 whose new 工種 and 種別 follow the method of the file or of their 工種.
bool FollowsMethod(int gyomu) { return IsLabourSplitGyomu(gyomu); }
// The 土質 工種 of the 全地連 edition.
bool IsZenchirenEntry(int gyomu, int32_t code) { return IsDoshitsuGyomu(gyomu) && IsZenchirenKoshu(code); }

// The pictures of the 歩掛 strip: five blocks of nine (a 業務, 工種 of code groups -1..5, a 種別), one
// block per kind of entry.
constexpr int kKoshuBase = 2;        // standard: category + 2
// Inside a block, slot 0 is the 業務, slots 1..7 are the 工種 of categories -1..5 (category +
// kKoshuBase), and slot 8 is the 種別. For example, a user-created 工種 of category 3 gets 3 + 2 + 9 =
// 14.
constexpr int kUserBlock = 9;        // user-created
constexpr int kZenchirenBlock = 18;  // the 全地連 edition
constexpr int kOldUserBlock = 27;    // user-created by the 従来の積算手法
constexpr int kOldBlock = 36;        // standard by the 従来の積算手法
// The 種別 picture is the last slot of a block, so a user-created 種別 gets 8 + 9 = 17 and a standard
// one by the 従来の積算手法 gets 8 + 36 = 44.
constexpr int kShubetsuImage = 8;

// 工種 69 and 90..99 hold the 業務's fixed rows.
bool IsUndeletableKoshu(int32_t code) { return code == Koshu::Common || IsFixedKoshu(code); }

// A fixed 工種 has no category to take a new code from.
bool IsFixedCategory(int category) { return category < 0 || category >= kKoshuCategoryCount; }
// Shared by OnKoshuCopy, which refuses before its dialog opens, and by NewKoshuCode, which refuses
// after it.
void SayFixedKoshuNoCode() { AfxMessageBox(t::kFixedKoshuNoCode, MsgButtons::Ok, MsgIcon::Exclamation); }

}  // namespace

// Builds both lists, the coefficient label and the two button columns, connects every button to
// its command, and lays them out in one row.
CKoshuShubetsuLists::CKoshuShubetsuLists(const QString& name, const char* koshuTitle, const char* shubetsuTitle,
                                         QWidget* parent)
    : QWidget(parent), m_name(name) {
    // With an empty name the suffix stands alone. Otherwise the suffix's first letter is
    // capitalised and appended, so "source" with "koshuList" gives "sourceKoshuList".
    auto objectName = [&name](const char* suffix) {
        const QString s = QString::fromLatin1(suffix);
        return name.isEmpty() ? s : name + s.left(1).toUpper() + s.mid(1);
    };
    // The picture strip is loaded once and given to both lists, so KoshuImage and ShubetsuImage
    // index the same strip.
    const std::vector<QIcon> images = ListStripImages(ListStrip::Bukake);
    auto list = [&](const char* title, const char* suffix) {
        auto* l = new CEditorList(this);
        l->setObjectName(objectName(suffix));
        l->SetTitle(Tx(title));
        l->SetImages(images);
        l->setMinimumWidth(220);
        return l;
    };
    m_koshuList = list(koshuTitle, "koshuList");
    m_shubetsuList = list(shubetsuTitle, "shubetsuList");
    m_line = new QLabel(this);
    m_line->setObjectName(objectName("coefficient"));
    m_line->setFrameShape(QFrame::StyledPanel);

    m_koshuButtons = new QGridLayout;
    m_shubetsuButtons = new QGridLayout;
    auto button = [&](QGridLayout* column, int row, const char* text, const char* suffix) {
        auto* b = new QPushButton(Tx(text), this);
        b->setObjectName(objectName(suffix));
        // Without auto-default, a button that has the focus does not become the one that Enter
        // presses in the dialog that holds this widget.
        b->setAutoDefault(false);
        column->addWidget(b, row, 0);
        return b;
    };
    m_koshuChange = button(m_koshuButtons, 0, t::kKoshuChangeButton, "koshuChange");
    m_koshuNew = button(m_koshuButtons, 1, t::kKoshuNewButton, "koshuNew");
    m_koshuCopy = button(m_koshuButtons, 2, t::kKoshuCopyButton, "koshuCopy");
    m_koshuDelete = button(m_koshuButtons, 3, t::kKoshuDeleteButton, "koshuDelete");
    m_koshuUp = button(m_koshuButtons, 4, t::kKoshuUpButton, "koshuUp");
    m_koshuDown = button(m_koshuButtons, 5, t::kKoshuDownButton, "koshuDown");
    m_detail = button(m_shubetsuButtons, 0, t::kDetailButton, "detail");
    m_shubetsuChange = button(m_shubetsuButtons, 1, t::kShubetsuChangeButton, "shubetsuChange");
    m_shubetsuNew = button(m_shubetsuButtons, 2, t::kShubetsuNewButton, "shubetsuNew");
    m_shubetsuCopy = button(m_shubetsuButtons, 3, t::kShubetsuCopyButton, "shubetsuCopy");
    m_shubetsuInsert = button(m_shubetsuButtons, 4, t::kShubetsuInsertButton, "shubetsuInsert");
    m_shubetsuDelete = button(m_shubetsuButtons, 5, t::kShubetsuDeleteButton, "shubetsuDelete");
    m_shubetsuUp = button(m_shubetsuButtons, 6, t::kShubetsuUpButton, "shubetsuUp");
    m_shubetsuDown = button(m_shubetsuButtons, 7, t::kShubetsuDownButton, "shubetsuDown");
    // The stretch on row 10 keeps the button rows packed at the top of each column, whatever rows
    // an owner adds through KoshuButtons or ShubetsuButtons.
    m_koshuButtons->setRowStretch(10, 1);
    m_shubetsuButtons->setRowStretch(10, 1);

    connect(m_koshuChange, &QPushButton::clicked, this, [this] { OnKoshuChange(); });
    connect(m_koshuNew, &QPushButton::clicked, this, [this] { OnKoshuNew(); });
    connect(m_koshuCopy, &QPushButton::clicked, this, [this] { OnKoshuCopy(); });
    connect(m_koshuDelete, &QPushButton::clicked, this, [this] { OnKoshuDelete(); });
    connect(m_koshuUp, &QPushButton::clicked, this, [this] { OnKoshuMove(-1); });
    connect(m_koshuDown, &QPushButton::clicked, this, [this] { OnKoshuMove(1); });
    connect(m_shubetsuChange, &QPushButton::clicked, this, [this] { OnShubetsuChange(); });
    connect(m_shubetsuNew, &QPushButton::clicked, this, [this] { OnShubetsuNew(); });
    connect(m_shubetsuCopy, &QPushButton::clicked, this, [this] { OnShubetsuCopy(); });
    connect(m_shubetsuInsert, &QPushButton::clicked, this, [this] { OnShubetsuInsert(); });
    connect(m_shubetsuDelete, &QPushButton::clicked, this, [this] { OnShubetsuDelete(); });
    connect(m_shubetsuUp, &QPushButton::clicked, this, [this] { OnShubetsuMove(-1); });
    connect(m_shubetsuDown, &QPushButton::clicked, this, [this] { OnShubetsuMove(1); });
    connect(m_detail, &QPushButton::clicked, this, [this] { OnDetail(); });

    // Another 工種 brings its first 種別; a click on the current one keeps the 種別.
    connect(m_koshuList, &CEditorList::Chosen, this, [this](int index) {
        // m_shownKoshu is set by FillShubetsu to the 工種 whose 種別 are on screen. Comparing with it
        // tells a click on another 工種 from a click on the shown one.
        if (index != m_shownKoshu) m_shubetsuList->SetChosenIndex(0);
        FillShubetsu();
        UpdateState();
    });
    connect(m_shubetsuList, &CEditorList::Chosen, this, [this] { UpdateState(); });
    // A double-click or other opening of a 種別 runs the same command as the detail button.
    connect(m_shubetsuList, &CEditorList::Opened, this, [this] { OnDetail(); });

    // Left to right: the 工種 list, its buttons, the 種別 list with the coefficient line under it, and
    // the 種別 buttons. Only the two list parts stretch.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_koshuList, 1);
    layout->addLayout(m_koshuButtons);
    auto* shubetsu = new QVBoxLayout;
    shubetsu->addWidget(m_shubetsuList, 1);
    shubetsu->addWidget(m_line);
    layout->addLayout(shubetsu, 1);
    layout->addLayout(m_shubetsuButtons);
}

// Only the pointers are kept, so the owner must keep these objects alive. OnDetail does nothing
// until all four are set.
void CKoshuShubetsuLists::SetDetailMasters(const CHenkaritsuFile* henkaritsu, const CTankaFile* tanka,
                                           CZairyoTankaFile* zairyo, int* zairyoChanged) {
    m_henkaritsu = henkaritsu;
    m_tanka = tanka;
    m_zairyo = zairyo;
    m_zairyoChanged = zairyoChanged;
}

// Looked up by code on each call, so it is null without a file, with an unset code, or when the
// file has no such 業務.
CBukakeGyomu* CKoshuShubetsuLists::Gyomu() const {
    return m_file && !IsUnset(m_gyomuCode) ? m_file->FindGyomu(m_gyomuCode) : nullptr;
}

CBukakeKoshu* CKoshuShubetsuLists::CurrentKoshu() const {
    const CBukakeGyomu* g = Gyomu();
    // Each level resolves through the one above, so CurrentShubetsu is also null whenever this
    // returns null.
    return g ? g->GetKoshu(m_koshuList->ChosenIndex()) : nullptr;
}

CBukakeShubetsu* CKoshuShubetsuLists::CurrentShubetsu() const {
    const CBukakeKoshu* k = CurrentKoshu();
    return k ? k->GetShubetsu(m_shubetsuList->ChosenIndex()) : nullptr;
}

int CKoshuShubetsuLists::KoshuIndex() const { return m_koshuList->ChosenIndex(); }
int CKoshuShubetsuLists::ShubetsuIndex() const { return m_shubetsuList->ChosenIndex(); }

// The indexes are set before the refills so that FillKoshu and FillShubetsu can bring them back
// into range for the 業務 shown.
void CKoshuShubetsuLists::ShowGyomu(int gyomuCode, int koshu, int shubetsu) {
    m_gyomuCode = gyomuCode;
    m_koshuList->SetChosenIndex(koshu);
    m_shubetsuList->SetChosenIndex(shubetsu);
    FillKoshu();
    FillShubetsu();
    UpdateState();
    m_koshuList->ShowChosen();
    m_shubetsuList->ShowChosen();
}

void CKoshuShubetsuLists::ChooseKoshu(int index, int shubetsu, bool focusShubetsu) {
    m_koshuList->SetChosenIndex(index);
    m_shubetsuList->SetChosenIndex(shubetsu);
    FillKoshu();
    FillShubetsu();
    UpdateState();
    // Both rows selected; the focus ends in the list asked for.
    if (focusShubetsu) {
        // Both lists are shown with their chosen rows. The one shown last ends up with the focus,
        // hence the two orders.
        m_koshuList->ShowChosen(true);
        m_shubetsuList->ShowChosen(true);
    } else {
        m_shubetsuList->ShowChosen(true);
        m_koshuList->ShowChosen(true);
    }
}

void CKoshuShubetsuLists::ChooseShubetsu(int index) {
    m_shubetsuList->SetChosenIndex(index);
    FillShubetsu();
    UpdateState();
    m_shubetsuList->ShowChosen(true);
}

// The flag m_splitFlag == 1 marks the 従来の積算手法. A user-created 工種 takes a user block whatever its
// 業務, and the 全地連 block is used only for a 土質 工種 not by the old method. For example, a standard 工種
// of category 0 by the old method gets 0 + 2 + 36 = 38, and a standard 工種 of category -1 gets 1.
int CKoshuShubetsuLists::KoshuImage(int gyomuCode, const CBukakeKoshu& koshu) {
    const int category = koshu.GetCodeCategory();
    const bool conventional = koshu.m_splitFlag == 1;
    if (koshu.m_userCreated == 1) return category + kKoshuBase + (conventional ? kOldUserBlock : kUserBlock);
    if (IsZenchirenEntry(gyomuCode, koshu.m_code) && !conventional)
        return category + kKoshuBase + kZenchirenBlock;
    return category + kKoshuBase + (conventional ? kOldBlock : 0);
}

// The 種別 follows its own m_conventional flag, but whether it is a 全地連 entry comes from its 工種's
// code.
int CKoshuShubetsuLists::ShubetsuImage(int gyomuCode, const CBukakeKoshu& koshu, const CBukakeShubetsu& shubetsu) {
    const bool conventional = shubetsu.m_conventional == 1;
    if (shubetsu.m_userCreated == 1) return kShubetsuImage + (conventional ? kOldUserBlock : kUserBlock);
    if (IsZenchirenEntry(gyomuCode, koshu.m_code) && !conventional) return kShubetsuImage + kZenchirenBlock;
    return kShubetsuImage + (conventional ? kOldBlock : 0);
}

QString CKoshuShubetsuLists::CoefficientText(int gyomuCode, const CBukakeShubetsu* shubetsu, CoefficientRule rule) {
    // The rule picks which 業務 count as 技術経費: under the editor rule, the standard 業務 other than 測量;
    // under the import rule, IsSekkeiGyomu.
    const bool gijutsuKeihi = rule == CoefficientRule::Editor ? HasGijutsuKeihi(gyomuCode) : IsSekkeiGyomu(gyomuCode);
    // A 測量 業務 takes the 精度係数 prefix whatever the rule.
    const char* prefix = IsSokuryoGyomu(gyomuCode) ? t::kSeidoKeisuPrefix
                         : gijutsuKeihi            ? t::kGijutsuKeihiPrefix
                                                   : t::kOtherKeisuPrefix;
    // With no 種別 chosen, the line keeps the 業務's own prefix.
    if (!shubetsu) return Tx(prefix) + Tx(t::kNoCoefficient);
    // These are pointer comparisons against the text constants. An unset coefficient, or a 業務
    // whose prefix is the other one, shows the other prefix with no number.
    if (IsUnset(shubetsu->m_coefficient) || prefix == t::kOtherKeisuPrefix)
        return Tx(t::kOtherKeisuPrefix) + Tx(t::kNoCoefficient);
    // The coefficient is held in hundredths, so 125 shows as "1.25".
    return Tx(prefix) + QString::asprintf("%1.2f", shubetsu->m_coefficient / 100.0);
}

void CKoshuShubetsuLists::FillKoshu() {
    std::vector<CEditorList::Entry> entries;
    if (const CBukakeGyomu* g = Gyomu())
        for (int i = 0; i < g->GetCount(); ++i) {
            const CBukakeKoshu& k = *g->GetKoshu(i);
            entries.push_back({QString::fromStdString(k.m_name), KoshuImage(m_gyomuCode, k)});
        }
    m_koshuList->setEnabled(false);
    m_koshuList->Fill(entries);
    m_koshuList->setEnabled(true);
    const int count = static_cast<int>(entries.size());
    // An empty 工種 list also clears the 種別 choice, so FillShubetsu and UpdateState find nothing
    // current.
    if (count == 0) m_shubetsuList->SetChosenIndex(-1);
    // An index past the end goes back to the last row: with 5 entries, 7 becomes 4. With no
    // entries it becomes -1.
    if (m_koshuList->ChosenIndex() >= count) m_koshuList->SetChosenIndex(count - 1);
}

void CKoshuShubetsuLists::FillShubetsu() {
    const CBukakeKoshu* koshu = CurrentKoshu();
    // Recorded here because this is where the 種別 list is built; the click handler in the
    // constructor compares against it.
    m_shownKoshu = koshu ? m_koshuList->ChosenIndex() : -1;
    std::vector<CEditorList::Entry> entries;
    if (koshu)
        for (int i = 0; i < koshu->GetCount(); ++i) {
            const CBukakeShubetsu& s = *koshu->GetShubetsu(i);
            entries.push_back({QString::fromStdString(s.m_name), ShubetsuImage(m_gyomuCode, *koshu, s)});
        }
    m_shubetsuList->Fill(entries);
    // An index one past the end steps back to the last 種別, one further past starts at the first
    // (after a 工種 is deleted, the next one's list); none when the list is empty.
    const int count = static_cast<int>(entries.size());
    // Worked cases: with 3 entries, a chosen 3 becomes 2 and a chosen 5 becomes 0. A chosen index
    // inside the range stays as it is.
    const int chosen = m_shubetsuList->ChosenIndex();
    if (!koshu || count == 0)
        m_shubetsuList->SetChosenIndex(-1);
    else if (chosen == count)
        m_shubetsuList->SetChosenIndex(count - 1);
    else if (chosen > count)
        m_shubetsuList->SetChosenIndex(0);
}

void CKoshuShubetsuLists::UpdateState() {
    const CBukakeKoshu* koshu = CurrentKoshu();
    const CBukakeShubetsu* shubetsu = CurrentShubetsu();
    m_line->setText(CoefficientText(m_gyomuCode, shubetsu, m_coefficientRule));
    // Category -1 is the group without a code range. A 工種 in it cannot be moved and cannot take a
    // new 種別.
    const bool grouped = koshu && koshu->GetCodeCategory() != -1;
    m_koshuChange->setEnabled(koshu);
    m_koshuCopy->setEnabled(koshu);
    // 工種 Koshu::Common and the fixed 工種 stay in the 業務 and cannot be deleted.
    m_koshuDelete->setEnabled(koshu && !IsUndeletableKoshu(koshu->m_code));
    m_koshuUp->setEnabled(grouped);
    m_koshuDown->setEnabled(grouped);
    m_shubetsuNew->setEnabled(grouped);
    // New 工種 stays enabled even with no 業務 shown; OnKoshuNew then returns without a dialog.
    m_koshuNew->setEnabled(true);
    for (QPushButton* b : {m_shubetsuChange, m_shubetsuCopy, m_shubetsuInsert, m_shubetsuDelete, m_shubetsuUp,
                           m_shubetsuDown, m_detail})
        b->setEnabled(shubetsu);
    emit StateChanged();
}

// The 種別 list depends on the current 工種, so both lists are refilled, in this order. The commands
// call this even after a cancelled dialog.
void CKoshuShubetsuLists::AfterKoshuEdit(bool scroll) {
    FillKoshu();
    FillShubetsu();
    UpdateState();
    m_koshuList->ShowChosen(scroll);
}

void CKoshuShubetsuLists::AfterShubetsuEdit(bool scroll) {
    FillShubetsu();
    UpdateState();
    m_shubetsuList->ShowChosen(scroll);
}

bool CKoshuShubetsuLists::AskDelete(const char* before, const std::string& name) {
    // The question is the two texts with the entry's name between them. Only a Yes answer returns
    // true.
    return Host().MessageBox(before + name + t::kDeleteAfter, t::kConfirmCaption, MsgButtons::YesNo,
                             MsgIcon::Exclamation, 1) == IDYES;
}

// ---------------------------------------------------------------------------------------------
// 工種

void CKoshuShubetsuLists::OnKoshuChange() {
    // The dialog reads from the 工種 and writes back into it only on OK. The code group lets the
    // dialog know the 工種's range.
    if (CBukakeKoshu* koshu = CurrentKoshu()) {
        CKoshuEditDlg dialog(this);
        dialog.SetKoshu(*koshu);
        dialog.SetCodeGroup(koshu->GetCodeCategory());
        dialog.SetGyomuCode(m_gyomuCode);
        dialog.SetMode(CKoshuEditDlg::Change);
        if (dialog.DoModal() == IDOK) dialog.GetKoshu(*koshu);
    }
    AfterKoshuEdit();
}

void CKoshuShubetsuLists::OnKoshuNew() {
    CBukakeGyomu* gyomu = Gyomu();
    if (!gyomu) return;
    auto koshu = std::make_unique<CBukakeKoshu>();
    koshu->m_userCreated = 1;
    // For the 業務 split by labour, the new 工種 follows the file's method: 1 when the file's
    // m_splitFlag is nonzero, otherwise 0.
    if (FollowsMethod(m_gyomuCode)) koshu->m_splitFlag = m_file->m_splitFlag != 0 ? 1 : 0;
    CKoshuEditDlg dialog(this);
    dialog.SetKoshu(*koshu);
    dialog.SetGyomuCode(m_gyomuCode);
    dialog.SetMode(CKoshuEditDlg::New);
    if (dialog.DoModal() == IDOK) {
        dialog.GetKoshu(*koshu);
        bool add = true;
        // If the dialog left the 工種 user-created, a free code of the chosen group replaces its
        // code, and -1 (after a message) means nothing is added. Otherwise the code from the
        // dialog is kept, and an unset one adds nothing.
        if (koshu->m_userCreated) {
            koshu->m_code = NewKoshuCode(*gyomu, dialog.GetCodeGroup());
            add = koshu->m_code != -1;
        }
        if (add && !IsUnset(koshu->m_code)) {
            // The gyomu takes ownership and returns the position of the new 工種, which becomes
            // current with its first 種別. A 工種 that is not added is freed when the pointer goes out
            // of scope.
            m_koshuList->SetChosenIndex(gyomu->InsertNewKoshu(std::move(koshu)));
            m_shubetsuList->SetChosenIndex(0);
        }
    }
    AfterKoshuEdit(true);
}

void CKoshuShubetsuLists::OnKoshuCopy() {
    CBukakeGyomu* gyomu = Gyomu();
    const CBukakeKoshu* current = CurrentKoshu();
    // A fixed 工種 is refused before anything is asked of its copy.
    if (current && IsFixedCategory(current->GetCodeCategory())) {
        SayFixedKoshuNoCode();
        return;
    }
    if (gyomu && current) {
        auto copy = std::make_unique<CBukakeKoshu>();
        copy->Copy(*current);
        copy->m_name = t::kCopyNamePrefix + copy->m_name;
        copy->m_userCreated = 1;
        // Every 種別 of the copy is marked user-created too, so the copy and its 種別 get the user
        // pictures.
        for (int i = 0; i < copy->GetCount(); ++i) copy->GetShubetsu(i)->m_userCreated = 1;
        CKoshuEditDlg dialog(this);
        dialog.SetKoshu(*copy);
        dialog.SetCodeGroup(current->GetCodeCategory());
        dialog.SetGyomuCode(m_gyomuCode);
        dialog.SetMode(CKoshuEditDlg::Copy);
        if (dialog.DoModal() == IDOK) {
            dialog.GetKoshu(*copy);
            // A full code range takes no copy (the user has been told).
            const int code = NewKoshuCode(*gyomu, dialog.GetCodeGroup());
            if (code != -1) {
                copy->m_code = code;
                m_koshuList->SetChosenIndex(gyomu->InsertNewKoshu(std::move(copy)));
                m_shubetsuList->SetChosenIndex(0);
            }
        }
    }
    AfterKoshuEdit(true);
}

void CKoshuShubetsuLists::OnKoshuDelete() {
    CBukakeGyomu* gyomu = Gyomu();
    const CBukakeKoshu* koshu = CurrentKoshu();
    // Deleting the 工種 also leaves the chosen 種別 index unchanged, and FillShubetsu then fits it to
    // the 工種 that takes the place.
    if (gyomu && koshu && AskDelete(t::kKoshuDataBefore, koshu->m_name)) {
        const int index = m_koshuList->ChosenIndex();
        gyomu->RemoveKoshu(index);
        // The one after it takes its place; the last one the place before it.
        if (index == gyomu->GetCount()) m_koshuList->SetChosenIndex(index - 1);
        FillKoshu();
        FillShubetsu();
        UpdateState();
    }
    m_koshuList->ShowChosen();
}

void CKoshuShubetsuLists::OnKoshuMove(int step) {
    CBukakeGyomu* gyomu = Gyomu();
    const int from = m_koshuList->ChosenIndex();
    // The target must lie inside the 業務. At the first or last row the click only shows the chosen
    // row again.
    if (gyomu && from >= 0 && from + step >= 0 && from + step < gyomu->GetCount()) {
        // Refused across the sort groups of the 工種 codes.
        const int to = gyomu->MoveKoshu(from, from + step);
        // MoveKoshu returns the new position, or -1 when it refuses; a refused move changes
        // nothing.
        if (to != -1) {
            m_koshuList->SetChosenIndex(to);
            m_shownKoshu = to;
            AfterKoshuEdit(true);
            return;
        }
    }
    m_koshuList->ShowChosen();
}

// ---------------------------------------------------------------------------------------------
// 種別

void CKoshuShubetsuLists::OnShubetsuChange() {
    if (CBukakeShubetsu* shubetsu = CurrentShubetsu()) {
        CShubetsuEditDlg dialog(this);
        dialog.SetShubetsu(*shubetsu);
        dialog.SetGyomuCode(m_gyomuCode);
        dialog.SetMode(CShubetsuEditDlg::Change);
        if (dialog.DoModal() == IDOK) dialog.GetShubetsu(*shubetsu);
    }
    AfterShubetsuEdit();
}

void CKoshuShubetsuLists::OnShubetsuNew() {
    CBukakeKoshu* koshu = CurrentKoshu();
    if (!koshu) return;
    auto shubetsu = std::make_unique<CBukakeShubetsu>();
    shubetsu->m_userCreated = 1;
    // A new 種別 starts with coefficient 0; an inserted one starts with 1.
    shubetsu->m_coefficient = 0;
    if (FollowsMethod(m_gyomuCode)) shubetsu->m_conventional = koshu->m_splitFlag != 0 ? 1 : 0;
    if (m_gyomuCode == Gyomu::DoshitsuIppan) {
        // For 土質一般, a new 種別 starts with these values before the dialog. ResetNewShubetsuDetail
        // does not overwrite m_programKingaku.
        shubetsu->GetDetail().m_programKingaku = 1;  // "単価の端数計算方法では丸めない"
        shubetsu->m_denshiKind = 6;
    }
    CShubetsuEditDlg dialog(this);
    dialog.SetShubetsu(*shubetsu);
    dialog.SetGyomuCode(m_gyomuCode);
    dialog.SetMode(CShubetsuEditDlg::New);
    if (dialog.DoModal() == IDOK) {
        dialog.GetShubetsu(*shubetsu);
        // After the dialog, the detail starts over with the 業務's empty lines.
        ResetNewShubetsuDetail(shubetsu->GetDetail(), m_gyomuCode);
        bool add = true;
        // If the dialog left it user-created, the 種別 takes the 工種's next free code, and -1 (after
        // the message) keeps it out. Otherwise the dialog's code is kept, and an unset one adds
        // nothing.
        if (shubetsu->m_userCreated) {
            const int code = koshu->GetNewShubetsuCode();
            if (code == -1) {
                AfxMessageBox(t::kNoFreeShubetsuCode, MsgButtons::Ok, MsgIcon::Exclamation);
                add = false;
            }
            shubetsu->m_code = code;
        }
        // AddShubetsu returns the position where the 種別 went, and that position becomes current.
        if (add && !IsUnset(shubetsu->m_code)) m_shubetsuList->SetChosenIndex(koshu->AddShubetsu(std::move(shubetsu)));
    }
    AfterShubetsuEdit(true);
}

void CKoshuShubetsuLists::OnShubetsuCopy() {
    CBukakeKoshu* koshu = CurrentKoshu();
    const CBukakeShubetsu* current = CurrentShubetsu();
    if (koshu && current) {
        auto copy = std::make_unique<CBukakeShubetsu>();
        copy->Copy(*current);
        copy->m_name = t::kCopyNamePrefix + copy->m_name;
        copy->m_userCreated = 1;
        CShubetsuEditDlg dialog(this);
        dialog.SetShubetsu(*copy);
        dialog.SetGyomuCode(m_gyomuCode);
        dialog.SetMode(CShubetsuEditDlg::Copy);
        if (dialog.DoModal() == IDOK) {
            dialog.GetShubetsu(*copy);
            // As with a 工種 copy, the copy always takes a fresh code from the 工種.
            const int code = koshu->GetNewShubetsuCode();
            if (code == -1) {
                AfxMessageBox(t::kNoFreeShubetsuCode, MsgButtons::Ok, MsgIcon::Exclamation);
            } else {
                copy->m_code = code;
                m_shubetsuList->SetChosenIndex(koshu->AddShubetsu(std::move(copy)));
            }
        }
    }
    AfterShubetsuEdit(true);
}

void CKoshuShubetsuLists::OnShubetsuInsert() {
    CBukakeKoshu* koshu = CurrentKoshu();
    // The position is taken before the dialog, so the new 種別 is inserted at the row that was
    // chosen when the command began.
    const int index = m_shubetsuList->ChosenIndex();
    if (koshu && CurrentShubetsu()) {
        auto shubetsu = std::make_unique<CBukakeShubetsu>();
        shubetsu->m_userCreated = 1;
        shubetsu->m_coefficient = 1;
        if (FollowsMethod(m_gyomuCode)) shubetsu->m_conventional = koshu->m_splitFlag != 0 ? 1 : 0;
        CShubetsuEditDlg dialog(this);
        dialog.SetShubetsu(*shubetsu);
        dialog.SetGyomuCode(m_gyomuCode);
        dialog.SetMode(CShubetsuEditDlg::Insert);
        if (dialog.DoModal() == IDOK) {
            dialog.GetShubetsu(*shubetsu);
            // The detail formula is cleared before the reset, so the inserted 種別 carries none.
            shubetsu->GetDetail().m_formula.clear();
            ResetNewShubetsuDetail(shubetsu->GetDetail(), m_gyomuCode);
            const int code = koshu->GetNewShubetsuCode();
            if (code == -1) {
                AfxMessageBox(t::kNoFreeShubetsuCode, MsgButtons::Ok, MsgIcon::Exclamation);
            } else {
                shubetsu->m_code = code;
                m_shubetsuList->SetChosenIndex(koshu->InsertShubetsu(index, std::move(shubetsu)));
            }
        }
    }
    AfterShubetsuEdit(true);
}

void CKoshuShubetsuLists::OnShubetsuDelete() {
    CBukakeKoshu* koshu = CurrentKoshu();
    const CBukakeShubetsu* shubetsu = CurrentShubetsu();
    if (koshu && shubetsu && AskDelete(t::kShubetsuDataBefore, shubetsu->m_name)) {
        // FillShubetsu then fits the index: deleting index 2 of 3 leaves 2 entries, so index 1 is
        // chosen.
        koshu->RemoveShubetsu(m_shubetsuList->ChosenIndex());
        FillShubetsu();
        UpdateState();
    }
    m_shubetsuList->ShowChosen();
}

void CKoshuShubetsuLists::OnShubetsuMove(int step) {
    CBukakeKoshu* koshu = CurrentKoshu();
    const int from = m_shubetsuList->ChosenIndex();
    if (koshu && from >= 0 && from + step >= 0 && from + step < koshu->GetCount()) {
        // MoveShubetsu returns the new position, or -1 when it refuses; a refused move only shows
        // the chosen row again.
        const int to = koshu->MoveShubetsu(from, from + step);
        if (to != -1) {
            m_shubetsuList->SetChosenIndex(to);
            AfterShubetsuEdit(true);
            return;
        }
    }
    m_shubetsuList->ShowChosen();
}

bool UsesShikiDetail(int gyomuCode, const CBukakeDetail& detail) {
    // Only a 土質 業務 with a nonzero m_bukakeType uses the Shiki layout.
    return IsDoshitsuGyomu(gyomuCode) && detail.m_bukakeType != 0;
}

void CKoshuShubetsuLists::OnDetail() {
    CBukakeShubetsu* shubetsu = CurrentShubetsu();
    // Without the masters set through SetDetailMasters, the command only shows the chosen row
    // again.
    if (shubetsu && m_henkaritsu && m_tanka && m_zairyo && m_zairyoChanged) {
        // Both layouts take the same inputs and give back the detail and the material prices.
        auto run = [&](auto& dialog) {
            dialog.SetGyomuCode(m_gyomuCode);
            dialog.SetShubetsuName(shubetsu->m_name);
            dialog.SetDetail(shubetsu->GetDetail());
            dialog.SetHenkaritsuFile(*m_henkaritsu);
            dialog.SetTankaFile(*m_tanka);
            dialog.SetZairyoTankaFile(*m_zairyo);
            dialog.SetUserCreated(shubetsu->m_userCreated);
            if (dialog.DoModal() != IDOK) return;
            // The detail is copied back only on OK; a cancelled dialog leaves the 種別 as it was.
            shubetsu->GetDetail().Copy(dialog.GetDetail());
            // The material prices are written back only when the dialog sets changed to something
            // other than -1. Its value then becomes the owner's flag, and the owner's prices take
            // the dialog's copy.
            int changed = -1;
            const CZairyoTankaFile& zairyo = dialog.GetZairyoTankaFile(&changed);
            if (changed == -1) return;
            *m_zairyoChanged = changed;
            *m_zairyo = zairyo;
        };
        if (UsesShikiDetail(m_gyomuCode, shubetsu->GetDetail())) {
            CBukakeShikiDetailDlg dialog(this);
            run(dialog);
        } else {
            CBukakeDetailDlg dialog(this);
            // Only the plain detail dialog gets the coefficient, the 費目 mode and the print setup.
            dialog.SetShubetsuKeisu(shubetsu->m_coefficient);
            dialog.SetHimokuMode(shubetsu->GetDetail().m_himokuMode);
            dialog.SetPrintSetup(m_printSetup);
            run(dialog);
        }
        // The 種別 list is refilled after the dialog closes, whether or not it was confirmed.
        FillShubetsu();
        UpdateState();
    }
    m_shubetsuList->ShowChosen();
}

void ResetNewShubetsuDetail(CBukakeDetail& detail, int gyomuCode) {
    // All rates, trades and settings go back to unset, with quantity 0 and an empty unit. The kept
    // lines are removed only by whatever the dialog did before this call.
    detail.m_henkaritsu.fill(kUnset);
    detail.m_quantity = 0;
    detail.m_unit.clear();
    detail.m_shokushu.fill(kUnset);
    detail.m_rates.fill(kUnset);
    detail.m_settingF4 = kUnset;
    int lines = 0;
    // Worked cases: a 測量 業務 or Gyomu::Bukken gets 11 lines, another standard 業務 gets 20, and any
    // other 業務 gets none.
    if (IsSokuryoGyomu(gyomuCode) || gyomuCode == Gyomu::Bukken)
        lines = 11;
    else if (IsStandardGyomu(gyomuCode))
        lines = 20;
    for (int i = 0; i < lines; ++i) {
        auto line = std::make_unique<CBukakeDetailLine>();
        line->m_setting = 1;
        line->m_value = 1;  // the check of the line
        detail.AddLine(std::move(line));
    }
    if (IsDoshitsuGyomu(gyomuCode)) detail.m_bukakeType = 4;  // "土質調査標準タイプ"
}

// Every item has the strip's first picture. The limit is checked on the found 業務's own code, and
// the items keep the order of codes.
int FillBukakeGyomuCombo(QComboBox& combo, const CBukakeFile& file, const std::vector<uint8_t>& codes) {
    constexpr int kLastBusinessGyomu = 32;
    const std::vector<QIcon> images = ListStripImages(ListStrip::Bukake);
    const QIcon icon = images.empty() ? QIcon() : images[0];
    combo.clear();
    for (uint8_t code : codes) {
        const CBukakeGyomu* gyomu = file.FindGyomu(code);
        if (gyomu && gyomu->m_code <= kLastBusinessGyomu)
            combo.addItem(icon, QString::fromStdString(gyomu->m_name), int(code));
    }
    combo.setCurrentIndex(combo.count() ? 0 : -1);
    // The returned code is the first item's data, so it matches the current index set above.
    return combo.count() ? combo.itemData(0).toInt() : kUnset;
}

int NewKoshuCode(const CBukakeGyomu& gyomu, int category) {
    // GetNewKoshuCode would give a fixed 工種 the code 0.
    if (IsFixedCategory(category)) {
        SayFixedKoshuNoCode();
        return -1;
    }
    const int code = gyomu.GetNewKoshuCode(category);
    // The message shows here, so callers only need to check for -1.
    if (code == -1) AfxMessageBox(t::kNoFreeKoshuCode, MsgButtons::Ok, MsgIcon::Exclamation);
    return code;
}

void FirstKoshuShubetsu(const CBukakeGyomu* gyomu, int& koshu, int& shubetsu) {
    koshu = shubetsu = -1;
    // For example, a 業務 whose first 工種 has no 種別 gives 0 and -1; a missing or empty 業務 gives -1
    // and -1.
    if (gyomu && gyomu->GetCount() > 0) {
        koshu = 0;
        shubetsu = gyomu->GetKoshu(0)->GetCount() ? 0 : -1;
    }
}

QHBoxLayout* MakeBukakeGyomuRow(QWidget* parent, QComboBox*& combo) {
    auto* gyomuLabel = new QLabel(Tx(t::kGyomuNameLabel), parent);
    combo = new QComboBox(parent);
    // The combo is named "gyomu" whatever prefix the lists use.
    combo->setObjectName(QStringLiteral("gyomu"));
    combo->setMinimumWidth(260);
    auto* top = new QHBoxLayout;
    top->addWidget(gyomuLabel);
    top->addWidget(combo);
    return top;
}

// labels must have room for count pointers; each is set to a new label, and the labels are stacked
// in the legend column. The ok button is made neither default nor auto-default, so Enter presses
// neither closing button.
QHBoxLayout* MakeBukakeBottomRow(QWidget* parent, QLabel** labels, size_t count, QPushButton* ok, QPushButton* cancel) {
    auto* legend = new QVBoxLayout;
    for (size_t i = 0; i < count; ++i) {
        labels[i] = new QLabel(parent);
        labels[i]->setObjectName(QStringLiteral("legend%1").arg(i));
        legend->addWidget(labels[i]);
    }
    ok->setText(Tx(reporttext::kSaveAndClose));
    ok->setAutoDefault(false);
    ok->setDefault(false);
    cancel->setText(Tx(dialogtext::kCancel));
    cancel->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(legend);
    bottom->addStretch();
    bottom->addWidget(ok, 0, Qt::AlignBottom);
    bottom->addWidget(cancel, 0, Qt::AlignBottom);
    return bottom;
}

bool ShowBukakeLegend(QLabel* const* labels, int gyomuCode) {
    // An unset code counts as a 業務 of the old method, so it shows the plain legend texts.
    const bool newMethod = !IsUnset(gyomuCode) && FollowsMethod(gyomuCode);
    labels[0]->setText(Tx(newMethod ? t::kLegendNewStandard : t::kLegendStandard));
    labels[1]->setText(Tx(newMethod ? t::kLegendNewUser : t::kLegendUser));
    labels[2]->setText(Tx(newMethod ? t::kLegendNewZenchiren : t::kLegendZenchiren));
    // The 全地連 line gets its text but is hidden here, and stays hidden unless the caller shows it
    // again.
    labels[2]->setVisible(false);
    return newMethod;
}
