// The 歩掛 import dialog (masteredit/BukakeImportDlg): both halves on their own copies, the 工種 and
// 種別 imports with their questions, and the manual 歩掛 import (master/MasterImport) run end to end
// through it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "MasterBuilders.h"
#include "ScriptedDialogs.h"
#include "ScriptedHost.h"
#include "ScriptedMasterDialogs.h"
#include "UpdateFixture.h"
#include "dialogkit/Tx.h"
#include "masteredit/BukakeDetailDlg.h"
#include "masteredit/BukakeImportDlg.h"
#include "masteredit/BukakeShikiDetailDlg.h"
#include "masteredit/EditorList.h"
#include "masteredit/KoshuShubetsuLists.h"
#include "masteredit/MasterEditTexts.h"
#include "master/MasterImport.h"
#include "master/MasterTexts.h"

using namespace masterbuild;
namespace t = masteredittext;

namespace {

// Builds two small 歩掛 files in memory, hands them to a CBukakeImportDlg through a fixture, and
// drives the dialog as a user would: picking a business in the combo, choosing rows in the four
// lists and clicking buttons. Each message box the dialog raises takes the next answer from the
// ScriptedHost queue, and its text is recorded so a test can check which questions came and in
// what order. Results are read back from DestFile and SourceFile. Comparing SourceFile with the
// fixture's copy shows whether an import left the source alone. The last test runs CMasterImporter
// on a started store, with the dialog intercepted by ScriptedDialogs.
CBukakeFile Source() {
    CBukakeFile file;
    CBukakeGyomu& survey = AddGyomu(file, 6, "区画整理測量");
    CBukakeKoshu& kijun = AddKoshu(survey, 101, "基準点測量");
    AddShubetsu(kijun, 1, "3級基準点測量").m_coefficient = 300;
    AddShubetsu(kijun, 2, "4級基準点測量");
    AddShubetsu(AddKoshu(survey, 120, "他社工種"), 1, "他社種別");
    AddKoshu(survey, 69, "共通");
    AddKoshu(survey, 91, "諸経費");
    AddShubetsu(AddKoshu(AddGyomu(file, 2, "設計"), 301, "他社設計"), 1, "他社詳細設計").m_coefficient = 250;
    return file;
}

// The destination shares 区画整理測量 with the source but holds a different 種別 (自社3級) under code 1 of
// 101. It also has an extra 102, an empty 設計 and a 土質一般 that the source lacks; the tests below
// rely on exactly these codes and their order.
CBukakeFile Dest() {
    CBukakeFile file;
    CBukakeGyomu& survey = AddGyomu(file, 6, "区画整理測量");
    AddShubetsu(AddKoshu(survey, 101, "基準点測量"), 1, "自社3級");
    AddKoshu(survey, 102, "水準測量");
    AddKoshu(survey, 69, "共通");
    AddKoshu(survey, 91, "諸経費");
    AddGyomu(file, 2, "設計");
    AddShubetsu(AddKoshu(AddGyomu(file, 4, "土質一般"), 401, "ボーリング"), 1, "機械ボーリング").m_coefficient = 150;
    return file;
}

class BukakeImport : public ::testing::Test {
protected:
    // The member source is initialised before SetUp runs, so it can be handed over here; tests
    // later compare SourceFile() with it to see whether the dialog's copy changed.
    void SetUp() override {
        dialog = std::make_unique<CBukakeImportDlg>();
        // Of these codes only 6, 2 and 4 exist in Dest, and the opening test finds three combo
        // entries, so combo indices 0, 1 and 2 below mean 区画整理測量, 設計 and 土質一般.
        dialog->SetGyomuCodes({6, 2, 7, 3, 4, 5});
        dialog->SetSourceFile(source);
        dialog->SetDestFile(Dest());
        // The dialog is never shown, so OnInitDialog is called by hand after the setters have
        // given it the codes and both files.
        dialog->OnInitDialog();
    }
    CEditorList* List(const char* name) { return dialog->findChild<CEditorList*>(name); }
    QPushButton* Button(const char* name) { return dialog->findChild<QPushButton*>(name); }
    void Click(const char* list, int index) { List(list)->setCurrentItem(List(list)->topLevelItem(index)); }
    void ChooseGyomu(int index) {
        auto* combo = dialog->findChild<QComboBox*>("gyomu");
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's pick, so
        // it is emitted here to mimic one.
        emit combo->activated(index);
    }
    // Dereferences FindGyomu without a check, so the business must exist in the destination.
    std::vector<int32_t> DestCodes(int gyomu) {
        std::vector<int32_t> codes;
        const CBukakeGyomu& g = *dialog->DestFile().FindGyomu(gyomu);
        for (int i = 0; i < g.GetCount(); ++i) codes.push_back(g.GetKoshu(i)->m_code);
        return codes;
    }
    // Imports the chosen source 工種 answering the questions in turn.
    void ImportKoshu(std::deque<int> answers) {
        // Clearing first leaves MessageTexts with only this import's questions, and each question
        // consumes the next queued answer.
        host.messages.clear();
        host.answers = std::move(answers);
        Button("importKoshu")->click();
    }
    // Same as ImportKoshu, but for the chosen source 種別, which goes into the chosen destination
    // 工種.
    void ImportShubetsu(std::deque<int> answers) {
        host.messages.clear();
        host.answers = std::move(answers);
        Button("importShubetsu")->click();
    }

