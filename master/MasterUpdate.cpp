#include "master/MasterUpdate.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "master/BukakeMoveRecord.h"
#include "master/MasterMerge.h"
#include "master/MasterCommandSupport.h"
#include "master/MasterTexts.h"
#include "platform/FileUtil.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "platform/TextUtil.h"

using vemo::FileExists;
using vemo::JoinPath;

namespace {

const char kDataFolderName[] = "データ格納";
const char kShippedMasterSet[] = "参考マスター";

std::string ZairyoTankaFileName() { return std::string(kZairyoTankaDefaultStem) + kZairyoTankaExtension; }

// One line per user 工種 (or, with shubetsu, 種別) that was given a new code because its own was
// taken (carried) or could not be carried (!carried): its names, its former code and (carried) its
// new one.
std::string MovedLines(const std::vector<MovedEntry>& moved, bool shubetsu, bool carried) {
    std::string lines;
    for (const MovedEntry& m : moved) {
        if (m.IsShubetsu() != shubetsu || m.Carried() != carried || (carried && !m.clash)) continue;
        lines += m.gyomuName + " " + m.koshuName;
        if (shubetsu) lines += " " + m.shubetsuName;
        lines += mastertext::kFindingSeparator;
        lines += shubetsu ? mastertext::kShubetsuCodeBefore : mastertext::kKoshuCodeBefore;
        lines += vemo::FormatInt(shubetsu ? m.oldShubetsu : m.oldKoshu);
        if (carried) lines += mastertext::kKoshuCodeArrow + vemo::FormatInt(shubetsu ? m.newShubetsu : m.newKoshu);
        lines += "\n";
    }
    return lines;
}

// The closing message's sections on the user entries that took new codes or were dropped ("" when
// none). recorded: the record has the moves, so the rows of estimates will follow them when opened.
std::string MovedNote(const std::vector<MovedEntry>& moved, bool recorded) {
    std::string note;
    auto section = [&](std::string heading, bool shubetsu, bool carried) {
        const std::string lines = MovedLines(moved, shubetsu, carried);
        if (!lines.empty()) note += heading + lines;
    };
    section(mastertext::kMovedKoshuHeading + std::string(recorded ? mastertext::kMovedKoshuRepointed : ""), false,
            true);
    section(mastertext::kMovedShubetsuHeading + std::string(recorded ? mastertext::kMovedShubetsuRepointed : ""),
            true, true);
    section(mastertext::kDroppedShubetsuHeading, true, false);
    return note;
}

// The closing message's word on moves the record took (appended) or could not take because what lies
// there is no record (notARecord, with the reason).
std::string RecordedMovesNote(const std::vector<MovedEntry>& moved, MoveRecordAppend outcome,
                              const std::string& folder, const std::string& reason) {
    if (outcome == MoveRecordAppend::appended) return MovedNote(moved, true);
    return MovedNote(moved, false) +
           vemo::FillText(mastertext::kMoveRecordNotExtended, {MoveRecordPath(folder), reason});
}

// The moves as the record keeps them.
std::vector<BukakeMoveLine> RecordLines(const std::vector<MovedEntry>& moved) {
    std::vector<BukakeMoveLine> lines;
    for (const MovedEntry& m : moved) {
        BukakeMoveLine line{m.gyomu, m.oldKoshu, m.oldShubetsu, kUnset, kUnset,
                            m.IsShubetsu() ? m.shubetsuName : m.koshuName};
        if (m.Carried()) {
            line.newKoshu = m.newKoshu;
            line.newShubetsu = m.newShubetsu;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

struct CMasterUpdater::UpdateTexts {
    const char* confirm;
    const char* success;
    const char* overwrite;
    const char* failure;
};

std::string CMasterUpdater::ShippedDataFolder() const {
    return JoinPath(m_store.ShippedFolder(), kDataFolderName);
}
std::string CMasterUpdater::ShippedBukakePath() const {
    return JoinPath(JoinPath(ShippedDataFolder(), kShippedMasterSet), kBukakeFileName);
}
std::string CMasterUpdater::ShippedHenkaritsuPath() const {
    return JoinPath(JoinPath(ShippedDataFolder(), kShippedMasterSet), kHenkaritsuFileName);
}
std::string CMasterUpdater::ShippedTankaPath() const { return JoinPath(ShippedDataFolder(), kTankaFileName); }
std::string CMasterUpdater::ShippedZairyoTankaPath() const {
    return JoinPath(ShippedDataFolder(), ZairyoTankaFileName());
}
std::string CMasterUpdater::AutoVerupPath() const { return JoinPath(m_store.GetProgramFolder(), "AutoVerup.txt"); }

// ---------------------------------------------------------------------------------------------
// Merges into scratch objects

CMasterUpdater::Merge CMasterUpdater::MergeBukake(const std::string& path, CBukakeFile& result,
                                                   std::vector<MovedEntry>& moved) {
    CBukakeFile shipped;
    if (!m_store.SerializeBukakeFile(0, &shipped, path)) return Merge::failed;
    const CBukakeFile& user = m_store.GetBukakeFile();
    CMasterProgress progress(mastertext::kStatusImportingBukake, CountUserBukakeEntries(user, shipped));
    moved.clear();
    if (!MergeUserBukake(user, shipped, BukakeMergeRules{}, progress.Stepper(), moved)) return Merge::cancelled;
    progress.Hide();
    // A user 工種 that finds no code of its own is neither dropped nor doubled: the update fails,
    // and the user learns which 工種 stands in the way.
    const std::string lost = MovedLines(moved, false, false);
    if (!lost.empty()) {
        AfxMessageBox(mastertext::kKoshuWithoutFreeCodeHeading + lost, MsgButtons::Ok, MsgIcon::Exclamation);
        return Merge::failed;
    }
    result = std::move(shipped);
    return Merge::merged;
}

bool CMasterUpdater::StageBukakeAndRecord(CMasterDataStore::SaveBatch& batch, CBukakeFile& bukake,
                                          const std::vector<MovedEntry>& moved, std::string& closingNote) {
    closingNote.clear();
    if (!batch.Stage(bukake, m_store.GetBukakePath(), CMasterDataStore::kLockBukake)) return false;
    if (moved.empty()) return true;
    // Estimates name entries by code: the record beside the 歩掛 master lets them find those that
    // moved. What lies there and is no record is kept for the user to look at; the closing message
    // says why the moves were not added to it.
    const std::string folder = m_store.GetMasterDataFolder();
    std::string record, reason;
    const MoveRecordAppend outcome = ExtendMoveRecord(folder, RecordLines(moved), record, &reason);
    if (outcome == MoveRecordAppend::appended && !batch.StageBytes(record, MoveRecordPath(folder), -1, false))
        return false;
    closingNote = RecordedMovesNote(moved, outcome, folder, reason);
    return true;
}

bool CMasterUpdater::SaveBukakeAndRecord(const std::vector<MovedEntry>& moved, std::string& closingNote) {
    CMasterDataStore::SaveBatch batch(m_store);
    return StageBukakeAndRecord(batch, m_store.GetBukakeFile(), moved, closingNote) && batch.PutInPlace();
}

CMasterUpdater::Merge CMasterUpdater::MergeHenkaritsu(const std::string& path, CHenkaritsuFile& result) {
    CHenkaritsuFile shipped;
    if (!m_store.SerializeHenkaritsuFile(0, &shipped, path)) return Merge::failed;
    const CHenkaritsuFile& user = m_store.GetHenkaritsuFile();
    CMasterProgress progress(mastertext::kStatusImportingHenkaritsu, CountHenkaritsuRecords(user, shipped, GroupPairing::eachDestinationGroup));
    if (!MergeUserHenkaritsu(user, shipped, GroupPairing::eachDestinationGroup, false, progress.Stepper())) return Merge::cancelled;
    progress.Hide();
    result = std::move(shipped);
    return Merge::merged;
}

CMasterUpdater::Merge CMasterUpdater::MergeTankaFile(const std::string& path, CTankaFile& result) {
    CTankaFile shipped;
    if (!m_store.SerializeTankaFile(0, &shipped, path)) return Merge::failed;
    const CTankaFile& user = m_store.GetTankaFile();
    if (shipped.m_dataVersion <= user.m_dataVersion) {
        AfxMessageBox(mastertext::kTankaNotNewer);
        return Merge::notNewer;
    }
    MergeTanka(user, shipped);
    result = std::move(shipped);
    return Merge::merged;
}

CMasterUpdater::Merge CMasterUpdater::MergeZairyo(const std::string& path, const CZairyoTankaFile& base,
                                                  CZairyoTankaFile& result) {
    // A missing material file would make the load offer a file choice; the shipped file is no choice.
    if (!FileExists(path)) {
        ReportMissingFile(path);
        return Merge::failed;
    }
    CZairyoTankaFile shipped;
    if (!m_store.SerializeZairyoTankaFile(0, &shipped, path)) return Merge::failed;
    CMasterProgress progress(mastertext::kStatusImportingZairyoTanka, base.GetCount());
    CZairyoTankaFile merged;
    merged.Copy(base);
    if (!MergeZairyoTanka(merged, shipped, progress.Stepper())) return Merge::cancelled;
    progress.Hide();
    result = std::move(merged);
    return Merge::merged;
}

// ---------------------------------------------------------------------------------------------
// Engines

int CMasterUpdater::UpdateBukakeFile(const std::string& path) {
    CBukakeFile merged;
    std::vector<MovedEntry> moved;  // told and recorded by the commands, which save
    if (MergeBukake(path, merged, moved) != Merge::merged) return 0;
    m_store.GetBukakeFile() = std::move(merged);
    return 1;
}

int CMasterUpdater::UpdateHenkaritsuFile(const std::string& path) {
    CHenkaritsuFile merged;
    if (MergeHenkaritsu(path, merged) != Merge::merged) return 0;
    m_store.GetHenkaritsuFile() = std::move(merged);
    return 1;
}

int CMasterUpdater::UpdateTankaFile(const std::string& path) {
    CTankaFile merged;
    if (MergeTankaFile(path, merged) != Merge::merged) return 0;
    m_store.GetTankaFile() = std::move(merged);
    return 1;
}

int CMasterUpdater::UpdateZairyoTankaFile(const std::string& path) {
    CZairyoTankaFile merged;
    if (MergeZairyo(path, m_store.GetZairyoTankaFile(), merged) != Merge::merged) return 0;
    m_store.GetZairyoTankaFile() = std::move(merged);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Update commands

template <class Root, class MergeFn, class SaveFn>
int CMasterUpdater::RunUpdateCommand(int silent, const UpdateTexts& texts, const std::string& source, Root& target,
                                     MergeFn merge, SaveFn save, bool isTanka, const std::string& closingNote) {
    if (!silent && AfxMessageBox(texts.confirm, MsgButtons::YesNo, MsgIcon::Information) != IDYES) {
        AfxMessageBox(mastertext::kUpdateAborted);
        return 2;
    }
    auto finish = [&](int result) {
        if (isTanka) m_store.ShowTankaSetInStatus();
        return result;
    };
    if (!FileExists(source)) {
        ReportMissingFile(source);
        return finish(0);
    }
    Root merged;
    Merge outcome = merge(source, merged);
    if (outcome == Merge::notNewer) {
        AfxMessageBox(mastertext::kTankaUpdateEnded);
        return finish(3);
    }
    if (outcome != Merge::merged) {
        AfxMessageBox(texts.failure);
        return finish(0);
    }
    if (!silent && AfxMessageBox(texts.overwrite, MsgButtons::YesNo) != IDYES) {
        AfxMessageBox(mastertext::kUpdateAborted);  // the merged master is dropped; the one in use stays
        return finish(2);
    }
    if (!InstallAndSave(target, merged, save)) {
        AfxMessageBox(texts.failure);
        return finish(0);
    }
    AfxMessageBox(texts.success + closingNote, MsgButtons::Ok, MsgIcon::Information);
    return finish(1);
}

int CMasterUpdater::DoBukakeUpdate(int silent) {
    static const UpdateTexts texts{mastertext::kAskUpdateBukake, mastertext::kBukakeUpdated,
                                   mastertext::kAskOverwriteBukake, mastertext::kBukakeUpdateFailed};
    std::vector<MovedEntry> moved;  // filled by the merge, recorded with the save
    std::string movedNote;          // told in the closing message, with what became of the record
    return RunUpdateCommand(
        silent, texts, ShippedBukakePath(), m_store.GetBukakeFile(),
        [this, &moved](const std::string& p, CBukakeFile& r) { return MergeBukake(p, r, moved); },
        [this, &moved, &movedNote] { return SaveBukakeAndRecord(moved, movedNote); }, false, movedNote);
}

int CMasterUpdater::DoHenkaritsuUpdate(int silent) {
    static const UpdateTexts texts{mastertext::kAskUpdateHenkaritsu, mastertext::kHenkaritsuUpdated,
                                   mastertext::kAskOverwriteHenkaritsu, mastertext::kHenkaritsuUpdateFailed};
    return RunUpdateCommand(
        silent, texts, ShippedHenkaritsuPath(), m_store.GetHenkaritsuFile(),
        [this](const std::string& p, CHenkaritsuFile& r) { return MergeHenkaritsu(p, r); },
        [this] { return m_store.SerializeHenkaritsuFile(1, nullptr, "") == 1; }, false, {});
}

int CMasterUpdater::DoTankaUpdate(int silent) {
    static const UpdateTexts texts{mastertext::kAskUpdateTanka, mastertext::kTankaUpdated,
                                   mastertext::kAskOverwriteTanka, mastertext::kTankaUpdateFailed};
    return RunUpdateCommand(
        silent, texts, ShippedTankaPath(), m_store.GetTankaFile(),
        [this](const std::string& p, CTankaFile& r) { return MergeTankaFile(p, r); },
        [this] { return m_store.SerializeTankaFile(1, nullptr, "") == 1; }, true, {});
}

int CMasterUpdater::DoZairyoTankaUpdate(int silent) {
    static const UpdateTexts texts{mastertext::kAskUpdateZairyoTanka, mastertext::kZairyoTankaUpdated,
                                   mastertext::kAskOverwriteZairyoTanka, mastertext::kZairyoTankaUpdateFailed};
    return RunUpdateCommand(
        silent, texts, ShippedZairyoTankaPath(), m_store.GetZairyoTankaFile(),
        [this](const std::string& p, CZairyoTankaFile& r) { return MergeZairyo(p, m_store.GetZairyoTankaFile(), r); },
        [this] { return m_store.SerializeZairyoTankaFile(1, nullptr, "") == 1; }, false, {});
}

// ---------------------------------------------------------------------------------------------
// Material-price carry-over

int CMasterUpdater::CarryOverZairyoTankaFile() {
    const std::string current = m_store.GetZairyoTankaPath();
    const std::string target = JoinPath(vemo::ParentFolder(current), ZairyoTankaFileName());
    if (FileExists(target) || vemo::FolderExists(target)) return 0;
    if (!FileExists(current)) return 1;
    std::string bytes;
    if (vemo::ReadWholeFile(current, vemo::kDataFileLimit, bytes) != vemo::ReadResult::read ||
        !vemo::WriteFileReplacing(target, bytes))
        return 0;
    // The copy is read into a fresh object first: when it does not load, the copy is taken away
    // again and the file in use stays in use.
    CZairyoTankaFile loaded;
    if (!m_store.SerializeZairyoTankaFile(0, &loaded, target)) {
        std::remove(target.c_str());
        return 0;
    }
    m_store.LockZairyoTankaFile(0, 1);
    m_store.GetZairyoTankaFile() = std::move(loaded);
    m_store.SetZairyoTankaPath(target);
    return m_store.LockZairyoTankaFile(1, 1) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Whole update

int CMasterUpdater::DoAutoFileVersionUp(int silent) {
    if (!silent && AfxMessageBox(mastertext::kAskUpdateAll, MsgButtons::YesNo, MsgIcon::Information) != IDYES)
        return 2;

    // Everything is read and merged first, then every file is written beside the one it replaces, and
    // only when all of them were written are they put in place: a missing shipped file, a file that
    // does not load, Cancel in a progress window or a file that cannot be written (a full disk) leave
    // every master, in memory and on disk, as it was.
    bool failed = false;
    auto require = [&](const std::string& path) {
        if (failed) return false;
        if (!FileExists(path)) {
            ReportMissingFile(path);
            failed = true;
        }
        return !failed;
    };
    // 諸経費 and プログラム金額 are replaced by the shipped files, byte for byte.
    auto readShipped = [&](const std::string& path, std::string& bytes) {
        if (vemo::ReadWholeFile(path, vemo::kDataFileLimit, bytes) == vemo::ReadResult::read) return true;
        ReportMissingFile(path);
        return false;
    };
    const std::string shipped = ShippedDataFolder();
    const std::string shokeihiPath = JoinPath(shipped, kShokeihiFileName);
    const std::string programKingakuPath = JoinPath(shipped, kProgramKingakuFileName);
    CShokeihiFile shokeihi;
    CProgramKingakuFile programKingaku;
    std::string shokeihiBytes, programKingakuBytes;
    if (require(shokeihiPath) &&
        (!m_store.SerializeShokeihiFile(0, &shokeihi, shokeihiPath) || !readShipped(shokeihiPath, shokeihiBytes)))
        failed = true;
    if (require(programKingakuPath) && (!m_store.SerializeProgramKingakuFile(0, &programKingaku, programKingakuPath) ||
                                        !readShipped(programKingakuPath, programKingakuBytes)))
        failed = true;
    require(JoinPath(shipped, kHyoshiFileName));

    CBukakeFile bukake;
    CHenkaritsuFile henkaritsu;
    CTankaFile tanka;
    std::vector<MovedEntry> moved;
    if (require(ShippedBukakePath()) && MergeBukake(ShippedBukakePath(), bukake, moved) != Merge::merged)
        failed = true;
    if (require(ShippedHenkaritsuPath()) && MergeHenkaritsu(ShippedHenkaritsuPath(), henkaritsu) != Merge::merged)
        failed = true;
    // A 単価 master as new as the shipped one (imported already, or a year without new prices) leaves
    // nothing to do for 単価; the user has been told so, and the rest of the update goes on.
    bool tankaCurrent = false;
    if (require(ShippedTankaPath())) {
        const Merge outcome = MergeTankaFile(ShippedTankaPath(), tanka);
        tankaCurrent = outcome == Merge::notNewer;
        m_tankaFoundCurrent = tankaCurrent;
        if (outcome != Merge::merged && !tankaCurrent) failed = true;
    }

    // The material prices. The file in use is carried over to this year's file name beside it, its
    // content byte for byte, and the shipped prices are merged into the copy. Where this year's file
    // is there already, a silent run merges them into the file in use, and the menu command leaves the
    // material prices as they are and says so.
    const std::string zairyoInUse = m_store.GetZairyoTankaPath();
    const std::string thisYears = JoinPath(vemo::ParentFolder(zairyoInUse), ZairyoTankaFileName());
    const bool thisYearsFree = !FileExists(thisYears) && !vemo::FolderExists(thisYears);
    std::optional<CZairyoTankaFile> carried;  // the file in use, when it is carried over
    std::string carriedBytes;
    CZairyoTankaFile zairyo;
    bool haveZairyo = false;
    std::string zairyoNote;
    if (!failed && thisYearsFree && FileExists(zairyoInUse)) {
        carried.emplace();
        if (!m_store.SerializeZairyoTankaFile(0, &*carried, zairyoInUse) ||
            vemo::ReadWholeFile(zairyoInUse, vemo::kDataFileLimit, carriedBytes) != vemo::ReadResult::read)
            carried.reset();  // the file in use stays in use, under its own name
    } else if (!failed && !thisYearsFree && !silent) {
        zairyoNote = vemo::FillText(mastertext::kZairyoTankaNotTakenIn, {thisYears, zairyoInUse});
    }
    if (!failed && (carried || (!thisYearsFree && silent))) {
        if (FileExists(ShippedZairyoTankaPath())) {
            const CZairyoTankaFile& base = carried ? *carried : m_store.GetZairyoTankaFile();
            const Merge m = MergeZairyo(ShippedZairyoTankaPath(), base, zairyo);
            if (m == Merge::cancelled) failed = true;
            haveZairyo = m == Merge::merged;
        } else {
            ReportMissingFile(ShippedZairyoTankaPath());
        }
    }

    std::string movedNote;  // the moves and what became of the record, told in the closing message
    auto writeAll = [&] {
        CMasterDataStore::SaveBatch batch(m_store);
        // A lock this copy of the program does not hold means another copy is editing that master:
        // nothing is written.
        if (!batch.Hold(CMasterDataStore::kLockProgramKingaku) || !batch.Hold(CMasterDataStore::kLockShokeihi) ||
            !batch.Hold(CMasterDataStore::kLockTanka))
            return false;
        if (!batch.StageBytes(shokeihiBytes, m_store.GetShokeihiPath(), CMasterDataStore::kLockShokeihi) ||
            !batch.StageBytes(programKingakuBytes, m_store.GetProgramKingakuPath(),
                              CMasterDataStore::kLockProgramKingaku) ||
            // The user's cover data and input histories take the place of the shipped 表紙 file.
            !batch.Stage(m_store.GetHyoshiData(), m_store.GetHyoshiPath(), -1) ||
            !StageBukakeAndRecord(batch, bukake, moved, movedNote))
            return false;
        if (!batch.Stage(henkaritsu, m_store.GetHenkaritsuPath(), CMasterDataStore::kLockHenkaritsu) ||
            (!tankaCurrent && !batch.Stage(tanka, m_store.GetTankaPath(), CMasterDataStore::kLockTanka)))
            return false;
        if (carried) {
            // A new file: nothing is there, not even a link to follow.
            const bool staged = haveZairyo ? batch.Stage(zairyo, thisYears, -1)
                                           : batch.StageBytes(carriedBytes, thisYears, -1, false);
            if (!staged) return false;
        } else if (haveZairyo && !batch.Stage(zairyo, zairyoInUse, CMasterDataStore::kLockZairyoTanka)) {
            return false;
        }
        return batch.PutInPlace();
    };
    if (!failed && !writeAll()) failed = true;
    if (!failed) {
        m_store.GetShokeihiFile() = std::move(shokeihi);
        m_store.GetProgramKingakuFile() = std::move(programKingaku);
        m_store.GetBukakeFile() = std::move(bukake);
        m_store.GetHenkaritsuFile() = std::move(henkaritsu);
        if (!tankaCurrent) m_store.GetTankaFile() = std::move(tanka);
        if (carried) {
            // This year's file takes the place of the file in use, with its lock.
            m_store.GetZairyoTankaFile() = haveZairyo ? std::move(zairyo) : std::move(*carried);
            m_store.LockZairyoTankaFile(0, 1);
            m_store.SetZairyoTankaPath(thisYears);
            m_store.LockZairyoTankaFile(1, 1);
        } else if (haveZairyo) {
            m_store.GetZairyoTankaFile() = std::move(zairyo);
        }
    }

    m_store.ShowTankaSetInStatus();
    m_store.ShowZairyoTankaInStatus();
    AfxMessageBox(failed ? std::string(mastertext::kUpdateAllFailed)
                         : mastertext::kUpdateAllDone + movedNote + zairyoNote,
                  MsgButtons::Ok, MsgIcon::Information);
    return failed ? 0 : 1;
}
