#pragma once
#include "master/MasterCommandSupport.h"
#include "master/MasterStore.h"
#include "master/MasterTexts.h"

// Putting edited copies of masters in place of the application's and saving them, as the editors'
// launchers and the manual imports do: a master whose save fails keeps what it was, so memory
// always matches the file.

// Where the store keeps each master, how it saves it and which edit lock guards its file.
template <class Root>
struct MasterOf;
template <>
struct MasterOf<CBukakeFile> {
    static CBukakeFile& Get(CMasterDataStore& s) { return s.GetBukakeFile(); }
    static int Save(CMasterDataStore& s) { return s.SerializeBukakeFile(1, nullptr, ""); }
    static std::string Path(const CMasterDataStore& s) { return s.GetBukakePath(); }
    static constexpr CMasterDataStore::LockId kLock = CMasterDataStore::kLockBukake;
};
template <>
struct MasterOf<CHenkaritsuFile> {
    static CHenkaritsuFile& Get(CMasterDataStore& s) { return s.GetHenkaritsuFile(); }
    static int Save(CMasterDataStore& s) { return s.SerializeHenkaritsuFile(1, nullptr, ""); }
    static std::string Path(const CMasterDataStore& s) { return s.GetHenkaritsuPath(); }
    static constexpr CMasterDataStore::LockId kLock = CMasterDataStore::kLockHenkaritsu;
};
template <>
struct MasterOf<CTankaFile> {
    static CTankaFile& Get(CMasterDataStore& s) { return s.GetTankaFile(); }
    static int Save(CMasterDataStore& s) { return s.SerializeTankaFile(1, nullptr, ""); }
    static std::string Path(const CMasterDataStore& s) { return s.GetTankaPath(); }
    static constexpr CMasterDataStore::LockId kLock = CMasterDataStore::kLockTanka;
};
template <>
struct MasterOf<CShokeihiFile> {
    static CShokeihiFile& Get(CMasterDataStore& s) { return s.GetShokeihiFile(); }
    static int Save(CMasterDataStore& s) { return s.SerializeShokeihiFile(1, nullptr, ""); }
    static std::string Path(const CMasterDataStore& s) { return s.GetShokeihiPath(); }
    static constexpr CMasterDataStore::LockId kLock = CMasterDataStore::kLockShokeihi;
};
template <>
struct MasterOf<CProgramKingakuFile> {
    static CProgramKingakuFile& Get(CMasterDataStore& s) { return s.GetProgramKingakuFile(); }
    static int Save(CMasterDataStore& s) { return s.SerializeProgramKingakuFile(1, nullptr, ""); }
    static std::string Path(const CMasterDataStore& s) { return s.GetProgramKingakuPath(); }
    static constexpr CMasterDataStore::LockId kLock = CMasterDataStore::kLockProgramKingaku;
};
template <>
struct MasterOf<CZairyoTankaFile> {
    static CZairyoTankaFile& Get(CMasterDataStore& s) { return s.GetZairyoTankaFile(); }
    static int Save(CMasterDataStore& s) { return s.SerializeZairyoTankaFile(1, nullptr, ""); }
    static std::string Path(const CMasterDataStore& s) { return s.GetZairyoTankaPath(); }
    static constexpr CMasterDataStore::LockId kLock = CMasterDataStore::kLockZairyoTanka;
};

// Puts an edited copy in place of the application's master and saves it; false (the store has
// told the user why, the master is as before) when the save failed.
template <class Root>
bool InstallEditedMaster(CMasterDataStore& store, Root& edited) {
    return InstallAndSave(MasterOf<Root>::Get(store), edited, [&store] { return MasterOf<Root>::Save(store) == 1; });
}

// How two masters saved together came out: both saved, or neither, and then whether the second one
// stopped them.
struct PairSave {
    bool saved = false;
    bool secondStopped = false;
    explicit operator bool() const { return saved; }
};

// Two masters saved together: each is written beside its file and both are put in place only when
// both were written, so that the pair never goes out of step, on disk or in memory. Neither is saved
// unless this program holds both edit locks.
template <class First, class Second>
PairSave InstallEditedMasters(CMasterDataStore& store, First& editedFirst, Second& editedSecond) {
    CMasterDataStore::SaveBatch batch(store);
    if (!batch.Hold(MasterOf<First>::kLock)) return {};
    if (!batch.Hold(MasterOf<Second>::kLock)) return {false, true};
    if (!batch.Stage(editedFirst, MasterOf<First>::Path(store), MasterOf<First>::kLock)) return {};
    if (!batch.Stage(editedSecond, MasterOf<Second>::Path(store), MasterOf<Second>::kLock) || !batch.PutInPlace())
        return {false, true};
    MasterOf<First>::Get(store) = std::move(editedFirst);
    MasterOf<Second>::Get(store) = std::move(editedSecond);
    return {true};
}