    const CBukakeFile source = Source();
    ScriptedHost host;
    std::unique_ptr<CBukakeImportDlg> dialog;
};

}  // namespace

TEST_F(BukakeImport, OpensWithBothHalvesOnTheFirstBusinessOfTheDestination) {
    EXPECT_EQ(dialog->windowTitle(), Tx("歩掛ファイルのインポート"));
    EXPECT_EQ(dialog->findChild<QComboBox*>("gyomu")->count(), 3);
    // The counts are those of 区画整理測量: four source 工種 (101, 120, 69, 91), and the two 種別 of 101,
    // which opens as the chosen row.
    EXPECT_EQ(List("sourceKoshuList")->Title(), Tx("インポート元 工種データ一覧(4)"));
    EXPECT_EQ(List("sourceShubetsuList")->Title(), Tx("インポート元 種別データ一覧(2)"));
    EXPECT_EQ(List("destKoshuList")->Title(), Tx("インポート先 工種データ一覧(4)"));
    EXPECT_EQ(List("destShubetsuList")->Title(), Tx("インポート先 種別データ一覧(1)"));
    // The stored coefficient 300 is shown divided by 100, as 3.00.
    EXPECT_EQ(dialog->findChild<QLabel*>("sourceCoefficient")->text(), Tx("精度管理係数 : 3.00"));
    EXPECT_TRUE(Button("importKoshu")->isEnabled());
    EXPECT_TRUE(Button("importShubetsu")->isEnabled());
    // Only 設計 and 区画整理設計 name their coefficient 技術経費 here; 土質一般 shows none.
    ChooseGyomu(1);
    // With no 種別 chosen on 設計 the value reads -.--; choosing 301's only 種別 turns 250 into 2.50.
    EXPECT_EQ(dialog->findChild<QLabel*>("sourceCoefficient")->text(), Tx("技術経費　　 : -.--"));
    Click("sourceKoshuList", 0);
    Click("sourceShubetsuList", 0);
    EXPECT_EQ(dialog->findChild<QLabel*>("sourceCoefficient")->text(), Tx("技術経費　　 : 2.50"));
    ChooseGyomu(2);
    // On 土質一般 the label is blank, and 機械ボーリング still reads -.-- even though its coefficient is 150.
    EXPECT_EQ(dialog->findChild<QLabel*>("destCoefficient")->text(), Tx("　　　　　　 : -.--"));
    EXPECT_EQ(dialog->findChild<QLabel*>("sourceCoefficient")->text(), Tx("　　　　　　 : -.--"));
    Click("destKoshuList", 0);
    Click("destShubetsuList", 0);
    EXPECT_EQ(dialog->findChild<QLabel*>("destCoefficient")->text(), Tx("　　　　　　 : -.--"));
}

