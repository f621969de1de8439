// Manual imports through scripted import dialogs, the old-version import and the 区画整理 import.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedMasterDialogs.h"
#include "UpdateFixture.h"
#include "master/MasterImport.h"
#include "master/MasterTexts.h"
#include "platform/FileUtil.h"

using namespace updatetest;
using namespace masterbuild;

namespace {

// What the scripted 歩掛 import dialog was given, and what the user does in it.
struct BukakeImportScript {
    // Counts how many scripted dialogs the factory built; it is the only sign of whether the
    // importer got as far as opening the dialog, since every constructed dialog increments this
    // one shared script.
    int created = 0;
    // The Set* fields keep what the importer handed to the dialog, so a test can inspect them
    // after the importer has destroyed the dialog object.
    std::vector<uint8_t> codes;
    CBukakeFile source, dest;
    CHenkaritsuFile henkaritsu;
    CTankaFile tanka;
    CZairyoTankaFile zairyo;
    // Runs inside DoModal to stand in for the user working in the dialog; it may change dest,
    // which GetDestFile then returns to the importer.
    std::function<void(BukakeImportScript&)> edit;
    // Returned by DoModal; setting IDCANCEL makes the import stop before the overwrite question is
    // asked.
    int result = IDOK;
};

// Writes each setter's argument into the shared script and reads dest back from it. The state
// lives in the script rather than the dialog because the factory builds a new dialog for every
// import call.
class ScriptedBukakeImport : public IBukakeImportDialog {
public:
    explicit ScriptedBukakeImport(BukakeImportScript& s) : m_s(s) { ++m_s.created; }
    void SetGyomuCodes(const std::vector<uint8_t>& codes) override { m_s.codes = codes; }
    void SetSourceFile(const CBukakeFile& file) override { m_s.source = file; }
    void SetDestFile(const CBukakeFile& file) override { m_s.dest = file; }
    void SetHenkaritsuFile(const CHenkaritsuFile& file) override { m_s.henkaritsu = file; }
    void SetTankaFile(const CTankaFile& file) override { m_s.tanka = file; }
    void SetZairyoTankaFile(const CZairyoTankaFile& file) override { m_s.zairyo = file; }
    // The edit runs after all the Set* calls and before GetDestFile, so the user's changes are
    // applied to the copies the importer passed in.
    int DoModal() override {
        if (m_s.edit) m_s.edit(m_s);
        return m_s.result;
    }
    void GetDestFile(CBukakeFile& file) const override { file = m_s.dest; }

private:
    // Held by reference, so the script must outlive every dialog the factory creates.
    BukakeImportScript& m_s;
};

// Same role as BukakeImportScript, but for the 変化率 dialog. bukakeChanged is what IsBukakeChanged
// reports; nonzero tells the importer that the dialog's 歩掛 copy was rewritten.
struct HenkaritsuImportScript {
    int created = 0;
    std::vector<uint8_t> codes;
    CBukakeFile bukake;
    CHenkaritsuFile source, dest;
    int bukakeChanged = 0;
    std::function<void(HenkaritsuImportScript&)> edit;
    int result = IDOK;
};

// Like ScriptedBukakeImport, but it also hands the possibly edited 歩掛 copy back through
// GetBukakeFile.
class ScriptedHenkaritsuImport : public IHenkaritsuImportDialog {
public:
    explicit ScriptedHenkaritsuImport(HenkaritsuImportScript& s) : m_s(s) { ++m_s.created; }
    void SetGyomuCodes(const std::vector<uint8_t>& codes) override { m_s.codes = codes; }
    void SetBukakeFile(const CBukakeFile& file) override { m_s.bukake = file; }
    void SetSourceFile(const CHenkaritsuFile& file) override { m_s.source = file; }
    void SetDestFile(const CHenkaritsuFile& file) override { m_s.dest = file; }
    int DoModal() override {
        if (m_s.edit) m_s.edit(m_s);
        return m_s.result;
    }
    void GetDestFile(CHenkaritsuFile& file) const override { file = m_s.dest; }
    void GetBukakeFile(CBukakeFile& file) const override { file = m_s.bukake; }
    // Returns the scripted flag unchanged; a nonzero value makes the importer save the 歩掛 copy
    // together with the rates.
    int IsBukakeChanged() const override { return m_s.bukakeChanged; }

private:
    HenkaritsuImportScript& m_s;
};

// Adds two foreign masters outside the masters folder. other is a 歩掛 file with 業務 1 holding 工種
// 120, and otherRates is a 変化率 file with group 1 holding record 55. otherRates also serves as a
// wrong-type pick for the 歩掛 import.
struct ImportProgram : UpdateProgram {
    std::string other = root / "他社/歩掛データ.soa";
    std::string otherRates = root / "他社/変化率データ.soa";
    ImportProgram() {
        CBukakeFile b;
        AddKoshu(AddGyomu(b, 1, "測量"), 120, "他社工種");
        WriteMaster(other, b);
        CHenkaritsuFile h;
        AddTableRecord(AddGroup(h, 1, "測量"), 55, "他社補正");
        WriteMaster(otherRates, h);
    }
};

}  // namespace

