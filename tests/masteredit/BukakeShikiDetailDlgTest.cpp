// The 土質 expense-detail dialog (CBukakeShikiDetailDlg): priced lines with their kinds, names, locks
// and colours, the line commands, the name choice with edited material prices, Z1/Z2 and OK.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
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
#include "masteredit/BukakeShikiDetailDlg.h"
#include "masteredit/MasterEditTexts.h"
#include "masteredit/SankoKingakuContext.h"
#include "masteredit/ShokushuSelectDlg.h"
#include "masteredit/ZairyoTankaItemDlg.h"

using namespace masterbuild;

namespace {

// Two rate rows: the name choice test relies on 1001 sitting at index 1 of the labour list and
// 1005 at index 2.
CTankaFile Tanka() {
    CTankaFile f;
    AddTankaRow(f, 1001, "技師長", {50000});
    AddTankaRow(f, 1005, "作業員", {20000}).m_kind = 1;
    return f;
}

// Group 4 is the same number Open passes as business code, and record 20 is the one Detail names
// in m_henkaritsu[0], which the h1 box shows at index 1.
CHenkaritsuFile Henkaritsu() {
    CHenkaritsuFile f;
    AddTableRecord(AddGroup(f, 4), 20, "地盤");
    return f;
}

// 砂 and セメント are material kind 0, the kind the list for the second line (kind 3) shows; ボーリングマシン
// is kind 2 and names the third line.
CZairyoTankaFile Zairyo() {
    CZairyoTankaFile f;
    AddZairyoItem(f, 1000, 0, "砂", 100);
    AddZairyoItem(f, 1001, 0, "セメント", 900);
    AddZairyoItem(f, 1002, 2, "ボーリングマシン", 5000);
    return f;
}

// A line of this layout: kind, id, quantity ×100 and the 損率 text.
void AddPriced(CBukakeDetail& d, int kind, int32_t id, int32_t quantity, const std::string& loss = "") {
    // The loss text goes both into AddLine and into m_name, the field the fourth grid column
    // edits, as the 10% edit in the first test shows.
    CBukakeDetailLine& line = AddLine(d, loss, {kind, id, quantity});
    line.m_name = loss;
}

// Three used lines and two unused ones.
CBukakeDetail Detail(bool full = false) {
    CBukakeDetail d;
    // H1 is the formula the last test clears before cancelling; bukakeType 4 is the type box's
    // index.
    d.m_formula = "H1";
    d.m_henkaritsu[0] = 20;
    d.m_bukakeType = 4;
    d.m_shokushu[0] = 4;    // Z1: 材料費計
    d.m_shokushu[1] = 8;    // Z2: 人件費計
    // Rates are stored ×100 and read crosswise: m_rates[2] (1250) fills the Z1 field as 12.50 and
    // m_rates[0] (300) the Z2 field as 3.00, while the middle slot stays unset.
    d.m_rates = {300, kUnset, 1250};
    // Quantity 150 shows as 1.5000 and 200 as 2.0000; the second line keeps quantity 0 beside its
    // 5% loss.
    AddPriced(d, 1, 1001, 150, "");
    AddPriced(d, 3, 1000, 0, "5%");
    AddPriced(d, 4, 1002, 200, "");
    // With full every line is used (kinds 1, 3, 4, 2, 5); otherwise the last two have kind 0 and
    // no id, the unused lines the row commands look for.
    AddPriced(d, full ? 2 : 0, full ? 1005 : kUnset, kUnset);
    AddPriced(d, full ? 5 : 0, kUnset, kUnset);
    return d;
}

class ShikiDialog : public ::testing::Test {
protected:
    // Each call builds a fresh dialog, so a test may reopen with another detail; host lives for
    // the whole test and keeps the messages of every opening.
    void Open(const CBukakeDetail& detail = Detail()) {
        dialog = std::make_unique<CBukakeShikiDetailDlg>();
        dialog->SetGyomuCode(4);
        dialog->SetShubetsuName("機械ボーリング");
        dialog->SetDetail(detail);
        dialog->SetHenkaritsuFile(Henkaritsu());
        dialog->SetTankaFile(Tanka());
        dialog->SetZairyoTankaFile(Zairyo());
        dialog->show();
        // The findChild lookups and emitted signals below act on the shown dialog; kHangMs bounds
        // the wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), kHangMs));
        grid = dialog->findChild<CSpreadSheet*>("grid");
    }
    template <class W = QPushButton>
    W* Get(const QString& name) {
        W* w = dialog->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Column 3 stands for the whole row here; the fore colour read there is the one the line's
    // kind sets.
    COLORREF RowColour(int row) {
        grid->SetRow(row);
        grid->SetCol(3);
        return grid->GetForeColor();
    }
    bool Locked(int col, int row) {
        grid->SetRow(row);
        grid->SetCol(col);
        return grid->GetLock();
    }
    // Reads through GetDetail, so each check sees the dialog's working copy after the last signal.
    const CBukakeDetailLine& LineAt(int i) { return *dialog->GetDetail().GetLine(i); }
    std::vector<int> Kinds() {
        std::vector<int> kinds;
        for (int i = 0; i < dialog->GetDetail().GetLineCount(); ++i) kinds.push_back(LineAt(i).m_columns[0]);
        return kinds;
    }

    ScriptedHost host;
    std::unique_ptr<CBukakeShikiDetailDlg> dialog;
    CSpreadSheet* grid = nullptr;
};

}  // namespace

TEST_F(ShikiDialog, LinesShowTheirKindNameQuantityLockAndColour) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), Tx("歩掛データ詳細設定"));
    EXPECT_EQ(Get<QComboBox>("type")->itemText(13), Tx("補正式タイプ"));
    EXPECT_EQ(Get<QComboBox>("type")->currentIndex(), 4);
    EXPECT_EQ(Get<QComboBox>("h1")->currentIndex(), 1);
    EXPECT_TRUE(Get<QCheckBox>("option")->isVisibleTo(dialog.get()));
    // The grid has 20 rows, but only as many as the detail has lines (5) are shown.
    for (int row = 1; row <= 20; ++row) {
        grid->SetRow(row);
        EXPECT_EQ(grid->GetRowHidden(), row > 5) << row;
    }
    EXPECT_EQ(grid->GetCellText(1, 1), Tx("直接人件費"));
    EXPECT_EQ(grid->GetCellText(2, 1), Tx("技師長"));
    EXPECT_EQ(grid->GetCellText(3, 1), Tx("1.5000"));
    EXPECT_EQ(grid->GetCellText(2, 2), Tx("砂"));
    EXPECT_EQ(grid->GetCellText(3, 2), Tx("0"));
    EXPECT_EQ(grid->GetCellText(4, 2), Tx("5%"));
    EXPECT_EQ(grid->GetCellText(2, 3), Tx("ボーリングマシン"));
    // The fore colour follows the kind: kinds 1, 3 and 4 each get their own, kind 0 the grey.
    EXPECT_EQ(RowColour(1), 0x000000u);
    EXPECT_EQ(RowColour(2), 0xFF00FFu);
    EXPECT_EQ(RowColour(3), 0x000080u);
    // The blank kind locks and greys its row.
    EXPECT_EQ(RowColour(4), 0xC0C0C0u);
    EXPECT_TRUE(Locked(3, 4));
    EXPECT_TRUE(Locked(4, 4));
    EXPECT_FALSE(Locked(3, 1));
    // Setting row 3's kind to 0 and firing Change, as an edit would, greys and locks that line at
    // once.
    grid->SetCellValueInt(1, 3, 0);
    emit grid->Change(1, 3);
    EXPECT_TRUE(Locked(3, 3));
    EXPECT_EQ(RowColour(3), 0xC0C0C0u);

    // A kind change clears the name and id and keeps the quantity.
    grid->SetCellValueInt(1, 1, 2);
    emit grid->Change(1, 1);
    EXPECT_EQ(LineAt(0).m_columns[0], 2);
    EXPECT_EQ(LineAt(0).m_columns[1], kUnset);
    EXPECT_EQ(LineAt(0).m_columns[2], 150);
    EXPECT_EQ(grid->GetCellText(2, 1), QString());
    EXPECT_EQ(RowColour(1), 0xFF0000u);
    // Quantities are ×100: 0.29 becomes 29.
    grid->SetCellText(3, 2, Tx("0.29"));
    emit grid->Change(3, 2);
    EXPECT_EQ(LineAt(1).m_columns[2], 29);
    grid->SetCellText(3, 2, Tx("30000000"));  // past what ×100 holds: refused, 0.29 kept
    emit grid->Change(3, 2);
    EXPECT_EQ(LineAt(1).m_columns[2], 29);
    // After a refusal the cell is redrawn from the kept value with four decimals.
    EXPECT_EQ(grid->GetCellText(3, 2), Tx("0.2900"));
    grid->SetCellText(3, 2, Tx("-1"));  // below 0, which the cell never shows: refused too
    emit grid->Change(3, 2);
    EXPECT_EQ(LineAt(1).m_columns[2], 29);
    // Both refusals give the same text; its upper bound is the int32 maximum 2147483647 divided by
    // 100.
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>(2, "数値は 0.00～21474836.47 の範囲で入力してください。"));
    grid->SetCellText(4, 2, Tx("10%"));
    emit grid->Change(4, 2);
    EXPECT_EQ(LineAt(1).m_name, "10%");
}

