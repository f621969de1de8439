// Tests of estimate/MovedRows.h: the rows of an estimate checked against the recorded moves.
#include <gtest/gtest.h>

#include <tuple>

#include "EstimateBuilders.h"
#include "MasterBuilders.h"
#include "estimate/EstimateTexts.h"
#include "estimate/MovedRows.h"
#include "master/MasterTexts.h"
#include "platform/Settings.h"
#include "platform/TextUtil.h"

using namespace estimate_test;
using namespace masterbuild;

namespace {

// U marks an absent code: in an Entry it makes the entry a 工種 with no 種別, and in a BukakeMoveLine
// a new code of U means the move carries the row nowhere, as in the 3.5.7 case.
constexpr int32_t U = kUnset;
using Entry = std::tuple<int32_t, int32_t, int32_t, const char*>;  // 業務, 工種, 種別 (U: a 工種), name
using Rows = std::function<void(ItemListBuilder&)>;
// The update of the examples: the user's 150 took 350 because the shipped 基本設計 took 150.
const BukakeMoveLine kRaised{2, 150, U, 350, U, "利用者工種"};
// The master as the update leaves it: the shipped 基本設計 sits at 150, and the user's 工種 sits at 350
// together with its 種別 1.
const std::vector<Entry> kAfterUpdate{{2, 150, U, "基本設計"}, {2, 350, U, "利用者工種"}, {2, 350, 1, "利用者種別A"}};
// An estimate saved before the update, with the user's 工種 and 種別 still under 150. In the first
// case it is expected to be repointed to 350 with its 種別.
const Rows kUserRow = [](ItemListBuilder& b) { b.Gyomu(2, "設計業務").Koshu(150, "利用者工種").Shubetsu(1, "利用者種別A"); };

// Builds a master by adding the entries in order. A 業務 is created the first time its code appears.
// A 種別 entry is added under the 工種 found by FindKoshu, so its 工種 entry must come earlier in the
// list, as it does in every case here.
CBukakeFile MasterOf(const std::vector<Entry>& entries) {
    CBukakeFile master;
    for (auto [g, k, s, name] : entries) {
        CBukakeGyomu* gyomu = master.FindGyomu(g);
        if (!gyomu) gyomu = &AddGyomu(master, g);
        if (IsUnset(s)) AddKoshu(*gyomu, k, name);
        else AddShubetsu(*gyomu->FindKoshu(k), s, name);
    }
    return master;
}

// Joins the names of the rows with "|". An empty vector gives "", so an expectation of "" means no
// rows were reported.
std::string Names(const std::vector<MovedRow>& rows) {
    std::string names;
    for (const MovedRow& r : rows) names += (names.empty() ? "" : "|") + r.names;
    return names;
}

}  // namespace