// Only fixed results are shown here: with (false, 0) the list is 6, 2, 7, 3, 4, 5; with (true, 1)
// it drops 5 and ends with 89, 95 to 99. The 歩掛 import dialog receives the first list, while the
// 変化率 dialog receives only 6, 2, 7, 3, 4.
TEST(GyomuCodes, OfferedCodes) {
    std::vector<uint8_t> codes;
    GetGyomuCodes(codes, false, 0);
    EXPECT_EQ(codes, (std::vector<uint8_t>{6, 2, 7, 3, 4, 5}));
    codes.clear();
    GetGyomuCodes(codes, true, 1);
    EXPECT_EQ(codes, (std::vector<uint8_t>{6, 2, 7, 3, 4, 89, 95, 96, 97, 98, 99}));
}

TEST(ManualImport, BukakeEntriesPickedInTheDialogAreSavedAfterTheQuestion) {
    ImportProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterImporter importer(*store);
    BukakeImportScript script;
    ScriptedMasterDialogs dialogs;
    dialogs.bukakeImport = [&] { return std::make_unique<ScriptedBukakeImport>(script); };
    // Captured so the edit can check that, while the dialog is open, the store's master still
    // equals this snapshot.
    const CBukakeFile before = store->GetBukakeFile();
    script.edit = [&](BukakeImportScript& s) {
        // The user copies the source's 工種 into the destination; the application's master is untouched.
        auto copy = std::make_unique<CBukakeKoshu>(*s.source.FindKoshu(1, 120));
        s.dest.FindGyomu(1)->InsertNewKoshu(std::move(copy));
        EXPECT_TRUE(store->GetBukakeFile() == before);
    };
    // Answers are used in order: the first confirms the manual import, the second confirms
    // overwriting the master file.
    host.answers = {IDYES, IDYES};
    host.fileAnswers = {f.other};
    // Returns 1 only when the import was confirmed, the dialog accepted and the overwrite
    // approved.
    EXPECT_EQ(importer.OnBukakeImportManual(), 1);
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{mastertext::kAskImportBukakeManually,
                                                             mastertext::kAskOverwriteBukakeFile}));
    EXPECT_EQ(host.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(host.messages[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(host.fileTitles, std::vector<std::string>{mastertext::kImportBukakeTitle});
    EXPECT_EQ(script.codes, (std::vector<uint8_t>{6, 2, 7, 3, 4, 5}));
    // The dialog receives the store's current 変化率 and 単価 masters alongside the two 歩掛 files.
    EXPECT_TRUE(script.henkaritsu == store->GetHenkaritsuFile());
    EXPECT_TRUE(script.tanka == store->GetTankaFile());
    // The material prices too, for the material names of the detail dialogs.
    EXPECT_TRUE(script.zairyo == store->GetZairyoTankaFile());
    EXPECT_GT(script.zairyo.GetCount(), 0);
    // The copied 工種 120 appears after 1 and before the fixture's 69 and 91, and the saved file
    // equals the store.
    EXPECT_EQ(KoshuCodes(*store->GetBukakeFile().FindGyomu(1)), (std::vector<int32_t>{1, 120, 69, 91}));
    EXPECT_TRUE(LoadFile<CBukakeFile>(f.masters + "/歩掛データ.soa") == store->GetBukakeFile());
}

TEST(ManualImport, CancelDeclineAndForeignFilesChangeNothing) {
    ImportProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterImporter importer(*store);
    BukakeImportScript script;
    // Removing a 業務 from dest makes any unintended save show up in the watch's Changes.
    script.edit = [](BukakeImportScript& s) { s.dest.RemoveGyomu(0); };
    ScriptedMasterDialogs dialogs;
    dialogs.bukakeImport = [&] { return std::make_unique<ScriptedBukakeImport>(script); };
    const ChangeWatch watch(f, *store);

    // Declining the first question returns 0 before any file dialog is shown.
    host.answers = {IDNO};
    EXPECT_EQ(importer.OnBukakeImportManual(), 0);  // not asked for a file
    host.answers = {IDYES};
    // nullopt stands for the user cancelling the file choice.
    host.fileAnswers = {std::nullopt};
    EXPECT_EQ(importer.OnBukakeImportManual(), 0);  // file choice cancelled
    script.result = IDCANCEL;
    host.answers = {IDYES};
    host.fileAnswers = {f.other};
    EXPECT_EQ(importer.OnBukakeImportManual(), 0);  // dialog cancelled: no overwrite question
    script.result = IDOK;
    host.answers = {IDYES, IDNO};
    host.fileAnswers = {f.other};
    EXPECT_EQ(importer.OnBukakeImportManual(), 0);  // overwrite declined
    // Only the third and fourth attempts reached the dialog; the first two stopped earlier.
    EXPECT_EQ(script.created, 2);
    // A picked file that is not a 歩掛 file is refused before the dialog opens.
    host.answers = {IDYES};
    // A 変化率 file picked for the 歩掛 import is rejected with kBukakeForeignFile, and no dialog is
    // created.
    host.fileAnswers = {f.otherRates};
    EXPECT_EQ(importer.OnBukakeImportManual(), 0);
    EXPECT_EQ(script.created, 2);
    EXPECT_EQ(host.messages.back().text, mastertext::kBukakeForeignFile);

    // An empty Changes string means none of the five attempts left a trace on the store or on
    // disk.
    EXPECT_EQ(watch.Changes(), "");
}

TEST(ManualImport, HenkaritsuRecordsPickedInTheDialog) {
    ImportProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterImporter importer(*store);
    HenkaritsuImportScript script;
    script.edit = [](HenkaritsuImportScript& s) {
        // Copies record 55 from the source group into the destination; after the import it is the
        // last record code of group 1.
        s.dest.FindGyomu(1)->AddRecord(std::make_unique<CHenkaritsuRecord>(*s.source.FindGyomu(1)->FindRecord(55)));
    };
    ScriptedMasterDialogs dialogs;
    dialogs.henkaritsuImport = [&] { return std::make_unique<ScriptedHenkaritsuImport>(script); };
    host.answers = {IDYES, IDYES};
    host.fileAnswers = {f.otherRates};
    EXPECT_EQ(importer.OnHenkaritsuImportManual(), 1);
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{mastertext::kAskImportHenkaritsuManually,
                                                             mastertext::kAskOverwriteHenkaritsuFile}));
    EXPECT_EQ(host.fileTitles, std::vector<std::string>{mastertext::kImportHenkaritsuTitle});
    EXPECT_EQ(script.codes, (std::vector<uint8_t>{6, 2, 7, 3, 4}));
    // The dialog gets the store's 歩掛 master, which has three 業務 here; this is the copy the next
    // test edits.
    EXPECT_EQ(script.bukake.GetCount(), 3);
    EXPECT_EQ(RecordCodes(*store->GetHenkaritsuFile().FindGyomu(1)),
              (std::vector<int32_t>{1, 2, 1001, 3, 4, 5, 6, 1000, 55}));
    EXPECT_TRUE(LoadFile<CHenkaritsuFile>(f.masters + "/変化率データ.soa") == store->GetHenkaritsuFile());
}

