// "AutoVerup.txt": its lines, and the automatic update it drives at start-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedMasterDialogs.h"
#include "UpdateFixture.h"
#include "master/AutoVerup.h"
#include "master/MasterTexts.h"
#include "master/MasterUpdate.h"
#include "platform/Cp932.h"

using namespace updatetest;
using namespace masterbuild;
using vemo::Utf8ToCp932;

namespace {

// Ten lines, each in CP932 with CR LF.
std::string TextFile(const std::vector<std::string>& lines) {
    std::string bytes;
    // Each line is converted from UTF-8 to CP932 and followed by CR LF, so an empty list gives an
    // empty string and a list of ten gives the complete file that the updater rewrites.
    for (const std::string& line : lines) bytes += Utf8ToCp932(line) + "\r\n";
    return bytes;
}

// The ten lines in their fixed order: a heading, four version lines that all carry the same
// version, then the status of the whole update and the statuses of 歩掛, 変化率, 単価 and 材料単価. The tests
// compare the rewritten file against Lines with the statuses they expect.
std::vector<std::string> Lines(const std::string& version, const std::string& whole, const std::string& bukake,
                               const std::string& henkaritsu, const std::string& tanka, const std::string& zairyo) {
    return {"Vemo Ovra 農林版 データ更新",
            "歩掛データ Ver." + version,
            "変化率データ Ver." + version,
            "単価データ Ver." + version,
            "材料単価データ Ver." + version,
            "All AutoVerup = " + whole,
            "歩掛データ = " + bukake,
            "変化率データ = " + henkaritsu,
            "単価データ = " + tanka,
            "材料単価データ = " + zairyo};
}

// Statuses as the tests use them: kTodo stays on a step that was declined or cancelled, kDone
// marks a step that ran, kNotNeeded marks a step that versions or an earlier whole update made
// unnecessary, and kFailed marks a step that was tried and failed.
const std::string kTodo = "対応する";
const std::string kDone = "対応完了";
const std::string kNotNeeded = "対応済み";
const std::string kFailed = "対応失敗";

// A message about a file or folder: its name in 「」 and the rest of the text.
std::string AboutName(const std::string& name, const char* rest) { return mastertext::kNameOpen + name + rest; }

// The 歩掛 and 変化率 questions and the reference-set selection prompt name the reference folder
// 参考マスター25 in 「」, while the 単価 and material questions name no file.
const std::string kWholeQuestion = mastertext::kAskAutoUpdateAll;
const std::string kBukakeQuestion = AboutName("参考マスター25", mastertext::kAskAutoUpdateBukake);
const std::string kHenkaritsuQuestion = AboutName("参考マスター25", mastertext::kAskAutoUpdateHenkaritsu);
const std::string kSelectReferenceSet = AboutName("参考マスター25", mastertext::kSelectReferenceSet);
const std::string kTankaQuestion = mastertext::kAskUpdateTanka;
const std::string kZairyoQuestion = mastertext::kAskUpdateZairyoTanka;

// A master set of the user's, as a folder of its own in the data folder.
void WriteUserSet(const std::string& folder) {
    // Only the two reference masters are written, so the folder can be chosen as a master folder
    // but is not the reference set.
    WriteMaster(folder + "/歩掛データ.soa", UserBukake());
    WriteMaster(folder + "/変化率データ.soa", UserHenkaritsu());
}

}  // namespace

