// The update commands, the material-price carry-over and the whole update, on real files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "StoreFixture.h"
#include "UpdateFixture.h"
#include "master/BukakeMoveRecord.h"
#include "master/MasterImport.h"
#include "master/MasterTexts.h"
#include "master/MasterUpdate.h"
#include "platform/Cp932.h"
#include "platform/FileUtil.h"
#include "platform/PlatformTexts.h"
#include "platform/TextUtil.h"

using namespace updatetest;
using namespace masterbuild;
using storetest::FileSizeLimit;
using vemo::IsReadOnlyMarked;

namespace {

// Drives CMasterUpdater and CMasterImporter against a fixture program on disk, then checks the
// messages the ScriptedHost records, the masters the CMasterDataStore holds and the bytes of the
// files. Each test builds an UpdateProgram or CarryOverProgram, starts a store from it and runs
// one command. A ChangeWatch or MasterCopies snapshot is taken first, so a failed, declined or
// cancelled run can be shown to change no file and no master. The commands return 1 on success, 2
// when the user declines, 0 on failure and 3 when the shipped 単価 is not newer. Answers are queued
// on host.answers before a command that asks, and an argument of 1 runs a command silently.
const std::string kAborted = mastertext::kUpdateAborted;
// A record of moves with one line, and the lines the update of the fixture adds to it.
const std::string kRecordStart = mastertext::kMoveRecordHeader + std::string("\r\n1\t9\t-\t10\t-\t古い工種\r\n");
// Builds the three move lines the fixture update appends to the record, in UTF-8 with CRLF line
// ends. The fourth field of the second line is the new code of the user's 工種 150: 350 by default,
// and "301" when the shipped master already uses 350 and 300.
std::string FixtureMoves(const char* userKoshuCode = "350") {
    return "1\t1\t2\t1\t3\t利用者基準点\r\n2\t150\t-\t" + std::string(userKoshuCode) +
           "\t-\t利用者工種\r\n3\t5\t7\t-\t-\t消える種別\r\n";
}

// The two commands that update the 歩掛 master, silently, with the start of their closing messages.
const std::pair<std::string, std::function<int(CMasterUpdater&)>> kBukakeUpdates[] = {
    {mastertext::kBukakeUpdated, [](CMasterUpdater& u) { return u.DoBukakeUpdate(1); }},
    {mastertext::kUpdateAllDone, [](CMasterUpdater& u) { return u.DoAutoFileVersionUp(1); }},
};

}  // namespace

// A command that is not silent asks twice, once to merge and once to overwrite the saved file, so
// two IDYES answers are queued. The third message is the closing text with the user-種別 note
// appended.
TEST(UpdateCommands, BukakeUpdateMergesAsksAndSaves) {
    UpdateProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater updater(*store);
    // Each question takes the next queued answer, in order.
    host.answers = {IDYES, IDYES};
    EXPECT_EQ(updater.DoBukakeUpdate(0), 1);
    ASSERT_EQ(host.messages.size(), 3u);
    EXPECT_EQ(host.messages[0].text, mastertext::kAskUpdateBukake);
    EXPECT_EQ(host.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(host.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(host.messages[1].text, mastertext::kAskOverwriteBukake);
    EXPECT_EQ(host.messages[1].buttons, MsgButtons::YesNo);
    // The success text follows the save, not the merge.
    EXPECT_EQ(host.messages[2].text, mastertext::kBukakeUpdated + UserShubetsuNote());
    EXPECT_EQ(host.messages[2].icon, MsgIcon::Information);
    EXPECT_EQ(host.messages[2].caption, "Vemo Ovra 農林版");

    // 2500 is the version of the shipped 歩掛 in this fixture, so the merge took the shipped
    // version.
    EXPECT_EQ(store->GetBukakeFile().m_dataVersion, 2500);
    // Reloading the saved file and comparing it with memory proves the save wrote exactly the
    // merged master.
    EXPECT_TRUE(LoadFile<CBukakeFile>(f.masters + "/歩掛データ.soa") == store->GetBukakeFile());
    EXPECT_TRUE(IsReadOnlyMarked(f.masters + "/歩掛データ.soa"));  // locked again after the save
}

// With an argument of 1, each command skips its questions and shows only its closing text, so no
// answers are queued.
TEST(UpdateCommands, SilentUpdatesAskNothing) {
    UpdateProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater updater(*store);
    // The three commands run one after another on the same store, so the message list below is in
    // call order.
    EXPECT_EQ(updater.DoHenkaritsuUpdate(1), 1);
    EXPECT_EQ(updater.DoTankaUpdate(1), 1);
    EXPECT_EQ(updater.DoZairyoTankaUpdate(1), 1);
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{mastertext::kHenkaritsuUpdated,
                                                             mastertext::kTankaUpdated,
                                                             mastertext::kZairyoTankaUpdated}));
    EXPECT_TRUE(LoadFile<CHenkaritsuFile>(f.masters + "/変化率データ.soa") == store->GetHenkaritsuFile());
    EXPECT_TRUE(LoadFile<CTankaFile>(f.data + "/単価データ.daa") == store->GetTankaFile());
    // The material update saves into the material-price file in use.
    EXPECT_TRUE(LoadFile<CZairyoTankaFile>(f.data + "/材料単価データ25.zoa") == store->GetZairyoTankaFile());
    // The material-price file in use is the one named 25; the merge gives it the shipped version
    // 2500.
    EXPECT_EQ(store->GetZairyoTankaFile().m_dataVersion, 2500);
    // Pane 2 shows the title of the default price column of the updated master: the index is kept
    // while the titles moved one place right, so column 3 now carries the user's title of column 2.
    EXPECT_EQ(host.panes[2].back(), "単価2");
}

