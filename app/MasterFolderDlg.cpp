/*
 * Lets the user pick one sub-folder of a data folder as the master-data set and rename, copy or
 * delete those sub-folders on disk; a second small dialog shows an old folder beside a new one and
 * checks the new one. CMasterFolderDlg keeps the sub-folder names in m_names, which
 * ReadFolderNames reads from disk and FillList shows, and the chosen name in m_selectedName.
 * SelectName sets that name, marks its item and runs UpdateButtons, which checks the set's files
 * and enables buttons by the selection, the old-version mode and the start mode. Rename, copy and
 * delete change the disk first and then refresh the list. The setters must run before
 * OnInitDialog, which reads m_dataFolder and both modes.
 */
#include "app/MasterFolderDlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "app/AppConstants.h"
#include "app/AppTexts.h"
#include "dialogkit/DialogTexts.h"
#include "dialogkit/InputDialogs.h"
#include "dialogkit/Tx.h"
#include "master/MasterTexts.h"
#include "platform/FileUtil.h"
#include "platform/LockFile.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "platform/PlatformTexts.h"
#include "platform/TextUtil.h"
#include "masteredit/MasterEditTexts.h"

namespace fs = std::filesystem;

namespace {

std::string S(const QString& q) { return q.toStdString(); }

fs::path P(const std::string& s) { return fs::path(s); }

int Ask(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon) {
    // The trailing 1 is passed as the default-button number; OnDelete passes 2 instead where No
    // must be the default.
    return Host().MessageBox(text, caption, buttons, icon, 1);
}

// Copies the files directly inside source (not its sub-folders) into a new folder target. On any
// failure (a file larger than any master among them) the new folder is removed again and false is
// returned.
bool CopyFolderFiles(const std::string& source, const std::string& target) {
    std::error_code ec;
    // create_directory gives false when target already exists, so a copy never merges into a
    // folder that is already there.
    if (!fs::create_directory(P(target), ec) || ec) return false;
    bool ok = true;
    // The loop stops after the first file that fails, because ok is part of its condition.
    for (auto it = fs::directory_iterator(P(source), ec); ok && !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        // An entry whose type cannot be read counts as not a regular file and is skipped, so it
        // does not fail the copy.
        std::error_code typeError;
        std::string name = it->path().filename().string();
        // Temporary files of unfinished saves and the lock files of the masters are not part of them.
        if (!it->is_regular_file(typeError) || vemo::IsReplacingTemporary(name) || vemo::IsLockFileName(name))
            continue;
        std::string bytes;
        // Reading and writing both have to succeed. A file above kDataFileLimit or one that cannot
        // be read makes ok false.
        ok = vemo::ReadWholeFile(it->path().string(), vemo::kDataFileLimit, bytes) == vemo::ReadResult::read &&
             vemo::WriteFileReplacing(vemo::JoinPath(target, name), bytes);
    }
    // An error while walking the folder also counts as a failure, even when every file read so far
    // was copied.
    if (ec) ok = false;
    // remove_all also takes away the files already copied, so a failed copy leaves no partial
    // folder behind.
    if (!ok) fs::remove_all(P(target), ec);
    return ok;
}

// Removes a folder and everything in it for good, without following links. It goes on past what
// cannot be removed, so that only that is left: "" when all went, else the first entry that stayed
// with the system's reason.
std::string RemoveForGood(const fs::path& entry) {
    std::error_code ec;
    // symlink_status looks at a link itself, so a link is removed as an entry and the folder it
    // points to is left alone.
    const fs::file_status status = fs::symlink_status(entry, ec);
    // An entry that is already gone counts as removed and gives "".
    if (status.type() == fs::file_type::not_found) return {};
    std::string failure;
    if (!ec && fs::is_directory(status))
        for (auto it = fs::directory_iterator(entry, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            // Every child is tried even after one fails. Only the first failure is kept, so the
            // message names the deepest entry that stayed first.
            std::string inner = RemoveForGood(it->path());
            if (failure.empty()) failure = std::move(inner);
        }
    // The folder itself is removed after its contents. If a child stayed, this remove fails on the
    // non-empty folder, but the child's message already filled failure and is kept.
    if (!ec) fs::remove(entry, ec);
    if (ec && failure.empty())
        failure = vemo::FillText(apptext::kCannotRemoveEntry, {entry.string()}) + platformtext::kErrorDetailSeparator +
                  ec.message();
    return failure;
}

}  // namespace

std::string FindNewestZairyoTankaFile(const std::string& dataFolder) {
    const std::string stem = vemo::app::kZairyoStem;
    const std::string ext = vemo::app::kZairyoExtension;
    // The unnumbered name is preferred over any numbered one when it exists.
    std::string direct = vemo::JoinPath(dataFolder, stem + ext);
    if (vemo::FileExists(direct)) return direct;
    // The stem ends in its number after "タ": count down from it.
    const std::string mark = "タ";
    size_t at = stem.rfind(mark);
    // The prefix keeps everything up to and including "タ". Without a "タ", the whole stem is the
    // prefix and no number is taken from it.
    std::string prefix = at == std::string::npos ? stem : stem.substr(0, at + mark.size());
    auto start = vemo::ParseInt(at == std::string::npos ? "" : stem.substr(at + mark.size()));
    // When no number can be read the count starts at 0 and no numbered name is tried, so the
    // function gives "".
    for (int k = start ? *start : 0; k >= 1; --k) {
        // Numbers below 10 get a leading zero. For a stem ending in タ12, this tries タ12, タ11, …,
        // タ10, タ09, …, タ01 and returns the first one that exists.
        std::string number = (k < 10 ? "0" : "") + std::to_string(k);
        std::string path = vemo::JoinPath(dataFolder, prefix + number + ext);
        if (vemo::FileExists(path)) return path;
    }
    return {};
}

std::string CheckFolderName(const std::string& dataFolder, const QString& name) {
    if (name.isEmpty()) return apptext::kEnterFileName;
    // Both separator kinds and NUL are refused on every platform, so a name can only ever stand
    // for one entry directly inside dataFolder.
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return apptext::kFolderNameInvalid;
    std::error_code ec;
    // Any existing entry counts as taken, a file as much as a folder.
    if (fs::exists(P(vemo::JoinPath(dataFolder, S(name))), ec)) return apptext::kFolderNameTaken;
    return {};
}

// ---------------------------------------------------------------------------------------------
// CMasterFolderDlg

CMasterFolderDlg::CMasterFolderDlg(IMasterFolderHost& host, QWidget* parent) : CSekisanDialog(parent), m_host(host) {
    setWindowTitle(Tx(mastertext::kMasterFolderTitle));
    auto* pathLabel = new QLabel(Tx(apptext::kDataFolderLabel), this);
    m_pathDisplay = new QLineEdit(this);
    m_pathDisplay->setObjectName(QStringLiteral("path"));
    m_pathDisplay->setReadOnly(true);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({Tx(apptext::kMasterListHeader)});
    m_list->setRootIsDecorated(false);
    m_list->setIconSize(QSize(16, 16));
    // The list's filter catches the Delete key, and the viewport's filter catches clicks beside
    // the items; both are handled in eventFilter.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    auto button = [this](const char* text, const char* name) {
        auto* b = new QPushButton(Tx(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto [ok, cancel] = MakeOkCancelButtons();
    m_ok = ok;
    m_rename = button(dialogtext::kActionRename, "rename");
    m_copy = button(dialogtext::kActionCopy, "copy");
    m_delete = button(masteredittext::kDeleteButton, "delete");
    m_switch = button(apptext::kSwitchDataFolderButton, "switch");
    m_up = button(apptext::kUpFolderButton, "up");
    m_missing = new QLabel(Tx(apptext::kMasterFolderIncomplete), this);
    m_missing->setObjectName(QStringLiteral("missing"));
    m_missing->setStyleSheet(QStringLiteral("color: red"));
    m_missing->setVisible(false);
    auto* note = new QLabel(Tx(apptext::kMasterDataNote), this);

    connect(m_rename, &QPushButton::clicked, this, &CMasterFolderDlg::OnRename);
    connect(m_copy, &QPushButton::clicked, this, &CMasterFolderDlg::OnCopy);
    connect(m_delete, &QPushButton::clicked, this, &CMasterFolderDlg::OnDelete);
    connect(m_switch, &QPushButton::clicked, this, &CMasterFolderDlg::OnSwitchDataFolder);
    connect(m_up, &QPushButton::clicked, this, &CMasterFolderDlg::OnUpFolder);
    // A click passes the clicked item's name to SelectName, which enables the buttons and may warn
    // about missing files.
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        SelectName(item ? item->text(0) : QString());
    });
    // currentItemChanged covers keyboard moves. Without the name check, a click would run
    // SelectName a second time and could show the missing-files warning twice.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && item->text(0) != m_selectedName) SelectName(item->text(0));
    });

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(m_pathDisplay, 1);
    auto* side = new QVBoxLayout;
    FitButtonColumn({m_ok, cancel, m_rename, m_copy, m_delete, m_switch, m_up});
    for (QPushButton* b : {m_ok, cancel, m_rename, m_copy, m_delete, m_switch, m_up}) side->addWidget(b);
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_list, 1);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pathRow);
    layout->addLayout(middle, 1);
    layout->addWidget(m_missing);
    layout->addWidget(note);
    resize(520, 360);
}