// A destination code change rewrote the dialog's 歩掛 copy: both masters are saved, or neither when
// this program lacks either lock.
TEST(ManualImport, AChangedBukakeCopyIsSavedWithTheRates) {
    // -1 runs with no lock taken. Each other value first takes that lock through Lock(id, 0, 1),
    // so the importer cannot save that master and must save neither.
    for (int refused : {-1, int{CMasterDataStore::kLockBukake}, int{CMasterDataStore::kLockHenkaritsu}}) {
        ImportProgram f;
        ScriptedHost host;
        auto store = f.Start();
        CMasterImporter importer(*store);
        HenkaritsuImportScript script;
        script.edit = [](HenkaritsuImportScript& s) {
            // Renames the first rate record, drops the first 業務 from the 歩掛 copy and raises the
            // changed flag. On success the store therefore has 2 業務 and the renamed record.
            s.dest.FindGyomu(1)->GetRecord(0)->m_name = "改名";
            s.bukake.RemoveGyomu(0);
            s.bukakeChanged = 1;
        };
        ScriptedMasterDialogs dialogs;
        dialogs.henkaritsuImport = [&] { return std::make_unique<ScriptedHenkaritsuImport>(script); };
        if (refused >= 0) {
            ASSERT_EQ(store->Lock(static_cast<CMasterDataStore::LockId>(refused), 0, 1), 1);
        }
        const ChangeWatch watch(f, *store);
        // The picked source file is read before and after the import to show that it is never
        // written.
        const std::string source = ReadTestFile(f.otherRates);
        host.answers = {IDYES, IDYES};
        host.fileAnswers = {f.otherRates};
        EXPECT_EQ(importer.OnHenkaritsuImportManual(), refused < 0 ? 1 : 0) << refused;
        EXPECT_EQ(ReadTestFile(f.otherRates), source);
        if (refused >= 0) {
            // A refused lock is reported with kSaveRefused, and the loop moves on to the next case
            // without checking any saved files.
            EXPECT_EQ(host.messages.back().text, mastertext::kSaveRefused) << refused;
            EXPECT_EQ(watch.Changes(), "") << refused;
            continue;
        }
        EXPECT_EQ(store->GetBukakeFile().GetCount(), 2);
        EXPECT_EQ(store->GetHenkaritsuFile().FindGyomu(1)->GetRecord(0)->m_name, "改名");
        EXPECT_TRUE(LoadFile<CBukakeFile>(f.masters + "/歩掛データ.soa") == store->GetBukakeFile());
        EXPECT_TRUE(LoadFile<CHenkaritsuFile>(f.masters + "/変化率データ.soa") == store->GetHenkaritsuFile());
    }
}