// Declining at either question returns 2 and shows kAborted. The 単価 command is declined at its
// only question, while 歩掛 and 材料単価 are declined at the second, overwrite, question. The single
// ChangeWatch taken before all three runs checks the files and masters after the last one.
TEST(UpdateCommands, DeclinedConfirmationOrSaveChangesNothing) {
    UpdateProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater updater(*store);
    const ChangeWatch watch(f, *store);

    host.answers = {IDNO};
    EXPECT_EQ(updater.DoTankaUpdate(0), 2);
    host.answers = {IDYES, IDNO};
    EXPECT_EQ(updater.DoBukakeUpdate(0), 2);
    host.answers = {IDYES, IDNO};
    EXPECT_EQ(updater.DoZairyoTankaUpdate(0), 2);
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{
                                       mastertext::kAskUpdateTanka, kAborted,
                                       mastertext::kAskUpdateBukake,
                                       mastertext::kAskOverwriteBukake, kAborted,
                                       mastertext::kAskUpdateZairyoTanka,
                                       mastertext::kAskOverwriteZairyoTanka, kAborted}));
    // The merged master is not kept in memory when the save is declined.
    EXPECT_EQ(watch.Changes(), "");
}

// Removing the shipped 変化率 file makes the confirmed update fail with 0. The message is the missing
// file's full path followed by kFileMissing.
TEST(UpdateCommands, MissingShippedFileIsReportedAsFailure) {
    UpdateProgram f;
    std::filesystem::remove(f.shippedMasters + "/変化率データ.soa");
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater updater(*store);
    // Keeps copies of the masters in memory, so Differences can name any master the failed run
    // altered.
    const MasterCopies before(*store);
    host.answers = {IDYES};
    EXPECT_EQ(updater.DoHenkaritsuUpdate(0), 0);
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{
                                       mastertext::kAskUpdateHenkaritsu,
                                       f.shippedMasters + "/変化率データ.soa" + mastertext::kFileMissing}));
    EXPECT_EQ(before.Differences(*store), "");
}

// The save is refused because this store does not own the lock while the read-only mark is set.
// The silent update then shows kSaveRefused and kBukakeUpdateFailed, returns 0 and leaves no
// change in memory or on disk.
TEST(UpdateCommands, FailedSaveIsAFailureAndRestoresTheMaster) {
    UpdateProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater updater(*store);
    // Another copy of the program holds the 歩掛 file: this one does not own its lock.
    ASSERT_EQ(store->LockBukakeFile(0, 1), 1);
    // The mark stands for the other copy's lock on the file.
    ASSERT_EQ(vemo::SetReadOnlyMark(f.masters + "/歩掛データ.soa", true), true);
    const ChangeWatch watch(f, *store);
    EXPECT_EQ(updater.DoBukakeUpdate(1), 0);
    EXPECT_EQ(host.MessageTexts(),
              (std::vector<std::string>{
                  mastertext::kSaveRefused,
                  mastertext::kBukakeUpdateFailed}));
    EXPECT_EQ(watch.Changes(), "");
}

// With the shipped 単価 at 2400, the same version as the user's, the confirmed update reports that
// it is not newer and ends with 3 instead of 1.
TEST(UpdateCommands, TankaNotNewerEndsWithThree) {
    UpdateProgram f;
    CTankaFile same = ShippedTanka();
    same.m_dataVersion = 2400;
    WriteMaster(f.shipped + "/単価データ.daa", same);
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater updater(*store);
    host.answers = {IDYES};
    EXPECT_EQ(updater.DoTankaUpdate(0), 3);
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{
                                       mastertext::kAskUpdateTanka,
                                       mastertext::kTankaNotNewer,
                                       mastertext::kTankaUpdateEnded}));
    // No columns moved here, so pane 2 still shows the user's title of the default column, 単価3.
    // The successful update in SilentUpdatesAskNothing shows 単価2 instead.
    EXPECT_EQ(host.panes[2].back(), "単価3");
}