TEST_F(BukakeImport, ABusinessWithoutDestinationKoshuDisablesBothImports) {
    ChooseGyomu(1);
    // 設計 has a source 工種 but no destination one, and every list, including the source lists, is
    // left with no chosen row.
    for (const char* name : {"sourceKoshuList", "sourceShubetsuList", "destKoshuList", "destShubetsuList"})
        EXPECT_EQ(List(name)->ChosenIndex(), -1) << name;
    EXPECT_FALSE(Button("importKoshu")->isEnabled());
    EXPECT_FALSE(Button("importShubetsu")->isEnabled());
    EXPECT_FALSE(Button("destKoshuDelete")->isEnabled());
    EXPECT_TRUE(Button("destKoshuNew")->isEnabled());
}

TEST_F(BukakeImport, AKoshuTheDestinationLacksGoesBeforeItsAnchorWithItsCode) {
    // Row 1 is 120 他社工種, a code that the destination's 区画整理測量 lacks.
    Click("sourceKoshuList", 1);
    ImportKoshu({IDYES});
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"工種データ ' 他社工種 ' をインポートしますか？"});
    // The new 工種 lands after 102 and before 共通 (69). It keeps code 120, brings its 種別 along, and
    // becomes the chosen row at index 2.
    EXPECT_EQ(DestCodes(6), (std::vector<int32_t>{101, 102, 120, 69, 91}));
    EXPECT_EQ(List("destKoshuList")->ChosenIndex(), 2);
    EXPECT_EQ(List("destKoshuList")->currentIndex().data().toString(), Tx("他社工種"));
    EXPECT_EQ(dialog->DestFile().FindKoshu(6, 120)->GetShubetsu(0)->m_name, "他社種別");
    EXPECT_TRUE(dialog->SourceFile() == source);
}

TEST_F(BukakeImport, ANamesakeIsOverwrittenAddedBesideOrKept) {
    const std::string exists = "既に工種データ ' 基準点測量 ' が存在します。\n上書きしてよろしいですか？";
    const std::string add = "新たに工種データ ' 基準点測量 ' を追加しますか？";
    const CBukakeFile before = dialog->DestFile();
    // The three questions are: import, overwrite the existing 101, then add it as new. Refusing
    // the last two leaves the destination as it was.
    ImportKoshu({IDYES, IDNO, IDNO});  // both refused
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"工種データ ' 基準点測量 ' をインポートしますか？", exists, add}));
    EXPECT_TRUE(dialog->DestFile() == before);
    // Refusing the first question ends the import without any further question.
    ImportKoshu({IDNO});
    EXPECT_TRUE(dialog->DestFile() == before);

    // Added as new, the 工種 gets code 100 and a name prefixed with インポート～, and it goes in at index
    // 2, ahead of 共通.
    ImportKoshu({IDYES, IDNO, IDYES});  // added beside under a fresh code of its 種類
    EXPECT_EQ(DestCodes(6), (std::vector<int32_t>{101, 102, 100, 69, 91}));
    EXPECT_EQ(dialog->DestFile().FindKoshu(6, 100)->m_name, "インポート～基準点測量");
    EXPECT_EQ(List("destKoshuList")->ChosenIndex(), 2);

    // Accepting the overwrite keeps 101 in its place but replaces its single 種別 with the source's
    // two.
    ImportKoshu({IDYES, IDYES});  // overwritten in place
    EXPECT_EQ(DestCodes(6), (std::vector<int32_t>{101, 102, 100, 69, 91}));
    EXPECT_EQ(dialog->DestFile().FindKoshu(6, 101)->GetCount(), 2);
    EXPECT_EQ(List("destKoshuList")->ChosenIndex(), 0);
    EXPECT_TRUE(dialog->SourceFile() == source);
}