// Each case gives the moves of the record, the master they are checked against, the rows of the
// estimate, and the expected codes and the moved and left lists.
TEST(MovedRows, ARowTakesTheNewCodeOnlyWhereTheMasterHoldsTheMovedEntryThere) {
    struct Case {
        const char* what;
        std::vector<BukakeMoveLine> moves;
        std::vector<Entry> master;
        Rows rows;
        const char* codes;  // after the check
        const char* moved;  // rows pointed at new codes
        const char* left;   // rows left as they are and listed
    };
    // A codes string gives one code per row in list order, written as 業務, 業務.工種 or 業務.工種.種別. For
    // example, "2 2.350 2.350.1" is the user's 工種 and its 種別 after the move from 150.
    const Case cases[] = {
        {"the moved entry takes its new code with its 種別", {kRaised}, kAfterUpdate, kUserRow, "2 2.350 2.350.1",
         "設計業務 利用者工種", ""},
        {"a row of the entry now at the old code is that entry", {kRaised}, kAfterUpdate,
         [](ItemListBuilder& b) { b.Gyomu(2, "設計業務").Koshu(150, "基本設計"); }, "2 2.150", "", ""},
        {"the moved entry renamed in the master after the update", {kRaised},
         {{2, 150, U, "基本設計"}, {2, 350, U, "改名工種"}}, kUserRow, "2 2.150 2.150.1", "", "設計業務 利用者工種"},
        {"the new code gone from the master (a record from elsewhere)", {kRaised}, {{2, 150, U, "基本設計"}},
         kUserRow, "2 2.150 2.150.1", "", "設計業務 利用者工種"},
        {"moves chain back to the row's own code", {kRaised, {2, 350, U, 150, U, "利用者工種"}},
         {{2, 150, U, "利用者工種"}, {2, 350, U, "新工種B"}}, kUserRow, "2 2.150 2.150.1", "", ""},
        {"moves chain on: the net move", {kRaised, {2, 350, U, 301, U, "利用者工種"}},
         {{2, 150, U, "基本設計"}, {2, 301, U, "利用者工種"}, {2, 350, U, "新工種B"}}, kUserRow, "2 2.301 2.301.1",
         "設計業務 利用者工種", ""},
        {"the estimate already holds the new code in that 業務", {kRaised}, kAfterUpdate,
         [](ItemListBuilder& b) { b.Gyomu(2, "設計業務").Koshu(150, "利用者工種").Koshu(350, "利用者工種"); },
         "2 2.150 2.350", "", "設計業務 利用者工種"},
        {"a name neither the moved entry's nor the one now at the code", {kRaised}, kAfterUpdate,
         [](ItemListBuilder& b) { b.Gyomu(2, "設計業務").Koshu(150, "旧名の工種"); }, "2 2.150", "",
         "設計業務 旧名の工種"},
        {"a name the user edited", {kRaised}, kAfterUpdate,
         [](ItemListBuilder& b) {
             // The name matches neither the moved entry nor 基本設計. The edited flag goes with it,
             // and the row is listed as left at 150.
             b.Gyomu(2, "設計業務").Koshu(150, "自分の名").Set([](CSekisanItem& i) { i.m_bNameUpperEdited = 1; });
         },
         "2 2.150", "", "設計業務 自分の名"},
        {"the master holds the moved name at both codes", {kRaised},
         {{2, 150, U, "利用者工種"}, {2, 350, U, "利用者工種"}}, kUserRow, "2 2.150 2.150.1", "",
         "設計業務 利用者工種"},
        {"a user 種別 renumbered", {{1, 1, 2, 1, 3, "利用者基準点"}},
         {{1, 1, U, "基準点測量"}, {1, 1, 2, "2級基準点"}, {1, 1, 3, "利用者基準点"}},
         [](ItemListBuilder& b) { b.Gyomu(1, "測量業務").Koshu(1, "基準点測量").Shubetsu(2, "利用者基準点"); },
         "1 1.1 1.1.3", "測量業務 基準点測量 利用者基準点", ""},
        {"twin rows of a user 種別 renumbered move together", {{1, 1, 2, 1, 3, "利用者"}},
         {{1, 1, U, "基準点測量"}, {1, 1, 2, "2級基準点"}, {1, 1, 3, "利用者"}},
         [](ItemListBuilder& b) { b.Gyomu(1, "測量").Koshu(1, "基準点").Shubetsu(2, "利用者").Shubetsu(2, "利用者"); },
         "1 1.1 1.1.3 1.1.3", "測量 基準点 利用者|測量 基準点 利用者", ""},
        {"a 種別 whose new code holds another entry", {{1, 1, 2, 1, 3, "利用者基準点"}},
         {{1, 1, U, "基準点測量"}, {1, 1, 2, "2級基準点"}, {1, 1, 3, "3級基準点"}},
         [](ItemListBuilder& b) { b.Gyomu(1, "測量業務").Koshu(1, "基準点測量").Shubetsu(2, "利用者基準点"); },
         "1 1.1 1.1.2", "", "測量業務 基準点測量 利用者基準点"},
        {"a 種別 not carried", {{3, 5, 7, U, U, "消える種別"}}, {{3, 5, U, "旧工種"}},
         [](ItemListBuilder& b) { b.Gyomu(3, "物件調査業務").Koshu(5, "旧工種").Shubetsu(7, "消える種別"); },
         "3 3.5 3.5.7", "", "物件調査業務 旧工種 消える種別"},
        {"two 工種 swapped by one update move together", {{2, 150, U, 350, U, "甲工種"}, {2, 350, U, 150, U, "乙工種"}},
         {{2, 150, U, "乙工種"}, {2, 350, U, "甲工種"}},
         [](ItemListBuilder& b) { b.Gyomu(2, "設計業務").Koshu(150, "甲工種").Shubetsu(1, "甲種別").Koshu(350, "乙工種"); },
         "2 2.350 2.350.1 2.150", "設計業務 甲工種|設計業務 乙工種", ""},
        {"a name with a byte the record keeps as a blank", {{2, 150, U, 350, U, "利用者 工種"}},
         {{2, 150, U, "基本設計"}, {2, 350, U, "利用者\uF782工種"}},
         [](ItemListBuilder& b) { b.Gyomu(2, "設計業務").Koshu(150, "利用者\uF782工種"); }, "2 2.350",
         "設計業務 利用者\uF782工種", ""},
        {"a 種別 of a moved 工種 renumbered in a later update", {kRaised, {2, 350, 1, 350, 2, "利用者種別A"}},
         {{2, 150, U, "基本設計"}, {2, 350, U, "利用者工種"}, {2, 350, 1, "新種別"}, {2, 350, 2, "利用者種別A"}},
         kUserRow, "2 2.350 2.350.2", "設計業務 利用者工種|設計業務 利用者工種 利用者種別A", ""},
    };
    // Every case builds its own list and master, so nothing one check changes can reach the next
    // case.
    for (const Case& c : cases) {
        CSekisanItemList list;
        ItemListBuilder builder(list);
        c.rows(builder);
        // The same check runs again further down against the list this call has changed. This
        // shows that repointing is idempotent.
        const MovedRowsCheck check = RepointMovedRows(list, c.moves, MasterOf(c.master));
        EXPECT_EQ(RowCodes(list), c.codes) << c.what;
        EXPECT_EQ(Names(check.moved), c.moved) << c.what;
        EXPECT_EQ(Names(check.left), c.left) << c.what;
        // A second check finds nothing more to move and lists the same rows.
        const MovedRowsCheck again = RepointMovedRows(list, c.moves, MasterOf(c.master));
        EXPECT_EQ(Names(again.moved), "") << c.what;
        EXPECT_EQ(Names(again.left), c.left) << c.what;
    }
}