// CancelAtEveryStep cancels each progress step in turn and returns how many steps the command
// reports. {IDYES, IDNO} is the answer queue for each run: it accepts the merge and declines the
// save.
TEST(UpdateCommands, CancelAtEveryProgressStepChangesNoMasterAndNoFile) {
    UpdateProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater updater(*store);
    // The final run gets to the save question and is declined, so it changes nothing either.
    EXPECT_EQ(CancelAtEveryStep(f, *store, host, [&] { updater.DoBukakeUpdate(0); }, {IDYES, IDNO}), 3);
    EXPECT_EQ(CancelAtEveryStep(f, *store, host, [&] { updater.DoHenkaritsuUpdate(0); }, {IDYES, IDNO}), 12);
    EXPECT_EQ(CancelAtEveryStep(f, *store, host, [&] { updater.DoZairyoTankaUpdate(0); }, {IDYES, IDNO}), 4);
}

TEST(UpdateCommands, UserKoshuOnAShippedCodeTakesTheFirstFreeCodeAndIsNamed) {
    // The new 設計 holds 350 (the user's 150, raised) and 300, the first code of a new 設計 工種. The
    // user 種別 2 of 測量 1 takes 3; 物件調査 no longer has the 工種 of the user 種別 7.
    const std::string moved = mastertext::kMovedKoshuHeading + std::string(mastertext::kMovedKoshuRepointed) + "設計 利用者工種" +
                              mastertext::kFindingSeparator + mastertext::kKoshuCodeBefore + "150" +
                              mastertext::kKoshuCodeArrow + "301\n" + UserShubetsuNote();
    // The 歩掛 command and the whole update, both silent, must give the same 歩掛 result and the same
    // moves. Only the start of the closing message differs.
    for (const auto& [closing, run] : kBukakeUpdates) {
        UpdateProgram f;
        CBukakeFile shipped = ShippedBukake();
        // With 300 and 350 both taken in 業務 2, the user's 工種 150 cannot go to 350. It takes 301,
        // the first free code after 300.
        AddKoshu(*shipped.FindGyomu(2), 300, "新工種A");
        AddKoshu(*shipped.FindGyomu(2), 350, "新工種B");
        WriteMaster(f.shippedMasters + "/歩掛データ.soa", shipped);
        // The record of an earlier update, with a line that is none; the moves are added after both.
        WriteTestFile(MoveRecordPath(f.masters), vemo::Utf8ToCp932(kRecordStart + "ゴミ\r\n"));
        ScriptedHost host;
        auto store = f.Start();
        CMasterUpdater updater(*store);
        // The closing text is streamed with each failure so the two runs can be told apart.
        EXPECT_EQ(run(updater), 1) << closing;
        const CBukakeFile& b = store->GetBukakeFile();
        EXPECT_EQ(b.FindKoshu(2, 350)->m_name, "新工種B") << closing;
        ASSERT_NE(b.FindKoshu(2, 301), nullptr) << closing;
        EXPECT_EQ(b.FindKoshu(2, 301)->m_name, "利用者工種") << closing;
        EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{closing + moved}) << closing;
        // The old line and the unreadable line stay in place, and the new moves follow them with
        // 301 as the raised code.
        EXPECT_EQ(vemo::Cp932ToUtf8(ReadTestFile(MoveRecordPath(f.masters))),
                  kRecordStart + "ゴミ\r\n" + FixtureMoves("301")) << closing;
    }
}

