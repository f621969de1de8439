// The 歩掛 detail-settings dialog (CBukakeDetailDlg): the line grid with its trade headers and totals,
// the values it stores, クリア, the trade choice, the checks at OK, what each 業務 shows, the 費目 and
// auxiliary-formula sub-dialogs and the 参考金額 of an estimate row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "EventWait.h"
#include "MasterBuilders.h"
#include "ScriptedDialogs.h"
#include "ScriptedHost.h"
#include "dialogkit/SpreadSheet.h"
#include "dialogkit/Tx.h"
#include "masteredit/BukakeDetailDlg.h"
#include "masteredit/BukakeHojoShikiDlg.h"
#include "masteredit/HimokuDlg.h"
#include "masteredit/MasterEditTexts.h"
#include "masteredit/SankoKingakuContext.h"
#include "masteredit/ShokushuSelectDlg.h"
#include "masteredit/ZairyoTankaItemDlg.h"

using namespace masterbuild;

namespace {

// A 単価 master of three trades; only 1005 gets m_kind 1, and the header checks expect its name in
// 0xFF4040 while 1001 stays black, so the kind decides the colour.
CTankaFile Tanka() {
    CTankaFile f;
    AddTankaRow(f, 1001, "技師長", {50000});
    AddTankaRow(f, 1002, "主任技師", {40000});
    AddTankaRow(f, 1005, "測量助手", {20000}).m_kind = 1;
    return f;
}

// One 変化率 group for each 業務 the tests open (1, 2, 3, 4, 6, 7), each with records 10 and 11. Record
// 11's m_type 0 is what lists it as "(補正率)" while record 10 lists as "(変化率)".
CHenkaritsuFile Henkaritsu() {
    CHenkaritsuFile f;
    for (int gyomu : {1, 2, 3, 4, 6, 7}) {
        CHenkaritsuGyomu& group = AddGroup(f, gyomu);
        AddTableRecord(group, 10, "地形");
        AddTableRecord(group, 11, "工期").m_type = 0;
    }
    return f;
}

// Materials of kinds 0, 5, 5 and 3: the 成果品 list expects only the two kind-5 items after "なし", and
// 1005 is the item the 費目 sub-dialog ends up choosing and renaming.
CZairyoTankaFile Zairyo() {
    CZairyoTankaFile f;
    AddZairyoItem(f, 1000, 0, "砂", 100);
    AddZairyoItem(f, 1003, 5, "検定料A", 3000);
    AddZairyoItem(f, 1004, 5, "検定料B", 4000);
    AddZairyoItem(f, 1005, 3, "杭", 300);
    return f;
}

// Two lines; trades in the first three columns, the third one missing from the 単価 master.
CBukakeDetail Detail() {
    CBukakeDetail d;
    d.m_formula = "H1*1.2";
    // Codes refer to group records: 11 selects the third h1 entry ("なし", 地形, 工期). 99, absent from
    // the group, shows as "なし" yet is kept unchanged when OK is pressed without touching h2.
    d.m_henkaritsu[0] = 11;
    d.m_henkaritsu[1] = 99;  // not in the group
    // Quantities and rates are held ×100: 150 shows as "1.50", rate 1000 as "10.00", and kUnset
    // leaves its field empty.
    d.m_quantity = 150;
    d.m_unit = "km";
    d.m_shokushu[0] = 1001;
    d.m_shokushu[1] = 1005;
    // 9999 is missing from the 単価 master, so column 5's header stays empty and the trade dialog
    // opens on selection 0.
    d.m_shokushu[2] = 9999;
    d.m_rates = {1000, kUnset, 250};
    d.m_zairyoId = 1004;
    AddLine(d, "外業", {150, 200}, 1);
    AddLine(d, "内業", {kUnset, 50, 25});
    return d;
}

// Records the detail the dialog hands to CalcSankoKingaku and answers with the fixed amounts 2000
// and 5000, so the 金額 and 合計 labels can be checked against known numbers.
class ScriptedContext : public ISankoKingakuContext {
public:
    bool CalcSankoKingaku(const CBukakeDetail& detail, const CZairyoTankaFile&, int& amount, int& amount95) override {
        seen = detail;
        amount = 2000;
        amount95 = 5000;
        return true;
    }
    CBukakeDetail seen;
};

class BukakeDetailDialog : public ::testing::Test {
protected:
    // Replaces any earlier dialog, so a test may call Open once per case. The 金額 values and the
    // estimate context are set only when a test has pointed context at one, which is what makes
    // the kingaku, gokei and sanko widgets appear.
    void Open(int gyomu, const CBukakeDetail& detail = Detail()) {
        dialog = std::make_unique<CBukakeDetailDlg>();
        dialog->SetGyomuCode(gyomu);
        dialog->SetShubetsuName("基準点測量");
        dialog->SetDetail(detail);
        dialog->SetHenkaritsuFile(Henkaritsu());
        dialog->SetTankaFile(Tanka());
        dialog->SetZairyoTankaFile(Zairyo());
        if (context) {
            dialog->SetKingaku(12345);
            dialog->SetGokeiKingaku(99999);
            dialog->SetSankoKingakuContext(context);
        }
        dialog->show();
        // Waits until the dialog is on screen before looking up grid and totals, so visibility
        // checks see its laid-out state.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), kHangMs));
        grid = dialog->findChild<CSpreadSheet*>("grid");
        totals = dialog->findChild<CSpreadSheet*>("totals");
    }
    template <class W = QPushButton>
    W* Get(const char* name) {
        // A missing widget is reported as a test failure carrying its object name.
        W* w = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Visibility relative to the dialog: a widget counts as shown when the dialog would show it,
    // whatever the state of windows outside it.
    bool Shown(const char* name) { return Get<QWidget>(name)->isVisibleTo(dialog.get()); }
    // The Change signal, emitted as after a user edit, is what the dialog reacts to: it parses the
    // text, stores it in the detail and updates the totals.
    void Type(int col, int row, const char* text) {
        grid->SetCellText(col, row, Tx(text));
        emit grid->Change(col, row);
    }
    // True only when the click left the dialog accepted; a refused check keeps result() away from
    // Accepted.
    bool Ok() {
        Get("ok")->click();
        return dialog->result() == QDialog::Accepted;
    }

    ScriptedHost host;
    // Null by default, so Open leaves the estimate widgets hidden; only the 参考金額 test sets it.
    ScriptedContext* context = nullptr;
    std::unique_ptr<CBukakeDetailDlg> dialog;
    CSpreadSheet* grid = nullptr;
    CSpreadSheet* totals = nullptr;
};

}  // namespace

TEST_F(BukakeDetailDialog, FillsTheGridHeadersTotalsAndFields) {
    Open(1);
    EXPECT_EQ(dialog->windowTitle(), Tx("歩掛データ詳細設定"));
    EXPECT_EQ(Get<QLabel>("shubetsu")->text(), Tx("基準点測量"));
    EXPECT_EQ(Get<CZo_Edit>("formula")->text(), Tx("H1*1.2"));
    EXPECT_EQ(Get<CZo_Edit>("quantity")->text(), Tx("1.50"));
    EXPECT_EQ(Get<CZo_Edit>("rate1")->text(), Tx("10.00"));
    EXPECT_EQ(Get<CZo_Edit>("rate2")->text(), QString());
    QComboBox* h1 = Get<QComboBox>("h1");
    ASSERT_EQ(h1->count(), 3);
    EXPECT_EQ(h1->itemText(1), Tx("(変化率)地形"));
    EXPECT_EQ(h1->itemText(2), Tx("(補正率)工期"));
    // 11 is the third entry: "なし" first, then the group's records in file order.
    EXPECT_EQ(h1->currentIndex(), 2);
    EXPECT_EQ(Get<QComboBox>("h2")->currentIndex(), 0);  // a code the group lacks shows "なし"
    EXPECT_EQ(Get<QComboBox>("type")->count(), 34);
    EXPECT_EQ(Get<QComboBox>("type")->itemText(13), Tx("補正式タイプ(H8に設定)"));
    // The type choice starts locked, and an F5 key press sent to the dialog unlocks it.
    EXPECT_FALSE(Get<QComboBox>("type")->isEnabled());
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &f5);
    EXPECT_TRUE(Get<QComboBox>("type")->isEnabled());