TEST_F(ShikiDialog, RowDeleteAndInsertKeepTheNumberOfLines) {
    Open();
    // Row 4 is a kind-0 line with no id.
    emit grid->Click(1, 4);
    EXPECT_FALSE(Get("rowdelete")->isEnabled());  // no id on an unused line
    Get("rowinsert")->click();                    // nothing on an unused line
    EXPECT_EQ(dialog->GetDetail(), Detail());
    emit grid->Click(1, 1);
    ASSERT_TRUE(Get("rowdelete")->isEnabled());
    // Deleting shifts the lines up and refills the end with an unused line, so the count stays
    // five.
    Get("rowdelete")->click();
    EXPECT_EQ(Kinds(), (std::vector<int>{3, 4, 0, 0, 0}));
    EXPECT_EQ(LineAt(0).m_name, "5%");
    EXPECT_EQ(LineAt(2).m_columns[1], kUnset);
    // The grid follows: row 1 now shows the former second line's material.
    EXPECT_EQ(grid->GetCellText(2, 1), Tx("砂"));

    emit grid->Click(1, 2);
    // Inserting at row 2 puts a kind-1 line without an id there and pushes the rest down into the
    // first unused line.
    Get("rowinsert")->click();
    EXPECT_EQ(Kinds(), (std::vector<int>{3, 1, 4, 0, 0}));
    EXPECT_EQ(LineAt(1).m_columns[1], kUnset);
    EXPECT_EQ(LineAt(2).m_columns[1], 1002);
    EXPECT_TRUE(host.messages.empty());

    // A free line below takes the insert even when the last line is in use: only the lines down to it
    // move, the ones after it stay.
    CBukakeDetail gap = Detail(true);
    *gap.GetLine(2) = *Detail().GetLine(3);  // the third line unused
    // Kinds are now 1, 3, 0, 2, 5: the free slot is the third.
    Open(gap);
    emit grid->Click(1, 2);
    Get("rowinsert")->click();
    // The 3 moves down into the free third slot, while 2 and 5 keep their places.
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 1, 3, 2, 5}));
    EXPECT_EQ(LineAt(1).m_columns[1], kUnset);
    EXPECT_EQ(LineAt(2).m_columns[1], 1000);
    EXPECT_EQ(LineAt(3).m_columns[1], 1005);
    EXPECT_TRUE(host.messages.empty());

    // With every line in use nothing is lost: the user is told and nothing changes.
    Open(Detail(true));
    emit grid->Click(1, 2);
    Get("rowinsert")->click();
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{masteredittext::kCannotInsert});
    EXPECT_EQ(dialog->GetDetail(), Detail(true));
}