TEST(UpdateCommands, ARecordThatIsNoRecordIsNeitherReadNorFollowedNorReplaced) {
    // What cannot be read as a record stays as it is, the end of a link too, and the closing message,
    // which lists the moves, tells why they were not added; a line that is no move (an empty name) is
    // passed over by the reader and kept. A reason's %1 stands for the record's path.
    const std::string record = vemo::Utf8ToCp932(kRecordStart), notAFile = platformtext::kNotARegularFile;
    const std::string noHeader = mastertext::kMoveRecordNoHeader;
    // Each case lays down the record at `at`, and the link case also writes `other`. The case then
    // expects either an append, when `reason` is empty, or an untouched record and a closing
    // message naming the reason.
    const struct {
        const char* name;
        std::function<void(const std::string&, const std::string&)> lay;
        std::string reason;  // "" when the moves follow what is there
    } cases[] = {
        {"link", [&](auto& at, auto& other) { WriteTestFile(other, record); std::filesystem::create_symlink(other, at); },
         platformtext::kSymbolicLink},
        {"pipe", [](auto& at, auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, notAFile},
        {"folder", [](auto& at, auto&) { std::filesystem::create_directory(at); }, notAFile},
        {"too long", [&](auto& at, auto&) { WriteTestFile(at, record + std::string(kMoveRecordLimit, '\n')); },
         vemo::FillText(platformtext::kFileTooLarge, {"1"})},
        {"unreadable", [&](auto& at, auto&) { WriteTestFile(at, record); ASSERT_EQ(::chmod(at.c_str(), 0), 0); },
         platformtext::kCannotOpen + (platformtext::kErrorDetailSeparator + std::string(std::strerror(EACCES)))},
        {"foreign", [](auto& at, auto&) { WriteTestFile(at, "2\t150\t-\t350\t-\t利用者工種\r\n"); }, noHeader},
        {"UTF-8", [](auto& at, auto&) { WriteTestFile(at, kRecordStart); }, noHeader},
        {"LF", [&](auto& at, auto&) { WriteTestFile(at, record + "ゴミ\n"); }, mastertext::kMoveRecordLineEnds},
        {"damaged", [&](auto& at, auto&) { WriteTestFile(at, record + "2\t150\t-\t350\t-\t\x82\r\n"); },
         mastertext::kMoveRecordDamaged},
        {"empty name", [&](auto& at, auto&) { WriteTestFile(at, record + "2\t150\t-\t350\t-\t\r\n"); }, ""},
    };
    for (const auto& c : cases) {
        if (c.name == std::string("unreadable") && ::geteuid() == 0) continue;  // root reads it all the same
        for (const auto& [closing, run] : kBukakeUpdates) {
            SCOPED_TRACE(c.name + (" " + closing));
            UpdateProgram f;
            // `other` is a file outside the master folder. Only the link case writes it, and only
            // as the link's target.
            const std::string at = MoveRecordPath(f.masters), other = f.root / "other.txt";
            c.lay(at, other);
            // Snapshots taken after the laying, so an untouched record compares equal even when it
            // is a pipe, a folder or a link.
            const auto laid = SnapshotOf(at), otherLaid = SnapshotOf(other);
            // A readable record yields only the one move in kRecordStart. In the empty-name case
            // the second line is passed over, so the count is 1, not 2. A record that cannot be
            // read yields no moves.
            EXPECT_EQ(ReadMoveRecord(f.masters).size(), c.reason.empty() ? 1u : 0u);
            // The bytes are kept only when the moves are expected to be appended to them.
            const std::string before = c.reason.empty() ? ReadTestFile(at) : "";
            ScriptedHost host;
            auto store = f.Start();
            CMasterUpdater updater(*store);
            EXPECT_EQ(run(updater), 1);
            // The reason's %1 is filled with the record path, as the closing message shows it.
            const std::string why = vemo::FillText(c.reason, {at});
            EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{closing + UserShubetsuNote(why.empty()) +
                      (why.empty() ? "" : vemo::FillText(mastertext::kMoveRecordNotExtended, {at, why}))});
            // A readable record gets the three fixture moves appended in CP932. Any other record
            // must keep its exact snapshot.
            if (c.reason.empty()) {
                EXPECT_EQ(ReadTestFile(at), before + vemo::Utf8ToCp932(FixtureMoves()));
            } else {
                EXPECT_EQ(SnapshotOf(at), laid);
            }
            // The link's target must stay as laid, so the update neither wrote through the link
            // nor replaced it.
            EXPECT_EQ(SnapshotOf(other), otherLaid);
        }
    }
}

// ---------------------------------------------------------------------------------------------

struct CarryOverProgram : UpdateProgram {
    // Paths of the two material-price files. The fixture ships only the 25 file, and the
    // constructor moves it to the 24 name.
    std::string in24 = data + "/材料単価データ24.zoa";
    std::string in25 = data + "/材料単価データ25.zoa";

    // After the rename only the 24 file exists, so the 25 file that CarryOverZairyoTankaFile
    // copies to is absent.
    CarryOverProgram() {
        std::filesystem::rename(in25, in24);
    }
    // Points the store at the 24 file before loading, so that file is the one in use and locked at
    // startup.
    std::unique_ptr<CMasterDataStore> Start24() {
        auto store = std::make_unique<CMasterDataStore>(program);
        store->SetZairyoTankaPath(in24);
        EXPECT_EQ(store->LoadMastersAtStartup(), 1);
        return store;
    }
};

