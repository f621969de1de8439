// Tests of app/QtHost.h.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "AppTestEnvironment.h"
#include "EventWait.h"
#include "ScriptedDialogs.h"
#include "app/AppTexts.h"
#include "app/ProgressDlg.h"
#include "app/QtHost.h"
#include "app/QtSettings.h"
#include "dialogkit/DialogTexts.h"
#include "platform/PlatformTexts.h"

namespace {

// Collects the captions in the order the box lists its buttons, so a test can compare the whole
// set of buttons at once with a single vector comparison.
std::vector<QString> ButtonTexts(QMessageBox& box) {
    std::vector<QString> texts;
    for (QAbstractButton* b : box.buttons()) texts.push_back(b->text());
    return texts;
}

TEST(QtHost, MessageBoxIsOwnedByTheMainWindowWithTheAppNameAsCaption) {
    CQtSettings settings;
    CQtHost host(settings);
    QMainWindow main;
    host.SetOwner(&main);
    // An empty title gives the application name as caption. The last argument picks the default
    // button by its one-based position among the buttons: 2 on Yes/No is No.
    auto box = host.BuildMessageBox("一行目\n二行目", "", MsgButtons::YesNo, MsgIcon::Exclamation, 2);
    EXPECT_EQ(box->parentWidget(), &main);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8(platformtext::kAppName));
    EXPECT_EQ(box->text(), QStringLiteral("一行目\n二行目"));
    // Plain text format keeps the line break and any markup-like characters from being read as
    // rich text.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // Exclamation is shown with Qt's warning icon.
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    // The Yes and No captions come from the apptext constants.
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QString::fromUtf8(apptext::kMessageBoxYes));
    EXPECT_EQ(box->button(QMessageBox::No)->text(), QString::fromUtf8(apptext::kMessageBoxNo));

    // A non-empty title replaces the application name. 3 on Yes/No/Cancel makes Cancel the
    // default, and all three buttons are present.
    auto confirm = host.BuildMessageBox("x", "確認", MsgButtons::YesNoCancel, MsgIcon::Question, 3);
    EXPECT_EQ(confirm->windowTitle(), QStringLiteral("確認"));
    EXPECT_EQ(confirm->icon(), QMessageBox::Question);
    EXPECT_EQ(confirm->defaultButton(), confirm->button(QMessageBox::Cancel));
    EXPECT_EQ(confirm->buttons().size(), 3);

    // Stop maps to the critical icon, and 1 on OK/Cancel picks OK.
    auto stop = host.BuildMessageBox("x", "", MsgButtons::OkCancel, MsgIcon::Stop, 1);
    EXPECT_EQ(stop->icon(), QMessageBox::Critical);
    EXPECT_EQ(stop->defaultButton(), stop->button(QMessageBox::Ok));
    EXPECT_EQ(stop->button(QMessageBox::Cancel)->text(), QString::fromUtf8(apptext::kMessageBoxCancel));

    // With no icon Qt's NoIcon is set. A lone OK box carries exactly one button, and its caption
    // comes from the dialogkit texts rather than the apptext ones.
    auto plain = host.BuildMessageBox("x", "", MsgButtons::Ok, MsgIcon::None, 1);
    EXPECT_EQ(plain->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(ButtonTexts(*plain), std::vector<QString>{QString::fromUtf8(dialogtext::kOk)});
    // A default button beyond the buttons falls back to the first one.
    auto odd = host.BuildMessageBox("x", "", MsgButtons::YesNo, MsgIcon::None, 3);
    EXPECT_EQ(odd->defaultButton(), odd->button(QMessageBox::Yes));
}