TEST_F(ShikiDialog, Z1AndZ2RoundTripThroughTheRadios) {
    struct Case {
        int z1Stored, z2Stored;
        int z1Radio, z2Radio;
    };
    // Each case pairs stored bits with a radio index: for Z1 4↔3 and 16↔5, for Z2 8↔4 and 4↔3, and
    // 1↔1, 2↔2; 3 is no single choice and 16 has no Z2 radio, so both fall to なし (0), as do kUnset
    // and 0.
    const Case loads[] = {{4, 8, 3, 4}, {16, 4, 5, 3}, {1, 2, 1, 2}, {3, 16, 0, 0}, {kUnset, 0, 0, 0}};
    for (const Case& c : loads) {
        CBukakeDetail detail = Detail();
        detail.m_shokushu[0] = c.z1Stored;
        detail.m_shokushu[1] = c.z2Stored;
        Open(detail);
        EXPECT_TRUE(Get<QRadioButton>(QStringLiteral("z1_%1").arg(c.z1Radio))->isChecked()) << c.z1Stored;
        EXPECT_TRUE(Get<QRadioButton>(QStringLiteral("z2_%1").arg(c.z2Radio))->isChecked()) << c.z2Stored;
        // A rate field is enabled only beside a chosen method.
        EXPECT_EQ(Get<CZo_Edit>("z1rate")->isEnabled(), c.z1Radio > 0);
        EXPECT_EQ(Get<CZo_Edit>("z2rate")->isEnabled(), c.z2Radio > 0);
    }
    Open();
    EXPECT_EQ(Get<CZo_Edit>("z1rate")->text(), Tx("12.50"));
    EXPECT_EQ(Get<CZo_Edit>("z2rate")->text(), Tx("3.00"));
    // "なし" stores 0 and unsets the rate though the field holds a number; rates are nudged.
    Get<QRadioButton>("z1_0")->click();
    EXPECT_FALSE(Get<CZo_Edit>("z1rate")->isEnabled());
    // Z2 radio 3 stores 4, the same pairing the loads use.
    Get<QRadioButton>("z2_3")->click();
    Get<CZo_Edit>("z2rate")->setText(Tx("12.34"));
    // Unchecking option brings no change that the comparison below sees.
    Get<QCheckBox>("option")->setChecked(false);
    Get("ok")->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    CBukakeDetail expected = Detail();
    expected.m_shokushu[0] = 0;
    expected.m_rates[2] = kUnset;
    expected.m_shokushu[1] = 4;
    // 12.34 lands in m_rates[0], the Z2 slot, as 1234.
    expected.m_rates[0] = 1234;
    EXPECT_EQ(dialog->GetDetail(), expected);
}