// The carry-over copies the 24 file byte for byte to the 25 name and switches the store to it. It
// also moves the read-only mark and the lock to the new file and loads it into memory.
TEST(CarryOver, CopiesTheFileInUseToThisYearsNameAndSwitches) {
    CarryOverProgram f;
    ScriptedHost host;
    auto store = f.Start24();
    const std::string bytes = ReadTestFile(f.in24);
    CMasterUpdater updater(*store);
    EXPECT_EQ(updater.CarryOverZairyoTankaFile(), 1);
    EXPECT_EQ(ReadTestFile(f.in25), bytes);
    EXPECT_EQ(store->GetZairyoTankaPath(), f.in25);
    EXPECT_FALSE(IsReadOnlyMarked(f.in24));
    EXPECT_TRUE(IsReadOnlyMarked(f.in25));
    // Lock owner 1 is this store, as in LockBukakeFile(0, 1) elsewhere, so the new file's mark is
    // this copy's own.
    EXPECT_EQ(store->GetLockOwner(CMasterDataStore::kLockZairyoTanka), 1);
    EXPECT_TRUE(store->GetZairyoTankaFile() == LoadRoot<CZairyoTankaFile>(bytes));

    // Now this year's file exists: nothing more to do.
    EXPECT_EQ(updater.CarryOverZairyoTankaFile(), 0);
    EXPECT_TRUE(host.messages.empty());
}

// With the file in use in a folder that does not exist, the call returns 1. A file in use that no
// longer loads makes it return 0 with one message, leaving no 25 file and no change to the
// masters.
TEST(CarryOver, FileInUseMissingOrUnreadable) {
    CarryOverProgram f;
    ScriptedHost host;
    auto store = f.Start24();
    CMasterUpdater updater(*store);
    const MasterCopies before(*store);

    store->SetZairyoTankaPath(f.data + "/無い/材料単価データ20.zoa");
    EXPECT_EQ(updater.CarryOverZairyoTankaFile(), 1);
    store->SetZairyoTankaPath(f.in24);

    // The file in use no longer loads: the copy is taken away and the file in use stays in use.
    ASSERT_TRUE(vemo::SetReadOnlyMark(f.in24, false));
    WriteTestFile(f.in24, "壊れたファイル");
    ASSERT_TRUE(vemo::SetReadOnlyMark(f.in24, true));
    EXPECT_EQ(updater.CarryOverZairyoTankaFile(), 0);
    EXPECT_FALSE(std::filesystem::exists(f.in25));
    EXPECT_EQ(before.Differences(*store), "");
    EXPECT_TRUE(IsReadOnlyMarked(f.in24));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              f.in25 + mastertext::kFileUnreadable);
}

// ---------------------------------------------------------------------------------------------

TEST(AutoFileVersionUp, ReplacesSmallMastersKeepsCoverDataAndMergesTheRest) {
    // A whole update that is not silent asks once. It replaces 諸経費 and プログラム金額 with the shipped
    // files, keeps 表紙 and merges and saves 歩掛, 変化率 and 単価. The material update is skipped because
    // the 25 file is already in use.
    UpdateProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater updater(*store);
    const std::string hyoshiBefore = ReadTestFile(f.data + "/表紙データ.daa");
    const std::string zairyoBefore = ReadTestFile(f.data + "/材料単価データ25.zoa");
    host.answers = {IDYES};
    EXPECT_EQ(updater.DoAutoFileVersionUp(0), 1);
    // This year's material file is in use already: the closing message says the material prices stay.
    const std::string zairyo = f.data + "/材料単価データ25.zoa";
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{mastertext::kAskUpdateAll,
                                                             mastertext::kUpdateAllDone + UserShubetsuNote() +
                                                                 vemo::FillText(mastertext::kZairyoTankaNotTakenIn,
                                                                                {zairyo, zairyo})}));
    EXPECT_EQ(host.messages[0].icon, MsgIcon::Information);

    // 諸経費 and プログラム金額: the shipped files, in the store's places, and in memory.
    EXPECT_EQ(ReadTestFile(f.data + "/諸経費データ.daa"), ReadTestFile(f.shipped + "/諸経費データ.daa"));
    EXPECT_EQ(ReadTestFile(f.data + "/プログラム金額データ.daa"), ReadTestFile(f.shipped + "/プログラム金額データ.daa"));
    EXPECT_TRUE(store->GetShokeihiFile() == LoadFile<CShokeihiFile>(f.shipped + "/諸経費データ.daa"));
    EXPECT_TRUE(store->GetProgramKingakuFile() ==
                LoadFile<CProgramKingakuFile>(f.shipped + "/プログラム金額データ.daa"));
    // The cover data is the user's.
    EXPECT_EQ(ReadTestFile(f.data + "/表紙データ.daa"), hyoshiBefore);
    // 歩掛, 変化率 and 単価 merged and saved.
    EXPECT_EQ(store->GetBukakeFile().m_dataVersion, 2500);
    // No shipped 工種 uses 350 here, so the user's 工種 150 is raised to 350 and keeps its name.
    EXPECT_EQ(store->GetBukakeFile().FindKoshu(2, 350)->m_name, "利用者工種");
    EXPECT_TRUE(LoadFile<CBukakeFile>(f.masters + "/歩掛データ.soa") == store->GetBukakeFile());
    EXPECT_TRUE(LoadFile<CHenkaritsuFile>(f.masters + "/変化率データ.soa") == store->GetHenkaritsuFile());
    EXPECT_TRUE(LoadFile<CTankaFile>(f.data + "/単価データ.daa") == store->GetTankaFile());
    EXPECT_EQ(store->GetTankaFile().m_dataVersion, 2500);
    // This year's material file is already in use and the command was not silent: no material update.
    EXPECT_EQ(ReadTestFile(f.data + "/材料単価データ25.zoa"), zairyoBefore);
    // 2400 is the user's version, so the material master was neither merged nor saved.
    EXPECT_EQ(store->GetZairyoTankaFile().m_dataVersion, 2400);
    // The locks are held again.
    for (const char* name : {"/単価データ.daa", "/諸経費データ.daa", "/プログラム金額データ.daa"})
        EXPECT_TRUE(IsReadOnlyMarked(f.data + name)) << name;
}

