#pragma once
#include <string>
#include <vector>

#include "master/MasterMerge.h"
#include "master/MasterStore.h"

// The yearly master updates: a shipped copy of the current data lies under
// [program folder]/初期データ/データ格納/; the engines carry the user's own entries into those files,
// the commands save the result, and the automatic update driven by "AutoVerup.txt" beside the
// program offers them once per shipped version.
//
// Every merge runs on scratch copies: the application's masters change only when a merge has
// finished, so Cancel in a progress window, a shipped file that does not load or a declined save
// leave every master in memory and every file as they were.
class CMasterUpdater {
public:
    explicit CMasterUpdater(CMasterDataStore& store) : m_store(store) {}

    // Engines: merge the shipped file at path with the application's master and put the result in its
    // place (nothing is saved). 1 when replaced; 0 when the file did not load, the user cancelled
    // in the progress window, (単価) the file is not newer or (歩掛) a user 工種 on a code the file
    // uses finds no free code of its category (the user is told so).
    int UpdateBukakeFile(const std::string& path);
    int UpdateHenkaritsuFile(const std::string& path);
    int UpdateTankaFile(const std::string& path);
    int UpdateZairyoTankaFile(const std::string& path);

    // Menu commands "歩掛 ファイルのインポート...(&B)", "変化率・補正率 ファイルのインポート...(&H)",
    // "単価 ファイルのインポート...(&T)", "材料単価 ファイルのインポート...(&T)": merge the shipped file,
    // and save it (after asking unless silent). 1 done and saved, 0 failed, 2 declined by the user;
    // 単価 also 3 when the shipped file is not newer. The closing message of the 歩掛 update, and of
    // the whole update, names each user 工種 and 種別 that took a new code, with its former code, and
    // each user 種別 that could not be carried; the moves are added to the record beside the saved
    // 歩掛 master (master/BukakeMoveRecord.h), or, when a file there is no record, the closing
    // message says why they were not.
    int DoBukakeUpdate(int silent);
    int DoHenkaritsuUpdate(int silent);
    int DoTankaUpdate(int silent);
    int DoZairyoTankaUpdate(int silent);

    // Menu command "自動ﾌｧｲﾙﾊﾞｰｼﾞｮﾝｱｯﾌﾟ": replaces 諸経費 and プログラム金額 by the shipped files, keeps
    // the 表紙 data, merges and saves 歩掛 (with the record of the moves), 変化率・補正率 and 単価,
    // carries the material-price file over to this year's name and updates it; where this year's file
    // is there already, a silent run updates the file in use and the menu command leaves the material
    // prices as they are, which its closing message says. Every file is written beside its target
    // before any is put in place. 1 done, 0 failed (no master and no file changed), 2 declined.
    int DoAutoFileVersionUp(int silent);

    // Copies the material-price file in use to this year's file name beside it ("材料単価データ25.zoa")
    // and switches to the copy. 1 when switched (or when the file in use does not exist), 0 when the
    // target already exists or the copy, its load or its lock failed (the file in use stays in use).
    int CarryOverZairyoTankaFile();

    // The automatic update at start-up, driven by "AutoVerup.txt" beside the program; the file is
    // rewritten with the new states. Nothing happens when the file is missing.
    void RunAutoVerup();

    // Where the shipped files and the control file lie.
    std::string ShippedDataFolder() const;  // [program folder]/初期データ/データ格納
    std::string ShippedBukakePath() const;
    std::string ShippedHenkaritsuPath() const;
    std::string ShippedTankaPath() const;
    std::string ShippedZairyoTankaPath() const;
    std::string AutoVerupPath() const;  // [program folder]/AutoVerup.txt

private:
    enum class Merge { merged, failed, cancelled, notNewer };

    // moved: the user entries whose codes the merge changed or that it dropped.
    Merge MergeBukake(const std::string& path, CBukakeFile& result, std::vector<MovedEntry>& moved);
    // Writes bukake, as the 歩掛 master, and the record beside it with the moves added into the batch.
    // closingNote is given the closing message's word on the moves and, when a file there is no record
    // (left as it is), on it. false (told) when a file could not be written.
    bool StageBukakeAndRecord(CMasterDataStore::SaveBatch& batch, CBukakeFile& bukake,
                              const std::vector<MovedEntry>& moved, std::string& closingNote);
    // Saves the application's 歩掛 master and the record of its moves together: both or neither.
    bool SaveBukakeAndRecord(const std::vector<MovedEntry>& moved, std::string& closingNote);
    Merge MergeHenkaritsu(const std::string& path, CHenkaritsuFile& result);
    Merge MergeTankaFile(const std::string& path, CTankaFile& result);
    Merge MergeZairyo(const std::string& path, const CZairyoTankaFile& base, CZairyoTankaFile& result);

    struct UpdateTexts;
    template <class Root, class MergeFn, class SaveFn>
    int RunUpdateCommand(int silent, const UpdateTexts& texts, const std::string& source, Root& target,
                         MergeFn merge, SaveFn save, bool isTanka, const std::string& closingNote);

    CMasterDataStore& m_store;
    // The whole update found the 単価 master as new as the shipped one (and said so).
    bool m_tankaFoundCurrent = false;
};