void CMasterFolderDlg::OnInitDialog() {
    // m_oldVersionMode is read here and not in the constructor, so SetOldVersionMode must be
    // called before the dialog opens.
    if (m_oldVersionMode) setWindowTitle(Tx(mastertext::kOldMasterFolderTitle));
    m_pathDisplay->setText(QString::fromStdString(m_dataFolder));
    // Stretches the single column to the viewport so long names use the full width.
    m_list->header()->resizeSection(0, m_list->viewport()->width());
    ReadFolderNames();
    FillList();
    // FillList may already have set m_selectedName to the folder in use, so the buttons and the
    // missing-files label reflect that preselection.
    UpdateButtons();
}

std::string CMasterFolderDlg::GetSelectedFolder() const { return PathOf(m_selectedName); }

std::string CMasterFolderDlg::PathOf(const QString& name) const { return vemo::JoinPath(m_dataFolder, S(name)); }

bool CMasterFolderDlg::IsCurrentMasterFolder(const QString& name) const {
    return vemo::SamePath(PathOf(name), m_host.GetMasterDataFolder());
}

bool CMasterFolderDlg::MissingLabelShown() const { return !m_missing->isHidden(); }

// Only directories are listed. An entry whose type cannot be read is left out, and a read error
// ends the listing with the names found so far.
void CMasterFolderDlg::ReadFolderNames() {
    m_names.clear();
    std::error_code ec;
    for (auto it = fs::directory_iterator(P(m_dataFolder), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) m_names.push_back(QString::fromStdString(it->path().filename().string()));
    }
    // The file system gives no order of its own; the list shows the names sorted.
    std::sort(m_names.begin(), m_names.end());
}