TEST_F(ShikiDialog, NameChoiceTakesEveryEditedMaterial) {
    Open();
    ScriptedDialogs dialogs;
    dialogs.Expect<CShokushuSelectDlg>([](CShokushuSelectDlg& d) {
        EXPECT_EQ(d.windowTitle(), Tx("直接人件費・労務費 一覧"));
        EXPECT_EQ(d.GetSelection(), 1);
        d.findChild<QComboBox*>("list")->setCurrentIndex(2);
        return IDOK;
    });
    // A double click on the name column of row 1 opens the list for that line's kind.
    emit grid->DblClick(2, 1);
    EXPECT_EQ(LineAt(0).m_columns[1], 1005);
    EXPECT_EQ(grid->GetCellText(2, 1), Tx("作業員"));

    dialogs.Expect<CShokushuSelectDlg>([](CShokushuSelectDlg& d) {
        EXPECT_EQ(d.windowTitle(), Tx("材料費・機械器具損料・動力費 一覧"));
        QComboBox* list = d.findChild<QComboBox*>("list");
        EXPECT_EQ(list->currentIndex(), 1);  // 砂
        // The first edit renames 砂; the second, after moving to セメント, sets its price.
        d.findChild<QPushButton*>("edit")->click();
        list->setCurrentIndex(2);
        d.findChild<QPushButton*>("edit")->click();
        list->setCurrentIndex(2);  // each edit brings the list back to 砂
        return IDOK;               // セメント
    });
    dialogs.Expect<CZairyoTankaItemDlg>([](CZairyoTankaItemDlg& d) {
        d.findChild<CZo_Edit*>("name")->setText(Tx("川砂"));
        return IDOK;
    });
    dialogs.Expect<CZairyoTankaItemDlg>([](CZairyoTankaItemDlg& d) {
        d.findChild<CZo_Edit*>("price")->setText(Tx("950"));
        return IDOK;
    });
    emit grid->DblClick(2, 2);
    // All four scripted dialogs have been used.
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(LineAt(1).m_columns[1], 1001);
    EXPECT_EQ(grid->GetCellText(2, 2), Tx("セメント"));
    int changed = -1;
    // The material file comes back holding both edits, and changed is written, no longer -1.
    const CZairyoTankaFile& zairyo = dialog->GetZairyoTankaFile(&changed);
    EXPECT_NE(changed, -1);
    EXPECT_EQ(zairyo.FindItem(1000)->m_name, "川砂");
    EXPECT_EQ(zairyo.FindItem(1001)->m_price, 950.0);

    // A line of kind 5 without an item opens the list of material kind 1, which has none.
    dialogs.Expect<CShokushuSelectDlg>([](CShokushuSelectDlg& d) {
        EXPECT_EQ(d.findChild<QComboBox*>("list")->count(), 1);
        return IDOK;
    });
    // Row 4 becomes kind 5 before the double click; with only the first entry to pick, OK leaves
    // the id unset.
    grid->SetCellValueInt(1, 4, 5);
    emit grid->Change(1, 4);
    emit grid->DblClick(2, 4);
    EXPECT_EQ(LineAt(3).m_columns[1], kUnset);
}

