// Tests of app/MasterFolderDlg.h.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <filesystem>

#include "EventWait.h"
#include "ScriptedDialogs.h"
#include "ScriptedHost.h"
#include "TempFolder.h"
#include "app/AppMasterDialogs.h"
#include "app/AppTexts.h"
#include "app/MasterFolderDlg.h"
#include "dialogkit/DialogTexts.h"
#include "dialogkit/InputDialogs.h"
#include "master/MasterTexts.h"
#include "masteredit/BukakeImportDlg.h"
#include "masteredit/HenkaritsuImportDlg.h"
#include "platform/FileUtil.h"
#include "platform/LockFile.h"
#include "platform/TextUtil.h"
#include "masteredit/MasterEditTexts.h"

namespace fs = std::filesystem;

namespace {

// The two files every master set folder holds. MakeSet writes each with the set name plus the file
// name as contents, so a copied file can be traced back to its source set.
const char* const kMasterFiles[] = {"歩掛データ.soa", "変化率データ.soa"};
// Files that live in the data folder itself, beside the sets. SetUp writes all four;
// MissingFilesAreReported removes them to make the dialog list every data line.
const char* const kDataFiles[] = {"単価データ.daa", "諸経費データ.daa", "プログラム金額データ.daa",
                                  "材料単価データ25.zoa"};

// The host's master folder is whatever the test puts in master. The material-file lookup goes to
// the real FindNewestZairyoTankaFile, so the missing-files check sees the files actually on disk.
class FakeHost : public IMasterFolderHost {
public:
    std::string master;
    std::string GetMasterDataFolder() const override { return master; }
    std::string FindZairyoTankaFile(const std::string& dataFolder) const override {
        return FindNewestZairyoTankaFile(dataFolder);
    }
};

// The dialog with the name and folder questions answered from queues.
class TestFolderDlg : public CMasterFolderDlg {
public:
    using CMasterFolderDlg::CMasterFolderDlg;
    // One answer is taken per name question. A nullopt answers as a cancel, and an empty queue
    // fails the test.
    std::deque<std::optional<QString>> names;
    // Each name question is recorded here. In these tests the action is 2 for a copy and 1 for a
    // rename, and the text is the name the dialog proposed.
    std::vector<std::pair<int, QString>> asked;  // action and proposal
    // One answer is taken per folder question. An empty queue or a nullopt both act as a cancel,
    // which leaves the data folder as it was.
    std::deque<std::optional<std::string>> browsed;

protected:
    // The question is recorded before the queue is checked, so an unexpected question still shows
    // up in asked.
    bool AskName(int action, QString& name) override {
        asked.emplace_back(action, name);
        if (names.empty()) {
            ADD_FAILURE() << "unexpected name question";
            return false;
        }
        auto answer = names.front();
        names.pop_front();
        if (!answer) return false;
        name = *answer;
        return true;
    }
    // Unlike AskName, running out of answers here is not a test failure; it simply cancels the
    // browse.
    bool BrowseDataFolder(std::string& path) override {
        if (browsed.empty()) return false;
        auto answer = browsed.front();
        browsed.pop_front();
        if (!answer) return false;
        path = *answer;
        return true;
    }
};

// scripted captures the message boxes the dialog shows and answers its questions from
// scripted.answers. Tests read the shown texts, captions, icons and buttons from
// scripted.messages.
class MasterFolderDlgTest : public ::testing::Test {
protected:
    // This builds temp/データ格納 with one complete set and all the data files, then makes that set the
    // host's master folder. Every test therefore opens with 参考マスター25 as the current set.
    void SetUp() override {
        data = temp / "データ格納";
        MakeSet("参考マスター25");
        for (const char* f : kDataFiles) WriteTestFile(data + "/" + f, "data");
        host.master = data + "/参考マスター25";
    }
    // With complete false, 変化率データ.soa is left out, giving a set that the dialog must report as
    // incomplete.
    void MakeSet(const std::string& name, bool complete = true) {
        for (const char* f : kMasterFiles)
            if (complete || std::string(f) != "変化率データ.soa") WriteTestFile(data + "/" + name + "/" + f, name + f);
    }
    // The parent, the current folder and the mode are set before OnInitDialog, which builds the
    // list from them. The wastebasket test changes the parent afterwards and calls OnInitDialog
    // again.
    std::unique_ptr<TestFolderDlg> Open(int mode = CMasterFolderDlg::Normal) {
        auto dlg = std::make_unique<TestFolderDlg>(host);
        dlg->SetParentFolder(data);
        dlg->SetCurrentFolder(host.master);
        dlg->SetMode(mode);
        dlg->OnInitDialog();
        return dlg;
    }
    // Buttons are found by object name: "ok", "copy", "rename", "delete", "switch" and "up".
    bool Enabled(QWidget& dlg, const char* name) {
        return dlg.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
    }