// No fixture is needed: both 単価 imports return 0 after showing kNotSupported, so the store's
// folder is never read.
TEST(ManualImport, TankaAndZairyoTankaAreNotSupported) {
    ScriptedHost host;
    CMasterDataStore store("/nonexistent");
    CMasterImporter importer(store);
    EXPECT_EQ(importer.OnTankaImportManual(), 0);
    EXPECT_EQ(importer.OnZairyoTankaImportManual(), 0);
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{mastertext::kNotSupported,
                                                             mastertext::kNotSupported}));
}

// ---------------------------------------------------------------------------------------------

namespace {

// Writes old-version masters into an old folder. Each entry below covers one takeover rule: 工種
// already present, a new user 工種, a user 種別 under a shipped 工種, a 業務 2 工種, a 業務 that no longer
// exists, and user rate records.
struct OldVersionProgram : UpdateProgram {
    std::string old = root / "旧Vemo/データ格納/マスター";

    OldVersionProgram() {
        CBukakeFile b;
        CBukakeGyomu& g1 = AddGyomu(b, 1, "測量");
        // Already in the current master: not taken over, nor its 種別.
        CBukakeKoshu& same = AddKoshu(g1, 1, "旧基準点測量");
        same.m_userCreated = 1;
        AddShubetsu(same, 9, "旧種別");
        // Not yet there: taken over with its flags cleared.
        CBukakeKoshu& fresh = AddKoshu(g1, 120, "旧利用者工種", 1);
        fresh.m_userCreated = 1;
        AddShubetsu(fresh, 1, "旧利用者種別").m_conventional = 1;
        // A shipped 工種 with a user 種別 whose code the current 工種 already uses.
        CBukakeKoshu& shipped = AddKoshu(g1, 69, "一式");
        CBukakeShubetsu& clash = AddShubetsu(shipped, 1, "旧一式種別");
        clash.m_userCreated = 1;
        clash.m_conventional = 1;
        CBukakeGyomu& g2 = AddGyomu(b, 2, "設計");
        // In 業務 2 this 工種 comes back as code 350, keeping m_splitFlag 1 and its 種別's
        // m_conventional.
        CBukakeKoshu& design = AddKoshu(g2, 150, "旧設計工種", 1);
        design.m_userCreated = 1;
        AddShubetsu(design, 1, "旧設計種別").m_conventional = 1;
        // 業務 9 is missing from the current master, so this entry is ignored and FindGyomu(9) stays
        // null.
        AddKoshu(AddGyomu(b, 9, "無い業務"), 120, "無視").m_userCreated = 1;
        WriteMaster(old + "/歩掛データ.soa", b);

        CHenkaritsuFile h;
        CHenkaritsuGyomu& r1 = AddGroup(h, 1, "測量");
        // Not user created, so it is not taken over even though group 1 also has code 1.
        AddTableRecord(r1, 1, "旧地形");
        // The current record 1001 keeps its name 利用者補正A, while 1500 is inserted after record 2.
        AddTableRecord(r1, 1001, "旧利用者補正").m_userCreated = 1;  // the current group has 1001
        AddTableRecord(r1, 1500, "旧独自補正").m_userCreated = 1;
        WriteMaster(old + "/変化率データ.soa", h);
    }
};

}  // namespace