// Message boxes and file dialogs belong to the window the user works in, so that it stays in front
// when they close: a modal dialog, else the active window (a print preview over the main window),
// else the main window.
TEST(QtHost, MessagesAndFileDialogsBelongToTheWindowInFront) {
    CQtSettings settings;
    CQtHost host(settings);
    QMainWindow main;
    host.SetOwner(&main);
    main.show();
    // It has no parent, so it is a top-level window that can be active on its own, as a print
    // preview is.
    QDialog preview;  // a window of its own, not modal
    // A modal child of the main window: the case that outranks the active window.
    QDialog modal(&main);
    modal.setModal(true);
    const struct {
        const char* what;
        QWidget* inFront;  // shown and activated; null: the main window
        QWidget* owner;
    } cases[] = {{"main window", nullptr, &main}, {"preview", &preview, &preview}, {"modal dialog", &modal, &modal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A null entry shows and activates the main window itself.
        QWidget* front = c.inFront ? c.inFront : &main;
        front->show();
        front->activateWindow();
        // Ownership follows whichever window is in front when the dialog is built, so each case
        // waits until activation has really happened. kHangMs bounds the wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(front, kHangMs));
        EXPECT_EQ(host.BuildMessageBox("x", "", MsgButtons::Ok, MsgIcon::None, 1)->parentWidget(), c.owner);
        ScriptedDialogs dialogs;
        // Two file dialogs are scripted, one each for the save and open calls below. Each checks
        // its parent and is cancelled.
        for (int i = 0; i < 2; ++i)
            dialogs.Expect<QFileDialog>([&](QFileDialog& d) {
                EXPECT_EQ(d.parentWidget(), c.owner);
                return IDCANCEL;
            });
        std::string chosen;
        // Both choosers report false when their dialog is cancelled.
        EXPECT_FALSE(host.ChooseSaveFile("保存", "Excel (*.xlsx)|*.xlsx||", "a.xlsx", chosen));
        EXPECT_FALSE(host.ChooseOpenFile("開く", "Excel (*.xlsx)|*.xlsx||", "a.xlsx", chosen));
        // Hiding the front window lets the next case make its own window the active one.
        if (c.inFront) c.inFront->hide();
    }
}

TEST(QtHost, MessageBoxReturnsThePressedButton) {
    CQtSettings settings;
    CQtHost host(settings);
    // AfxMessageBox takes no host argument, so this host is installed first. It is cleared at the
    // end so that later tests do not reach a host that no longer exists.
    SetHost(&host);
    QString seenText;
    // AfxMessageBox blocks in the box's own event loop, so a zero-delay timer answers once that
    // loop runs. It finds the box as the active modal widget, records its text and clicks No.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenText = box->text();
        box->button(QMessageBox::No)->click();
    });
    // The No button comes back as IDNO, and the text reached the box unchanged.
    EXPECT_EQ(AfxMessageBox("保存しますか？", MsgButtons::YesNoCancel, MsgIcon::Question), IDNO);
    EXPECT_EQ(seenText, QStringLiteral("保存しますか？"));
    // reject() is what Escape does on a dialog.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    // Escape on a Yes/No box gives No.
    EXPECT_EQ(AfxMessageBox("x", MsgButtons::YesNo), IDNO);
    SetHost(nullptr);
}

TEST(QtHost, FilterTextsBecomeQtFilters) {
    // Each description|pattern pair becomes one Qt filter named by its description, with "(*.*)"
    // turned into "(*)". The closing "||" ends the list and adds no entry.
    EXPECT_EQ(QtFilterList("Vemo 農林版 ﾌｧｲﾙ (*.sei)|*.sei|旧Vemo 農林版 ﾌｧｲﾙ (*.seb)|*.seb|全てのﾌｧｲﾙ (*.*)|*.*||"),
              (QStringList{QStringLiteral("Vemo 農林版 ﾌｧｲﾙ (*.sei)"), QStringLiteral("旧Vemo 農林版 ﾌｧｲﾙ (*.seb)"),
                           QStringLiteral("全てのﾌｧｲﾙ (*)")}));
    // A catch-all whose pattern is "*." gives the same "(*)" entry as one written "*.*".
    EXPECT_EQ(QtFilterList("材料単価データ25 (*.zoa)|*.zoa|すべてのファイル (*.*)|*.||"),
              (QStringList{QStringLiteral("材料単価データ25 (*.zoa)"), QStringLiteral("すべてのファイル (*)")}));
    // Semicolons between patterns become the spaces Qt uses to separate them.
    EXPECT_EQ(QtFilterList("Excel (*.xls;*.xlsx)|*.xls;*.xlsx||"), QStringList{QStringLiteral("Excel (*.xls *.xlsx)")});
    EXPECT_TRUE(QtFilterList("").isEmpty());
    // FirstFilterSuffix is the extension of the first pattern without "*.". A first pattern of
    // "*.*", or text with no pattern at all, gives a null string.
    EXPECT_EQ(FirstFilterSuffix("Vemo (*.sei)|*.sei|全て (*.*)|*.*||"), QStringLiteral("sei"));
    EXPECT_EQ(FirstFilterSuffix("全て (*.*)|*.*||"), QString());
    EXPECT_EQ(FirstFilterSuffix("broken"), QString());
}

TEST(QtHost, StatusPanesAndWaitCursor) {
    CQtSettings settings;
    CQtHost host(settings);
    std::vector<std::pair<int, QString>> seen;
    // The sink is called during SetStatusPane itself, once per call, with the pane number and the
    // text.
    host.SetStatusSink([&](int pane, const QString& text) { seen.emplace_back(pane, text); });
    host.SetStatusPane(1, "参考マスター25");
    host.SetStatusPane(3, "材料単価データ25");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(1, QStringLiteral("参考マスター25")));
    EXPECT_EQ(seen[1].first, 3);

    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The wait cursor nests: two begins need two ends before the override cursor is gone.
    host.BeginWaitCursor();
    host.BeginWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    host.EndWaitCursor();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    host.EndWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // An unbalanced end does nothing.
    host.EndWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtHost, SettingsGoToTheProfile) {
    // A fresh settings folder keeps values from earlier runs out of the profile.
    UseFreshSettingsFolder();
    CQtSettings settings;
    CQtHost host(settings);
    // Settings() reaches the object given to the constructor, so what is written through the host
    // reads back from settings.
    host.Settings().SetInt("Vemo Ovra 農林版", "Print", "FormGyou", 12);
    host.Settings().SetString("Vemo Tesk", "Path", "MasterData", "/old/参考マスター");
    EXPECT_EQ(settings.GetInt("Vemo Ovra 農林版", "Print", "FormGyou", 0), 12);
    EXPECT_EQ(settings.GetString("Vemo Tesk", "Path", "MasterData", ""), "/old/参考マスター");
    EXPECT_EQ(settings.GetString("Vemo Tesk", "Path", "Missing", "def"), "def");
    EXPECT_TRUE(settings.Contains("Vemo Ovra 農林版", "Print", "FormGyou"));
    // RemoveSection drops every key of the Print section; reads then give the caller's default.
    settings.RemoveSection("Vemo Ovra 農林版", "Print");
    EXPECT_FALSE(settings.Contains("Vemo Ovra 農林版", "Print", "FormGyou"));
    EXPECT_EQ(settings.GetInt("Vemo Ovra 農林版", "Print", "FormGyou", 10), 10);
}

