// The small setting dialogs of the view: the bulk yes/no choice, the 代価 number, the rounding,
// the unit and the price column. Each is seeded, answered and read back as the view does.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "EventWait.h"
#include "ScriptedDialogs.h"
#include "app/DaikaNoDlg.h"
#include "app/IkkatsuSettingDlg.h"
#include "dialogkit/Tx.h"
#include "pictures/ImageList.h"
#include "app/MarumeSettingDlg.h"
#include "app/TaniInputDlg.h"
#include "app/TankaSettingDlg.h"

namespace {

// Finds a child by type and object name. A missing child is reported as a failure with its name,
// and null is still returned to the caller.
template <class T>
T* Child(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// ---------------------------------------------------------------------------------------------
// CIkkatsuSettingDlg

TEST(IkkatsuSettingDlg, TheKindNamesCaptionAndRadios) {
    // For each mode, the caption and the two radio texts the dialog must show.
    struct Row {
        int kind;
        const char* caption;
        const char* first;
        const char* second;
    };
    const Row rows[] = {
        {0, "精度管理費一括設定", "精度管理費有り", "精度管理費無し"},
        {1, "電子計算機使用料一括設定", "電子計算機使用料有り", "電子計算機使用料無し"},
        {2, "材料費一括設定", "材料費有り", "材料費無し"},
        {3, "直接経費の取り扱い", "直接経費を業務原価に含む", "直接経費を業務原価に含めない"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // ScriptedDialogs runs the lambda on the dialog once it is open and ends the dialog with
        // the returned code. DoModal then returns that code.
        ScriptedDialogs dialogs;
        dialogs.Expect<CIkkatsuSettingDlg>([&](CIkkatsuSettingDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), Tx(row.caption));
            EXPECT_EQ(Child<QRadioButton>(dlg, "first")->text(), Tx(row.first));
            EXPECT_EQ(Child<QRadioButton>(dlg, "second")->text(), Tx(row.second));
            // The first radio is chosen on opening.
            EXPECT_TRUE(Child<QRadioButton>(dlg, "first")->isChecked());
            EXPECT_FALSE(Child<QRadioButton>(dlg, "second")->isChecked());
            return IDOK;
        });
        CIkkatsuSettingDlg dlg;
        dlg.SetMode(row.kind);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // Choice 0 is the first radio.
        EXPECT_EQ(dlg.GetChoice(), 0);
    }
}

TEST(IkkatsuSettingDlg, OkReadsTheChosenRadio) {
    ScriptedDialogs dialogs;
    dialogs.Expect<CIkkatsuSettingDlg>([](CIkkatsuSettingDlg& dlg) {
        // Choosing the second radio before OK gives choice 1.
        Child<QRadioButton>(dlg, "second")->click();
        return IDOK;
    });
    CIkkatsuSettingDlg dlg;
    dlg.SetMode(CIkkatsuSettingDlg::kChokusetsuKeihi);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetChoice(), 1);
}

// ---------------------------------------------------------------------------------------------
// CDaikaNoDlg

TEST(DaikaNoDlg, NumberAndTitleComeBackAsTyped) {
    // seeded goes to SetNumber and shown is the field's text on opening. typed is what the keys
    // enter, and number is what GetNumber must give after OK.
    struct Row {
        int seeded;
        const char* shown;
        const char* typed;
        bool serial;
        int number;
    };
    const Row rows[] = {
        {3, "3", "5", false, 5},
        {3, "3", "5", true, 1005},        // 連続割付: the number + 1000
        {3, "3", "", true, kUnset},       // an empty number stays empty
        {3, "3", "", false, kUnset},      // clearing removes the number
        {kUnset, "", "0", false, 0},
        {kUnset, "", "", false, kUnset},
        {kUnset, "", "1500", false, 150},  // a fourth digit is refused
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.typed) + (row.serial ? " serial" : ""));
        ScriptedDialogs dialogs;
        dialogs.Expect<CDaikaNoDlg>([&](CDaikaNoDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), Tx("代価No.設定"));
            EXPECT_EQ(Child<CZo_Edit>(dlg, "number")->text(), Tx(row.shown));
            EXPECT_EQ(Child<CZo_Edit>(dlg, "title")->text(), Tx("一位代価表"));
            // The field is cleared first, so the keys type into an empty field rather than after
            // the seeded digits.
            Child<CZo_Edit>(dlg, "number")->clear();
            // Real key presses, unlike setText, pass through the field's input limits; this is how
            // the refused fourth digit is tested.
            QTest::keyClicks(Child<CZo_Edit>(dlg, "number"), Tx(row.typed));
            // The title is replaced whole and must come back exactly as set.
            Child<CZo_Edit>(dlg, "title")->setText(Tx("単価表"));
            // The serial button is pressed before OK returns. With "5" typed, the number becomes
            // 1005.
            if (row.serial) Child<QPushButton>(dlg, "serial")->click();
            return IDOK;
        });
        CDaikaNoDlg dlg;
        dlg.SetNumber(row.seeded);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetNumber(), row.number);
        EXPECT_EQ(dlg.GetTitle(), Tx("単価表"));
    }
}

