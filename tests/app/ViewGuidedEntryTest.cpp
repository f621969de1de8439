// The estimate view's change-rate setting and the guided entry: the slot walk, the 掛率 for a 業務
// and for a range of rows, the update rule, the row activation by level and code, the guided
// entry's order, Enter on each level and the first steps of a new estimate.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "AppTestEnvironment.h"
#include "EstimateBuilders.h"
#include "EventWait.h"
#include "MasterBuilders.h"
#include "ScriptedDialogs.h"
#include "ScriptedHost.h"
#include "TempFolder.h"
#include "UnstartedViewTest.h"
#include "app/CommandIds.h"
#include "app/GyomuSelectDlg.h"
#include "app/HenkaritsuSettingDlg.h"
#include "app/KeisanKubunDlg.h"
#include "app/KenmeiDlg.h"
#include "app/KoshuSelectDlg.h"
#include "app/ProgramKingakuSelectDlg.h"
#include "app/AppTexts.h"
#include "app/ShubetsuSelectDlg.h"
#include "app/TaniInputDlg.h"
#include "app/VemoWinApp.h"
#include "app/VemoWinDoc.h"
#include "app/VemoWinView.h"
#include "dialogkit/InputDialogs.h"
#include "dialogkit/SpreadSheet.h"
#include "dialogkit/Tx.h"
#include "dialogkit/ZoEdit.h"
#include "estimate/SekisanData.h"
#include "master/MasterStore.h"
#include "masteredit/MasterEditTexts.h"
#include "master/MasterTexts.h"
#include "dialogkit/DialogTexts.h"

using namespace masterbuild;
using estimate_test::ItemListBuilder;
using estimate_test::SameItem;

namespace {

// Finds or creates 業務 g, 工種 k and 種別 s in the 歩掛 file, naming new ones by their code, as in "業務2".
// A newly made 種別 gets a single "作業" line, so calling this twice for the same codes adds no second
// line. Unit and type are written on every call, so a later call overwrites an earlier one for the
// same codes. For example, Entry(m, 2, 300, 1, "m", 0) after Entry(m, 2, 300, 1, "式", 22) leaves
// the entry in m and of type 0.
CBukakeShubetsu& Entry(CBukakeFile& bukake, int g, int k, int s, const char* unit = "式", int type = 0) {
    CBukakeGyomu* gyomu = bukake.FindGyomu(g);
    if (!gyomu) gyomu = &AddGyomu(bukake, g, "業務" + std::to_string(g));
    CBukakeKoshu* koshu = gyomu->FindKoshu(k);
    if (!koshu) koshu = &AddKoshu(*gyomu, k, "工種" + std::to_string(k));
    CBukakeShubetsu* shubetsu = koshu->FindShubetsu(s);
    if (!shubetsu) {
        shubetsu = &AddShubetsu(*koshu, s, "種別" + std::to_string(s));
        // Only a freshly added 種別 gets this line. An existing entry keeps its lines as they were.
        AddLine(shubetsu->GetDetail(), "作業", {});
    }
    // The unit and type apply whether the entry was found or created. The walk and activation
    // tests depend on the type, for example 22 disables the change-rate command and 1 ends the
    // walk without the 掛率.
    shubetsu->GetDetail().m_unit = unit;
    shubetsu->GetDetail().m_bukakeType = type;
    return *shubetsu;
}

// The change-rate dialog answered: the record it shows (by name) is noted; OK takes LL when given.
struct Answer {
    // The value the dialog returns: IDOK, IDCANCEL or kBack.
    int result;
    const char* ll = nullptr;  // typed into the LL field
    bool multiply = false;     // the 掛率 multiplies the one there
    // A col of 0 moves no cell. Any positive col emits a cell move from the table's active cell to
    // (col,row) before the dialog returns.
    int col = 0, row = 0;      // a table cell moved to
};

// A list of notes in one line, as a failure prints it.
std::string Joined(const QStringList& notes) { return notes.join(QStringLiteral(" | ")).toStdString(); }

// The choice a change-rate dialog opens with: its LL field, or the table cell it selects; a dialog
// whose "戻る" is disabled says so, and one over rows that differ the note it shows.
QString OpenedChoice(CHenkaritsuSettingDlg& dlg) {
    // Reads the dialog through its object names, so a renamed child makes findChild return null
    // here. An enabled LL field gives its text. Otherwise the table gives "no cell" when nothing
    // is selected, or "(col,row)" for its active cell.
    const CZo_Edit* ll = dlg.findChild<CZo_Edit*>(QStringLiteral("ll"));
    const CSpreadSheet* grid = dlg.findChild<CSpreadSheet*>(QStringLiteral("grid"));
    QString choice = ll->isEnabled()                           ? ll->text()
                     : !grid->selectionModel()->hasSelection() ? QStringLiteral("no cell")
                     : QStringLiteral("(%1,%2)").arg(grid->GetActiveCol()).arg(grid->GetActiveRow());
    // The rows note appears only over several rows. Its text is compared with the "rows differ"
    // text, and any other shown text counts as " without". With an empty LL field this gives "R101
    // without", with two spaces.
    if (const QLabel* note = dlg.findChild<QLabel*>(QStringLiteral("rowsNote")); note && !note->isHidden())
        choice += note->text() == Tx(apptext::kHenkaritsuRowsDiffer) ? " differ" : " without";
    // A disabled 戻る marks the first slot shown in a walk, as in "R101 1.0100 no-back".
    if (!dlg.findChild<QPushButton*>(QStringLiteral("back"))->isEnabled()) choice += QStringLiteral(" no-back");
    return choice;
}

// Each test starts from an unstarted app view whose store gets the sample unit-price and
// program-amount files before the view is made and shown. 業務 2 then gets formula records 101 to
// 103 and 900. Their LL defaults are code × 100, so 101 opens with 10100, which the dialog shows
// as 1.0100, and 900 opens with 10000 (1.0000).
class GuidedEntry : public UnstartedAppView<CVemoWinView> {
protected:
    void SetUp() override {
        UnstartedAppView::SetUp();
        app->Store().GetTankaFile() = SampleTankaFile();
        app->Store().GetProgramKingakuFile() = SampleProgramKingakuFile();
        MakeView();
        ShowView();
        // Rates of 業務 2: formula records whose LL default names them, and the 掛率.
        CHenkaritsuGyomu& group = AddGroup(Henka(), 2);
        for (int code : {101, 102, 103}) AddFormulaRecord(group, code, "LL", code * 100, "R" + std::to_string(code));
        AddFormulaRecord(group, 900, "LL", 10000, "R900");
    }

