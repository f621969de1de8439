// Tests of the program's settings: app/AppSettings.h over app/QtSettings.h.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSettings>
#include <clocale>

#include "AppTestEnvironment.h"
#include "TempFolder.h"
#include "app/AppSettings.h"
#include "app/QtSettings.h"
#include "app/RecentFileList.h"
#include "platform/PlatformTexts.h"

namespace {

// The section under which the program keeps its own keys in the profile.
const std::string kApp = platformtext::kAppName;

// Keeps the process's current directory across a test that loads settings.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts with an empty settings folder. The working directory is saved too,
        // because LoadSettings changes it to the folder the file dialogs start in.
        m_folder = UseFreshSettingsFolder();
        m_cwd = QDir::currentPath();
    }
    void TearDown() override { QDir::setCurrent(m_cwd); }

    // The raw text QSettings keeps for a key.
    QString Raw(const QString& key) {
        // Opens the same INI store the profile writes to, so a test sees the stored text rather
        // than what CQtSettings makes of it.
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZORVA"), QString::fromStdString(kApp));
        return s.value(key).toString();
    }

    QString m_folder;
    QString m_cwd;
    // Passed to LoadSettings as the program folder; the default data and form paths are built
    // under it.
    TempFolder m_program;
    // The default window rect handed to LoadSettings. It equals DefaultWindowRect for 96 dpi on
    // 1024 × 768.
    const CWindowRect m_rect{112, 82, 912, 685};
};

TEST_F(SettingsTest, FirstStartTakesEveryDefault) {
    CQtSettings profile;
    CAppSettings s;
    s.SeidoCalc = 9;  // overwritten by the load
    // With an empty profile every field comes from a default. The window comes from m_rect and the
    // master data folder from the argument. The price file and the five forms come from the
    // program folder.
    LoadSettings(profile, m_program.Path(), "/data/参考マスター25", m_rect, s);
    EXPECT_FALSE(s.maximised);
    EXPECT_EQ(s.window, m_rect);
    EXPECT_EQ(s.masterDataFolder, "/data/参考マスター25");
    EXPECT_EQ(s.zairyoTankaPath, m_program.Path() + "/データ格納/材料単価データ25.zoa");
    EXPECT_EQ(s.formList, (std::vector<std::string>{
                              m_program.Path() + "/フォーム/ｶﾗｰA4形式.xlsx", m_program.Path() + "/フォーム/ﾓﾉｸﾛA4通常形式.xlsx",
                              m_program.Path() + "/フォーム/ﾓﾉｸﾛA4承認形式.xlsx",
                              m_program.Path() + "/フォーム/ﾓﾉｸﾛA4内訳詳細形式.xlsx",
                              m_program.Path() + "/フォーム/全地連ﾓﾉｸﾛA4通常形式.xlsx"}));
    EXPECT_EQ(s.formType, 0);
    EXPECT_EQ(s.formGyou, 10);
    EXPECT_EQ(s.SeidoCalc, 0);
    EXPECT_EQ(s.ShokeihiCalc, 1);
    EXPECT_EQ(s.sekouCalc, 0);
    EXPECT_EQ(s.GijyutuCalc, 0);
    EXPECT_EQ(s.DefGijyutuCalc, 1);
    EXPECT_EQ(s.DensiDsp, 0);
    EXPECT_EQ(s.DaikaName, "");
    EXPECT_EQ(s.DaikaOn, 0);
    EXPECT_EQ(s.MarumeDsp, 0);
    EXPECT_EQ(s.SeidoDsp, 0);
    EXPECT_EQ(s.ZairyoDsp, 1);
    EXPECT_EQ(s.DouroCalc, 0);
    EXPECT_EQ(s.norinHoshoUse, 0);
    EXPECT_DOUBLE_EQ(s.spWidthWari, 1.0);
    EXPECT_EQ(s.HoseiMarumeKeta, 4);
    EXPECT_EQ(s.HoseiMarumeKind, 0);
}