TEST(ProgressDlg, PercentTextFollowsThePosition) {
    // PercentText(pos, lower, upper) gives the share of the range covered: 20 in 0 to 40 is 50%,
    // and 3 in 1 to 3 is 100%.
    EXPECT_EQ(CProgressDlg::PercentText(20, 0, 40), QStringLiteral("50%"));
    EXPECT_EQ(CProgressDlg::PercentText(40, 0, 40), QStringLiteral("100%"));
    EXPECT_EQ(CProgressDlg::PercentText(0, 0, 40), QStringLiteral("0%"));
    EXPECT_EQ(CProgressDlg::PercentText(3, 1, 3), QStringLiteral("100%"));
    // An empty range does not divide by zero.
    EXPECT_EQ(CProgressDlg::PercentText(5, 5, 5), QStringLiteral("0%"));

    CProgressDlg dlg;
    // A dialog built without a caption uses the apptext caption and the apptext start percent
    // text.
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(apptext::kProgressCaption));
    EXPECT_EQ(dlg.PercentLabelText(), QString::fromUtf8(apptext::kProgressStartPercent));
    dlg.SetRange(0, 40);
    dlg.SetStep(1);
    // StepIt returns the position before the step, so the i-th call returns i. Twenty steps of 1
    // reach 20, which is half of 0 to 40.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(dlg.StepIt(), i);
    EXPECT_EQ(dlg.PercentLabelText(), QStringLiteral("50%"));
    for (int i = 0; i < 20; ++i) dlg.StepIt();
    EXPECT_EQ(dlg.PercentLabelText(), QStringLiteral("100%"));
    // Past the end the bar starts over.
    EXPECT_EQ(dlg.StepIt(), 40);
    // After that step the position reads 1.
    EXPECT_EQ(dlg.Position(), 1);
    // SetPos and OffsetPos also return the old position: 1, then 10, leaving the position at 15.
    EXPECT_EQ(dlg.SetPos(10), 1);
    EXPECT_EQ(dlg.OffsetPos(5), 10);
    EXPECT_EQ(dlg.Position(), 15);
    dlg.SetStatus("歩掛データを更新しています");
    EXPECT_EQ(dlg.StatusText(), QStringLiteral("歩掛データを更新しています"));
}

TEST(ProgressDlg, DisablesItsOwnerAndCountsCancelOnce) {
    QMainWindow main;
    main.show();
    {
        CProgressDlg dlg("更新");
        // Create shows the dialog over the owner and disables the owner, while the dialog itself
        // stays usable.
        ASSERT_TRUE(dlg.Create(&main));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("更新"));
        EXPECT_FALSE(main.isEnabled());
        EXPECT_TRUE(dlg.isEnabled());
        auto* cancel = dlg.findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QString::fromUtf8(dialogtext::kCancel));
        cancel->click();
        // Two clicks make a single pending request: the first check reports it and clears it.
        cancel->click();
        EXPECT_TRUE(dlg.CheckCancelButton());
        EXPECT_FALSE(dlg.CheckCancelButton());
        // Escape asks for cancellation too; the window stays.
        dlg.reject();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(dlg.CheckCancelButton());
    }
    // Destroying the dialog enables the owner again.
    EXPECT_TRUE(main.isEnabled());

    // An owner that was disabled already stays disabled afterwards.
    main.setEnabled(false);
    {
        CProgressDlg dlg;
        ASSERT_TRUE(dlg.Create(&main));
    }
    EXPECT_FALSE(main.isEnabled());
    main.setEnabled(true);
}

TEST(ProgressDlg, HostCreatesItOverTheOwner) {
    CQtSettings settings;
    CQtHost host(settings);
    QMainWindow main;
    main.show();
    host.SetOwner(&main);
    {
        // CreateProgress builds the dialog over the host's owner, so the main window is disabled
        // while the dialog lives.
        auto progress = host.CreateProgress("");
        EXPECT_FALSE(main.isEnabled());
        progress->SetRange(1, 4);
        progress->SetStep(1);
        EXPECT_EQ(progress->StepIt(), 1);
        EXPECT_FALSE(progress->CheckCancelButton());
        progress->Hide();
    }
    // The owner is enabled again once the dialog is destroyed at the end of the block, even though
    // it was hidden first.
    EXPECT_TRUE(main.isEnabled());
}

}  // namespace