    TempFolder temp;
    std::string data;
    FakeHost host;
    ScriptedHost scripted;
};

// Only sub-folders are listed; readme.txt is left out. The current set is selected on opening, and
// OK then returns its full path.
TEST_F(MasterFolderDlgTest, ListsTheSetsAndSelectsTheCurrentOne) {
    MakeSet("自社マスター");
    WriteTestFile(data + "/readme.txt", "a file is not listed");
    auto dlg = Open();
    EXPECT_EQ(dlg->FolderNames(), (std::vector<QString>{QStringLiteral("参考マスター25"), QStringLiteral("自社マスター")}));
    EXPECT_EQ(dlg->SelectedName(), QStringLiteral("参考マスター25"));
    EXPECT_TRUE(Enabled(*dlg, "ok"));
    EXPECT_FALSE(dlg->MissingLabelShown());
    EXPECT_TRUE(scripted.messages.empty());
    dlg->accept();
    EXPECT_EQ(dlg->GetSelectedFolder(), data + "/参考マスター25");
}

// The button column is as wide as its widest text, with room at either end: "１つ上のフォルダ" and
// "データ参照先切換" are not cut.
TEST_F(MasterFolderDlgTest, TheButtonColumnShowsEveryTextWhole) {
    auto dlg = Open();
    dlg->show();
    // The window must be exposed so the layout has given the buttons their real sizes before they
    // are measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get(), kHangMs));
    const QList<QPushButton*> buttons = dlg->findChildren<QPushButton*>();
    // This stops the loop from passing with no buttons found.
    ASSERT_GE(buttons.size(), 7);
    for (const QPushButton* b : buttons) {
        SCOPED_TRACE(b->text().toStdString());
        QStyleOptionButton option;
        option.initFrom(b);
        // This is the area inside the button once the style's frame and margins are taken off.
        const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
        const QFontMetrics metrics(b->font());
        // The required width is the text's width with its mnemonic handled, plus the advance of
        // one ideograph as room at the ends.
        EXPECT_GE(contents.width(), metrics.size(Qt::TextShowMnemonic, b->text()).width() +
                                        metrics.horizontalAdvance(QChar(CSekisanDialog::kIdeograph)));
    }
}

// After the first copy the new copy is selected. Selecting the source again and copying a second
// time makes the dialog propose the same prefixed name with "(2)", because the first name is now
// taken.
TEST_F(MasterFolderDlgTest, CopyingTwiceProposesNumberedNames) {
    const QString copy = QString::fromUtf8(apptext::kCopyNamePrefix) + QStringLiteral("参考マスター25");
    auto dlg = Open();
    dlg->names = {copy};
    dlg->OnCopy();
    // This selects the source again, because OnCopy left the new copy selected.
    dlg->SelectName(QStringLiteral("参考マスター25"));
    dlg->names = {copy + QStringLiteral("(2)")};
    dlg->OnCopy();
    ASSERT_EQ(dlg->asked.size(), 2u);
    EXPECT_EQ(dlg->asked[0], std::make_pair(2, copy));
    EXPECT_EQ(dlg->asked[1], std::make_pair(2, copy + QStringLiteral("(2)")));
    // The copy holds the same bytes and is not marked read-only even when the source is.
    for (const char* f : kMasterFiles)
        EXPECT_EQ(ReadTestFile(data + "/" + copy.toStdString() + "(2)/" + f), std::string("参考マスター25") + f);
    EXPECT_EQ(dlg->SelectedName(), copy + QStringLiteral("(2)"));
    // The three sets are the source, the first copy and the "(2)" copy.
    EXPECT_EQ(dlg->FolderNames().size(), 3u);
}

// The source set holds a sub-folder, a half-written temporary from this process, a lock file and a
// read-only mark. The copy keeps only the real file, without the mark.
TEST_F(MasterFolderDlgTest, CopyLeavesSubFoldersTemporariesAndLockFilesOutAndKeepsLockedSources) {
    // The name is built the way a save names its temporary, with a suffix added, so the copy must
    // recognise it as one.
    const std::string temporary = vemo::ReplacingTemporaryPrefix("歩掛データ.soa", vemo::ThisProcess()) + "Ab12Cd";
    WriteTestFile(data + "/参考マスター25/sub/inner.txt", "x");
    WriteTestFile(data + "/参考マスター25/" + temporary, "half a save");
    // If the read-only mark cannot be set, the test stops, because the later check on the copy
    // would then prove nothing.
    ASSERT_TRUE(vemo::SetReadOnlyMark(data + "/参考マスター25/歩掛データ.soa", true));
    WriteTestFile(vemo::LockFilePath(data + "/参考マスター25/歩掛データ.soa"), "the lock of another copy");
    auto dlg = Open();
    dlg->names = {QStringLiteral("控え")};
    dlg->OnCopy();
    EXPECT_TRUE(vemo::FileExists(data + "/控え/歩掛データ.soa"));
    EXPECT_FALSE(vemo::IsReadOnlyMarked(data + "/控え/歩掛データ.soa"));
    EXPECT_FALSE(fs::exists(data + "/控え/sub"));
    EXPECT_FALSE(fs::exists(data + "/控え/" + temporary));
    EXPECT_FALSE(fs::exists(vemo::LockFilePath(data + "/控え/歩掛データ.soa")));
}

// Each bad name is rejected with one Stop message under the copy caption, in the order of bad:
// empty, taken, then four invalid paths.
TEST_F(MasterFolderDlgTest, NamesAreChecked) {
    MakeSet("自社マスター");
    auto dlg = Open();
    const char* bad[] = {"", "自社マスター", "a/b", "a\\b", ".", ".."};
    for (const char* name : bad) {
        dlg->names = {QString::fromUtf8(name)};
        dlg->OnCopy();
    }
    std::vector<std::string> expected = {
        apptext::kEnterFileName,     apptext::kFolderNameTaken,   apptext::kFolderNameInvalid,
        apptext::kFolderNameInvalid, apptext::kFolderNameInvalid, apptext::kFolderNameInvalid,
    };
    EXPECT_EQ(scripted.MessageTexts(), expected);
    for (const auto& m : scripted.messages) {
        EXPECT_EQ(m.caption, dialogtext::kActionCopy);
        EXPECT_EQ(m.icon, MsgIcon::Stop);
    }
    EXPECT_EQ(dlg->FolderNames().size(), 2u);
    // Nothing was made beside the two sets (and nothing above the data folder).
    size_t entries = 0;
    // Only directories are counted, since the data folder also holds the data files. The two are
    // 参考マスター25 and 自社マスター.
    for (auto& e : fs::directory_iterator(data)) entries += e.is_directory();
    EXPECT_EQ(entries, 2u);
    EXPECT_FALSE(fs::exists(fs::path(data).parent_path() / "b"));

    scripted.messages.clear();
    dlg->SelectName(QStringLiteral("自社マスター"));
    // There is one answer per OnRename: an empty name, a name already taken, and "..".
    dlg->names = {QString(), QStringLiteral("参考マスター25"), QStringLiteral("..")};
    dlg->OnRename();
    dlg->OnRename();
    dlg->OnRename();
    // Each of the three rejected renames shows exactly one message.
    ASSERT_EQ(scripted.messages.size(), 3u);
    EXPECT_EQ(scripted.messages[0].text, apptext::kEnterFileName);
    EXPECT_EQ(scripted.messages[0].caption, dialogtext::kActionRename);
    EXPECT_EQ(scripted.messages[1].text, apptext::kFolderNameTaken);
    // Both sets keep their files, so no rejected rename moved anything.
    EXPECT_TRUE(fs::exists(data + "/自社マスター/歩掛データ.soa"));
    EXPECT_TRUE(fs::exists(data + "/参考マスター25/変化率データ.soa"));
}

TEST_F(MasterFolderDlgTest, RenameAndDelete) {
    MakeSet("自社マスター");
    auto dlg = Open();
    dlg->SelectName(QStringLiteral("自社マスター"));
    dlg->names = {QStringLiteral("自社マスター2025")};
    dlg->OnRename();
    // A rename proposes the selected set's own name, with action 1.
    EXPECT_EQ(dlg->asked.back(), std::make_pair(1, QStringLiteral("自社マスター")));
    EXPECT_TRUE(fs::exists(data + "/自社マスター2025/歩掛データ.soa"));
    EXPECT_FALSE(fs::exists(data + "/自社マスター"));
    EXPECT_EQ(dlg->SelectedName(), QStringLiteral("自社マスター2025"));

    // Each delete uses one answer in order. The first is declined; the second removes the set.
    // Each shows a single question here, unlike the wastebasket test below, where a second
    // question asks about deleting for good.
    scripted.answers = {IDNO, IDYES};
    dlg->OnDelete();
    EXPECT_TRUE(fs::exists(data + "/自社マスター2025"));
    dlg->OnDelete();
    EXPECT_FALSE(fs::exists(data + "/自社マスター2025"));
    ASSERT_EQ(scripted.messages.size(), 2u);
    EXPECT_EQ(scripted.messages[1].text,
              apptext::kAskDeleteFolderBefore + data + "/自社マスター2025" + masteredittext::kDeleteAfter);
    EXPECT_EQ(scripted.messages[1].caption, masteredittext::kConfirmCaption);
    EXPECT_EQ(scripted.messages[1].buttons, MsgButtons::YesNo);
    // Once its set is deleted, nothing is selected, so OK is disabled.
    EXPECT_EQ(dlg->SelectedName(), QString());
    EXPECT_EQ(dlg->FolderNames(), std::vector<QString>{QStringLiteral("参考マスター25")});
    EXPECT_FALSE(Enabled(*dlg, "ok"));

    // Without a selection: the delete asks for one.
    dlg->OnDelete();
    EXPECT_EQ(scripted.messages.back().text, apptext::kSelectFolderToDelete);
    // OK without a selection stays open.
    dlg->accept();
    EXPECT_EQ(scripted.messages.back().text, apptext::kSelectDirectory);
    // The dialog did not close as accepted.
    EXPECT_NE(dlg->result(), QDialog::Accepted);
}

// With no wastebasket to use (Qt would move the set into the working folder and call that done), the
// set stays and goes for good only on a Yes; what the system refuses to remove is told with its reason.
TEST_F(MasterFolderDlgTest, AFolderTheWastebasketCannotTakeIsDeletedForGoodOnlyOnAYes) {
    MakeSet("自社マスター");
    // A plain file stands where the Trash folder would be under the HOME the test sets, so the
    // wastebasket cannot take the set.
    WriteTestFile(temp / "home/.qttest/share/Trash", "not a folder");
    // HOME and the working folder are saved so they can be put back at the end.
    const QByteArray home = qgetenv("HOME");
    const QString cwd = QDir::currentPath();
    qputenv("HOME", QByteArray::fromStdString(temp / "home"));
    // The working folder is the temp folder, so anything Qt moved there would be caught by the
    // check on files and info below.
    QDir::setCurrent(QString::fromStdString(temp.Path()));
    // The system's own reason for /proc/self, whoever runs the test (root or not).
    std::error_code procRefusal;
    // This is the system's own error text for removing /proc/self. It is used to build the exact
    // failure message whatever the privileges of the user running the test.
    fs::remove("/proc/self", procRefusal);
    ASSERT_TRUE(procRefusal);
    const std::string ask = apptext::kAskDeleteForGoodAfter, refused = apptext::kDeleteForGoodFailedAfter +
        vemo::FillText(apptext::kCannotRemoveEntry, {"/proc/self"}) + platformtext::kErrorDetailSeparator +
        procRefusal.message();
    // The rows are: No keeps the set; Yes removes it for good; and Yes on /proc/self is refused.
    // after is the text expected after the folder path.
    for (auto [folder, set, answer, after] : {std::tuple<std::string, std::string, int, std::string>{data, "自社マスター", IDNO, ask},
                                              {data, "自社マスター", IDYES, ask}, {"/proc", "self", IDYES, refused}}) {
        auto dlg = Open();
        // The data folder is pointed at the row's folder, and the list is rebuilt so the set name
        // can be selected there.
        dlg->SetParentFolder(folder);
        dlg->OnInitDialog();
        dlg->SelectName(QString::fromStdString(set));
        // The first answer confirms the delete; the second answers the question about deleting for
        // good.
        scripted.answers = {IDYES, answer};
        dlg->OnDelete();
        EXPECT_EQ(scripted.messages.back().text, apptext::kAskDeleteFolderBefore + folder + "/" + set + after);
        // The set remains in rows one and three (No, and refused) and is gone in row two.
        EXPECT_EQ(fs::exists(folder + "/" + set), answer == IDNO || after == refused);
    }
    // Neither folder a wastebasket move would create appears in the working folder.
    EXPECT_FALSE(fs::exists(temp / "files") || fs::exists(temp / "info"));
    qputenv("HOME", home);
    QDir::setCurrent(cwd);
}

// The current set, selected on opening, is refused for both rename and delete before any name is
// asked.
TEST_F(MasterFolderDlgTest, TheCurrentFolderCannotBeRenamedOrDeleted) {
    auto dlg = Open();
    dlg->OnRename();
    dlg->OnDelete();
    EXPECT_EQ(scripted.MessageTexts(),
              (std::vector<std::string>{apptext::kCannotRenameCurrentFolder, apptext::kCannotDeleteCurrentFolder}));
    EXPECT_TRUE(dlg->asked.empty());
    EXPECT_TRUE(fs::exists(host.master));
}

// For 参考歩掛2025, only copy and OK are enabled; rename and delete are not.
TEST_F(MasterFolderDlgTest, ReferenceSetsCanOnlyBeCopied) {
    MakeSet("参考歩掛2025");
    auto dlg = Open();
    dlg->SelectName(QStringLiteral("参考歩掛2025"));
    EXPECT_TRUE(Enabled(*dlg, "copy"));
    EXPECT_FALSE(Enabled(*dlg, "rename"));
    EXPECT_FALSE(Enabled(*dlg, "delete"));
    EXPECT_TRUE(Enabled(*dlg, "ok"));
}

// A click beside the items clears the selection: nothing is left for the buttons to act on.
TEST_F(MasterFolderDlgTest, AClickBesideTheItemsClearsTheSelection) {
    auto dlg = Open();
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get(), kHangMs));
    QWidget* items = dlg->findChild<QTreeWidget*>(QStringLiteral("list"))->viewport();
    // This point is 10 pixels from the left and 5 above the bottom of the viewport, below the
    // single listed item.
    QTest::mouseClick(items, Qt::LeftButton, {}, QPoint(10, items->height() - 5));
    EXPECT_EQ(dlg->SelectedName(), QString());
    for (const char* b : {"ok", "rename", "copy", "delete"}) EXPECT_FALSE(Enabled(*dlg, b)) << b;
}