TEST_F(BukakeImport, AShubetsuOverwriteChangesOnlyTheDestination) {
    // Destination 101 already holds code 1 under another name, 自社3級, yet the overwrite question
    // names the source's 3級基準点測量.
    ImportShubetsu({IDYES, IDYES});
    EXPECT_EQ(host.MessageTexts(),
              (std::vector<std::string>{"種別データ ' 3級基準点測量 ' をインポートしますか？",
                                        "既に種別データ ' 3級基準点測量 ' が存在します。\n上書きしてよろしいですか？"}));
    // dest refers into the dialog's destination, so it also sees the imports that follow.
    const CBukakeKoshu& dest = *dialog->DestFile().FindKoshu(6, 101);
    ASSERT_EQ(dest.GetCount(), 1);
    EXPECT_EQ(dest.GetShubetsu(0)->m_name, "3級基準点測量");
    EXPECT_EQ(dest.GetShubetsu(0)->m_coefficient, 300);
    EXPECT_TRUE(dialog->SourceFile() == source);

    // Adding instead of overwriting puts the copy last, under code 2.
    ImportShubetsu({IDYES, IDNO, IDYES});
    ASSERT_EQ(dest.GetCount(), 2);
    EXPECT_EQ(dest.GetShubetsu(1)->m_name, "インポート～3級基準点測量");
    EXPECT_EQ(dest.GetShubetsu(1)->m_code, 2);
    EXPECT_EQ(List("destShubetsuList")->ChosenIndex(), 1);
    // A 種別 without a namesake goes last with its own code.
    Click("sourceShubetsuList", 1);
    // The added copy is removed straight from DestFile, which frees code 2, so 4級 brings its own
    // code 2 and only the import question is asked.
    dialog->DestFile().FindKoshu(6, 101)->RemoveShubetsu(1);
    ImportShubetsu({IDYES});
    EXPECT_EQ(dest.GetShubetsu(1)->m_code, 2);
    EXPECT_EQ(dest.GetShubetsu(1)->m_name, "4級基準点測量");
}

TEST_F(BukakeImport, AFullRangeAddsNothing) {
    CBukakeFile dest = Dest();
    // Together with the existing code 1, this fills every code from 1 to 999 under destination
    // 101.
    for (int32_t code = 2; code <= 999; ++code) AddShubetsu(*dest.FindKoshu(6, 101), code);
    dialog->SetDestFile(dest);
    // Choosing the business again reloads the lists from the replaced destination file.
    ChooseGyomu(0);
    // After the overwrite is refused and the 種別 is offered as new, no free code is left, and the
    // last message says so.
    ImportShubetsu({IDYES, IDNO, IDYES});
    EXPECT_EQ(host.messages.back().text, t::kNoFreeShubetsuCode);
    Click("sourceKoshuList", 3);  // the fixed 諸経費 beside its namesake
    ImportKoshu({IDYES, IDNO});  // told before it is offered as a new one
    EXPECT_EQ(host.messages.back().text, t::kFixedKoshuNoCode);
    // Neither attempt changed the destination.
    EXPECT_TRUE(dialog->DestFile() == dest);
}

TEST_F(BukakeImport, TheDestinationMovesItsOwnKoshu) {
    // The chosen destination row, 101 at index 0, moves down one place and stays chosen.
    Button("destKoshuDown")->click();
    EXPECT_EQ(DestCodes(6), (std::vector<int32_t>{102, 101, 69, 91}));
    EXPECT_EQ(List("destKoshuList")->ChosenIndex(), 1);
    EXPECT_TRUE(dialog->SourceFile() == source);
    // The source half can be reordered as well, but only in the dialog's copy; the fixture's
    // source stays as built.
    Button("sourceKoshuDown")->click();
    EXPECT_EQ(dialog->SourceFile().FindGyomu(6)->GetKoshu(1)->m_code, 101);
}