TEST(AutoVerupText, SplitsLinesDroppingOnlyACarriageReturnBeforeTheLineFeed) {
    // The input mixes CR LF, a bare LF and a bare CR, and its last piece has no line feed.
    CAutoVerupText text = CAutoVerupText::Parse("a\r\nab\nc\rd\r\n\r\nlast");
    EXPECT_EQ(text.Line(1), "a");
    EXPECT_EQ(text.Line(2), "ab");  // no CR: the last character stays
    EXPECT_EQ(text.Line(3), "c\rd");
    EXPECT_EQ(text.Line(4), "");
    EXPECT_EQ(text.Line(5), "last");  // text after the last line feed
    for (int n = 6; n <= 10; ++n) EXPECT_EQ(text.Line(n), "\n") << n;
    // Missing lines are written as empty lines: still ten lines ending in CR LF.
    EXPECT_EQ(text.Format(), "a\r\nab\r\nc\rd\r\n\r\nlast\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST(AutoVerupText, ReadsOnlyTheFirstThousandBytes) {
    std::string bytes(1200, 'x');
    bytes += "\r\n";
    CAutoVerupText text = CAutoVerupText::Parse(bytes);
    EXPECT_EQ(text.Line(1), std::string(1000, 'x'));
    EXPECT_EQ(text.Line(2), "\n");
}

TEST(AutoVerupText, VersionIsTheNumberOfTheLastFourBytes) {
    CAutoVerupText text =
        CAutoVerupText::Parse(TextFile({"", "歩掛データ Ver.0110", "1.10", "25", "材料単価ＸＹ", "ab1/0", "9^99", "-2.5"}));
    EXPECT_EQ(text.VersionOf(2), 110);
    EXPECT_EQ(text.VersionOf(3), 1);   // "1.10" is 1.1, truncated
    EXPECT_EQ(text.VersionOf(4), 25);  // a shorter line is read whole
    EXPECT_EQ(text.VersionOf(5), 0);   // no number
    EXPECT_EQ(text.VersionOf(6), 0);   // 1/0: infinite
    EXPECT_EQ(text.VersionOf(7), 0);   // beyond the int range
    EXPECT_EQ(text.VersionOf(8), -2);  // 1e-7 added, truncated toward zero
    EXPECT_EQ(text.VersionOf(9), 0);   // missing line
    EXPECT_TRUE(text.LineIs(2, "歩掛データ Ver.0110"));
    // SetLine takes UTF-8 and stores CP932, which is what Line then returns.
    text.SetLine(2, "歩掛データ = 対応済み");
    EXPECT_EQ(text.Line(2), Utf8ToCp932("歩掛データ = 対応済み"));
}

// Without AutoVerup.txt there are no questions and no messages, and the file is not created.
TEST(AutoVerup, MissingFileDoesNothing) {
    UpdateProgram f;
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater(*store).RunAutoVerup();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(f.program + "/AutoVerup.txt"));
}

// Installed 歩掛, 変化率 and 材料単価 at 110 match the file's 0110, so they are marked 対応済み without a
// question. The whole update is marked 対応済み as well and is not asked.
TEST(AutoVerup, VersionsAtTheShippedOnesAreMarkedWithoutQuestions) {
    UpdateProgram f;
    CBukakeFile b = UserBukake();
    b.m_dataVersion = 110;
    WriteMaster(f.masters + "/歩掛データ.soa", b);
    CHenkaritsuFile h = UserHenkaritsu();
    h.m_dataVersion = 110;
    WriteMaster(f.masters + "/変化率データ.soa", h);
    CTankaFile t = UserTanka();
    // 109 is below 110, so the 単価 question is still asked.
    t.m_dataVersion = 109;  // below 0110: asked, and declined
    WriteMaster(f.data + "/単価データ.daa", t);
    CZairyoTankaFile z = UserZairyo();
    z.m_dataVersion = 110;
    WriteMaster(f.data + "/材料単価データ25.zoa", z);
    WriteTestFile(f.program + "/AutoVerup.txt", TextFile(Lines("0110", kTodo, kTodo, kTodo, kTodo, kTodo)));
    ScriptedHost host;
    auto store = f.Start();
    host.answers = {IDNO};
    // The single IDNO declines the 単価 step, so its status stays 対応する.
    CMasterUpdater(*store).RunAutoVerup();
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kTankaQuestion});
    EXPECT_EQ(host.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(ReadTestFile(f.program + "/AutoVerup.txt"),
              TextFile(Lines("0110", kNotNeeded, kNotNeeded, kNotNeeded, kTodo, kNotNeeded)));
}

// The whole update is declined. Each single step is then asked in turn, and each accepted step
// reports its own completion.
TEST(AutoVerup, DeclinedWholeUpdateStillRunsTheSingleSteps) {
    UpdateProgram f;
    WriteTestFile(f.program + "/AutoVerup.txt", TextFile(Lines("2500", kTodo, kTodo, kTodo, kTodo, kTodo)));
    ScriptedHost host;
    auto store = f.Start();
    // One answer for each of the five questions: No to the whole update, Yes to the four steps.
    host.answers = {IDNO, IDYES, IDYES, IDYES, IDYES};
    CMasterUpdater(*store).RunAutoVerup();
    EXPECT_EQ(host.MessageTexts(),
              (std::vector<std::string>{kWholeQuestion, kBukakeQuestion, mastertext::kBukakeUpdated + UserShubetsuNote(),
                                        kHenkaritsuQuestion, mastertext::kHenkaritsuUpdated,
                                        kTankaQuestion, mastertext::kTankaUpdated, kZairyoQuestion,
                                        mastertext::kZairyoTankaUpdated}));
    EXPECT_EQ(host.messages[1].icon, MsgIcon::Question);
    EXPECT_EQ(ReadTestFile(f.program + "/AutoVerup.txt"),
              TextFile(Lines("2500", kTodo, kDone, kDone, kDone, kDone)));
    EXPECT_EQ(store->GetBukakeFile().m_dataVersion, 2500);
    EXPECT_EQ(store->GetZairyoTankaFile().m_dataVersion, 2500);
    EXPECT_EQ(host.panes[3].back(), "材料単価 令和7年度");
}