    CBukakeFile& Bukake() { return app->Store().GetBukakeFile(); }
    CHenkaritsuFile& Henka() { return app->Store().GetHenkaritsuFile(); }
    CSekisanItem& Item(int index) { return *List().GetItem(index); }
    CVemoWinDoc& Doc() { return *view->GetDocument(); }
    // Grid rows are one past list indices: list index 2 is grid row 3. The grid is refilled first
    // so that it matches a list rebuilt by the test. The modified flag is cleared last, so
    // IsModified afterwards reflects only the command under test.
    void Select(int index) {
        view->RefillGrid();
        view->SelectRow(index + 1);
        Doc().SetModifiedFlag(false);
    }
    // Fails the test if the view does not handle the command id, and otherwise returns the enabled
    // state it reported.
    bool Enabled(int id) {
        CCmdUI ui;
        EXPECT_TRUE(view->UpdateCommand(id, ui)) << id;
        return ui.enabled;
    }
    // Answers change-rate dialogs in order, noting the records they showed.
    // With `opened`, the choice each dialog opens with is noted beside its record's name.
    void ExpectRates(ScriptedDialogs& dialogs, std::vector<Answer> answers, QStringList& shown, bool opened = false) {
        for (const Answer& a : answers)
            dialogs.Expect<CHenkaritsuSettingDlg>([a, &shown, opened](CHenkaritsuSettingDlg& dlg) {
                // The "name" label gives the record's name, "R" plus its code, which is what the
                // walk tests compare.
                QString note = dlg.findChild<QLabel*>(QStringLiteral("name"))->text();
                if (opened) note += QLatin1Char(' ') + OpenedChoice(dlg);
                shown << note;
                if (a.multiply) dlg.findChild<QRadioButton*>(QStringLiteral("applyMultiply"))->click();
                if (a.ll) dlg.findChild<CZo_Edit*>(QStringLiteral("ll"))->setText(QString::fromLatin1(a.ll));
                if (a.col > 0) {
                    bool cancel = false;
                    CSpreadSheet* grid = dlg.findChild<CSpreadSheet*>(QStringLiteral("grid"));
                    // Emits the table's LeaveCell as a user's move would, from the current active
                    // cell to the target. The cancel flag starts false and is not checked
                    // afterwards.
                    emit grid->LeaveCell(grid->GetActiveCol(), grid->GetActiveRow(), a.col, a.row, cancel);
                }
                return a.result;
            });
    }
    // Moves the view's grid to the row's cell in column 1 and reads its background. This changes
    // the grid's current row and column as a side effect.
    COLORREF Back(int index) {
        view->Grid()->SetRow(index + 1);
        view->Grid()->SetCol(1);
        return view->Grid()->GetBackColor();
    }
};

constexpr int kBack = CHenkaritsuSettingDlg::kBack;

// ---------------------------------------------------------------------------------------------
// Update rule

TEST_F(GuidedEntry, UpdateRuleAndTarget) {
    // `current` is the list index selected; `enabled` is the command's state there; `target` is
    // what HasHenkaritsuTarget reports.
    struct Case {
        const char* what;
        std::function<void(ItemListBuilder&)> build;
        int current;
        bool enabled;
        int target;
    };
    // In 業務 2, 工種 300, 種別 1 is an ordinary entry and 種別 2 has type 22, the type whose rows disable
    // the command.
    Entry(Bukake(), 2, 300, 1);
    Entry(Bukake(), 2, 300, 2, "式", 22);
    // Every list is built from index 0, so index 0 is the 業務 row, 1 the 工種 row and 2 the first 種別.
    // In "業務 row with 工種 only", 業務 2 has just a 工種 before 業務 3 begins, so it gets no target.
    const Case cases[] = {
        {"種別 row", [](ItemListBuilder& b) { b.Gyomu(2).Koshu(300).Shubetsu(1); }, 2, true, 0},
        {"種別 row of type 22", [](ItemListBuilder& b) { b.Gyomu(2).Koshu(300).Shubetsu(2); }, 2, false, 0},
        {"種別 row without an entry", [](ItemListBuilder& b) { b.Gyomu(2).Koshu(300).Shubetsu(9); }, 2, true, 0},
        {"業務 row with 種別", [](ItemListBuilder& b) { b.Gyomu(2).Koshu(300).Shubetsu(1); }, 0, true, 1},
        {"業務 row with 工種 only", [](ItemListBuilder& b) { b.Gyomu(2).Koshu(300).Gyomu(3).Koshu(1).Shubetsu(1); }, 0,
         false, 0},
        {"工種 row with 種別", [](ItemListBuilder& b) { b.Gyomu(2).Koshu(300).Shubetsu(1); }, 1, true, 1},
        {"工種 row followed by another 工種's 種別",
         [](ItemListBuilder& b) { b.Gyomu(2).Koshu(300).Koshu(301).Shubetsu(1); }, 1, false, 0},
        {"業務 without a 掛率 record", [](ItemListBuilder& b) { b.Gyomu(3).Koshu(300).Shubetsu(1); }, 0, false, 0},
        {"summary 業務", [](ItemListBuilder& b) { b.Gyomu(33).Koshu(300).Shubetsu(1); }, 0, false, 0},
    };
    // These records are added once, before the loop, and hold for every case. 業務 33 has a 900
    // record and is still expected disabled. 業務 3 has a group with no records.
    AddFormulaRecord(AddGroup(Henka(), 33), 900, "LL");
    AddGroup(Henka(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds the list from empty, while the 歩掛 entries and rate groups are shared
        // by all cases.
        List().RemoveAll();
        ItemListBuilder b(List());
        c.build(b);
        Select(c.current);
        EXPECT_EQ(Enabled(cmd::Henkaritsu), c.enabled);
        EXPECT_EQ(view->HasHenkaritsuTarget(), c.target);
    }
}

// ---------------------------------------------------------------------------------------------
// The slot walk of one row

TEST_F(GuidedEntry, SlotWalkUnderOkCancelAndBack) {
    // `type` is the entry's 歩掛 type, `oldKakeritsu` is the row's 掛率 (LL slot 8) before the walk,
    // and ll0, ll2 and ll8 are the LL of slots 0, 2 and 8 afterwards.
    struct Case {
        const char* what;
        int type;
        int oldKakeritsu;
        std::vector<Answer> answers;
        QStringList shown;
        int ll0, ll2, ll8;
        int code8;  // the row's 掛率 code afterwards: set before its dialog opens, kept when a slot is taken
        bool modified;
    };
    const int u = kUnset;
    // The 掛率 is stored ×10000 like the other LL values, so "0.9" gives 9000, and multiplying 12000
    // by 0.9 gives 10800. In "戻る goes to the nearest earlier slot", R101 first takes 5, 戻る on R103
    // reopens R101, and 6 then replaces 5 as 60000. The overflow case multiplies 2000000000 by
    // 900, well past an int32.
    const Case cases[] = {
        {"all taken, 9 slots", 0, u, {{IDOK}, {IDOK}, {IDOK, "0.9"}}, {"R101", "R103", "R900"}, 10100, 10300, 9000, 900,
         true},
        {"8 slots: no 掛率", 1, u, {{IDOK}, {IDOK}}, {"R101", "R103"}, 10100, 10300, u, u, true},
        {"a cancelled slot moves on", 0, u, {{IDCANCEL}, {IDOK}, {IDCANCEL}}, {"R101", "R103", "R900"}, u, 10300, u, 900,
         true},
        {"戻る goes to the nearest earlier slot", 1, u, {{IDOK, "5"}, {kBack}, {IDOK, "6"}, {IDOK}},
         {"R101", "R103", "R101", "R103"}, 60000, 10300, u, u, true},
        {"戻る on 900 keeps its apply mode", 0, 12000, {{IDCANCEL}, {IDCANCEL}, {kBack, nullptr, true}, {IDOK}, {IDOK, "0.9"}},
         {"R101", "R103", "R900", "R103", "R900"}, u, 10300, 10800, 900, true},
        {"old × new", 0, 12000, {{IDCANCEL}, {IDCANCEL}, {IDOK, "0.9", true}}, {"R101", "R103", "R900"}, u, u, 10800, 900,
         true},
        {"a product beyond the field keeps the old 掛率", 0, 2000000000,
         {{IDCANCEL}, {IDCANCEL}, {IDOK, "900", true}}, {"R101", "R103", "R900"}, u, u, 2000000000, 900, true},
        {"a product of 0 keeps the old 掛率", 0, 50, {{IDCANCEL}, {IDCANCEL}, {IDOK, "0.5", true}},
         {"R101", "R103", "R900"}, u, u, 50, 900, true},
        {"every slot cancelled changes nothing", 0, u, {{IDCANCEL}, {IDCANCEL}, {IDCANCEL}},
         {"R101", "R103", "R900"}, u, u, u, u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bukake() = CBukakeFile();
        // The entry names rates in slots 0 and 2 only, so the walk shows R101, R103 and then R900.
        // A type-1 entry gets no R900.
        CBukakeShubetsu& entry = Entry(Bukake(), 2, 300, 1, "m", c.type);
        entry.GetDetail().m_henkaritsu = {101, u, 103, u, u, u, u, u};
        List().RemoveAll();
        // The row's rate codes match the entry. The 掛率 slot starts with the case's old value, and
        // the weight average and name-lower flag are set so the test can see them cleared or
        // prompted afterwards.
        ItemListBuilder(List()).Gyomu(2).Koshu(300).Shubetsu(1, "行").Set([&](CSekisanItem& i) {
            i.m_nRateCode[0] = 101;
            i.m_nRateCode[2] = 103;
            i.m_nLL[8] = c.oldKakeritsu;
            i.m_nWeightAverage = 5000;
            i.m_bNameLowerEdited = 1;
        });
        Select(2);
        // A full copy of the row before the walk, compared whole when nothing should change.
        CSekisanItem before;
        before.Copy(Item(2));
        host->messages.clear();
        // One of these two lines queues a No when the walk modifies the row, for the name-lower
        // prompt checked below. An unmodified walk queues nothing.
        if (c.modified && c.shown.back() != "R900") host->answers.push_back(IDNO);
        if (c.modified && c.shown.back() == "R900") host->answers.push_back(IDNO);
        ScriptedDialogs dialogs;
        QStringList shown;
        ExpectRates(dialogs, c.answers, shown);
        EXPECT_TRUE(view->ExecuteCommand(cmd::Henkaritsu));
        // Zero pending means every scripted dialog was opened, so the walk showed exactly the
        // slots the case lists.
        EXPECT_EQ(dialogs.Pending(), 0u);
        EXPECT_EQ(shown, c.shown);
        const CSekisanItem& item = Item(2);
        EXPECT_EQ(Doc().IsModified(), c.modified);
        EXPECT_EQ(item.m_nRateCode[8], c.code8);
        // The copy takes the expected slot-8 code, so SameItem compares only the other fields when
        // nothing changed.
        before.m_nRateCode[8] = c.code8;
        if (!c.modified) {
            EXPECT_TRUE(SameItem(item, before));
            EXPECT_TRUE(host->messages.empty());
            continue;
        }
        EXPECT_EQ(item.m_nLL[0], c.ll0);
        EXPECT_EQ(item.m_nLL[2], c.ll2);
        EXPECT_EQ(item.m_nLL[8], c.ll8);
        // Any modifying walk leaves the row's weight average unset.
        EXPECT_TRUE(IsUnset(item.m_nWeightAverage));
        // The name-lower prompt, after the message of a product refused.
        ASSERT_FALSE(host->messages.empty());
        EXPECT_EQ(host->messages.back().text, apptext::kNameLowerEditedPrompt);
        // A 掛率 kept at its set old value means the product was refused, and a message came before
        // the prompt. The old value 50 with 0.5 gives the "not above zero" message. The overflow
        // case gives a message that names the row "行".
        if (c.ll8 == c.oldKakeritsu && !IsUnset(c.ll8)) {
            EXPECT_EQ(host->messages.front().text, c.ll8 == 50 ? apptext::kKakeritsuNotAboveZero
                                                               : std::string(mastertext::kNameOpen) + "行" +
                                                                     apptext::kKakeritsuOverflowClose);
        }
    }
}

// 戻る in the walk of one row goes to the nearest earlier slot that was shown, which opens with the
// row's value there; the first slot shown has 戻る disabled. Rate 104 has no record.
TEST_F(GuidedEntry, SlotWalkBackLandsOnAShownSlot) {
    struct Case {
        const char* what;
        // The rate code of each of the eight ordinary slots, copied to both the 歩掛 entry and the
        // row.
        std::array<int32_t, 8> codes;
        std::vector<Answer> answers;
        QStringList shown;
        std::array<int32_t, CSekisanItem::kRateSlots> ll;  // the row's LL of each slot afterwards
    };
    const int u = kUnset;
    // In the first case, 104 has no record and is skipped. R101 takes 2 (20000). 戻る from R103
    // reopens R101 showing 2.0000, still without 戻る because it is the first slot shown. R103 then
    // takes 3 (30000), and the cancelled R900 leaves slot 8 unset.
    const Case cases[] = {
        {"戻る passes over a slot without a record",
         {101, 104, 103, u, u, u, u, u},
         {{IDOK, "2"}, {kBack}, {IDOK}, {IDOK, "3"}, {IDCANCEL}},
         {"R101 1.0100 no-back", "R103 1.0300", "R101 2.0000 no-back", "R103 1.0300", "R900 1.0000"},
         {20000, u, 30000, u, u, u, u, u, u}},
        {"the first slot shown follows one without a record",
         {104, 101, u, 103, u, u, u, u},
         {{IDOK, "2"}, {IDOK, "3"}, {kBack}, {kBack}, {IDOK}, {IDOK}, {IDCANCEL}},
         {"R101 1.0100 no-back", "R103 1.0300", "R900 1.0000", "R103 3.0000", "R101 2.0000 no-back", "R103 3.0000",
          "R900 1.0000"},
         {u, 20000, u, 30000, u, u, u, u, u}},
        {"only the 掛率 is shown", {104, u, u, u, u, u, u, u}, {{IDOK, "0.9"}}, {"R900 1.0000 no-back"},
         {u, u, u, u, u, u, u, u, 9000}},
        {"an ordinary walk after an empty first slot",
         {u, 101, 102, 103, u, u, u, u},
         {{IDOK, "2"}, {IDOK, "3"}, {kBack}, {IDOK, "4"}, {IDOK}, {IDCANCEL}},
         {"R101 1.0100 no-back", "R102 1.0200", "R103 1.0300", "R102 3.0000", "R103 1.0300", "R900 1.0000"},
         {u, 20000, 40000, 10300, u, u, u, u, u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bukake() = CBukakeFile();
        Entry(Bukake(), 2, 300, 1, "m", 0).GetDetail().m_henkaritsu = c.codes;
        List().RemoveAll();
        ItemListBuilder(List()).Gyomu(2).Koshu(300).Shubetsu(1).Set([&](CSekisanItem& i) {
            // Only slots 0 to 7 are copied. The 掛率 slot keeps the value the builder gave it, which
            // the expected arrays show as unset.
            for (size_t slot = 0; slot < 8; ++slot) i.m_nRateCode[slot] = c.codes[slot];
        });
        Select(2);
        host->answers = {IDNO};  // the name-lower prompt
        ScriptedDialogs dialogs;
        QStringList shown;
        ExpectRates(dialogs, c.answers, shown, true);
        EXPECT_TRUE(view->ExecuteCommand(cmd::Henkaritsu));
        EXPECT_EQ(dialogs.Pending(), 0u);
        // Joined strings make a mismatch print as one readable line.
        EXPECT_EQ(Joined(shown), Joined(c.shown));
        // All nine LL slots are compared at once, the 掛率 included.
        EXPECT_EQ(Item(2).m_nLL, c.ll);
    }
}

// ---------------------------------------------------------------------------------------------
// One 掛率 for a whole 業務

TEST_F(GuidedEntry, KakeritsuForEveryRowOfTheGyomu) {
    // Types 0, 22 and 10: only the rows of 種別 1 are expected to take the 掛率. Type 22 rows are
    // skipped, and type 10 has no 掛率 in its walk.
    Entry(Bukake(), 2, 300, 1, "m", 0);
    Entry(Bukake(), 2, 300, 2, "m", 22);
    Entry(Bukake(), 2, 300, 3, "m", 10);
    ItemListBuilder b(List());
    b.Gyomu(2).Koshu(300);
    // More than a hundred rows: every one takes the 掛率.
    for (int i = 0; i < 105; ++i) b.Shubetsu(1).Set([i](CSekisanItem& it) { it.m_nLL[8] = i == 0 ? 12000 : kUnset; });
    b.Shubetsu(2).Shubetsu(3);
    b.Gyomu(3).Koshu(300).Shubetsu(1);
    // Index 0 is the 業務 row, so the command covers every 種別 row under it.
    Select(0);
    ScriptedDialogs dialogs;
    dialogs.Expect<CHenkaritsuSettingDlg>([](CHenkaritsuSettingDlg& dlg) {
        // The values differ: the field starts empty, the apply choice shows, "戻る" reads ｷｬﾝｾﾙ.
        EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("back"))->text(), Tx(dialogtext::kCancel));
        EXPECT_TRUE(dlg.findChild<QRadioButton*>(QStringLiteral("applyMultiply"))->isVisibleTo(&dlg));
        EXPECT_TRUE(dlg.findChild<CZo_Edit*>(QStringLiteral("ll"))->text().isEmpty());
        dlg.findChild<QRadioButton*>(QStringLiteral("applyMultiply"))->click();
        dlg.findChild<CZo_Edit*>(QStringLiteral("ll"))->setText(QStringLiteral("0.9"));
        return IDOK;
    });
    EXPECT_TRUE(view->ExecuteCommand(cmd::Henkaritsu));
    EXPECT_TRUE(Doc().IsModified());
    // Old × new where there was one; the new one as it is elsewhere, through row 107.
    EXPECT_EQ(Item(2).m_nLL[8], 10800);
    // Indices 3 to 106 are the 104 rows of 種別 1 after the first, and each also gets rate code 900.
    for (int i = 3; i < 2 + 105; ++i) {
        EXPECT_EQ(Item(i).m_nLL[8], 9000) << i;
        EXPECT_EQ(Item(i).m_nRateCode[8], 900) << i;
    }
    EXPECT_TRUE(IsUnset(Item(2 + 105).m_nLL[8]));  // type 22
    EXPECT_TRUE(IsUnset(Item(2 + 106).m_nLL[8]));  // type 10: its walk has no 掛率
    EXPECT_TRUE(IsUnset(Item(List().GetCount() - 1).m_nLL[8]));  // another 業務
}

// ---------------------------------------------------------------------------------------------
// The rows a 工種 total multiplies: their rates together

TEST_F(GuidedEntry, RangeOfATotalRow) {
    const int u = kUnset;
    // 種別 1 has type 23 and acts as the total row. Its rows bound each range, so the total at index
    // 2 covers indices 3 and 4 and stops at the next total at index 5.
    Entry(Bukake(), 2, 300, 1, "m", 23);
    Entry(Bukake(), 2, 300, 2, "m", 0).GetDetail().m_henkaritsu = {101, 102, u, u, u, u, u, u};
    Entry(Bukake(), 2, 300, 3, "m", 4).GetDetail().m_henkaritsu = {102, 103, u, u, u, u, u, u};
    ItemListBuilder b(List());
    b.Gyomu(2).Koshu(300).Shubetsu(1);
    // Row 3 names 101 and 102, and row 4 names 102 and 103. The walk shows their union in order,
    // 101, 102, 103, and then the 掛率.
    b.Shubetsu(2).Set([](CSekisanItem& i) { i.m_nRateCode[0] = 101, i.m_nRateCode[1] = 102; });
    b.Shubetsu(3).Set([](CSekisanItem& i) { i.m_nRateCode[0] = 102, i.m_nRateCode[1] = 103; });
    b.Shubetsu(1).Shubetsu(1).Shubetsu(2);
    Select(2);
    ScriptedDialogs dialogs;
    QStringList shown;
    // 戻る from 103 goes back to index 1 (the last row's H2 is set), then on.
    ExpectRates(dialogs, {{IDOK, "1"}, {IDOK, "2"}, {kBack}, {IDOK, "4"}, {IDCANCEL}, {IDOK, "0.5"}}, shown);
    EXPECT_TRUE(view->ExecuteCommand(cmd::Henkaritsu));
    EXPECT_EQ(shown, (QStringList{"R101", "R102", "R103", "R102", "R103", "R900"}));
    // R101 took 1 (10000) in row 3 only. The 4 typed after 戻る went to 102 in every row naming it:
    // row 3's slot 1 and row 4's slot 0.
    EXPECT_EQ(Item(3).m_nLL[0], 10000);
    EXPECT_EQ(Item(3).m_nLL[1], 40000);
    EXPECT_EQ(Item(4).m_nLL[0], 40000);
    // R103 was cancelled on its second showing, so row 4's slot 1 stays unset, and the earlier 2
    // given to R102 was overwritten by 4.
    EXPECT_TRUE(IsUnset(Item(4).m_nLL[1]));
    for (int i : {3, 4}) EXPECT_EQ(Item(i).m_nLL[8], 5000);
    // Rows after the next total are not in the range.
    EXPECT_TRUE(IsUnset(Item(7).m_nLL[0]));

    // A total followed at once by another does nothing.
    Select(5);
    ScriptedDialogs none;
    EXPECT_TRUE(view->ExecuteCommand(cmd::Henkaritsu));
    EXPECT_FALSE(Doc().IsModified());
}

// The guided entry's rates over its rows: 戻る goes back to the slot the walk came from, even where
// the rows name different rates, and opens it with the choice confirmed there, which 次へ writes
// into every row again. A slot seen for the first time opens with the record's default, or with
// nothing chosen where the rows differ.
TEST_F(GuidedEntry, RangeBackReopensTheSlotItLeftWithItsChoice) {
    const int u = kUnset;
    // A table record besides the formula ones: (1,1) 1.0, (2,1) 1.1.
    CHenkaritsuRecord& table = AddTableRecord(*Henka().FindGyomu(2), 105, "R105");
    table.SetCell(1, 1, 1000);
    table.SetCell(2, 1, 1100);
    table.m_standardColumn = 1;
    table.m_standardRow = 1;
    struct Row {
        int type;
        std::array<int32_t, 8> codes;
        // Each `own` entry is {slot, col, row, LL}: a row may hold a table cell or an LL value
        // before the entry starts.
        std::vector<std::array<int, 4>> own = {};  // slot, cell and LL the row has
        // A set year also marks the 歩掛 entry as having a program amount, which adds one
        // program-amount dialog to the walk.
        int32_t year = kUnset;                      // its program amount (one asks for it)
    };
    // A slot of a row afterwards.
    struct Taken {
        int row, slot;
        int col, rateRow, ll;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::vector<Answer> answers;
        QStringList shown;
        std::vector<Taken> taken;
    };
    // In the first case, the cell moves to (2,1) and R101 takes 3.5 (35000). 戻る from R900 reopens
    // R101 at 3.5000, and 戻る again reopens R105 on (2,1). OK three times then writes these choices
    // into both rows again. In the last case, rows 0 and 2 hold (2,1) and row 1 holds (1,1), so
    // R105 opens with no cell and OK keeps each row's own.
    const Case cases[] = {
        {"typed, 次へ, 戻る from the 掛率, 次へ",
         {{0, {105, 101, u, u, u, u, u, u}}, {0, {105, 101, u, u, u, u, u, u}}},
         {{IDOK, nullptr, false, 2, 1}, {IDOK, "3.5"}, {kBack}, {kBack}, {IDOK}, {IDOK}, {IDOK}},
         {"R105 (1,1) no-back", "R101 1.0100", "R900 1.0000", "R101 3.5000", "R105 (2,1) no-back", "R101 3.5000", "R900 1.0000"},
         {{0, 0, 2, 1, u}, {0, 1, u, u, 35000}, {0, 8, u, u, 10000}, {1, 0, 2, 1, u}, {1, 1, u, u, 35000},
          {1, 8, u, u, 10000}}},
        {"戻る across rows that name different rates",
         {{1, {101, 102, u, u, u, u, u, u}}, {1, {103, u, u, u, u, u, u, u}}},
         {{IDOK, "2"}, {IDOK, "3"}, {kBack}, {IDOK}, {IDOK, "4"}},
         {"R101 1.0100 no-back", "R102 1.0200", "R103 1.0300", "R102 3.0000", "R103 1.0300"},
         {{0, 0, u, u, 20000}, {0, 1, u, u, 30000}, {1, 0, u, u, 40000}}},
        {"戻る passes over a rate without a record",
         {{1, {101, u, u, u, u, u, u, u}}, {1, {104, 103, u, u, u, u, u, u}}},
         {{IDOK, "2"}, {kBack}, {IDOK}, {IDOK}},
         {"R101 1.0100 no-back", "R103 1.0300", "R101 2.0000 no-back", "R103 1.0300"},
         {{0, 0, u, u, 20000}, {1, 1, u, u, 10300}}},
        {"rows that differ open with nothing chosen; 次へ leaves each row's own",
         {{0, {105, 101, u, u, u, u, u, u}, {{0, 2, 1, u}, {1, u, u, 12000}}, 1},
          {0, {101, 105, u, u, u, u, u, u}, {{0, u, u, 8000}, {1, 1, 1, u}}, 2},
          {0, {105, 101, u, u, u, u, u, u}, {{0, 2, 1, u}}}},
         {{IDOK}, {IDOK}, {IDCANCEL}},
         {"R105 no cell differ no-back", "R101  without", "R900 1.0000"},
         {{0, 0, 2, 1, u}, {0, 1, u, u, 12000}, {1, 0, u, u, 8000}, {1, 1, 1, 1, u}, {2, 0, 2, 1, u}, {2, 1, u, u, u}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bukake() = CBukakeFile();
        List().RemoveAll();
        ItemListBuilder b(List());
        b.Gyomu(2).Koshu(300);
        for (size_t r = 0; r < c.rows.size(); ++r) {
            // 種別 codes run 1, 2, 3 with the rows, so row r is list index 2 + r.
            const int code = static_cast<int>(r) + 1;
            CBukakeDetail& detail = Entry(Bukake(), 2, 300, code, "式", c.rows[r].type).GetDetail();
            detail.m_henkaritsu = c.rows[r].codes, detail.m_programKingaku = IsUnset(c.rows[r].year) ? 0 : 1;
            b.Shubetsu(code).Set([&](CSekisanItem& i) {
                i.m_nYearCode = c.rows[r].year;
                for (size_t slot = 0; slot < 8; ++slot) i.m_nRateCode[slot] = c.rows[r].codes[slot];
                for (auto [slot, col, row, ll] : c.rows[r].own)
                    i.m_nRateCol[slot] = col, i.m_nRateRow[slot] = row, i.m_nLL[slot] = ll;
            });
        }
        // Index 1 is the 工種 row, so the guided entry covers its 種別 rows.
        Select(1);
        host->answers = {IDNO};  // no calculation categories
        ScriptedDialogs dialogs;
        QStringList shown;
        ExpectRates(dialogs, c.answers, shown, true);
        if (!IsUnset(c.rows[0].year)) dialogs.Expect<CProgramKingakuSelectDlg>(IDOK);  // nothing picked
        // Runs the guided entry directly, without a key or click.
        view->GuidedEntry(0, 0);
        EXPECT_EQ(dialogs.Pending(), 0u);
        EXPECT_EQ(Joined(shown), Joined(c.shown));
        // No program amount is chosen in the dialog, so each row keeps the year code it started
        // with.
        for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(Item(2 + static_cast<int>(r)).m_nYearCode, c.rows[r].year);
        for (const Taken& s : c.taken) {
            SCOPED_TRACE(testing::Message() << "row " << s.row << " slot " << s.slot);
            const CSekisanItem& item = Item(2 + s.row);
            const size_t slot = static_cast<size_t>(s.slot);
            EXPECT_EQ(item.m_nRateCol[slot], s.col);
            EXPECT_EQ(item.m_nRateRow[slot], s.rateRow);
            EXPECT_EQ(item.m_nLL[slot], s.ll);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Row activation by level and code

TEST_F(GuidedEntry, ActivationByLevelAndCode) {
    struct Case {
        // `dialogs` lists the dialog classes expected in order, and `questions` the host messages,
        // each answered No.
        const char* what;
        std::function<void(CBukakeFile&, ItemListBuilder&)> build;
        std::vector<std::string> dialogs;
        std::vector<std::string> questions;
        bool keeps = false;  // OK through every step keeps the row's own values
    };
    const int u = kUnset;
    const Case cases[] = {
        {"業務 89 without an amount", [](CBukakeFile& m, ItemListBuilder& b) { AddGyomu(m, 89); b.Summary(89); },
         {"CTaniInputDlg", "CNumberInputDlg", "CNumberInputDlg"}, {}},
        {"業務 96 without an amount", [](CBukakeFile& m, ItemListBuilder& b) { AddGyomu(m, 96); b.Summary(96); },
         {"CNumberInputDlg"}, {}},
        {"業務 89 without a 歩掛 entry", [](CBukakeFile&, ItemListBuilder& b) { b.Summary(89); }, {}, {}},
        {"業務 without 工種", [](CBukakeFile& m, ItemListBuilder& b) { Entry(m, 2, 300, 1); b.Gyomu(2).Amount(0); },
         {"CKoshuSelectDlg"}, {}},
        {"工種 80 without master 種別",
         [](CBukakeFile& m, ItemListBuilder& b) {
             Entry(m, 2, 300, 1);
             AddKoshu(*m.FindGyomu(2), 80);
             b.Gyomu(2).Koshu(80);
         },
         {"CTaniInputDlg", "CNumberInputDlg", "CNumberInputDlg"}, {}},
        {"工種 838 is computed", [](CBukakeFile& m, ItemListBuilder& b) { Entry(m, 2, 838, 1); b.Gyomu(2).Koshu(838); }, {}, {}},
        {"工種 96", [](CBukakeFile& m, ItemListBuilder& b) { Entry(m, 2, 96, 1); b.Gyomu(2).Koshu(96); },
         {"CNumberInputDlg"}, {}},
        {"工種 without 種別", [](CBukakeFile& m, ItemListBuilder& b) { Entry(m, 2, 300, 1); b.Gyomu(2).Koshu(300); },
         {"CShubetsuSelectDlg"}, {}},
        {"種別 whose formula needs LL",
         [u](CBukakeFile& m, ItemListBuilder& b) {
             Entry(m, 2, 300, 1, "m").GetDetail().m_henkaritsu = {101, u, u, u, u, u, u, u};
             b.Gyomu(2).Koshu(300).Shubetsu(1).Amount(0);
         },
         {"CHenkaritsuSettingDlg", "CHenkaritsuSettingDlg", "CNumberInputDlg"}, {apptext::kGuidedKeisanKubunQuestion}},
        {"種別 in 式 whose formula needs LL: no quantity",
         [u](CBukakeFile& m, ItemListBuilder& b) {
             Entry(m, 2, 300, 1, "式").GetDetail().m_henkaritsu = {101, u, u, u, u, u, u, u};
             b.Gyomu(2).Koshu(300).Shubetsu(1).Amount(0).Set([](CSekisanItem& i) { i.m_strUnit = "式"; });
         },
         {"CHenkaritsuSettingDlg", "CHenkaritsuSettingDlg"}, {apptext::kGuidedKeisanKubunQuestion}},
        {"種別 with its LL", [u](CBukakeFile& m, ItemListBuilder& b) {
             Entry(m, 2, 300, 1, "式").GetDetail().m_henkaritsu = {101, u, u, u, u, u, u, u};
             b.Gyomu(2).Koshu(300).Shubetsu(1).Amount(0).Set([](CSekisanItem& i) { i.m_nLL[0] = 1; });
         }, {}, {}},
        {"a row left without a price keeps its own values",
         [u](CBukakeFile& m, ItemListBuilder& b) {
             CBukakeDetail& d = Entry(m, 2, 300, 1, "km").GetDetail();
             d.m_henkaritsu = {101, u, u, u, u, u, u, u}, d.m_programKingaku = 1;
             b.Gyomu(2).Koshu(300).Shubetsu(1).Quantity(2400).Set([u](CSekisanItem& i) {
                 i.m_nRateCode[0] = 101, i.m_nYearCode = 1, i.m_nLL = {35000, u, u, u, u, u, u, u, 9000};
             });
         },
         {"CHenkaritsuSettingDlg", "CHenkaritsuSettingDlg", "CProgramKingakuSelectDlg", "CNumberInputDlg"},
         {apptext::kGuidedKeisanKubunQuestion}, true},
        {"種別 of 業務 1, 工種 13 is left to the user",
         [](CBukakeFile& m, ItemListBuilder& b) { Entry(m, 1, 13, 1, "m"); b.Gyomu(1).Koshu(13).Shubetsu(1); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bukake() = CBukakeFile();
        List().RemoveAll();
        ItemListBuilder b(List());
        c.build(Bukake(), b);
        // Selects the last row. The click below uses the list count as its grid row, which is the
        // last index plus one.
        Select(List().GetCount() - 1);
        host->messages.clear();
        // One No is queued per expected question.
        for (size_t i = 0; i < c.questions.size(); ++i) host->answers.push_back(IDNO);
        ScriptedDialogs dialogs;
        // Only the keeps case answers OK, so the row's own values can be checked after a full
        // pass. The other cases cancel each dialog that allows it.
        const int answer = c.keeps ? IDOK : IDCANCEL;
        for (const std::string& name : c.dialogs) {
            // The unit and selection dialogs are always cancelled, in every case.
            if (name == "CTaniInputDlg") dialogs.Expect<CTaniInputDlg>(IDCANCEL);
            if (name == "CNumberInputDlg") dialogs.Expect<CNumberInputDlg>(answer);
            if (name == "CKoshuSelectDlg") dialogs.Expect<CKoshuSelectDlg>(IDCANCEL);
            if (name == "CShubetsuSelectDlg") dialogs.Expect<CShubetsuSelectDlg>(IDCANCEL);
            if (name == "CHenkaritsuSettingDlg") dialogs.Expect<CHenkaritsuSettingDlg>(answer);
            if (name == "CProgramKingakuSelectDlg") dialogs.Expect<CProgramKingakuSelectDlg>(answer);
        }
        // Activation by a click in column 1 of the last row's grid row.
        view->OnGridClick(1, List().GetCount());
        // The recorded classes show both which dialogs opened and their order.
        EXPECT_EQ(dialogs.classes, c.dialogs);
        EXPECT_EQ(host->MessageTexts(), c.questions);
        const CSekisanItem& a = Item(List().GetCount() - 1);
        if (c.keeps) {
            // After OK everywhere with no price picked, LL 35000, 掛率 9000, quantity 2400 and year
            // 1 are all expected unchanged.
            EXPECT_TRUE(a.m_nLL[0] == 35000 && a.m_nLL[8] == 9000 && a.m_nQuantity == 2400 && a.m_nYearCode == 1);
        }
    }
}

// A 工種 row without 種別: the 種別 chosen, then their guided entry in order; the arrow key activates.
TEST_F(GuidedEntry, KoshuRowLeadsIntoTheShubetsuAndTheirGuidedEntry) {
    const int u = kUnset;
    // 種別 1 (m, type 3) names rate 101 and has a program amount. 種別 2 (km, type 0) has a program
    // amount but no rates.
    CBukakeShubetsu& first = Entry(Bukake(), 2, 300, 1, "m", 3);
    first.GetDetail().m_henkaritsu = {101, u, u, u, u, u, u, u};
    first.GetDetail().m_programKingaku = 1;
    Entry(Bukake(), 2, 300, 2, "km", 0).GetDetail().m_programKingaku = 1;
    ItemListBuilder(List()).Gyomu(2).Koshu(300);
    Select(1);
    // Only one answer is queued, Yes to the per-row quantity question.
    host->answers = {IDYES};  // a quantity for each row (the single-choice note has OK only)
    ScriptedDialogs dialogs;
    dialogs.Expect<CShubetsuSelectDlg>([](CShubetsuSelectDlg& dlg) {
        // Adds the list's current item, then item 1, so two 種別 rows follow the 工種 row at indices 2
        // and 3.
        dlg.findChild<QPushButton*>(QStringLiteral("add"))->click();
        dlg.MasterList()->setCurrentItem(dlg.MasterList()->topLevelItem(1));
        dlg.findChild<QPushButton*>(QStringLiteral("add"))->click();
        return IDOK;
    });
    std::vector<int> painted;
    dialogs.Expect<CKeisanKubunDlg>([&](CKeisanKubunDlg&) {
        // Captured while the first calculation-category dialog is open: both new rows are expected
        // painted with the guided-entry background.
        painted = {static_cast<int>(Back(2)), static_cast<int>(Back(3))};
        return IDCANCEL;
    });
    dialogs.Expect<CKeisanKubunDlg>(IDCANCEL);
    QStringList shown;
    // One walk over both rows: R101 takes 2 (20000) and the 掛率 is cancelled.
    ExpectRates(dialogs, {{IDOK, "2"}, {IDCANCEL}}, shown);
    dialogs.Expect<CProgramKingakuSelectDlg>([](CProgramKingakuSelectDlg& dlg) {
        // A code is set and then cancelled, so the row's year code is expected to stay unset.
        dlg.SetCode(3);
        return IDCANCEL;
    });
    dialogs.Expect<CNumberInputDlg>([](CNumberInputDlg& dlg) {
        EXPECT_EQ(dlg.GetMode(), 11);
        // Quantities are stored ×1000, so 12.5 becomes 12500.
        dlg.findChild<CZo_Edit*>()->setText(QStringLiteral("12.5"));
        return IDOK;
    });
    dialogs.Expect<CNumberInputDlg>(IDCANCEL);
    view->OnGridKeyUp(0x28);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(shown, (QStringList{"R101", "R900"}));
    ASSERT_EQ(List().GetCount(), 4);
    // The two questions, before the recalculation's note of the missing unit price.
    ASSERT_GE(host->messages.size(), 2u);
    EXPECT_EQ(host->messages[0].text, apptext::kGuidedSingleChoiceNote);
    EXPECT_EQ(host->messages[1].text, apptext::kGuidedSuryoEachQuestion);
    EXPECT_EQ(host->messages[0].caption, masteredittext::kConfirmCaption);
    EXPECT_EQ(host->messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(host->messages[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(host->messages[1].defaultButton, 2);
    EXPECT_EQ(host->messages[1].icon, MsgIcon::Exclamation);
    // The last two dialogs are the two quantity inputs, titled with each 種別's name in 「」.
    EXPECT_EQ(dialogs.titles[dialogs.titles.size() - 2], Tx("「種別1」 数量入力"));
    EXPECT_EQ(dialogs.titles.back(), Tx("「種別2」 数量入力"));
    EXPECT_EQ(painted, (std::vector<int>{static_cast<int>(CVemoWinView::kGuidedEntryBack),
                                          static_cast<int>(CVemoWinView::kGuidedEntryBack)}));
    // Rates over the range; the program amount not chosen; the first quantity taken, the cancelled
    // one leaving the row's as it was.
    EXPECT_EQ(Item(2).m_nLL[0], 20000);
    EXPECT_TRUE(IsUnset(Item(2).m_nYearCode));
    EXPECT_EQ(Item(2).m_nQuantity, 12500);
    EXPECT_EQ(Item(2).m_strUnit, "m");
    EXPECT_TRUE(IsUnset(Item(3).m_nQuantity));
    EXPECT_EQ(Item(3).m_strUnit, "km");
    // The rows' colour restored, the 工種 row current.
    EXPECT_EQ(view->GetCurrentRow(), 1);
    // After the entry ends, the first new row is back to the ordinary row colour, and the 工種 row
    // at index 1 is current.
    EXPECT_EQ(Back(2), CVemoWinView::kRowBack);
    EXPECT_TRUE(Doc().IsModified());
}

// One quantity for all, or a cancelled dialog; a row whose amount was typed is left as it was
// unless given a quantity.
TEST_F(GuidedEntry, OneQuantityForAllRows) {
    struct Case {
        const char* what;
        int result;
        int quantity;
    };
    // The same rows under OK and under cancel. 7000 is both rows' quantity before, so a cancelled
    // dialog leaves 7000.
    for (const Case& c : {Case{"OK", IDOK, 3000}, Case{"cancelled", IDCANCEL, 7000}}) {
        SCOPED_TRACE(c.what);
        Bukake() = CBukakeFile();
        Entry(Bukake(), 4, 300, 1, "m");
        Entry(Bukake(), 4, 300, 2, "m");
        Entry(Bukake(), 4, 300, 3, "式");
        Entry(Bukake(), 4, 300, 4, "m");
        List().RemoveAll();
        // Rows 種別 1 and 2 hold 7000 in m, 種別 3 is in 式, and 種別 4 has an entered amount of 1000
        // with its unit set to 式.
        ItemListBuilder(List()).Gyomu(4).Koshu(300).Shubetsu(1).Quantity(7000).Shubetsu(2).Quantity(7000).Shubetsu(3)
            .Shubetsu(4).Quantity(1000).Set([](CSekisanItem& i) { i.m_bAmountEntered = 1, i.m_strUnit = "式"; });
        Select(1);
        host->messages.clear();
        // No to the per-row question, so one quantity dialog covers all rows.
        host->answers = {IDNO};
        ScriptedDialogs dialogs;
        dialogs.Expect<CNumberInputDlg>([&](CNumberInputDlg& dlg) {
            EXPECT_TRUE(dlg.findChild<CZo_Edit*>()->text().isEmpty());  // the rows differ
            // 3 is stored as 3000. The field opens empty because the rows' quantities differ.
            dlg.findChild<CZo_Edit*>()->setText(QStringLiteral("3"));
            return c.result;
        });
        view->GuidedEntry(1, 0);
        EXPECT_EQ(dialogs.titles, std::vector<QString>{Tx(apptext::kGuidedSuryoBulkTitle)});
        // 業務 4: no calculation-category question.
        EXPECT_EQ(host->MessageTexts(), std::vector<std::string>{apptext::kGuidedSuryoEachQuestion});
        EXPECT_EQ(Item(2).m_nQuantity, c.quantity);
        EXPECT_EQ(Item(3).m_nQuantity, c.quantity);
        // Index 4, the row in 式, is expected to keep 1000 whether the dialog is confirmed or
        // cancelled.
        EXPECT_EQ(Item(4).m_nQuantity, 1000);
        // Taking the quantity clears the entered-amount flag. A cancelled dialog leaves both the
        // flag and 1000.
        EXPECT_EQ(Item(5).m_bAmountEntered, c.result == IDCANCEL);
        EXPECT_EQ(Item(5).m_nQuantity, c.result == IDCANCEL ? 1000 : 3000);
    }
}

// ---------------------------------------------------------------------------------------------
// Enter and a new estimate

TEST_F(GuidedEntry, EnterRunsTheRowsCommand) {
    struct Case {
        const char* what;
        std::function<void(ItemListBuilder&)> build;
        std::vector<std::string> dialogs;
    };
    Entry(Bukake(), 2, 300, 1, "m");
    // 工種 301 has no 種別 in the 歩掛 file, so Enter on its row is expected to open nothing.
    AddKoshu(*Bukake().FindGyomu(2), 301);
    // A row in 式 opens the quantity dialog only when its amount was entered. A row in m always
    // opens it.
    const Case cases[] = {
        {"業務 row", [](ItemListBuilder& b) { b.Gyomu(2); }, {"CKoshuSelectDlg"}},
        {"summary 業務 row", [](ItemListBuilder& b) { b.Summary(95); }, {}},
        {"工種 row with master 種別", [](ItemListBuilder& b) { b.Gyomu(2).Koshu(300); }, {"CShubetsuSelectDlg"}},
        {"工種 row without", [](ItemListBuilder& b) { b.Gyomu(2).Koshu(301); }, {}},
        {"種別 row in m", [](ItemListBuilder& b) { b.Gyomu(2).Koshu(300).Shubetsu(1).Set([](CSekisanItem& i) { i.m_strUnit = "m"; }); },
         {"CNumberInputDlg"}},
        {"種別 row in 式", [](ItemListBuilder& b) { b.Gyomu(2).Koshu(300).Shubetsu(1).Set([](CSekisanItem& i) { i.m_strUnit = "式"; }); },
         {}},
        {"種別 row in 式 with its amount entered",
         [](ItemListBuilder& b) {
             b.Gyomu(2).Koshu(300).Shubetsu(1).Set([](CSekisanItem& i) {
                 i.m_strUnit = "式";
                 i.m_bAmountEntered = 1;
             });
         },
         {"CNumberInputDlg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List().RemoveAll();
        ItemListBuilder b(List());
        c.build(b);
        // The last row is the one each case is about, because each list ends at the level being
        // tested.
        Select(List().GetCount() - 1);
        ScriptedDialogs dialogs;
        for (const std::string& name : c.dialogs) {
            if (name == "CKoshuSelectDlg") dialogs.Expect<CKoshuSelectDlg>(IDCANCEL);
            if (name == "CShubetsuSelectDlg") dialogs.Expect<CShubetsuSelectDlg>(IDCANCEL);
            if (name == "CNumberInputDlg") dialogs.Expect<CNumberInputDlg>(IDCANCEL);
        }
        // Enter is sent as a key-down with code 13. Every scripted dialog is cancelled, so only
        // the first dialog each row opens is recorded.
        view->OnGridKeyDown(13);
        EXPECT_EQ(dialogs.classes, c.dialogs);
    }
}

TEST_F(GuidedEntry, NewEstimateAsksTheTitleThenTheGyomu) {
    struct Case {
        const char* what;
        int result;
        const char* kenmei;
        bool modified;
        const char* before = "";
    };
    // Each case types 橋梁設計. A cancel keeps the empty title, which the header shows as "なし". OK on
    // the same title changes nothing, so the document stays unmodified.
    for (const Case& c : {Case{"OK", IDOK, "橋梁設計", true}, Case{"cancelled", IDCANCEL, "なし", false},
                          Case{"OK on the title it had", IDOK, "橋梁設計", false, "橋梁設計"}}) {
        SCOPED_TRACE(c.what);
        // This test does not call Select, so the flag is cleared here for each case.
        Doc().SetModifiedFlag(false);
        List().m_strKenmei = c.before;
        ScriptedDialogs dialogs;
        dialogs.Expect<CKenmeiDlg>([&](CKenmeiDlg& dlg) {
            dlg.findChild<QComboBox*>(QStringLiteral("kenmei"))->setEditText(Tx("橋梁設計"));
            return c.result;
        });
        dialogs.Expect<CGyomuSelectDlg>(IDCANCEL);
        // Refreshing the header of an estimate opens the title dialog and then the 業務 selection,
        // in that order.
        view->RefreshHeader();
        EXPECT_EQ(dialogs.Pending(), 0u);
        EXPECT_EQ(view->KenmeiText(), Tx(c.kenmei));
        EXPECT_EQ(Doc().IsModified(), c.modified);
        // The 業務 selection is cancelled, and no row is current afterwards.
        EXPECT_EQ(view->GetCurrentRow(), -1);
    }
}

}  // namespace