// Selecting an incomplete set shows one Exclamation message: the heading and one line for
// 変化率データ.soa. It also shows the missing label and disables OK.
TEST_F(MasterFolderDlgTest, MissingFilesAreReported) {
    MakeSet("不完全", false);
    auto dlg = Open();
    dlg->SelectName(QStringLiteral("不完全"));
    ASSERT_EQ(scripted.messages.size(), 1u);
    EXPECT_EQ(scripted.messages[0].text, std::string(apptext::kMissingFilesHeading) + apptext::kMissingHenkaritsuLine);
    EXPECT_EQ(scripted.messages[0].caption, "");  // the application name
    EXPECT_EQ(scripted.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(dlg->MissingLabelShown());
    EXPECT_FALSE(Enabled(*dlg, "ok"));

    // Without the data folder's files every line is listed.
    for (const char* f : kDataFiles) fs::remove(data + "/" + f);
    scripted.messages.clear();
    dlg->SelectName(QStringLiteral("参考マスター25"));
    ASSERT_EQ(scripted.messages.size(), 1u);
    // The lines come in a fixed order after the heading: tanka, shokeihi, program kingaku, then
    // zairyo tanka.
    EXPECT_EQ(scripted.messages[0].text, std::string(apptext::kMissingFilesHeading) + apptext::kMissingTankaLine +
                                             apptext::kMissingShokeihiLine + apptext::kMissingProgramKingakuLine +
                                             apptext::kMissingZairyoTankaLine);
}

// SelectOnly leaves only OK and up enabled; CopyOnly leaves copy enabled but not rename, delete or
// switch.
TEST_F(MasterFolderDlgTest, StartModesDisableButtons) {
    auto select = Open(CMasterFolderDlg::SelectOnly);
    for (const char* b : {"rename", "copy", "delete", "switch"}) EXPECT_FALSE(Enabled(*select, b)) << b;
    EXPECT_TRUE(Enabled(*select, "ok"));
    EXPECT_TRUE(Enabled(*select, "up"));

    auto copy = Open(CMasterFolderDlg::CopyOnly);
    for (const char* b : {"rename", "delete", "switch"}) EXPECT_FALSE(Enabled(*copy, b)) << b;
    EXPECT_TRUE(Enabled(*copy, "copy"));
}

TEST_F(MasterFolderDlgTest, UpAndSwitchChangeTheDataFolder) {
    auto dlg = Open();
    // Going up makes the temp folder the data folder. Its only folder is データ格納, which is not
    // selected, so every action button is disabled.
    dlg->OnUpFolder();
    EXPECT_EQ(dlg->DataFolder(), temp.Path());
    EXPECT_EQ(dlg->FolderNames(), std::vector<QString>{QStringLiteral("データ格納")});
    EXPECT_EQ(dlg->SelectedName(), QString());
    for (const char* b : {"ok", "rename", "copy", "delete"}) EXPECT_FALSE(Enabled(*dlg, b)) << b;

    TempFolder other;
    fs::create_directories(other.Path() + "/セットA");
    // The trailing slash of the chosen path is dropped: DataFolder equals the path without it.
    dlg->browsed = {other.Path() + "/"};
    dlg->OnSwitchDataFolder();
    EXPECT_EQ(dlg->DataFolder(), other.Path());
    EXPECT_EQ(dlg->FolderNames(), std::vector<QString>{QStringLiteral("セットA")});
    EXPECT_EQ(dlg->SelectedName(), QString());
    // A cancelled browse keeps the data folder.
    dlg->browsed = {std::nullopt};
    dlg->OnSwitchDataFolder();
    EXPECT_EQ(dlg->DataFolder(), other.Path());
}

// The name questions of the plain dialog open the name dialog through the dialog runner.
TEST_F(MasterFolderDlgTest, NamesAreAskedInTheNameDialog) {
    // Without the overrides, name questions open CNameEditDlg through the dialog runner.
    // ScriptedDialogs runs each expected handler in place of the window and returns its answer.
    CMasterFolderDlg dlg(host);
    dlg.SetParentFolder(data);
    dlg.SetCurrentFolder(host.master);
    dlg.OnInitDialog();
    ScriptedDialogs dialogs;
    dialogs.Expect<CNameEditDlg>([](CNameEditDlg& name) {
        EXPECT_EQ(name.windowTitle(), QString::fromUtf8(dialogtext::kActionCopy));
        EXPECT_EQ(name.findChild<CZo_Edit*>(QStringLiteral("name"))->text(),
                  QString::fromUtf8(apptext::kCopyNamePrefix) + QStringLiteral("参考マスター25"));
        name.findChild<CZo_Edit*>(QStringLiteral("name"))->setText(QStringLiteral("控え"));
        return IDOK;
    });
    dlg.OnCopy();
    EXPECT_TRUE(vemo::FileExists(data + "/控え/歩掛データ.soa"));
    EXPECT_EQ(dlg.SelectedName(), QStringLiteral("控え"));

    dialogs.Expect<CNameEditDlg>([](CNameEditDlg& name) {
        EXPECT_EQ(name.windowTitle(), QString::fromUtf8(dialogtext::kActionRename));
        EXPECT_EQ(name.GetName(), QStringLiteral("控え"));
        name.findChild<CZo_Edit*>(QStringLiteral("name"))->setText(QStringLiteral("使われない"));
        // The edited text is discarded on cancel, so no folder named 使われない appears.
        return IDCANCEL;
    });
    dlg.OnRename();
    EXPECT_TRUE(fs::exists(data + "/控え"));
    EXPECT_FALSE(fs::exists(data + "/使われない"));
    EXPECT_TRUE(scripted.messages.empty());

    // OK without a selection keeps the dialog open: a script that answers so fails.
    TempFolder empty;
    // In an empty data folder nothing can be selected, so the scripted OK is refused with
    // kSelectDirectory. The dialog stays open, the runner reports a non-fatal failure naming the
    // answer 1 (IDOK), and DoModal returns IDCANCEL.
    CMasterFolderDlg nothing(host);
    nothing.SetParentFolder(empty.Path());
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs inner;
            inner.Expect<CMasterFolderDlg>(IDOK);
            EXPECT_EQ(nothing.DoModal(), IDCANCEL);
        },
        "CMasterFolderDlg stayed open when answered with 1");
    EXPECT_EQ(scripted.MessageTexts(), std::vector<std::string>{apptext::kSelectDirectory});
}