void CMasterFolderDlg::FillList() {
    // The blocker keeps clear and setCurrentItem from firing currentItemChanged, which would run
    // SelectName and CheckFiles for every item.
    QSignalBlocker block(m_list);
    m_list->clear();
    // In old-version mode the preselected set is the one given by SetCurrentFolder; otherwise it
    // is the host's master folder in use.
    const std::string reference = m_oldVersionMode ? m_currentFolder : m_host.GetMasterDataFolder();
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    QTreeWidgetItem* found = nullptr;
    for (const QString& name : m_names) {
        auto* item = new QTreeWidgetItem(m_list, {name});
        item->setIcon(0, icon);
        // When no name matches, m_selectedName keeps its earlier value. When several match, the
        // last one wins.
        if (vemo::SamePath(PathOf(name), reference)) {
            m_selectedName = name;
            found = item;
        }
    }
    if (found) {
        m_list->setFocus();
        m_list->setCurrentItem(found);
        found->setSelected(true);
        m_list->scrollToItem(found);
    }
}

void CMasterFolderDlg::SelectName(const QString& name) {
    m_selectedName = name;
    // Signals stay blocked so that setCurrentItem below does not call back into SelectName.
    QSignalBlocker block(m_list);
    m_list->clearSelection();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        // An empty name leaves every item unselected. A name not in the list is still stored in
        // m_selectedName with no item marked.
        if (!name.isEmpty() && item->text(0) == name) {
            m_list->setCurrentItem(item);
            item->setSelected(true);
            m_list->scrollToItem(item);
        }
    }
    UpdateButtons();
}