TEST(OldVersionImport, TakesOverTheUserEntriesTheCurrentMastersLack) {
    OldVersionProgram f;
    ScriptedHost host;
    // The old version's setting supplies the folder that the folder dialog offers as
    // currentFolder.
    host.settings.SetString("Vemo Tesk", "Path", "MasterData", f.old);
    auto store = f.Start();
    ScriptedMasterDialogs dialogs;
    // The scripted folder dialog accepts whatever folder it was offered.
    dialogs.ExpectFolderDialog([](const MasterFolderRequest& r) -> std::optional<std::string> { return r.currentFolder; });
    CMasterImporter importer(*store);
    host.answers = {IDYES};
    EXPECT_EQ(importer.OnImportOldUserBukake(), 1);
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{mastertext::kAskImportOldBukake,
                                                             mastertext::kOldBukakeImported}));
    ASSERT_EQ(dialogs.folderRequests.size(), 1u);
    EXPECT_EQ(dialogs.folderRequests[0].oldVersionMode, 1);
    EXPECT_EQ(dialogs.folderRequests[0].currentFolder, f.old);
    EXPECT_EQ(dialogs.folderRequests[0].parentFolder, vemo::ParentFolder(f.old));

    const CBukakeFile& b = store->GetBukakeFile();
    const CBukakeGyomu& g1 = *b.FindGyomu(1);
    EXPECT_EQ(KoshuCodes(g1), (std::vector<int32_t>{1, 120, 69, 91}));
    // 工種 1 keeps its current name and its two 種別; the old 種別 9 is not added.
    EXPECT_EQ(g1.GetKoshu(0)->m_name, "基準点測量");  // the existing 工種 kept, its 種別 too
    EXPECT_EQ(g1.GetKoshu(0)->GetCount(), 2);
    const CBukakeKoshu& fresh = *g1.GetKoshu(1);
    EXPECT_EQ(fresh.m_splitFlag, 0);
    EXPECT_EQ(fresh.GetShubetsu(0)->m_conventional, 0);
    const CBukakeKoshu& anchor = *g1.FindKoshu(69);
    ASSERT_EQ(anchor.GetCount(), 1);
    EXPECT_EQ(anchor.GetShubetsu(0)->m_name, "旧一式種別");
    EXPECT_EQ(anchor.GetShubetsu(0)->m_code, 1);
    EXPECT_EQ(anchor.GetShubetsu(0)->m_conventional, 0);
    // 業務 2: raised to 350, flags kept.
    const CBukakeKoshu& design = *b.FindKoshu(2, 350);
    EXPECT_EQ(design.m_name, "旧設計工種");
    EXPECT_EQ(design.m_splitFlag, 1);
    EXPECT_EQ(design.GetShubetsu(0)->m_conventional, 1);
    EXPECT_EQ(b.FindGyomu(9), nullptr);

    EXPECT_EQ(RecordCodes(*store->GetHenkaritsuFile().FindGyomu(1)),
              (std::vector<int32_t>{1, 2, 1500, 1001, 3, 4, 5, 6, 1000}));
    EXPECT_EQ(store->GetHenkaritsuFile().FindGyomu(1)->FindRecord(1001)->m_name, "利用者補正A");

    EXPECT_TRUE(LoadFile<CBukakeFile>(f.masters + "/歩掛データ.soa") == b);
    EXPECT_TRUE(LoadFile<CHenkaritsuFile>(f.masters + "/変化率データ.soa") == store->GetHenkaritsuFile());
    // The 歩掛 and 変化率 steps each get their own progress run, with their own status text and upper
    // bound.
    ASSERT_EQ(host.progress.size(), 2u);
    EXPECT_EQ(host.progress[0]->statuses, std::vector<std::string>{mastertext::kStatusImportingBukake});
    EXPECT_EQ(host.progress[0]->upper, 4);  // 1 + 1 (user 工種 1 and 120) + 1 (user 種別 of 69) + 1 (工種 150)
    EXPECT_EQ(host.progress[1]->statuses, std::vector<std::string>{mastertext::kStatusImportingHenkaritsu});
    // Three: one per record of the old group 1, whether or not it is taken over.
    EXPECT_EQ(host.progress[1]->upper, 3);
}