// Before the user has chosen a folder, the file dialogs start in the user's documents folder (the
// home folder when there is none), not in the program's, which an installed program may not write.
TEST_F(SettingsTest, TheFirstFolderOfTheFileDialogsIsTheUsersDocuments) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The first case needs the documents folder to be absent at the start; the second case creates
    // it.
    ASSERT_FALSE(QFileInfo::exists(documents));
    const struct {
        bool documentsThere;
        QString expected;
    } cases[] = {{false, QDir::homePath()}, {true, documents}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.documentsThere);
        if (c.documentsThere) { ASSERT_TRUE(QDir().mkpath(documents)); }
        CQtSettings profile;
        CAppSettings s;
        LoadSettings(profile, m_program.Path(), "/m", m_rect, s);
        EXPECT_EQ(s.lastDirectory, c.expected.toStdString());
        // LoadSettings also makes that folder the current directory, which is why the fixture
        // restores the directory afterwards.
        EXPECT_EQ(QDir::currentPath(), c.expected);
    }
    // The folder is removed again, so later tests find it missing as this one expects.
    QDir(documents).removeRecursively();
}

TEST_F(SettingsTest, RoundTripKeepsEveryValue) {
    CAppSettings s;
    {
        CQtSettings profile;
        LoadSettings(profile, m_program.Path(), "/m", m_rect, s);
        // Every field is set away from its default, so a value that the save drops shows up on
        // reloading.
        s.maximised = true;
        s.window = {10, 20, 810, 623};
        s.masterDataFolder = "/データ/参考マスター25";
        s.zairyoTankaPath = "/データ/材料単価データ23.zoa";
        s.formList = {"/f/a.xls", "/f/b.xls"};
        s.formType = 1;
        s.formGyou = 25;
        s.SeidoCalc = 1;
        s.ShokeihiCalc = 0;
        s.sekouCalc = 1;
        s.GijyutuCalc = 1;
        s.DefGijyutuCalc = 0;
        s.DensiDsp = 1;
        s.DaikaName = "一位代価表";
        s.DaikaOn = 1;
        s.MarumeDsp = 1;
        s.SeidoDsp = 1;
        s.ZairyoDsp = 0;
        s.norinHoshoUse = 1;
        s.spWidthWari = 0.85;
        s.HoseiMarumeKeta = 2;
        s.HoseiMarumeKind = 2;
        // The profile is saved and destroyed before a second profile reads the values back.
        SaveSettings(profile, s);
    }
    CQtSettings profile;
    CAppSettings r;
    LoadSettings(profile, m_program.Path(), "/m", m_rect, r);
    EXPECT_TRUE(r.maximised);
    EXPECT_EQ(r.window, (CWindowRect{10, 20, 810, 623}));
    EXPECT_EQ(r.masterDataFolder, s.masterDataFolder);
    EXPECT_EQ(r.zairyoTankaPath, s.zairyoTankaPath);
    EXPECT_EQ(r.formList, s.formList);
    EXPECT_EQ(r.formType, 1);
    EXPECT_EQ(r.formGyou, 25);
    EXPECT_EQ(r.SeidoCalc, 1);
    EXPECT_EQ(r.ShokeihiCalc, 0);
    EXPECT_EQ(r.sekouCalc, 1);
    EXPECT_EQ(r.GijyutuCalc, 1);
    EXPECT_EQ(r.DefGijyutuCalc, 0);
    EXPECT_EQ(r.DensiDsp, 1);
    EXPECT_EQ(r.DaikaName, "一位代価表");
    EXPECT_EQ(r.DaikaOn, 1);
    EXPECT_EQ(r.MarumeDsp, 1);
    EXPECT_EQ(r.SeidoDsp, 1);
    EXPECT_EQ(r.ZairyoDsp, 0);
    EXPECT_EQ(r.norinHoshoUse, 1);
    EXPECT_DOUBLE_EQ(r.spWidthWari, 0.85);
    EXPECT_EQ(r.HoseiMarumeKeta, 2);
    EXPECT_EQ(r.HoseiMarumeKind, 2);
    // spWidthWari is stored as whole thousandths: 0.85 becomes 850.
    EXPECT_EQ(Raw("Print/SpWidthWari"), "850");
}