    // Rows past the lines are hidden.
    ASSERT_EQ(grid->GetMaxRows(), 20);
    // The grid always has 20 rows; with two lines only rows 1 and 2 stay visible.
    for (int row = 1; row <= 20; ++row) {
        grid->SetRow(row);
        EXPECT_EQ(grid->GetRowHidden(), row > 2) << row;
    }
    // Headers name the trades, coloured by kind; a trade the master lacks leaves the header empty.
    EXPECT_EQ(grid->GetCellText(3, 0), Tx("技師長"));
    EXPECT_EQ(grid->GetCellText(4, 0), Tx("測量助手"));
    EXPECT_EQ(grid->GetCellText(5, 0), QString());
    grid->SetRow(0);
    grid->SetCol(3);
    // Black for trade 1001 of the default kind, 0xFF4040 for 1005 of kind 1.
    EXPECT_EQ(grid->GetForeColor(), 0x000000u);
    grid->SetCol(4);
    EXPECT_EQ(grid->GetForeColor(), 0xFF4040u);

    EXPECT_EQ(grid->GetCellText(1, 1), Tx("外業"));
    EXPECT_EQ(grid->GetCellValueInt(2, 1), 1);
    // Grid columns 3 onward map to m_columns[0] onward, shown with four decimals. Column 13 holds
    // the row sum: 1.5 + 2.0 = 3.5 and 0.5 + 0.25 = 0.75.
    EXPECT_EQ(grid->GetCellText(3, 1), Tx("1.5000"));
    EXPECT_EQ(grid->GetCellText(3, 2), QString());
    EXPECT_EQ(grid->GetCellText(13, 1), Tx("3.5000"));
    EXPECT_EQ(grid->GetCellText(13, 2), Tx("0.7500"));
    // The totals sheet has a single row summing each column over the lines: column 4 is 2.0 + 0.5
    // = 2.5, and column 13 is 3.5 + 0.75 = 4.25.
    EXPECT_EQ(totals->GetMaxRows(), 1);
    EXPECT_EQ(totals->GetCellText(4, 1), Tx("2.5000"));
    EXPECT_EQ(totals->GetCellText(13, 1), Tx("4.2500"));
}

