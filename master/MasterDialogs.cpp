/*
 * Hands out the master dialogs through one global pointer. MasterDialogs returns the installed
 * IMasterDialogs, or, while none is set, a fallback that picks folders in the host's folder
 * browser and has no import dialogs. SetMasterDialogs returns the previous pointer so that a
 * caller can restore it.
 */
#include "master/MasterDialogs.h"

#include "master/MasterTexts.h"
#include "platform/Host.h"

namespace {

// Without the program's dialogs: the folder is chosen in the host's folder browser.
class BrowserDialogs : public IMasterDialogs {
public:
    int RunFolderDialog(const MasterFolderRequest& request, std::string& chosen) override {
        const char* title = request.oldVersionMode ? mastertext::kOldMasterFolderTitle : mastertext::kMasterFolderTitle;
        // With no current folder, the browser opens at the parent folder.
        const std::string& start = request.currentFolder.empty() ? request.parentFolder : request.currentFolder;
        return Host().ChooseFolder(title, start, chosen) ? 1 : 0;
    }
    std::unique_ptr<IBukakeImportDialog> CreateBukakeImportDialog() override { return nullptr; }
    std::unique_ptr<IHenkaritsuImportDialog> CreateHenkaritsuImportDialog() override { return nullptr; }
};

BrowserDialogs g_browser;
IMasterDialogs* g_dialogs = nullptr;

}  // namespace

int IMasterDialogs::RunZairyoTankaSettingDialog(const std::string& current, std::string& chosen) {
    return Host().ChooseOpenFile(mastertext::kOpenZairyoTankaTitle, mastertext::kZairyoTankaFilter, current, chosen)
               ? 1
               : 0;
}

IMasterDialogs& MasterDialogs() { return g_dialogs ? *g_dialogs : g_browser; }

IMasterDialogs* SetMasterDialogs(IMasterDialogs* dialogs) {
    IMasterDialogs* previous = g_dialogs;
    g_dialogs = dialogs;
    return previous;
}