// The silent whole update also runs the material update. The file in use becomes version 2500,
// item 1001 is gone and the saved file matches memory.
TEST(AutoFileVersionUp, SilentRunUpdatesTheMaterialPrices) {
    UpdateProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater updater(*store);
    EXPECT_EQ(updater.DoAutoFileVersionUp(1), 1);
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{mastertext::kUpdateAllDone + UserShubetsuNote()});
    EXPECT_EQ(store->GetZairyoTankaFile().m_dataVersion, 2500);
    EXPECT_EQ(store->GetZairyoTankaFile().FindItem(1001), nullptr);
    EXPECT_TRUE(LoadFile<CZairyoTankaFile>(f.data + "/材料単価データ25.zoa") == store->GetZairyoTankaFile());
    // Pane 3 shows the title of the updated material master.
    EXPECT_EQ(host.panes[3].back(), "材料単価 令和7年度");
}

// With only the 24 file in use, the whole update first carries the file over to the 25 name. It
// then updates the copy, leaving the 24 file's bytes unchanged and moving the mark to the 25 file.
TEST(AutoFileVersionUp, CarriesTheMaterialFileOverAndUpdatesTheCopy) {
    CarryOverProgram f;
    ScriptedHost host;
    auto store = f.Start24();
    CMasterUpdater updater(*store);
    const std::string bytes24 = ReadTestFile(f.in24);
    host.answers = {IDYES};
    EXPECT_EQ(updater.DoAutoFileVersionUp(0), 1);
    EXPECT_EQ(store->GetZairyoTankaPath(), f.in25);
    EXPECT_EQ(store->GetZairyoTankaFile().m_dataVersion, 2500);
    // Item 1500 is present only after the merge with the shipped material master.
    EXPECT_NE(store->GetZairyoTankaFile().FindItem(1500), nullptr);
    EXPECT_TRUE(LoadFile<CZairyoTankaFile>(f.in25) == store->GetZairyoTankaFile());
    EXPECT_EQ(ReadTestFile(f.in24), bytes24);
    EXPECT_FALSE(IsReadOnlyMarked(f.in24));
    EXPECT_TRUE(IsReadOnlyMarked(f.in25));
}

// The store reads 単価, 諸経費 and プログラム金額 from the parent of the master-data folder. The update must
// write 諸経費 and プログラム金額 there and leave the default data folder alone.
TEST(AutoFileVersionUp, WritesTheSmallMastersWhereTheStoreReadsThem) {
    UpdateProgram f;
    // The master-data folder lies in another data folder with its own set of files.
    const std::string other = f.program + "/別データ";
    WriteMaster(other + "/参考マスター25/歩掛データ.soa", UserBukake());
    WriteMaster(other + "/参考マスター25/変化率データ.soa", UserHenkaritsu());
    WriteMaster(other + "/単価データ.daa", UserTanka());
    WriteMaster(other + "/諸経費データ.daa", UserShokeihi());
    WriteMaster(other + "/プログラム金額データ.daa", UserProgramKingaku());
    ScriptedHost host;
    CMasterDataStore store(f.program);
    // Set before LoadMastersAtStartup, so every master is read from the other folder.
    store.SetMasterDataFolder(other + "/参考マスター25");
    ASSERT_EQ(store.LoadMastersAtStartup(), 1);
    const std::string defaultShokeihi = ReadTestFile(f.data + "/諸経費データ.daa");
    CMasterUpdater updater(store);
    EXPECT_EQ(updater.DoAutoFileVersionUp(1), 1);
    EXPECT_EQ(ReadTestFile(other + "/諸経費データ.daa"), ReadTestFile(f.shipped + "/諸経費データ.daa"));
    EXPECT_EQ(ReadTestFile(other + "/プログラム金額データ.daa"), ReadTestFile(f.shipped + "/プログラム金額データ.daa"));
    EXPECT_EQ(ReadTestFile(f.data + "/諸経費データ.daa"), defaultShokeihi);
    // The count is that of the 諸経費 master in memory after the update.
    EXPECT_EQ(store.GetShokeihiFile().GetCount(), 2);
}