TEST_F(BukakeDetailDialog, EditsAreStoredNudgedAndTotalsFollow) {
    Open(1);
    Type(3, 2, "0.29");  // 0.29 × 100 lies just below 29
    EXPECT_EQ(dialog->GetDetail().GetLine(1)->m_columns[0], 29);
    EXPECT_EQ(grid->GetCellText(13, 2), Tx("1.0400"));
    EXPECT_EQ(totals->GetCellText(3, 1), Tx("1.7900"));
    EXPECT_EQ(totals->GetCellText(13, 1), Tx("4.5400"));
    Type(4, 1, "");  // an emptied cell stores 0
    EXPECT_EQ(dialog->GetDetail().GetLine(0)->m_columns[1], 0);
    // Removing the 2.0 leaves the grand total at 4.54 − 2.0 = 2.54.
    EXPECT_EQ(totals->GetCellText(13, 1), Tx("2.5400"));
    Type(3, 2, "30000000");  // past what ×100 holds: refused, 0.29 and its cell kept
    EXPECT_EQ(std::pair(dialog->GetDetail().GetLine(1)->m_columns[0], grid->GetCellText(3, 2)), std::pair(29, Tx("0.2900")));
    // The range follows from int32 storage at ×100: 2147483647 / 100 = 21474836.47, and 30000000 ×
    // 100 lies past it.
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"数値は -21474836.47～21474836.47 の範囲で入力してください。"});
    // Column 1 takes a choice index; index 0 stores the 作業区分 "外業" in the line's name.
    grid->SetCellValueInt(1, 2, 0);
    emit grid->Change(1, 2);
    EXPECT_EQ(dialog->GetDetail().GetLine(1)->m_name, "外業");
    grid->SetCellCheck(2, 2, 1);
    emit grid->Change(2, 2);
    EXPECT_EQ(dialog->GetDetail().GetLine(1)->m_value, 1);

    // クリア over the whole grid as the grid reports it (−1 corners): column 2 stays.
    emit grid->BlockSelected(-1, -1, -1, -1);
    // Names are emptied and every column is reset to kUnset, while m_value, set to 1 on both lines
    // beforehand, survives.
    Get("clear")->click();
    for (int i = 0; i < 2; ++i) {
        const CBukakeDetailLine& line = *dialog->GetDetail().GetLine(i);
        EXPECT_EQ(line.m_name, "") << i;
        EXPECT_EQ(line.m_value, 1) << i;
        for (int32_t v : line.m_columns) EXPECT_EQ(v, kUnset) << i;
    }
    EXPECT_EQ(grid->GetCellValueInt(2, 1), 1);
    EXPECT_EQ(totals->GetCellText(13, 1), Tx("0.0000"));

    // Delete clears the block too; a 0 corner (the header row) is cut to the lines.
    Type(5, 1, "2");
    emit grid->BlockSelected(5, 0, 5, 1);
    short key = 46;
    emit grid->KeyDown(key, 0);
    // Column 5 maps to m_columns[2], which held 2 from the Type above.
    EXPECT_EQ(dialog->GetDetail().GetLine(0)->m_columns[2], kUnset);
}