TEST_F(SettingsTest, DouroCalcIsReadButAlwaysZero) {
    {
        CQtSettings profile;
        // A stored 1 is written through a profile that is gone before the load.
        profile.SetInt(kApp, "Print", "DouroCalc", 1);
    }
    CQtSettings profile;
    CAppSettings s;
    LoadSettings(profile, m_program.Path(), "/m", m_rect, s);
    // The load forces 0, and the save writes that 0 back over the stored 1.
    EXPECT_EQ(s.DouroCalc, 0);
    SaveSettings(profile, s);
    EXPECT_EQ(Raw("Print/DouroCalc"), "0");
}

TEST_F(SettingsTest, SpWidthWari850IsKept) {
    CQtSettings profile;
    profile.SetInt(kApp, "Print", "SpWidthWari", 850);
    CAppSettings s;
    LoadSettings(profile, m_program.Path(), "/m", m_rect, s);
    EXPECT_DOUBLE_EQ(s.spWidthWari, 0.85);
    SaveSettings(profile, s);
    EXPECT_EQ(Raw("Print/SpWidthWari"), "850");
}

TEST_F(SettingsTest, PrintSectionIsRewrittenWholeWithoutDuplicates) {
    CQtSettings profile;
    profile.SetInt(kApp, "Print", "FormNum", 6);
    const char* forms[] = {"/f/a.xls", "/f/b.xls", "/f/a.xls", "", "/f/c.xls", "/f/A.xls"};
    // Six forms: one is empty, one is an exact duplicate of the first, and one differs from the
    // first only in case.
    for (int i = 0; i < 6; ++i) profile.SetString(kApp, "Print", "Form" + std::to_string(i), forms[i]);
    profile.SetInt(kApp, "Print", "FormType", 9);
    profile.SetString(kApp, "Print", "Stale", "x");
    CAppSettings s;
    LoadSettings(profile, m_program.Path(), "/m", m_rect, s);
    // Empty entries are skipped on reading; a FormType past the end points at the last form.
    EXPECT_EQ(s.formList, (std::vector<std::string>{"/f/a.xls", "/f/b.xls", "/f/a.xls", "/f/c.xls", "/f/A.xls"}));
    // FormType 9 is past the five forms read, so it points at the last one, index 4.
    EXPECT_EQ(s.formType, 4);
    // SaveSettings removes the duplicates from s.formList itself, not only from what it writes.
    SaveSettings(profile, s);
    // Exact comparison: "/f/A.xls" is another form than "/f/a.xls".
    EXPECT_EQ(s.formList, (std::vector<std::string>{"/f/a.xls", "/f/b.xls", "/f/c.xls", "/f/A.xls"}));
    EXPECT_EQ(Raw("Print/FormNum"), "4");
    EXPECT_EQ(Raw("Print/Form3"), "/f/A.xls");
    // Index 4 no longer exists among the four saved forms. 3 is stored, which is both the last
    // form and where /f/A.xls now sits.
    EXPECT_EQ(Raw("Print/FormType"), "3");
    QSettings raw(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZORVA"), QString::fromStdString(kApp));
    // The section is rewritten whole: the old Form4 and the unknown Stale key are both gone.
    EXPECT_FALSE(raw.contains(QStringLiteral("Print/Form4")));
    EXPECT_FALSE(raw.contains(QStringLiteral("Print/Stale")));
    // The other sections stay.
    EXPECT_TRUE(raw.contains(QStringLiteral("Path/MasterData")));
}

TEST_F(SettingsTest, StoredXlsFormsAreReadAsTheirXlsx) {
    WriteTestFile(m_program / "フォーム/ｶﾗｰA4形式.xlsx", "x");
    WriteTestFile(m_program / "フォーム/自作.xls", "x");
    // The first .xls is missing, but its .xlsx is there. 自作.xls exists and stays. The third lies
    // in a missing folder, and the program folder has no form of its name. The fourth lies in a
    // missing folder, but the program folder has its .xlsx.
    const std::string forms[] = {m_program / "フォーム/ｶﾗｰA4形式.xls", m_program / "フォーム/自作.xls",
                                 "/消えた/フォーム/無い.xls", "/消えた/フォーム/ｶﾗｰA4形式.xls"};
    CQtSettings profile;
    profile.SetInt(kApp, "Print", "FormNum", 4);
    for (int i = 0; i < 4; ++i) profile.SetString(kApp, "Print", "Form" + std::to_string(i), forms[i]);
    CAppSettings s;
    LoadSettings(profile, m_program.Path(), "/m", m_rect, s);
    // Only an .xls that is gone while its .xlsx is there changes; a form whose folder is gone is the program's own.
    EXPECT_EQ(s.formList, (std::vector<std::string>{m_program / "フォーム/ｶﾗｰA4形式.xlsx", forms[1], forms[2],
                                                    m_program / "フォーム/ｶﾗｰA4形式.xlsx"}));
}

TEST_F(SettingsTest, FormTypeIsClampedBothWays) {
    // ClampFormType keeps the type within 0 to count − 1 and gives 0 when there are no forms. So
    // −3 becomes 0, 7 of 5 becomes 4, and 3 of 0 becomes 0.
    EXPECT_EQ(ClampFormType(-3, 5), 0);
    EXPECT_EQ(ClampFormType(7, 5), 4);
    EXPECT_EQ(ClampFormType(2, 5), 2);
    EXPECT_EQ(ClampFormType(0, 0), 0);
    EXPECT_EQ(ClampFormType(3, 0), 0);

    CQtSettings profile;
    profile.SetInt(kApp, "Print", "FormType", -3);
    CAppSettings s;
    LoadSettings(profile, m_program.Path(), "/m", m_rect, s);
    EXPECT_EQ(s.formType, 0);
    // An empty form list is saved with FormType 0, not -1.
    s.formList.clear();
    s.formType = 2;
    SaveSettings(profile, s);
    EXPECT_EQ(Raw("Print/FormType"), "0");
    EXPECT_EQ(Raw("Print/FormNum"), "0");
}

TEST_F(SettingsTest, DamagedValuesFallBackToDefaults) {
    CQtSettings profile;
    // A non-numeric row count falls back to the default of 10.
    profile.SetString(kApp, "Print", "FormGyou", "abc");
    profile.SetString(kApp, "Print", "FormNum", "2147483647");
    CAppSettings s;
    LoadSettings(profile, m_program.Path(), "/m", m_rect, s);
    EXPECT_EQ(s.formGyou, 10);
    // A huge count reads at most the stored forms (none here) and gives an empty list.
    EXPECT_TRUE(s.formList.empty());
    EXPECT_EQ(s.formType, 0);
}

TEST_F(SettingsTest, NumbersIgnoreTheUserLocale) {
    // CommaLocale stays active for the whole test. The number is still stored as the integer 1250
    // and read back as 1.25.
    CommaLocale comma;
    ASSERT_TRUE(comma.Active());
    CQtSettings profile;
    CAppSettings s;
    s.spWidthWari = 1.25;
    s.formList = {"/f/a.xls"};
    SaveSettings(profile, s);
    EXPECT_EQ(Raw("Print/SpWidthWari"), "1250");
    CAppSettings r;
    LoadSettings(profile, m_program.Path(), "/m", m_rect, r);
    EXPECT_DOUBLE_EQ(r.spWidthWari, 1.25);
}

TEST_F(SettingsTest, LastDirectoryIsRestoredAndSaved) {
    TempFolder other;
    CQtSettings profile;
    // The key name LastDirectry is used as it stands, and MasterData holds a relative folder.
    profile.SetString(kApp, "Path", "LastDirectry", other.Path());
    profile.SetString(kApp, "Path", "MasterData", "自社");
    // The current directory is the program folder during loading, so the relative 自社 resolves
    // against it.
    QDir::setCurrent(QString::fromStdString(m_program.Path()));
    CAppSettings s;
    LoadSettings(profile, m_program.Path(), "/m", m_rect, s);
    EXPECT_EQ(s.masterDataFolder, m_program / "自社");  // relative to the folder started from, not the last one
    // After loading, the current directory is the stored last directory.
    EXPECT_EQ(QDir::currentPath().toStdString(), other.Path());
    // The save records the current directory as the last one, so setting it back to the program
    // folder decides what gets stored.
    QDir::setCurrent(QString::fromStdString(m_program.Path()));
    SaveSettings(profile, s);
    EXPECT_EQ(Raw("Path/LastDirectry").toStdString(), m_program.Path());
}

// Size scales by dpi/96 with fractions dropped: at 120 dpi, 603 × 1.25 = 753.75 gives 753.
// Centring halves the spare room the same way: (768 − 753) / 2 = 7.5 gives a top of 7.
TEST(DefaultWindowRect, ScalesWithTheDisplay) {
    // 96 dpi on 1024 × 768: 800 × 603 centred.
    EXPECT_EQ(DefaultWindowRect(96, 1024, 768), (CWindowRect{112, 82, 912, 685}));
    // 120 dpi: 1000 × 753 (1000 ≤ 1024).
    EXPECT_EQ(DefaultWindowRect(120, 1024, 768), (CWindowRect{12, 7, 1012, 760}));
    // 144 dpi: 1200 > 1024, so the screen width and 95 % of its height (729).
    EXPECT_EQ(DefaultWindowRect(144, 1024, 768), (CWindowRect{0, 19, 1024, 748}));
    // Below 96 dpi the window keeps 800 × 603.
    EXPECT_EQ(DefaultWindowRect(72, 1024, 768), (CWindowRect{112, 82, 912, 685}));
}

TEST(RecentFileList, KeepsFourNewestFirst) {
    UseFreshSettingsFolder();
    CRecentFileList list;
    // Adding a to e keeps e, d, c, b, with a pushed out. Adding c again moves it to the front
    // instead of listing it twice.
    for (const char* p : {"/a.sei", "/b.sei", "/c.sei", "/d.sei", "/e.sei", "/c.sei"}) list.Add(p);
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"/c.sei", "/e.sei", "/d.sei", "/b.sei"}));
    {
        CQtSettings profile;
        // The list is saved through one profile and loaded through another, in the same order.
        list.Save(profile, kApp);
    }
    CQtSettings profile;
    CRecentFileList loaded;
    loaded.Load(profile, kApp);
    EXPECT_EQ(loaded.Files(), list.Files());
    // Remove takes a position: 1 is /e.sei.
    loaded.Remove(1);
    EXPECT_EQ(loaded.Files(), (std::vector<std::string>{"/c.sei", "/d.sei", "/b.sei"}));
}