// Two files must be in the selected set's folder and three in the data folder itself. The
// material-price file is looked up through the host, except in old-version mode.
bool CMasterFolderDlg::CheckFiles() {
    const std::string folder = PathOf(m_selectedName);
    std::string missing;
    auto need = [&missing](const std::string& path, const char* line) {
        if (!vemo::FileExists(path)) missing += line;
    };
    need(vemo::JoinPath(folder, "歩掛データ.soa"), apptext::kMissingBukakeLine);
    need(vemo::JoinPath(folder, "変化率データ.soa"), apptext::kMissingHenkaritsuLine);
    need(vemo::JoinPath(m_dataFolder, "単価データ.daa"), apptext::kMissingTankaLine);
    need(vemo::JoinPath(m_dataFolder, "諸経費データ.daa"), apptext::kMissingShokeihiLine);
    need(vemo::JoinPath(m_dataFolder, "プログラム金額データ.daa"), apptext::kMissingProgramKingakuLine);
    if (!m_oldVersionMode && m_host.FindZairyoTankaFile(m_dataFolder).empty())
        missing += apptext::kMissingZairyoTankaLine;
    if (missing.empty()) return true;
    // The message is shown on each call that finds a file missing, so every selection of an
    // incomplete set shows it again.
    Ask(apptext::kMissingFilesHeading + missing, "", MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

// The selection decides the buttons first, and the mode rules below only ever disable buttons
// afterwards, so they override it. For example, in SelectOnly with a complete set only OK, Cancel
// and Up stay usable.
void CMasterFolderDlg::UpdateButtons() {
    if (!m_selectedName.isEmpty()) {
        bool complete = CheckFiles();
        m_ok->setEnabled(complete);
        m_missing->setVisible(!complete);
        // A set whose name contains 参考歩掛 can be copied but not renamed or deleted.
        bool reference = m_selectedName.contains(QStringLiteral("参考歩掛"));
        m_rename->setEnabled(!reference);
        m_delete->setEnabled(!reference);
        m_copy->setEnabled(true);
    } else {
        m_missing->setVisible(false);
        for (QPushButton* b : {m_ok, m_rename, m_copy, m_delete}) b->setEnabled(false);
    }
    if (m_oldVersionMode)
        for (QPushButton* b : {m_rename, m_copy, m_delete}) b->setEnabled(false);
    if (m_startMode == CopyOnly)
        for (QPushButton* b : {m_rename, m_delete, m_switch}) b->setEnabled(false);
    else if (m_startMode == SelectOnly)
        for (QPushButton* b : {m_rename, m_copy, m_delete, m_switch}) b->setEnabled(false);
}

bool CMasterFolderDlg::AskName(int action, QString& name) {
    CNameEditDlg dialog(this);
    dialog.SetAction(action);
    dialog.SetName(name);
    // The name is changed only when the user confirms; on cancel the caller's text stays as it
    // was.
    if (dialog.DoModal() != IDOK) return false;
    name = dialog.GetName();
    return true;
}

bool CMasterFolderDlg::BrowseDataFolder(std::string& path) {
    // The current path is both the browser's start and where the choice is written.
    return Host().ChooseFolder(apptext::kChooseDataFolderTitle, path, path);
}

void CMasterFolderDlg::OnRename() {
    // The enabled check also stops calls that do not come from the button while the mode or a 参考歩掛
    // name forbids renaming.
    if (m_selectedName.isEmpty() || !m_rename->isEnabled()) return;
    if (IsCurrentMasterFolder(m_selectedName)) {
        Ask(apptext::kCannotRenameCurrentFolder, masteredittext::kConfirmCaption, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    QString name = m_selectedName;
    if (!AskName(CNameEditDlg::Rename, name)) return;
    // A name equal to the old one is not sent to CheckFolderName, which would report it as taken.
    if (name == m_selectedName) return;  // unchanged: nothing to do
    CWaitCursor wait;
    std::string problem = CheckFolderName(m_dataFolder, name);
    if (!problem.empty()) {
        Ask(problem, dialogtext::kActionRename, MsgButtons::Ok, MsgIcon::Stop);
        return;
    }
    std::error_code ec;
    fs::rename(P(PathOf(m_selectedName)), P(PathOf(name)), ec);
    if (ec) {
        Ask(apptext::kRenameFolderFailed, dialogtext::kActionRename, MsgButtons::Ok, MsgIcon::Stop);
        return;
    }
    // The name is changed in place rather than the folder being read again, so the list is not
    // sorted again and the renamed set keeps its position.
    for (QString& n : m_names)
        if (n == m_selectedName) n = name;
    FillList();
    SelectName(name);
}

void CMasterFolderDlg::OnCopy() {
    if (m_selectedName.isEmpty() || !m_copy->isEnabled()) return;
    // A free proposal is made from the name only. CheckFolderName still checks the typed name
    // against the disk.
    const QString base = Tx(apptext::kCopyNamePrefix) + m_selectedName;
    QString proposal = base;
    auto taken = [this](const QString& n) { return std::find(m_names.begin(), m_names.end(), n) != m_names.end(); };
    // The counter is incremented before use, so the first suffix is (2). If base and base(2) are
    // both taken, the proposal is base(3).
    for (int counter = 1; taken(proposal);) proposal = QStringLiteral("%1(%2)").arg(base).arg(++counter);
    QString name = proposal;
    if (!AskName(CNameEditDlg::Copy, name)) return;
    CWaitCursor wait;
    std::string problem = CheckFolderName(m_dataFolder, name);
    if (!problem.empty()) {
        Ask(problem, dialogtext::kActionCopy, MsgButtons::Ok, MsgIcon::Stop);
        return;
    }
    if (!CopyFolderFiles(PathOf(m_selectedName), PathOf(name))) {
        Ask(apptext::kCopyFolderFailed, dialogtext::kActionCopy, MsgButtons::Ok, MsgIcon::Stop);
        return;
    }
    // The new name is appended and not sorted in, so it shows at the end until the folder is read
    // again.
    m_names.push_back(name);
    FillList();
    SelectName(name);
}

void CMasterFolderDlg::OnDelete() {
    // An empty selection gets a message here rather than a silent return, because the Delete key
    // reaches this method without a button.
    if (m_selectedName.isEmpty()) {
        Ask(apptext::kSelectFolderToDelete, masteredittext::kConfirmCaption, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (!m_delete->isEnabled()) return;
    if (IsCurrentMasterFolder(m_selectedName)) {
        Ask(apptext::kCannotDeleteCurrentFolder, masteredittext::kConfirmCaption, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const std::string path = PathOf(m_selectedName);
    if (Ask(apptext::kAskDeleteFolderBefore + path + masteredittext::kDeleteAfter, masteredittext::kConfirmCaption,
            MsgButtons::YesNo, MsgIcon::Exclamation) != IDYES)
        return;
    // The wait cursor's scope ends before the next message box, so the box is not shown with a
    // busy cursor.
    bool trashed;
    {
        CWaitCursor wait;
        trashed = MoveToTrash(path);
    }
    // Where the wastebasket cannot take it, the folder goes for good only when the user says so
    // (いいえ is the default).
    std::string failure;
    // Only when the wastebasket refuses is the user asked about deleting for good. The 2 makes No
    // the default button.
    if (!trashed && Host().MessageBox(apptext::kAskDeleteFolderBefore + path + apptext::kAskDeleteForGoodAfter,
                                      masteredittext::kConfirmCaption, MsgButtons::YesNo, MsgIcon::Exclamation,
                                      2) == IDYES) {
        CWaitCursor wait;
        failure = RemoveForGood(P(path));
    }
    // The list shows what is on disk, also what a failed removal left, before the failure is told.
    ReadFolderNames();
    FillList();
    // The name is cleared first so that SelectName's UpdateButtons sees no selection and disables
    // the set buttons.
    m_selectedName.clear();
    SelectName(QString());
    if (!failure.empty())
        Ask(apptext::kAskDeleteFolderBefore + path + apptext::kDeleteForGoodFailedAfter + failure,
            masteredittext::kDeleteButton, MsgButtons::Ok, MsgIcon::Stop);
}

bool CMasterFolderDlg::MoveToTrash(const std::string& path) {
    // To the wastebasket where there is one, so that the deletion can be undone. Qt keeps it under
    // the user's data folder, and puts it in the working folder when that is missing.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // Where it finds no wastebasket it can make there either, Qt moves the folder into "files" below
    // the working folder, its note into "info", and calls that done; it leaves the two folders made
    // also when the move fails. The folder is put back, so that the user is asked about deleting it
    // for good instead, and the two folders go again where they were not there before.
    const QString source = QString::fromStdString(path);
    QDir work = QDir::current();
    // Whether files and info existed before is remembered so that only folders made by this call
    // are removed again.
    const bool hadFiles = work.exists(QStringLiteral("files")), hadInfo = work.exists(QStringLiteral("info"));
    QString inTrash;
    bool trashed = QFile::moveToTrash(source, &inTrash);
    // A relative path in inTrash means Qt used the working folder as the wastebasket, which is the
    // case to undo.
    if (trashed && QDir::isRelativePath(inTrash)) {
        const QFileInfo moved(work.absoluteFilePath(inTrash));
        // Should the way back be closed, the folder stays there with its note: it is out of the list either way.
        if (QDir().rename(moved.absoluteFilePath(), source)) {
            trashed = false;
            // The note is named after the moved entry plus .trashinfo, and it is removed only once
            // the folder is back.
            work.remove(QStringLiteral("info/") + moved.fileName() + QStringLiteral(".trashinfo"));
        }
    }
    // rmdir removes only empty folders, so a files folder that still holds a folder that could not
    // be put back stays.
    if (!hadFiles) work.rmdir(QStringLiteral("files"));
    if (!hadInfo) work.rmdir(QStringLiteral("info"));
    return trashed;
}

void CMasterFolderDlg::OnSwitchDataFolder() {
    std::string path = S(m_pathDisplay->text());
    // A trailing slash is dropped before browsing, but a lone "/" is kept so the root stays a
    // path.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    if (!BrowseDataFolder(path)) return;
    m_dataFolder = vemo::NormalizePath(path);
    ShowOtherDataFolder();
}

void CMasterFolderDlg::OnUpFolder() {
    std::string parent = vemo::ParentFolder(m_dataFolder);
    // At the top, where the parent is empty or the same folder, m_dataFolder stays, yet the list
    // is still read again.
    if (!parent.empty() && parent != m_dataFolder) m_dataFolder = parent;
    ShowOtherDataFolder();
}

void CMasterFolderDlg::ShowOtherDataFolder() {
    m_pathDisplay->setText(QString::fromStdString(m_dataFolder));
    ReadFolderNames();
    FillList();
    // The folder chosen before is not in the list shown: nothing is left for the buttons to act on.
    m_selectedName.clear();
    SelectName(QString());
}

bool CMasterFolderDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // The key is consumed so the list does not act on Delete as well; OnDelete makes its own
        // checks and asks before anything is removed.
        OnDelete();
        return true;
    }
    // A click beside the items clears the selection (a click on one selects it through itemClicked).
    if (m_list && watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress &&
        !m_list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        SelectName(QString());
    // The mouse press is still passed on, so the list keeps its own handling of the click.
    return CSekisanDialog::eventFilter(watched, event);
}

void CMasterFolderDlg::accept() {
    // Only the selection is checked here. The OK button is disabled by UpdateButtons while files
    // are missing.
    if (m_selectedName.isEmpty()) {
        Ask(apptext::kSelectDirectory, masteredittext::kConfirmCaption, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    CSekisanDialog::accept();
}

// ---------------------------------------------------------------------------------------------
// CMasterSelectDlg

CMasterSelectDlg::CMasterSelectDlg(QWidget* parent) : CSekisanDialog(parent) {
    setWindowTitle(Tx(apptext::kMasterSelectCaption));
    auto sunken = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    m_oldLabel = sunken("oldFolder");
    m_newLabel = sunken("newFolder");
    m_browse = new QPushButton(Tx(masteredittext::kBrowseButton), this);
    m_browse->setObjectName(QStringLiteral("browse"));
    // The browse button starts hidden and nothing here shows it, so OnBrowse runs only when called
    // directly.
    m_browse->setVisible(false);
    m_missing = new QLabel(Tx(apptext::kSelectedFolderIncomplete), this);
    m_missing->setObjectName(QStringLiteral("missing"));
    m_missing->setVisible(false);
    m_ok = MakeOkCancelButtons(false).ok;
    connect(m_browse, &QPushButton::clicked, this, &CMasterSelectDlg::OnBrowse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Tx(apptext::kMasterSelectOld), this));
    layout->addWidget(m_oldLabel);
    layout->addWidget(new QLabel(Tx(apptext::kMasterSelectBut), this));
    layout->addWidget(new QLabel(Tx(apptext::kMasterSelectNew), this));
    auto* newRow = new QHBoxLayout;
    newRow->addWidget(m_newLabel, 1);
    newRow->addWidget(m_browse);
    layout->addLayout(newRow);
    layout->addWidget(m_missing);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(m_ok);
    layout->addLayout(okRow);
    resize(560, 220);
}

void CMasterSelectDlg::OnInitDialog() {
    // Only the texts are set here; CheckFolder runs after a browse, not on opening.
    m_oldLabel->setText(m_oldFolder);
    m_newLabel->setText(m_newFolder);
}

bool CMasterSelectDlg::BrowseFolder(std::string& path) {
    return Host().ChooseFolder(apptext::kChooseDataFolderTitle, path, path);
}

void CMasterSelectDlg::OnBrowse() {
    // The browser starts at the current new folder, and on cancel the folder and the label stay as
    // they were.
    std::string path = S(m_newFolder);
    if (!BrowseFolder(path)) return;
    m_newFolder = QString::fromStdString(path);
    m_newLabel->setText(m_newFolder);
    CheckFolder();
}

void CMasterSelectDlg::CheckFolder() {
    const std::string folder = S(m_newFolder);
    // Only the two .soa files inside the folder are required here, unlike CheckFiles, which also
    // checks the data folder's files.
    bool complete = vemo::FileExists(vemo::JoinPath(folder, "歩掛データ.soa")) &&
                    vemo::FileExists(vemo::JoinPath(folder, "変化率データ.soa"));
    m_ok->setEnabled(complete);
    m_missing->setVisible(!complete);
}

bool CMasterSelectDlg::OkEnabled() const { return m_ok->isEnabled(); }

bool CMasterSelectDlg::MissingLabelShown() const { return !m_missing->isHidden(); }
