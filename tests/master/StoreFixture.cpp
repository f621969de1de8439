// Test support for the tests of master/: StoreFixture.
#include "StoreFixture.h"

#include <filesystem>

#include "platform/FileUtil.h"

namespace storetest {

using namespace masterbuild;

// Builds a unit-price file that differs between calls only in the title of its default column 1.
// It has one row, code 1000, with two prices, so a test can tell which file a store loaded by
// reading that title.
CTankaFile NamedTanka(const std::string& columnTitle) {
    CTankaFile t;
    t.m_defaultColumn = 1;
    t.m_columnTitles[1] = columnTitle;
    AddTankaRow(t, 1000, "測量技師", {50000, 51000});
    return t;
}

// Like NamedTanka, but for the material-price file: only the title varies, and the single item
// 1000 is priced at 120.0.
CZairyoTankaFile NamedZairyo(const std::string& title) {
    CZairyoTankaFile z;
    z.m_title = title;
    AddZairyoItem(z, 1000, 0, "杭", 120.0);
    return z;
}

CBukakeFile NamedBukake(const std::string& name) {
    CBukakeFile b;
    AddGyomu(b, 1, name);
    return b;
}

ProgramFolder::ProgramFolder() : ProgramFolder(std::filesystem::temp_directory_path().string()) {}

// Writes the default master set labelled "標準", then the cover-data and material-price files, so
// every path returned by LockableFiles exists after construction.
ProgramFolder::ProgramFolder(const std::string& parent) : root(parent) {
    WriteMasterSet(masters, "標準");
    WriteMaster(data + "/表紙データ.daa", SampleHyoshiData());
    WriteMaster(data + "/材料単価データ25.zoa", NamedZairyo("材料単価 令和7年度"));
}

void ProgramFolder::WriteMasterSet(const std::string& masterFolder, const std::string& label) {
    WriteMaster(masterFolder + "/歩掛データ.soa", NamedBukake(label));
    WriteMaster(masterFolder + "/変化率データ.soa", SampleHenkaritsuFile());
    // The data-folder files are written to the parent of masterFolder, so a master folder at
    // data/参考マスター25 places them directly in data.
    std::string dataFolder = vemo::ParentFolder(masterFolder);
    WriteMaster(dataFolder + "/単価データ.daa", NamedTanka(label + "単価"));
    WriteMaster(dataFolder + "/諸経費データ.daa", SampleShokeihiFile());
    WriteMaster(dataFolder + "/プログラム金額データ.daa", SampleProgramKingakuFile());
}

std::vector<std::string> ProgramFolder::LockableFiles() const {
    return {masters + "/歩掛データ.soa", masters + "/変化率データ.soa", data + "/単価データ.daa",
            data + "/諸経費データ.daa", data + "/プログラム金額データ.daa", data + "/材料単価データ25.zoa"};
}

// Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the process.
// Only the soft limit is lowered and the hard limit keeps its value, so the destructor can raise
// the limit back.
FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    m_handler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_previous;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The limit is restored before the previous handler, so the handler is back only once writes can
// no longer exceed the test limit.
FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    ::signal(SIGXFSZ, m_handler);
}

}  // namespace storetest