// The menu names a recent file in at most 30 characters: by its name in the current folder, else
// by its path with the leading folders left out as "..."; a longer name is cut in the middle.
TEST(RecentFileList, DisplayNamesFitTheMenu) {
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/u/見積/林道測量業務.sei", "林道測量業務.sei"},  // in the current folder
        {"/a/見積1.sei", "/a/見積1.sei"},
        {"/home/user/ドキュメント/見積/令和7年度/林道測量業務.sei", "/.../見積/令和7年度/林道測量業務.sei"},
        {"/home/user/区画整理測量設計業務委託見積書サンプル第二版と第三版.sei",
         "区画整理測量設計業務委託見積書サンプル第二版と第三版.sei"},  // the name alone, 30 characters
        {"/home/user/区画整理測量設計業務委託見積書サンプル第二版と第三版と第四版.sei",
         "区画整理測量設計業務委託見...二版と第三版と第四版.sei"},
        {"/home/u/見積/令和7年度区画整理測量設計業務委託見積書の控えと修正版.sei",
         "令和7年度区画整理測量設計...見積書の控えと修正版.sei"},  // in the current folder
    };
    // Files under /home/u/見積 show their name alone. Only as many leading folders are left out as
    // needed: keeping ドキュメント would give 31 characters. The 34-character name is cut to its first
    // 13 characters, "...", and its last 14, which makes 30.
    for (const auto& c : cases) EXPECT_EQ(RecentFileDisplayName(c.path, "/home/u/見積"), c.shown) << c.path;
}

}  // namespace