TEST(DaikaNoDlg, CancelKeepsWhatWasSeeded) {
    ScriptedDialogs dialogs;
    dialogs.Expect<CDaikaNoDlg>([](CDaikaNoDlg& dlg) {
        EXPECT_EQ(Child<CZo_Edit>(dlg, "title")->text(), Tx("代価表"));
        // The number is cleared and the dialog then cancelled; both the seeded number and the
        // seeded title stay in place.
        Child<CZo_Edit>(dlg, "number")->clear();
        return IDCANCEL;
    });
    CDaikaNoDlg dlg;
    dlg.SetNumber(12);
    dlg.SetTitle(Tx("代価表"));
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetNumber(), 12);
    EXPECT_EQ(dlg.GetTitle(), Tx("代価表"));
}

TEST(DaikaNoDlg, TextsOfTheTemplate) {
    // The dialog is never shown, because its labels and buttons exist from construction on.
    CDaikaNoDlg dlg;
    QStringList labels;
    for (QLabel* l : dlg.findChildren<QLabel*>()) labels << l->text();
    for (const char* text : {"第", "号", "※取り消す場合は空白にしてください。"}) EXPECT_TRUE(labels.contains(Tx(text))) << text;
    EXPECT_EQ(Child<QPushButton>(dlg, "serial")->text(), Tx("連続割付"));
}

// ---------------------------------------------------------------------------------------------
// CMarumeSettingDlg

TEST(MarumeSettingDlg, TheFirstOfferedChoicesAreEnabledAndTensAndHundredsNeverShow) {
    // The indexes match the radio object names choice0 to choice7.
    const char* const texts[] = {"丸め なし",       "十の位で丸める", "百の位で丸める",   "千の位で丸める",
                                 "万の位で丸める", "十万の位で丸める", "百万の位で丸める", "千万の位で丸める"};
    for (int count : {1, 3, 5, 8}) {
        SCOPED_TRACE(count);
        CMarumeSettingDlg dlg;
        // SetChoiceCount decides how many radios from the top are enabled. Radios 1 and 2 stay
        // hidden whatever the count.
        dlg.SetChoiceCount(count);
        dlg.SetChoice(0);
        // OnInitDialog is called directly, which sets up the radios without opening the dialog.
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle(), Tx("丸め設定"));
        EXPECT_EQ(dlg.findChild<QGroupBox*>()->title(), Tx("金額を以下で丸める"));
        for (int i = 0; i < CMarumeSettingDlg::kChoices; ++i) {
            auto* radio = Child<QRadioButton>(dlg, QStringLiteral("choice%1").arg(i).toLatin1().constData());
            EXPECT_EQ(radio->text(), Tx(texts[i])) << i;
            EXPECT_EQ(radio->isEnabled(), i < count) << i;
            EXPECT_EQ(radio->isHidden(), i == 1 || i == 2) << i;
        }
    }
    // Three offered choices: of the enabled ones only "丸め なし" is visible.
    CMarumeSettingDlg three;
    three.SetChoiceCount(3);
    three.OnInitDialog();
    int visibleEnabled = 0;
    // With count 3, radios 0 to 2 are enabled, but 1 and 2 are hidden, which leaves one.
    for (QRadioButton* r : three.findChildren<QRadioButton*>()) visibleEnabled += r->isEnabled() && !r->isHidden();
    EXPECT_EQ(visibleEnabled, 1);
}

TEST(MarumeSettingDlg, TheRadiosShowAndTakeTheChoice) {
    ScriptedDialogs dialogs;
    dialogs.Expect<CMarumeSettingDlg>([](CMarumeSettingDlg& dlg) {
        // SetChoice(4) checks choice4 when the dialog opens. Clicking choice6 and then OK makes
        // GetChoice return 6.
        EXPECT_TRUE(Child<QRadioButton>(dlg, "choice4")->isChecked());
        Child<QRadioButton>(dlg, "choice6")->click();
        return IDOK;
    });
    CMarumeSettingDlg dlg;
    dlg.SetChoiceCount(8);
    dlg.SetChoice(4);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetChoice(), 6);
}

// ---------------------------------------------------------------------------------------------
// CTaniInputDlg