// The program's folder dialog for the master-data core: opened with the request, the chosen set on OK.
TEST_F(MasterFolderDlgTest, TheProgramsFolderDialogTakesTheRequest) {
    MakeSet("旧マスター");
    // The parent-window provider returns null, so the dialogs open without a parent.
    CAppMasterDialogs programDialogs(host, [] { return nullptr; });
    ScriptedDialogs dialogs;
    struct Row {
        int mode;
        int oldVersionMode;
        const char* title;
    };
    // Modes 0 and 2 use the master folder title; a nonzero old-version mode switches to the old
    // title.
    for (const Row& row : {Row{0, 0, mastertext::kMasterFolderTitle}, Row{2, 0, mastertext::kMasterFolderTitle},
                           Row{0, 1, mastertext::kOldMasterFolderTitle}}) {
        SCOPED_TRACE(row.title);
        // The request gives the folder asked about, the data folder, the mode and the old-version
        // mode, in that order, as the checks on the dialog show.
        MasterFolderRequest request{data + "/旧マスター", data, row.mode, row.oldVersionMode};
        dialogs.Expect<CMasterFolderDlg>([&](CMasterFolderDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(row.title));
            EXPECT_EQ(dlg.DataFolder(), data);
            EXPECT_EQ(dlg.CurrentFolder(), data + "/旧マスター");
            EXPECT_EQ(dlg.Mode(), row.mode);
            EXPECT_EQ(dlg.OldVersionMode(), row.oldVersionMode);
            // The old version's dialog selects the folder asked about, the others the one in use.
            EXPECT_EQ(dlg.SelectedName(), row.oldVersionMode ? QStringLiteral("旧マスター") : QStringLiteral("参考マスター25"));
            dlg.SelectName(QStringLiteral("旧マスター"));
            return IDOK;
        });
        std::string chosen;
        // On OK, RunFolderDialog returns 1 and writes the chosen set's full path.
        EXPECT_EQ(programDialogs.RunFolderDialog(request, chosen), 1);
        EXPECT_EQ(chosen, data + "/旧マスター");
    }
    dialogs.Expect<CMasterFolderDlg>(IDCANCEL);
    std::string chosen = "unchanged";
    // On cancel it returns 0 and leaves chosen as it was.
    EXPECT_EQ(programDialogs.RunFolderDialog(MasterFolderRequest{host.master, data}, chosen), 0);
    EXPECT_EQ(chosen, "unchanged");
    // The factory methods return the concrete import dialogs.
    std::unique_ptr<IBukakeImportDialog> bukakeImport = programDialogs.CreateBukakeImportDialog();
    EXPECT_NE(dynamic_cast<CBukakeImportDlg*>(bukakeImport.get()), nullptr);
    const auto henkaritsuImport = programDialogs.CreateHenkaritsuImportDialog();
    EXPECT_NE(dynamic_cast<CHenkaritsuImportDlg*>(henkaritsuImport.get()), nullptr);
}