// 詳細設定 of either half opens the layout the editor would and takes back the detail into that half.
TEST_F(BukakeImport, DetailSettingsFollowTheEditorsRule) {
    CBukakeFile dest = Dest();
    // 種類 4 on the 土質一般 種別 goes with the destination detail opening CBukakeShikiDetailDlg below,
    // instead of CBukakeDetailDlg.
    dest.FindKoshu(4, 401)->GetShubetsu(0)->GetDetail().m_bukakeType = 4;
    dialog->SetDestFile(dest);
    ChooseGyomu(0);
    // The detail dialogs name materials from the material prices the import was given.
    CZairyoTankaFile zairyo;
    AddZairyoItem(zairyo, 1000, 0, "砂", 100);
    dialog->SetZairyoTankaFile(zairyo);
    ScriptedDialogs dialogs;
    // Each Expect stands in for the next dialog of that type, and returning IDOK makes the import
    // dialog take back the edited detail.
    dialogs.Expect<CBukakeDetailDlg>([](CBukakeDetailDlg& d) {
        int changed = 0;
        const CZairyoTankaFile& given = d.GetZairyoTankaFile(&changed);
        EXPECT_NE(given.FindItem(1000), nullptr);
        d.findChild<CZo_Edit*>("formula")->setText(Tx("H2"));
        return IDOK;
    });
    Button("sourceDetail")->click();
    // Only the source copy of 101's first 種別 gets H2; the destination's 101 keeps its formula 1.
    EXPECT_EQ(dialog->SourceFile().FindKoshu(6, 101)->GetShubetsu(0)->GetDetail().m_formula, "H2");
    EXPECT_EQ(dialog->DestFile().FindKoshu(6, 101)->GetShubetsu(0)->GetDetail().m_formula, "1");
    ChooseGyomu(2);
    dialogs.Expect<CBukakeShikiDetailDlg>([](CBukakeShikiDetailDlg& d) {
        d.findChild<CZo_Edit*>("formula")->setText(Tx("H3"));
        return IDOK;
    });
    Button("destDetail")->click();
    EXPECT_EQ(dialog->DestFile().FindKoshu(4, 401)->GetShubetsu(0)->GetDetail().m_formula, "H3");
}

// The manual 歩掛 import with the real dialog: a 工種 of the other file goes into the user's 設計.
TEST(BukakeImportCommand, ImportsFromAnotherFileAndSavesAfterTheQuestion) {
    updatetest::UpdateProgram f;
    // The other file lives outside the masters folder, and its bytes are kept to check at the end
    // that the import left it untouched.
    const std::string other = f.root / "他社/歩掛データ.soa";
    CBukakeFile otherFile;
    AddShubetsu(AddKoshu(AddGyomu(otherFile, 2, "設計"), 160, "他社の設計"), 1, "他社の種別");
    updatetest::WriteMaster(other, otherFile);
    const std::string otherBytes = ReadTestFile(other);
    ScriptedHost host;
    auto store = f.Start();
    ASSERT_EQ(store->GetBukakeFile().FindKoshu(2, 160), nullptr);
    ScriptedMasterDialogs masterDialogs;
    // The importer obtains its dialog from this factory, and the Expect below then intercepts that
    // plain CBukakeImportDlg.
    masterDialogs.bukakeImport = [] { return std::make_unique<CBukakeImportDlg>(); };
    ScriptedDialogs dialogs;
    dialogs.Expect<CBukakeImportDlg>([](CBukakeImportDlg& d) {
        EXPECT_EQ(d.findChild<QComboBox*>("gyomu")->currentText(), Tx("設計"));
        EXPECT_EQ(d.findChild<CEditorList*>("sourceKoshuList")->EntryText(0), Tx("他社の設計"));
        // Source row 0, 160 他社の設計, is imported, which raises the second of the three questions.
        d.findChild<QPushButton*>("importKoshu")->click();
        return IDOK;
    });
    // The answers go, in order, to the manual import question, the 工種 import and the overwrite of
    // the 歩掛 file; fileAnswers supplies the file picked.
    host.answers = {IDYES, IDYES, IDYES};
    host.fileAnswers = {other};
    CMasterImporter importer(*store);
    EXPECT_EQ(importer.OnBukakeImportManual(), 1);
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{mastertext::kAskImportBukakeManually,
                                                             "工種データ ' 他社の設計 ' をインポートしますか？",
                                                             mastertext::kAskOverwriteBukakeFile}));
    ASSERT_NE(store->GetBukakeFile().FindKoshu(2, 160), nullptr);
    // Reloading the saved 歩掛データ.soa gives back the store's in-memory file, so the accepted
    // overwrite wrote it to disk.
    EXPECT_TRUE(updatetest::LoadFile<CBukakeFile>(f.masters + "/歩掛データ.soa") == store->GetBukakeFile());
    EXPECT_EQ(ReadTestFile(other), otherBytes);
}