TEST(OldVersionImport, WithoutTheOldSettingNoFolderIsOfferedAndTheOneInUseIsRefused) {
    OldVersionProgram f;
    ScriptedHost host;
    auto store = f.Start();
    // A symlink names the masters folder in use under another path, so the refusal has to be based
    // on the folder itself and not on its path string.
    std::filesystem::create_directory_symlink(f.masters, f.root / "リンク");  // the folder in use by another name
    const ChangeWatch watch(f, *store);
    ScriptedMasterDialogs dialogs;
    dialogs.ExpectFolderDialog(f.root / "リンク");
    CMasterImporter importer(*store);
    host.answers = {IDYES};
    EXPECT_EQ(importer.OnImportOldUserBukake(), 0);
    // Without the old setting, the dialog is offered an empty folder.
    EXPECT_EQ(dialogs.folderRequests.at(0).currentFolder, "");
    EXPECT_EQ(host.MessageTexts(),
              (std::vector<std::string>{mastertext::kAskImportOldBukake, mastertext::kOldImportFromFolderInUse}));
    EXPECT_EQ(watch.Changes(), "");
}

// Even though the old 歩掛 file is present, a missing 変化率 file stops the whole import before either
// master is saved.
TEST(OldVersionImport, MissingRateFileStopsBeforeAnythingIsSaved) {
    OldVersionProgram f;
    std::filesystem::remove(f.old + "/変化率データ.soa");
    ScriptedHost host;
    auto store = f.Start();
    ScriptedMasterDialogs dialogs;
    dialogs.ExpectFolderDialog(f.old);
    const ChangeWatch watch(f, *store);
    CMasterImporter importer(*store);
    host.answers = {IDYES};
    EXPECT_EQ(importer.OnImportOldUserBukake(), 0);
    EXPECT_EQ(host.MessageTexts(),
              (std::vector<std::string>{mastertext::kAskImportOldBukake,
                                        f.old + "/変化率データ.soa" + mastertext::kFileMissing,
                                        mastertext::kOldHenkaritsuImportFailed}));
    EXPECT_EQ(watch.Changes(), "");
}