// Once the whole update has run, every single step finds its master already current, so each is
// marked 対応済み without a question.
TEST(AutoVerup, WholeUpdateRunsEverythingAndTheSingleStepsFindNothingLeft) {
    UpdateProgram f;
    WriteTestFile(f.program + "/AutoVerup.txt", TextFile(Lines("2500", kTodo, kTodo, kTodo, kTodo, kTodo)));
    ScriptedHost host;
    auto store = f.Start();
    host.answers = {IDYES};
    CMasterUpdater(*store).RunAutoVerup();
    EXPECT_EQ(host.MessageTexts(),
              (std::vector<std::string>{kWholeQuestion, mastertext::kUpdateAllDone + UserShubetsuNote()}));
    EXPECT_EQ(ReadTestFile(f.program + "/AutoVerup.txt"),
              TextFile(Lines("2500", kDone, kNotNeeded, kNotNeeded, kNotNeeded, kNotNeeded)));
    // A count of 2 shows that the whole update also replaced the 諸経費 master with the shipped one.
    EXPECT_EQ(store->GetShokeihiFile().GetCount(), 2);
}

TEST(AutoVerup, FailedStepsAreMarkedFailed) {
    UpdateProgram f;
    // With the shipped 歩掛 file removed, both the whole update and the single 歩掛 step fail at the
    // same file.
    std::filesystem::remove(f.shippedMasters + "/歩掛データ.soa");
    WriteTestFile(f.program + "/AutoVerup.txt", TextFile(Lines("2500", kTodo, kTodo, kTodo, kTodo, kTodo)));
    ScriptedHost host;
    auto store = f.Start();
    // Whole update: the shipped 歩掛 file is missing, so it fails before writing anything.
    host.answers = {IDYES, IDYES, IDNO, IDNO, IDNO};
    CMasterUpdater(*store).RunAutoVerup();
    const std::string missing = f.shippedMasters + "/歩掛データ.soa" + mastertext::kFileMissing;
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{kWholeQuestion, missing, mastertext::kUpdateAllFailed,
                                                             kBukakeQuestion, missing, kHenkaritsuQuestion,
                                                             kTankaQuestion, kZairyoQuestion}));
    // The two steps that were tried are marked 対応失敗. The three that were declined stay 対応する.
    EXPECT_EQ(ReadTestFile(f.program + "/AutoVerup.txt"),
              TextFile(Lines("2500", kFailed, kFailed, kTodo, kTodo, kTodo)));
}

// The shipped 単価 at 2400 is no newer than the installed one, so the whole update skips it but
// still completes.
TEST(AutoVerup, TankaNotNewerCountsAsNothingNeeded) {
    UpdateProgram f;
    CTankaFile same = ShippedTanka();
    same.m_dataVersion = 2400;
    WriteMaster(f.shipped + "/単価データ.daa", same);
    WriteTestFile(f.program + "/AutoVerup.txt", TextFile(Lines("2500", kTodo, kNotNeeded, kNotNeeded, kTodo, kNotNeeded)));
    ScriptedHost host;
    auto store = f.Start();
    const std::string tankaBefore = ReadTestFile(f.data + "/単価データ.daa");
    host.answers = {IDYES};
    CMasterUpdater(*store).RunAutoVerup();
    // The whole update writes everything else and is done; 単価 is left as it was, which is said once.
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{kWholeQuestion, mastertext::kTankaNotNewer,
                                                             mastertext::kUpdateAllDone + UserShubetsuNote()}));
    EXPECT_EQ(ReadTestFile(f.program + "/AutoVerup.txt"),
              TextFile(Lines("2500", kDone, kNotNeeded, kNotNeeded, kNotNeeded, kNotNeeded)));
    // The 諸経費 master is replaced by the shipped bytes, while the 単価 file keeps its bytes from
    // before.
    EXPECT_EQ(ReadTestFile(f.data + "/諸経費データ.daa"), ReadTestFile(f.shipped + "/諸経費データ.daa"));
    EXPECT_EQ(store->GetBukakeFile().m_dataVersion, 2500);
    EXPECT_EQ(ReadTestFile(f.data + "/単価データ.daa"), tankaBefore);
}