// Replacing 諸経費 and プログラム金額 must write the shipped bytes into the shared targets and keep both
// names as links.
TEST(AutoFileVersionUp, WritesSmallMastersThroughTheirLinks) {
    UpdateProgram f;
    // 諸経費 and プログラム金額 are links to files shared from another folder.
    const std::string shared = f.root / "shared";
    std::filesystem::create_directories(shared);
    for (const char* name : {"/諸経費データ.daa", "/プログラム金額データ.daa"}) {
        std::filesystem::rename(f.data + name, shared + name);
        std::filesystem::create_symlink(shared + name, f.data + name);
    }
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater updater(*store);
    EXPECT_EQ(updater.DoAutoFileVersionUp(1), 1);
    for (const char* name : {"/諸経費データ.daa", "/プログラム金額データ.daa"}) {
        EXPECT_TRUE(std::filesystem::is_symlink(f.data + name)) << name;
        EXPECT_EQ(ReadTestFile(shared + name), ReadTestFile(f.shipped + name)) << name;
    }
}

TEST(AutoFileVersionUp, AnyFailureChangesNothing) {
    // Each case spoils the fixture, runs either the whole update or its own `run`, and expects
    // return 0, exactly the listed messages and no change to files or masters.
    struct Case {
        const char* name;
        std::function<void(UpdateProgram&)> spoil;
        std::vector<std::string> middle;  // messages between the question and the closing text ("@": the program)
        rlim_t fileSizeLimit = RLIM_INFINITY;  // as `ulimit -f`, while the update runs
        // Another step that writes several files, in place of the whole update: all its messages are middle.
        std::function<int(CMasterDataStore&)> run = nullptr;
    };
    // A 変化率 master far larger than every other file the update writes.
    const auto largeHenkaritsu = [](UpdateProgram& f) {
        CHenkaritsuFile shipped = ShippedHenkaritsu();
        for (int32_t code = 100; code < 2100; ++code) AddTableRecord(*shipped.FindGyomu(4), code, "大きな表");
        WriteMaster(f.shippedMasters + "/変化率データ.soa", shipped);
    };
    // "@" is replaced by the program folder before the messages are compared.
    const std::string henkaritsu = "@/データ格納/参考マスター25/変化率データ.soa";
    const std::string henkaritsuNotWritten = vemo::FillText(platformtext::kCannotWrite, {henkaritsu}) +
                                             platformtext::kErrorDetailSeparator + std::strerror(EFBIG);
    const Case cases[] = {
        {"変化率 missing",
         [](UpdateProgram& f) { std::filesystem::remove(f.shippedMasters + "/変化率データ.soa"); },
         {"@/初期データ/データ格納/参考マスター/変化率データ.soa" + std::string(mastertext::kFileMissing)}},
        {"表紙 missing", [](UpdateProgram& f) { std::filesystem::remove(f.shipped + "/表紙データ.daa"); },
         {"@/初期データ/データ格納/表紙データ.daa" + std::string(mastertext::kFileMissing)}},
        {"諸経費 foreign", [](UpdateProgram& f) { WriteMaster(f.shipped + "/諸経費データ.daa", ShippedTanka()); },
         {mastertext::kShokeihiForeignFile}},
        {"歩掛 user 工種 without a free code",
         [](UpdateProgram& f) {
             // Filling 業務 2 with codes 300 through 689 leaves the user's 工種 150 with no free code,
             // and the update stops before writing.
             CBukakeFile shipped = ShippedBukake();
             for (int32_t code = 300; code <= 689; ++code) AddKoshu(*shipped.FindGyomu(2), code);
             WriteMaster(f.shippedMasters + "/歩掛データ.soa", shipped);
         },
         {mastertext::kKoshuWithoutFreeCodeHeading + std::string("設計 利用者工種") + mastertext::kFindingSeparator +
          mastertext::kKoshuCodeBefore + "150\n"}},
        // The disk fills up while the files are written, after 諸経費, プログラム金額, 歩掛 and its record.
        {"変化率 not written", largeHenkaritsu, {henkaritsuNotWritten}, 64 << 10},
        {"変化率 not written, 単価 current",
         [&](UpdateProgram& f) {
             largeHenkaritsu(f);
             CTankaFile same = ShippedTanka();
             same.m_dataVersion = 2400;
             WriteMaster(f.shipped + "/単価データ.daa", same);
         },
         {mastertext::kTankaNotNewer, henkaritsuNotWritten}, 64 << 10},
        {"歩掛 update, its master written, its record of moves not",
         [](UpdateProgram& f) {
             // Each extra line is 21 bytes in CP932, so 4000 lines make a record of about 84000
             // bytes. That exceeds the 65536-byte limit once the moves are appended, while the 歩掛
             // master is written first.
             std::string record = kRecordStart;
             for (int line = 0; line < 4000; ++line) record += "1\t9\t-\t10\t-\t古い工種\r\n";
             WriteTestFile(MoveRecordPath(f.masters), vemo::Utf8ToCp932(record));
         },
         {vemo::FillText(platformtext::kCannotWrite, {"@/データ格納/参考マスター25/歩掛コード変更記録.txt"}) +
              platformtext::kErrorDetailSeparator + std::strerror(EFBIG),
          mastertext::kBukakeUpdateFailed},
         64 << 10, [](CMasterDataStore& s) { return CMasterUpdater(s).DoBukakeUpdate(1); }},
        {"区画整理 import, its 歩掛 written, its 変化率 not",
         [](UpdateProgram& f) {
             // Adds 業務 6 to the user's 歩掛 and a group 6 to the user's 変化率, and enlarges the 変化率 so
             // the import's second write hits the file-size limit.
             CBukakeFile b = UserBukake();
             AddGyomu(b, 6, "区画整理測量");
             WriteMaster(f.masters + "/歩掛データ.soa", b);
             CHenkaritsuFile h = UserHenkaritsu();
             AddGroup(h, 6, "区画整理測量");
             for (int32_t code = 100; code < 2100; ++code) AddTableRecord(*h.FindGyomu(4), code, "大きな表");
             WriteMaster(f.masters + "/変化率データ.soa", h);
         },
         {mastertext::kFolderQuote + std::string("@/データ格納/参考マスター25") + mastertext::kFolderQuote +
              mastertext::kAskKukakuSeiriImport,
          henkaritsuNotWritten},
         64 << 10, [](CMasterDataStore& s) { return CMasterImporter(s).OnKukakuSeiriImport(); }},
    };
    for (const Case& c : cases) {
        UpdateProgram f;
        c.spoil(f);
        ScriptedHost host;
        auto store = f.Start();
        CMasterUpdater updater(*store);
        // Taken after the spoiling and the start, so it measures only what the failing run
        // changes.
        const ChangeWatch watch(f, *store);
        host.answers = {IDYES};
        {
            // The limit is scoped to the run alone, so the checks below can read and snapshot
            // files without it.
            const FileSizeLimit limit(c.fileSizeLimit);
            // A case with its own `run` replaces the whole update. All its messages are in
            // `middle`, so no question or closing text is added for it.
            EXPECT_EQ(c.run ? c.run(*store) : updater.DoAutoFileVersionUp(0), 0) << c.name;
        }
        std::vector<std::string> expected;
        if (!c.run) expected.push_back(mastertext::kAskUpdateAll);
        for (std::string m : c.middle) {
            // Replaces every "@", not only the first, in each expected message.
            for (size_t at; (at = m.find('@')) != std::string::npos;) m.replace(at, 1, f.program);
            expected.push_back(m);
        }
        if (!c.run) expected.push_back(mastertext::kUpdateAllFailed);
        EXPECT_EQ(host.MessageTexts(), expected) << c.name;
        EXPECT_EQ(watch.Changes(), "") << c.name;
    }
}