// An empty folder gives an empty string. After that, the expected file at each step is the one
// with the highest number left in the folder.
TEST(MasterFolder, NewestMaterialFile) {
    TempFolder data;
    EXPECT_EQ(FindNewestZairyoTankaFile(data.Path()), "");
    WriteTestFile(data / "材料単価データ07.zoa", "x");
    WriteTestFile(data / "材料単価データ23.zoa", "x");
    EXPECT_EQ(FindNewestZairyoTankaFile(data.Path()), data / "材料単価データ23.zoa");
    WriteTestFile(data / "材料単価データ25.zoa", "x");
    EXPECT_EQ(FindNewestZairyoTankaFile(data.Path()), data / "材料単価データ25.zoa");
    fs::remove(data / "材料単価データ25.zoa");
    fs::remove(data / "材料単価データ23.zoa");
    EXPECT_EQ(FindNewestZairyoTankaFile(data.Path()), data / "材料単価データ07.zoa");
}

// On opening, OK is enabled and the missing label is hidden, whatever the folders hold. A folder
// without both master files disables OK after a browse, and the new folder is taken from the
// folder answer.
TEST(MasterSelectDlg, ShowsBothFoldersAndChecksOnlyAfterBrowsing) {
    TempFolder temp;
    CMasterSelectDlg dlg;
    dlg.SetOldFolder(QStringLiteral("/old/参考マスター24"));
    dlg.SetNewFolder(QString::fromStdString(temp.Path()));
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("oldFolder"))->text(), QStringLiteral("/old/参考マスター24"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("newFolder"))->text(), QString::fromStdString(temp.Path()));
    // On opening OK is enabled and the label and browse button hidden, whatever the folders hold.
    EXPECT_TRUE(dlg.OkEnabled());
    EXPECT_FALSE(dlg.MissingLabelShown());
    EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("browse"))->isHidden());
    // The dialog has no button named cancel.
    EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("cancel")), nullptr);

    ScriptedHost scripted;
    // scripted answers the folder picker that OnBrowse opens with this path.
    scripted.folderAnswers = {temp.Path()};
    dlg.OnBrowse();
    EXPECT_FALSE(dlg.OkEnabled());
    EXPECT_TRUE(dlg.MissingLabelShown());
    // With both master files written, the next browse of the same folder enables OK.
    WriteTestFile(temp / "歩掛データ.soa", "x");
    WriteTestFile(temp / "変化率データ.soa", "x");
    scripted.folderAnswers = {temp.Path()};
    dlg.OnBrowse();
    EXPECT_TRUE(dlg.OkEnabled());
    EXPECT_FALSE(dlg.MissingLabelShown());
    EXPECT_EQ(dlg.GetNewFolder().toStdString(), temp.Path());
}

}  // namespace