// The store runs on a folder of the user's own, and the material file is named 24, not 25.
TEST(AutoVerup, OtherMasterFolderAndMaterialFileAreLeftForLater) {
    UpdateProgram f;
    const std::string own = f.data + "/利用者マスター";
    WriteUserSet(own);
    std::filesystem::rename(f.data + "/材料単価データ25.zoa", f.data + "/材料単価データ24.zoa");
    WriteTestFile(f.program + "/AutoVerup.txt", TextFile(Lines("2500", kTodo, kTodo, kTodo, kNotNeeded, kTodo)));
    ScriptedHost host;
    CMasterDataStore store(f.program);
    store.SetMasterDataFolder(own);
    store.SetZairyoTankaPath(f.data + "/材料単価データ24.zoa");
    ASSERT_EQ(store.LoadMastersAtStartup(), 1);
    ScriptedMasterDialogs dialogs;
    // The user cancels the folder dialog, so the whole update is aborted before anything is
    // written.
    dialogs.ExpectFolderDialog(std::nullopt);  // the user cancels the selection
    host.answers = {IDYES};
    CMasterUpdater(store).RunAutoVerup();
    EXPECT_EQ(host.MessageTexts(),
              (std::vector<std::string>{kWholeQuestion, kSelectReferenceSet, mastertext::kUpdateAborted}));
    ASSERT_EQ(dialogs.folderRequests.size(), 1u);
    // Mode 2 is the request to select the reference set. Compare mode 1 below, which follows the
    // message that the set is missing.
    EXPECT_EQ(dialogs.folderRequests[0].mode, 2);
    EXPECT_EQ(ReadTestFile(f.program + "/AutoVerup.txt"),
              TextFile(Lines("2500", kTodo, kTodo, kTodo, kNotNeeded, kTodo)));
    EXPECT_EQ(store.GetBukakeFile().m_dataVersion, 2400);
}

TEST(AutoVerup, MissingReferenceSetIsCopiedFirstThenTheWholeUpdateRuns) {
    UpdateProgram f;
    const std::string own = f.data + "/利用者マスター";
    // Moving the masters folder to the user's folder leaves no reference set at all.
    std::filesystem::rename(f.masters, own);
    WriteTestFile(f.program + "/AutoVerup.txt", TextFile(Lines("2500", kTodo, kTodo, kTodo, kTodo, kTodo)));
    ScriptedHost host;
    CMasterDataStore store(f.program);
    store.SetMasterDataFolder(own);
    ASSERT_EQ(store.LoadMastersAtStartup(), 1);
    ScriptedMasterDialogs dialogs;
    // The dialog stands for the user: it creates the reference folder from the user's own two
    // masters and returns it.
    dialogs.ExpectFolderDialog([&](const MasterFolderRequest&) -> std::optional<std::string> {
        // The user copies the own set under the reference name in the dialog and chooses it.
        std::filesystem::create_directory(f.masters);
        for (const char* name : {"/歩掛データ.soa", "/変化率データ.soa"})
            WriteTestFile(f.masters + name, ReadTestFile(own + name));
        return f.masters;
    });
    host.answers = {IDYES};
    CMasterUpdater(store).RunAutoVerup();
    EXPECT_EQ(host.MessageTexts(),
              (std::vector<std::string>{kWholeQuestion,
                                        AboutName("参考マスター25", mastertext::kReferenceSetMissing),
                                        mastertext::kUpdateAllDone + UserShubetsuNote()}));
    ASSERT_EQ(dialogs.folderRequests.size(), 1u);
    EXPECT_EQ(dialogs.folderRequests[0].mode, 1);
    // Choosing the folder also makes it the store's master folder before the whole update runs.
    EXPECT_EQ(store.GetMasterDataFolder(), f.masters);
    EXPECT_EQ(ReadTestFile(f.program + "/AutoVerup.txt"),
              TextFile(Lines("2500", kDone, kNotNeeded, kNotNeeded, kNotNeeded, kNotNeeded)));
}

// The whole update already reads 対応済み and the four step lines are absent, so nothing is asked. The
// file is padded to ten lines with empty ones.
TEST(AutoVerup, ShortFileIsRewrittenWithEmptyLines) {
    UpdateProgram f;
    WriteTestFile(f.program + "/AutoVerup.txt",
                  TextFile({"先頭", "歩掛 2500", "変化率 2500", "単価 2500", "材料 2500", "All AutoVerup = 対応済み"}));
    ScriptedHost host;
    auto store = f.Start();
    CMasterUpdater(*store).RunAutoVerup();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(ReadTestFile(f.program + "/AutoVerup.txt"),
              TextFile({"先頭", "歩掛 2500", "変化率 2500", "単価 2500", "材料 2500", "All AutoVerup = 対応済み", "", "",
                        "", ""}));
}