TEST(TaniInputDlg, ShowsTheUnitAndEnterTakesTheTypedOne) {
    CTaniInputDlg dlg;
    // The dialog is shown without a modal loop so that keys can be sent directly. The wait until
    // it is exposed lets the field receive them.
    dlg.SetUnit(Tx("式"));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg, kHangMs));
    EXPECT_EQ(dlg.windowTitle(), Tx("単位入力"));
    CZo_Edit* field = Child<CZo_Edit>(dlg, "unit");
    EXPECT_EQ(field->text(), Tx("式"));
    field->setText(Tx("ｍ2"));
    // Return in the field accepts the dialog, hides it and hands back the edited unit.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.GetUnit(), Tx("ｍ2"));
}

// ---------------------------------------------------------------------------------------------
// CTankaSettingDlg

CTankaFile TitledColumns(std::initializer_list<int> titled) {
    // Builds a price file whose given columns carry the title 単価N; all other columns stay
    // untitled.
    CTankaFile file;
    for (int column : titled) file.m_columnTitles[column] = "単価" + std::to_string(column);
    return file;
}

// Icons are compared by their 16×16 renderings converted to one pixel format. Two icons made from
// the same picture therefore compare equal.
bool SamePicture(const QIcon& a, const QIcon& b) {
    return a.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32) ==
           b.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(TankaSettingDlg, TwentyColumnsByTitleOrUntitled) {
    // Picture 0 marks a titled column and picture 1 an untitled one, so the list needs at least
    // two pictures.
    std::vector<QIcon> images = LoadImageList(QString::fromLatin1(kPriceImagesResource), 16);
    ASSERT_GE(images.size(), 2u);
    CTankaSettingDlg dlg;
    dlg.SetTankaFile(TitledColumns({0, 2, 19}));
    dlg.SetTankaNo(2);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), Tx("単価設定"));
    EXPECT_EQ(dlg.findChild<QGroupBox*>()->title(), Tx("単価データ"));
    auto* combo = Child<QComboBox>(dlg, "columns");
    // The combo always lists twenty columns; an untitled column reads 未設定 instead of a title.
    ASSERT_EQ(combo->count(), 20);
    for (int i = 0; i < 20; ++i) {
        const bool titled = i == 0 || i == 2 || i == 19;
        EXPECT_EQ(combo->itemText(i), titled ? QStringLiteral("単価%1").arg(i) : Tx("未設定")) << i;
        EXPECT_TRUE(SamePicture(combo->itemIcon(i), images[titled ? 0 : 1])) << i;
    }
    // SetTankaNo(2) selects the titled column 2, so OK starts enabled.
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_TRUE(Child<QPushButton>(dlg, "ok")->isEnabled());
}

TEST(TankaSettingDlg, AnUntitledColumnCannotBeChosen) {
    ScriptedDialogs dialogs;
    dialogs.Expect<CTankaSettingDlg>([](CTankaSettingDlg& dlg) {
        auto* combo = Child<QComboBox>(dlg, "columns");
        auto* ok = Child<QPushButton>(dlg, "ok");
        // Opened on an untitled column: "未設定" is selected and OK is disabled.
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_EQ(combo->currentText(), Tx("未設定"));
        EXPECT_FALSE(ok->isEnabled());
        // OK follows the current column. Titled column 2 enables it and untitled column 3 disables
        // it. Titled column 0 is what GetTankaNo returns after OK.
        combo->setCurrentIndex(2);
        EXPECT_TRUE(ok->isEnabled());
        combo->setCurrentIndex(3);
        EXPECT_FALSE(ok->isEnabled());
        combo->setCurrentIndex(0);
        return IDOK;
    });
    CTankaSettingDlg dlg;
    dlg.SetTankaFile(TitledColumns({0, 2}));
    dlg.SetTankaNo(1);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetTankaNo(), 0);

    // OK pressed on an untitled column does nothing.
    CTankaSettingDlg refused;
    refused.SetTankaFile(TitledColumns({0}));
    refused.SetTankaNo(5);
    refused.OnInitDialog();
    // A result that no dialog sets shows that accept() on the untitled column 5 changed neither
    // the result nor the chosen column.
    refused.setResult(-5);
    refused.accept();
    EXPECT_EQ(refused.result(), -5);
    EXPECT_EQ(refused.GetTankaNo(), 5);
}

TEST(TankaSettingDlg, WithoutAColumnNothingIsSelected) {
    CTankaSettingDlg dlg;
    dlg.SetTankaFile(TitledColumns({0}));
    // kUnset means no column, so nothing is selected and OK cannot be pressed.
    dlg.SetTankaNo(kUnset);
    dlg.OnInitDialog();
    EXPECT_EQ(Child<QComboBox>(dlg, "columns")->currentIndex(), -1);
    EXPECT_FALSE(Child<QPushButton>(dlg, "ok")->isEnabled());
}

}  // namespace