TEST_F(BukakeDetailDialog, ChoosingATradeAndNashiForAColumn) {
    Open(1);
    // A single cell in a trade column enables the trade button; a block spanning two columns
    // disables it, since a choice applies to one column.
    emit grid->Click(5, 1);
    ASSERT_TRUE(Get("shokushu")->isEnabled());
    emit grid->BlockSelected(5, 1, 6, 1);
    EXPECT_FALSE(Get("shokushu")->isEnabled());
    emit grid->Click(5, 1);
    ScriptedDialogs dialogs;
    dialogs.Expect<CShokushuSelectDlg>([](CShokushuSelectDlg& d) {
        EXPECT_EQ(d.windowTitle(), Tx("職種名称選択"));
        EXPECT_EQ(d.GetSelection(), 0);  // the column's trade is not in the master
        // The list shows "なし" and then the master's trades, so index 3 is 1005, the third trade.
        d.findChild<QComboBox*>("list")->setCurrentIndex(3);
        return IDOK;
    });
    Get("shokushu")->click();
    // Column 5 is m_shokushu[2], and 1005 replaces the unknown 9999.
    EXPECT_EQ(dialog->GetDetail().m_shokushu[2], 1005);
    EXPECT_EQ(grid->GetCellText(5, 0), Tx("測量助手"));
    grid->SetRow(0);
    grid->SetCol(5);
    EXPECT_EQ(grid->GetForeColor(), 0xFF4040u);

    // A click on a header chooses for that column.
    dialogs.Expect<CShokushuSelectDlg>([](CShokushuSelectDlg& d) {
        EXPECT_EQ(d.GetSelection(), 3);
        d.findChild<QComboBox*>("list")->setCurrentIndex(0);
        return IDOK;
    });
    // Column 4 held 1005, so the dialog opens on 3. Choosing "なし" at index 0 stores kUnset,
    // empties the header and turns it black again.
    emit grid->Click(4, 0);
    EXPECT_EQ(dialog->GetDetail().m_shokushu[1], kUnset);
    EXPECT_EQ(grid->GetCellText(4, 0), QString());
    grid->SetCol(4);
    EXPECT_EQ(grid->GetForeColor(), 0x000000u);
    // Both queued dialogs were consumed, so each step really opened one.
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(BukakeDetailDialog, OkRefusesMissingKubunAndBadFormulasCheckedWhole) {
    // One character plus 150 two-character "+1" pairs gives 301 characters.
    std::string longValid = "1";  // 301 characters
    for (int i = 0; i < 150; ++i) longValid += "+1";
    struct Case {
        const char* kubun;  // of line 2
        std::string formula;
        const char* message;  // null: accepted
    };
    const Case cases[] = {
        {"", "1", masteredittext::kSakugyoKubunMissing},
        {"内業", "", masteredittext::kFormulaMissing},
        {"内業", "1++2", masteredittext::kFormulaInvalid},
        {"内業", longValid + "*", masteredittext::kFormulaInvalid},
        {"内業", longValid, nullptr},
    };
    for (const Case& c : cases) {
        host.messages.clear();
        Open(1);
        Type(1, 2, c.kubun);
        Get<CZo_Edit>("formula")->setText(QString::fromStdString(c.formula));
        EXPECT_EQ(Ok(), c.message == nullptr) << c.formula;
        EXPECT_EQ(host.MessageTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.formula;
        // On the missing 作業区分, the active cell moves to that column of the offending line, grid
        // row 2.
        if (c.message == masteredittext::kSakugyoKubunMissing) {
            EXPECT_EQ(grid->GetActiveCol(), 1);
            EXPECT_EQ(grid->GetActiveRow(), 2);
        }
    }
    // A line with a 作業区分 and no values passes; one with neither too.
    CBukakeDetail detail = Detail();
    // Two added lines must not block OK: one with a 作業区分 and no columns, and one with no name and
    // only a 0 value.
    AddLine(detail, "外業", {});
    AddLine(detail, "", {0});
    host.messages.clear();
    Open(1, detail);
    EXPECT_TRUE(Ok());
}

TEST_F(BukakeDetailDialog, WhatEach業務Shows) {
    // Each row states, for one 業務, the option check's state and text and the first rate's label.
    // It also gives whether rates 2 and 3 are editable, whether the check column is locked, and
    // whether the print buttons, 費目 radios and 補助式 check are shown.
    struct Case {
        int gyomu;
        bool optionEnabled;
        const char* optionText;
        const char* rate1Label;
        bool rates23Enabled[2];
        bool checkColumnLocked;
        bool prints, himoku, hojo;
    };
    const Case cases[] = {
        {1, true, "単価の端数計算方法では丸めない", "機械経費率(%) :", {true, true}, false, true, true, false},
        {2, true, "プログラム金額を使用する", "電子計算機使用料率(%) :", {false, false}, true, true, false, false},
        {3, false, "プログラム金額を使用する", "機械経費率(%) :", {false, true}, false, false, false, false},
        {4, false, "プログラム金額を使用する", "機械経費率(%) :", {false, true}, true, false, false, false},
        {6, true, "単価の端数計算方法では丸めない", "機械経費率(%) :", {true, true}, false, true, true, true},
        {7, true, "プログラム金額を使用する", "電子計算機使用料率(%) :", {false, false}, true, true, false, false},
    };
    for (const Case& c : cases) {
        Open(c.gyomu);
        EXPECT_EQ(Get<QCheckBox>("option")->isEnabled(), c.optionEnabled) << c.gyomu;
        EXPECT_EQ(Get<QCheckBox>("option")->text(), Tx(c.optionText)) << c.gyomu;
        QStringList labels;
        for (QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
        EXPECT_TRUE(labels.contains(Tx(c.rate1Label))) << c.gyomu;
        EXPECT_EQ(Get<CZo_Edit>("rate2")->isEnabled(), c.rates23Enabled[0]) << c.gyomu;
        EXPECT_EQ(Get<CZo_Edit>("rate3")->isEnabled(), c.rates23Enabled[1]) << c.gyomu;
        // Cell (2, 1), the first line's check column, is read for lock and background: grey
        // 0xC0C0C0 when locked, white otherwise.
        grid->SetRow(1);
        grid->SetCol(2);
        EXPECT_EQ(grid->GetLock(), c.checkColumnLocked) << c.gyomu;
        EXPECT_EQ(grid->GetBackColor(), c.checkColumnLocked ? 0xC0C0C0u : 0xFFFFFFu) << c.gyomu;
        // The print buttons may be hidden but are never disabled.
        for (const char* name : {"daikapreview", "daikaprint", "meisaipreview", "meisaiprint"}) {
            EXPECT_EQ(Shown(name), c.prints) << c.gyomu << name;
            EXPECT_TRUE(Get(name)->isEnabled()) << name;
        }
        EXPECT_EQ(Shown("himoku1"), c.himoku) << c.gyomu;
        EXPECT_EQ(Shown("seikahingroup"), c.himoku) << c.gyomu;
        EXPECT_EQ(Shown("usehojo"), c.hojo) << c.gyomu;
        EXPECT_FALSE(Shown("hojo")) << c.gyomu;
        EXPECT_FALSE(Shown("kingaku")) << c.gyomu;  // no estimate context
        EXPECT_FALSE(Shown("sanko")) << c.gyomu;
    }
}

TEST_F(BukakeDetailDialog, HimokuModeRadiosAndTheSeikahinList) {
    Open(1);
    // Mode 1 (the default): rates here, no 設定.
    EXPECT_TRUE(Get<QRadioButton>("himoku1")->isChecked());
    EXPECT_TRUE(Shown("rate1"));
    EXPECT_FALSE(Shown("himoku"));
    // Mode 0 hides the rate fields and shows the 設定 button that opens the 費目 dialog.
    Get<QRadioButton>("himoku0")->click();
    EXPECT_FALSE(Shown("rate1"));
    EXPECT_FALSE(Shown("rate3"));
    EXPECT_TRUE(Shown("himoku"));
    QComboBox* seikahin = Get<QComboBox>("seikahin");
    // The list holds "なし" plus the kind-5 materials 1003 and 1004, and m_zairyoId 1004 selects
    // index 2.
    ASSERT_EQ(seikahin->count(), 3);
    EXPECT_EQ(seikahin->itemText(0), Tx("なし"));
    EXPECT_EQ(seikahin->itemText(2), Tx("検定料B"));
    EXPECT_EQ(seikahin->currentIndex(), 2);
    // Index 1 stores 1003; h1 at "なし" stores kUnset, and h8 at index 1 stores record 10.
    seikahin->setCurrentIndex(1);
    Get<QComboBox>("h1")->setCurrentIndex(0);
    Get<QComboBox>("h8")->setCurrentIndex(1);
    ASSERT_TRUE(Ok());
    // Everything else equals Detail(), so h2's unknown 99 is kept although its combo showed "なし".
    CBukakeDetail expected = Detail();
    expected.m_himokuMode = 0;
    expected.m_zairyoId = 1003;
    expected.m_henkaritsu[0] = kUnset;
    expected.m_henkaritsu[7] = 10;
    EXPECT_EQ(dialog->GetDetail(), expected);
}

TEST_F(BukakeDetailDialog, SubDialogsEditTheCopyOnlyOnOk) {
    // 補助式 on and 費目 mode 0, opened on 業務 6, where both the 補助式 check and the 費目 radios are shown.
    CBukakeDetail detail = Detail();
    detail.m_useAuxiliary = 1;
    detail.m_auxiliary[0] = "2";
    detail.m_himokuMode = 0;
    Open(6, detail);
    EXPECT_TRUE(Shown("hojo"));
    // Unchecking hides the 補助式 button, and checking again brings it back.
    Get<QCheckBox>("usehojo")->click();
    EXPECT_FALSE(Shown("hojo"));
    Get<QCheckBox>("usehojo")->click();
    ASSERT_TRUE(Shown("hojo"));
    ASSERT_TRUE(Shown("himoku"));

    // Dialogs are answered in queue order. The first 補助式 run is cancelled and the second accepted,
    // then the same for 費目, whose accepted run opens the trade list and the material edit in turn.
    ScriptedDialogs dialogs;
    dialogs.Expect<CBukakeHojoShikiDlg>([](CBukakeHojoShikiDlg& d) {
        d.findChild<CZo_Edit*>("s2")->setText(Tx("9"));
        return IDCANCEL;
    });
    dialogs.Expect<CBukakeHojoShikiDlg>([](CBukakeHojoShikiDlg& d) {
        EXPECT_EQ(d.findChild<CZo_Edit*>("s1")->text(), Tx("2"));
        d.findChild<CZo_Edit*>("s2")->setText(Tx("S1*3"));
        return IDOK;
    });
    dialogs.Expect<CHimokuDlg>([](CHimokuDlg& d) {
        d.findChild<QPushButton*>("add")->click();
        return IDCANCEL;
    });
    dialogs.Expect<CHimokuDlg>([](CHimokuDlg& d) {
        EXPECT_EQ(d.findChild<QLabel*>("shubetsu")->text(), Tx("基準点測量"));
        d.findChild<QPushButton*>("add")->click();
        // The new item's material is chosen and an item of the price list edited on the way.
        emit d.findChild<CSpreadSheet*>("grid")->Click(2, 1);
        return IDOK;
    });
    dialogs.Expect<CShokushuSelectDlg>([](CShokushuSelectDlg& d) {
        QComboBox* list = d.findChild<QComboBox*>("list");
        list->setCurrentIndex(1);
        d.findChild<QPushButton*>("edit")->click();
        list->setCurrentIndex(1);  // the list came back to the item given: none
        return IDOK;
    });
    dialogs.Expect<CZairyoTankaItemDlg>([](CZairyoTankaItemDlg& d) {
        d.findChild<CZo_Edit*>("name")->setText(Tx("木杭"));
        return IDOK;
    });
    Get("hojo")->click();
    // The cancelled run discarded its "9". The accepted run showed m_auxiliary[0] as s1 and stored
    // "S1*3".
    EXPECT_EQ(dialog->GetDetail().m_auxiliary[1], "");
    Get("hojo")->click();
    EXPECT_EQ(dialog->GetDetail().m_auxiliary[1], "S1*3");
    Get("himoku")->click();
    int changed = 0;
    // A flag of -1 after the cancelled 費目 run means the material prices were not touched, and the
    // added item was dropped as well.
    dialog->GetZairyoTankaFile(&changed);
    EXPECT_EQ(changed, -1);
    EXPECT_EQ(dialog->GetDetail().GetHimokuSet().GetHimokuCount(), 0);
    Get("himoku")->click();
    EXPECT_EQ(dialogs.Pending(), 0u);
    const CZairyoTankaFile& zairyo = dialog->GetZairyoTankaFile(&changed);
    // The accepted run leaves the renamed material in the dialog's copy of the price list, with
    // its change flag no longer -1.
    EXPECT_NE(changed, -1);
    EXPECT_EQ(zairyo.FindItem(1005)->m_name, "木杭");

    ASSERT_TRUE(Ok());
    // The new 費目 item carries 1005 in m_values[1], taken from the material choice.
    CBukakeDetail expected = detail;
    expected.m_auxiliary[1] = "S1*3";
    auto item = std::make_unique<CBukakeHimoku>();
    item->m_values[1] = 1005;
    expected.GetHimokuSet().AddHimoku(std::move(item));
    expected.GetHimokuSet().m_bases = {0, 0, 0};  // "なし" in every group is saved as 0
    EXPECT_EQ(dialog->GetDetail(), expected);
}

TEST_F(BukakeDetailDialog, SankoKingakuAsksTheEstimateContext) {
    // Pointing context at a context makes Open pass the amounts and the context, which shows the
    // amount labels and the 参考金額 button.
    ScriptedContext scripted;
    context = &scripted;
    Open(1);
    EXPECT_TRUE(Shown("kingaku"));
    EXPECT_TRUE(Shown("gokei"));
    EXPECT_TRUE(Shown("sanko"));
    EXPECT_EQ(Get<QLabel>("kingaku")->text(), Tx(" 金額 ： 12345円"));
    EXPECT_EQ(Get<QLabel>("gokei")->text(), Tx(" 合計 ： 99999円"));
    // With a context, the detail's defining fields are locked and the trade, option and print
    // controls are hidden, while line values and rates stay editable.
    for (const char* name : {"formula", "quantity", "unit", "type", "h1", "h8"})
        EXPECT_FALSE(Get<QWidget>(name)->isEnabled()) << name;
    for (const char* name : {"shokushu", "option", "daikapreview", "meisaiprint"}) EXPECT_FALSE(Shown(name)) << name;
    Type(3, 2, "1");
    Get<CZo_Edit>("rate1")->setText(Tx("12.34"));
    Get("sanko")->click();
    // The context is handed the edited detail, with grid "1" as 100 and rate "12.34" as 1234, both
    // ×100.
    EXPECT_EQ(scripted.seen.GetLine(1)->m_columns[0], 100);
    EXPECT_EQ(scripted.seen.m_rates[0], 1234);
    // The labels then show the amounts the context returned.
    EXPECT_EQ(Get<QLabel>("kingaku")->text(), Tx(" 金額 ： 2000円"));
    EXPECT_EQ(Get<QLabel>("gokei")->text(), Tx(" 合計 ： 5000円"));
}

TEST(DetailDialogRun, CancelChecksNothingAndOkHandsBackTheEditedDetail) {
    // The same script runs once for Cancel and once for OK. Cancel with an empty formula must
    // raise no message, so the checks apply only on OK.
    for (int result : {IDCANCEL, IDOK}) {
        ScriptedHost host;
        ScriptedDialogs dialogs;
        dialogs.Expect<CBukakeDetailDlg>([result](CBukakeDetailDlg& d) {
            // Only the accepted run gets a formula, since an empty one is refused at OK.
            d.findChild<CZo_Edit*>("formula")->setText(result == IDOK ? Tx("H1*2") : QString());
            d.findChild<CZo_Edit*>("quantity")->setText(Tx("2.5"));
            d.findChild<CZo_Edit*>("unit")->clear();
            d.findChild<CZo_Edit*>("rate3")->clear();
            // On 業務 2 the option reads "プログラム金額を使用する", so the click stores m_programKingaku 1.
            d.findChild<QCheckBox*>("option")->click();
            return result;
        });
        CBukakeDetailDlg dialog;
        dialog.SetGyomuCode(2);
        dialog.SetDetail(Detail());
        dialog.SetHenkaritsuFile(Henkaritsu());
        dialog.SetTankaFile(Tanka());
        dialog.SetZairyoTankaFile(Zairyo());
        EXPECT_EQ(dialog.DoModal(), result);
        EXPECT_TRUE(host.messages.empty());
        if (result != IDOK) continue;
        CBukakeDetail expected = Detail();
        expected.m_formula = "H1*2";
        // "2.5" is stored ×100 as 250; the cleared unit becomes "" and the cleared third rate
        // becomes kUnset.
        expected.m_quantity = 250;
        expected.m_unit = "";
        expected.m_rates[2] = kUnset;
        expected.m_programKingaku = 1;
        EXPECT_EQ(dialog.GetDetail(), expected);
    }
}