TEST(ShikiDialogRun, CancelChecksNothingAndOkHandsBackTheEditedDetail) {
    struct Context : ISankoKingakuContext {
        // The context returns the quantity as the amount, so the label shows whatever quantity the
        // dialog passes on.
        bool CalcSankoKingaku(const CBukakeDetail& d, const CZairyoTankaFile&, int& amount, int&) override {
            amount = d.m_quantity;
            return true;
        }
    } context;
    for (int result : {IDCANCEL, IDOK}) {
        ScriptedHost host;
        ScriptedDialogs dialogs;
        dialogs.Expect<CBukakeShikiDetailDlg>([result](CBukakeShikiDetailDlg& d) {
            // Before any press the label shows SetKingaku's 700.
            EXPECT_EQ(d.findChild<QLabel*>("kingaku")->text(), Tx(" 金額 ： 700円"));
            EXPECT_FALSE(d.findChild<QLabel*>("gokei")->isVisibleTo(&d));
            EXPECT_FALSE(d.findChild<CZo_Edit*>("quantity")->isEnabled());
            // The quantity field is disabled yet set from code; 3 is stored ×100 as 300, which the
            // context hands back as 300円.
            d.findChild<CZo_Edit*>("quantity")->setText(Tx("3"));
            d.findChild<QPushButton*>("sanko")->click();
            EXPECT_EQ(d.findChild<QLabel*>("kingaku")->text(), Tx(" 金額 ： 300円"));
            // The formula is cleared before cancelling, and no message appears, so cancel runs no
            // formula check.
            if (result == IDCANCEL) d.findChild<CZo_Edit*>("formula")->clear();
            return result;
        });
        CBukakeShikiDetailDlg dialog;
        dialog.SetGyomuCode(5);
        dialog.SetDetail(Detail());
        dialog.SetHenkaritsuFile(Henkaritsu());
        dialog.SetTankaFile(Tanka());
        dialog.SetZairyoTankaFile(Zairyo());
        dialog.SetKingaku(700);
        dialog.SetSankoKingakuContext(&context);
        EXPECT_EQ(dialog.DoModal(), result);
        EXPECT_TRUE(host.messages.empty());
        if (result != IDOK) continue;
        CBukakeDetail expected = Detail();
        // OK keeps the quantity that sanko computed with: 300.
        expected.m_quantity = 300;
        EXPECT_EQ(dialog.GetDetail(), expected);
    }
}