// Another copy's lock on 諸経費 makes the silent whole update refuse its first save. It returns 0 and
// writes no file at all.
TEST(AutoFileVersionUp, LockHeldElsewhereWritesNothing) {
    UpdateProgram f;
    ScriptedHost host;
    auto store = f.Start();
    ASSERT_EQ(store->LockShokeihiFile(0, 1), 1);
    ASSERT_TRUE(vemo::SetReadOnlyMark(f.data + "/諸経費データ.daa", true));  // another copy's mark
    const ChangeWatch watch(f, *store);
    CMasterUpdater updater(*store);
    EXPECT_EQ(updater.DoAutoFileVersionUp(1), 0);
    EXPECT_EQ(host.MessageTexts(),
              (std::vector<std::string>{
                  mastertext::kSaveRefused,
                  mastertext::kUpdateAllFailed}));
    EXPECT_EQ(watch.Changes(), "");
}

TEST(AutoFileVersionUp, CancelAtEveryProgressStepChangesNoMasterAndNoFile) {
    UpdateProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater updater(*store);
    // 3 歩掛 steps, 12 変化率 steps and 4 材料単価 steps (silent: the material update runs too).
    EXPECT_EQ(CancelAtEveryStep(f, *store, host, [&] { updater.DoAutoFileVersionUp(1); }, {}), 19);
    // The run that was not cancelled did the update.
    EXPECT_EQ(store->GetBukakeFile().m_dataVersion, 2500);
}