TEST(AutoVerup, ALargeFileIsReadNoFurtherThanItsFirstThousandBytes) {
    UpdateProgram f;
    const std::string lines = TextFile(Lines("2500", kNotNeeded, kNotNeeded, kNotNeeded, kNotNeeded, kNotNeeded));
    const std::string path = f.program + "/AutoVerup.txt";
    // The file is padded with 'x' up to (2 << 20) = 2,097,152 bytes in total.
    WriteTestFile(path, lines + std::string((size_t{2} << 20) - lines.size(), 'x'));  // 2 MB
    ScriptedHost host;
    auto store = f.Start();
    const std::optional<uint64_t> readBefore = BytesReadByProcess();
    ASSERT_TRUE(readBefore.has_value());
    CMasterUpdater(*store).RunAutoVerup();
    // The process reads less than 64 KiB during the run, which shows the rest of the 2 MB file is
    // never read.
    EXPECT_LT(*BytesReadByProcess() - *readBefore, uint64_t{64} << 10);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(ReadTestFile(path), lines);  // rewritten as its ten lines, as always
}

// The reference set already holds 歩掛 at 2500, so choosing it only switches the folder and reports
// that the masters are current.
TEST(AutoVerup, SelectingAnUpToDateReferenceSetNeedsNoWholeUpdate) {
    UpdateProgram f;
    const std::string own = f.data + "/利用者マスター";
    WriteUserSet(own);
    CBukakeFile current = UserBukake();
    current.m_dataVersion = 2500;
    WriteMaster(f.masters + "/歩掛データ.soa", current);
    WriteTestFile(f.program + "/AutoVerup.txt",
                  TextFile(Lines("2500", kTodo, kNotNeeded, kNotNeeded, kNotNeeded, kNotNeeded)));
    ScriptedHost host;
    CMasterDataStore store(f.program);
    store.SetMasterDataFolder(own);
    ASSERT_EQ(store.LoadMastersAtStartup(), 1);
    ScriptedMasterDialogs dialogs;
    dialogs.ExpectFolderDialog([&](const MasterFolderRequest& r) -> std::optional<std::string> {
        EXPECT_EQ(r.mode, 2);
        return f.masters;
    });
    host.answers = {IDYES};
    CMasterUpdater(store).RunAutoVerup();
    EXPECT_EQ(host.MessageTexts(),
              (std::vector<std::string>{kWholeQuestion, kSelectReferenceSet, mastertext::kAlreadyCurrent}));
    // The closing message is information, not a question, and takes no answer.
    EXPECT_EQ(host.messages.back().icon, MsgIcon::Information);
    EXPECT_EQ(store.GetMasterDataFolder(), f.masters);
    EXPECT_EQ(ReadTestFile(f.program + "/AutoVerup.txt"),
              TextFile(Lines("2500", kNotNeeded, kNotNeeded, kNotNeeded, kNotNeeded, kNotNeeded)));
}

// The material file is removed after start-up, so the store still holds its 2400 data in memory.
TEST(AutoVerup, AMissingMaterialFileStopsItsStepAndKeepsItForLater) {
    UpdateProgram f;
    // Every status except 材料単価 is 対応済み, so the only question asked is the material one.
    WriteTestFile(f.program + "/AutoVerup.txt",
                  TextFile(Lines("2500", kNotNeeded, kNotNeeded, kNotNeeded, kNotNeeded, kTodo)));
    ScriptedHost host;
    auto store = f.Start();
    const std::string material = f.data + "/材料単価データ25.zoa";
    ASSERT_EQ(store->GetZairyoTankaPath(), material);
    std::filesystem::remove(material);
    host.answers = {IDYES};
    CMasterUpdater(*store).RunAutoVerup();
    EXPECT_EQ(host.MessageTexts(),
              (std::vector<std::string>{kZairyoQuestion,
                                        AboutName("材料単価データ25.zoa", mastertext::kZairyoTankaMissingAborted)}));
    // The step is aborted rather than failed: it stays 対応する, and the missing file is not created
    // again.
    EXPECT_EQ(ReadTestFile(f.program + "/AutoVerup.txt"),
              TextFile(Lines("2500", kNotNeeded, kNotNeeded, kNotNeeded, kNotNeeded, kTodo)));
    EXPECT_EQ(store->GetZairyoTankaFile().m_dataVersion, 2400);
    EXPECT_FALSE(std::filesystem::exists(material));
}