TEST(OldVersionImport, CancelAtEveryProgressStepChangesNoMasterAndNoFile) {
    OldVersionProgram f;
    ScriptedHost host;
    auto store = f.Start();
    ScriptedMasterDialogs dialogs;
    CMasterImporter importer(*store);
    // 3 工種 of 業務 1 and one of 業務 2 hold user entries; 3 records of the old group 1. Every run
    // opens the folder dialog once.
    EXPECT_EQ(CancelAtEveryStep(f, *store, host,
                                [&] {
                                    dialogs.ExpectFolderDialog(f.old);
                                    importer.OnImportOldUserBukake();
                                    EXPECT_EQ(dialogs.PendingFolderDialogs(), 0u);
                                },
                                {IDYES}),
              7);
    // Eight folder requests mean one run per cancel point plus a final run that completes, which
    // ends with kOldBukakeImported.
    EXPECT_EQ(dialogs.folderRequests.size(), 8u);
    EXPECT_EQ(host.messages.back().text, mastertext::kOldBukakeImported);
}

// ---------------------------------------------------------------------------------------------

namespace {

// 業務 1 (測量) is the source and 業務 6 (区画整理測量) the target. The two flags add 工種 61 or rate record 150
// to 測量, and the import refuses both codes.
struct KukakuProgram : UpdateProgram {
    explicit KukakuProgram(bool koshu61 = false, bool record150 = false) {
        CBukakeFile b;
        CBukakeGyomu& s = AddGyomu(b, 1, "測量");
        AddKoshu(s, 1, "測量A");
        AddKoshu(s, 3, "測量C");
        if (koshu61) AddKoshu(s, 61, "予約");
        AddKoshu(s, 69, "一式");
        AddKoshu(s, 150, "測量利用者");
        CBukakeGyomu& k = AddGyomu(b, 6, "区画整理測量");
        AddKoshu(k, 1, "旧A");
        AddKoshu(k, 5, "区画だけ");
        AddKoshu(k, 62, "区画専用");
        AddKoshu(k, 69, "旧一式");
        AddKoshu(k, 200, "区画利用者");
        WriteMaster(masters + "/歩掛データ.soa", b);

        CHenkaritsuFile h;
        CHenkaritsuGyomu& hs = AddGroup(h, 1, "測量");
        AddTableRecord(hs, 1, "地形");
        AddTableRecord(hs, 2, "縮尺");
        if (record150) AddTableRecord(hs, 150, "予約");
        CHenkaritsuGyomu& hk = AddGroup(h, 6, "区画整理測量");
        AddTableRecord(hk, 2, "旧縮尺");
        AddTableRecord(hk, 7, "区画だけ");
        WriteMaster(masters + "/変化率データ.soa", h);
    }
};

// Builds the expected question: the folder wrapped in kFolderQuote on both sides, followed by
// kAskKukakuSeiriImport.
std::string KukakuQuestion(const std::string& folder) {
    return mastertext::kFolderQuote + folder + mastertext::kFolderQuote + mastertext::kAskKukakuSeiriImport;
}

}  // namespace