TEST(MovedRows, TheMessageSaysWhatTheRecordSaysAndWhatTheMasterHolds) {
    CSekisanItemList list;
    // Three rows that end up left for different reasons. 150 is moved normally; 160's new code 302
    // holds the same name as 160 in the master; 170 has a move with no new code.
    ItemListBuilder(list).Gyomu(2, "設計業務").Koshu(150, "利用者工種").Koshu(160, "同名工種").Koshu(170, "別名");
    const std::vector<BukakeMoveLine> moves{kRaised, {2, 160, U, 302, U, "同名工種"}, {2, 170, U, U, U, "消えた工種"}};
    const MovedRowsCheck check = RepointMovedRows(
        list, moves, MasterOf({{2, 150, U, "基本設計"}, {2, 160, U, "同名工種"}, {2, 302, U, "同名工種"},
                               {2, 350, U, "利用者工種"}}));
    // The code part of each row line is built from these master texts: the separator with the 工種
    // code label, then the old code, the arrow and, for moved rows, the new code.
    const std::string sep = mastertext::kFindingSeparator, arrow = mastertext::kKoshuCodeArrow;
    const std::string koshu = sep + mastertext::kKoshuCodeBefore;
    using namespace estimate_texts;
    // The message opens with the checked file, then the repointed rows with their old → new codes.
    // The left rows follow, each with the record's name and move and with what the master holds at
    // the codes involved. Entries found at two codes are joined by MovedRowHeldJoin, and
    // MovedRowHeldNone is used when nothing is held at 170.
    EXPECT_EQ(MovedRowsMessage(check, "見積.sei"),
              vemo::FillText(MsgMovedRowsChecked, {"見積.sei"}) + MsgMovedRowsRepointed + "設計業務 利用者工種" +
                  koshu + "150" + arrow + "350\n" + MsgMovedRowsLeft + "設計業務 同名工種" + koshu + "160\n" +
                  vemo::FillText(MovedRowRecord, {"同名工種", "160" + arrow + "302"}) +
                  vemo::FillText(MovedRowMaster, {vemo::FillText(MovedRowHeld, {"160", "同名工種"}) +
                                                  MovedRowHeldJoin + vemo::FillText(MovedRowHeld, {"302", "同名工種"})}) +
                  "設計業務 別名" + koshu + "170\n" +
                  vemo::FillText(MovedRowRecord, {"消えた工種", "170" + arrow + MovedRowNotCarried}) +
                  vemo::FillText(MovedRowMaster, {vemo::FillText(MovedRowHeldNone, {"170"})}));
    // An empty check produces no message at all, so there is nothing to show.
    EXPECT_EQ(MovedRowsMessage({}, "見積.sei"), "");
}

TEST(MovedRows, AnEstimateSavedAfterACheckIsCheckedOnlyAgainstLaterMoves) {
    // Settings held in memory, so the remembered checks last only for this test.
    MemorySettings settings;
    const std::vector<BukakeMoveLine> first{kRaised}, later{kRaised, {1, 1, 2, 1, 3, "利用者基準点"}};
    const std::vector<BukakeMoveLine> foreign{{2, 150, U, 360, U, "利用者工種"}, {1, 1, 2, 1, 3, "利用者基準点"}};
    // Nothing has been remembered for this estimate yet, so none of the moves count as checked.
    EXPECT_EQ(CheckedMoveCount(settings, "見積の内容", later), 0u);
    RememberCheckedEstimate(settings, "見積の内容", first);
    // The single remembered move is where the later record begins, so only its second move remains
    // to be checked.
    EXPECT_EQ(CheckedMoveCount(settings, "見積の内容", later), 1u);
    EXPECT_EQ(CheckedMoveCount(settings, "見積の内容", first), 1u);
    // Another estimate, a record that does not begin with the moves checked, or a shorter one: all.
    EXPECT_EQ(CheckedMoveCount(settings, "別の見積", later), 0u);
    // The first move of the foreign record differs (150 → 360), so the remembered prefix does not
    // match and every move is checked again.
    EXPECT_EQ(CheckedMoveCount(settings, "見積の内容", foreign), 0u);
    EXPECT_EQ(CheckedMoveCount(settings, "見積の内容", {}), 0u);
    // The memory keeps the latest estimates only.
    for (size_t i = 0; i < kCheckedEstimatesKept; ++i) RememberCheckedEstimate(settings, std::to_string(i), later);
    EXPECT_EQ(CheckedMoveCount(settings, "見積の内容", later), 0u);
    EXPECT_EQ(CheckedMoveCount(settings, "0", later), 2u);
}