TEST(KukakuSeiriImport, CopiesSokuryoOntoKukakuSeiri) {
    KukakuProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterImporter importer(*store);
    host.answers = {IDYES};
    EXPECT_EQ(importer.OnKukakuSeiriImport(), 1);
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{KukakuQuestion(f.masters),
                                                             mastertext::kKukakuSeiriImported}));
    const CBukakeGyomu& k = *store->GetBukakeFile().FindGyomu(6);
    // 1 and 69 replaced in place, 3 inserted at 測量's index, 5 removed, 62 kept, 200 untouched.
    EXPECT_EQ(KoshuCodes(k), (std::vector<int32_t>{1, 3, 62, 69, 200}));
    EXPECT_EQ(k.GetKoshu(0)->m_name, "測量A");
    EXPECT_EQ(k.GetKoshu(2)->m_name, "区画専用");
    EXPECT_EQ(k.GetKoshu(3)->m_name, "一式");
    // The source 業務 1 is left as it was; its 150 is not copied into 業務 6.
    EXPECT_EQ(KoshuCodes(*store->GetBukakeFile().FindGyomu(1)), (std::vector<int32_t>{1, 3, 69, 150}));
    const CHenkaritsuGyomu& hk = *store->GetHenkaritsuFile().FindGyomu(6);
    // Rate group 6 ends up as 測量's records 1 and 2: 旧縮尺 is replaced by 縮尺, and 7 is removed.
    EXPECT_EQ(RecordCodes(hk), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(hk.GetRecord(1)->m_name, "縮尺");
    EXPECT_TRUE(LoadFile<CBukakeFile>(f.masters + "/歩掛データ.soa") == store->GetBukakeFile());
    EXPECT_TRUE(LoadFile<CHenkaritsuFile>(f.masters + "/変化率データ.soa") == store->GetHenkaritsuFile());
}

TEST(KukakuSeiriImport, ReservedCodesAreRefusedBeforeAnythingIsSaved) {
    struct Case {
        bool koshu61, record150;
        std::string message;
        MsgIcon icon;
    };
    // Each case pairs a fixture flag with the exact refusal text, which places the offending code
    // between the before and after texts, and with the icon that message uses.
    const Case cases[] = {
        {true, false, mastertext::kKukakuKoshuCodeUsedBefore + std::string("61") + mastertext::kKukakuCodeUsedAfter,
         MsgIcon::Information},
        // The 変化率 conflict is found before the 歩掛 master is saved.
        {false, true, mastertext::kKukakuHenkaritsuCodeUsedBefore + std::string("150") + mastertext::kKukakuCodeUsedAfter,
         MsgIcon::None},
    };
    for (const Case& c : cases) {
        KukakuProgram f(c.koshu61, c.record150);
        ScriptedHost host;
        auto store = f.Start();
        const ChangeWatch watch(f, *store);
        CMasterImporter importer(*store);
        host.answers = {IDYES};
        EXPECT_EQ(importer.OnKukakuSeiriImport(), 0);
        EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{KukakuQuestion(f.masters), c.message}));
        // The 工種 conflict is shown with an information icon, the 変化率 conflict with none.
        EXPECT_EQ(host.messages.back().icon, c.icon);
        EXPECT_EQ(watch.Changes(), "");
    }
}
