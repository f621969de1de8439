// The program's report output: preview windows that follow their jobs, the preview's buttons, and
// printing through the printer dialog, to PDF here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

#include "ChildProcess.h"
#include "ScriptedDialogs.h"
#include "ScriptedHost.h"
#include "TempFolder.h"
#include "XlsTestSupport.h"
#include "platform/PlatformTexts.h"
#include "platform/TextUtil.h"
#include "report/ReportJob.h"
#include "report/ReportTexts.h"
#include "report/qt/PrintPreviewDlg.h"
#include "report/qt/QtReportOutput.h"

using namespace xlstest;

namespace {

// Pages of a PDF file: its page objects.
int PdfPages(const std::string& bytes) {
    // Counts page objects by their "/Type /Page" entries, with or without space between them; the
    // lookahead skips "/Type /Pages", the page tree's node. So a two-page file with one page tree
    // gives 2, not 3. Latin-1 turns each byte into one character, so binary PDF data always
    // converts. The expression is static, so it is compiled only once.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return static_cast<int>(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())).count(page));
}

// Finds the button by its object name anywhere under the dialog. A missing button fails the test,
// but ASSERT_NE returns only from this helper, so the caller goes on after it.
void Click(CPrintPreviewDlg& dlg, const char* button) {
    auto* b = dlg.findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

// Each test gets its own CQtReportOutput, installed as the report output, and a form.xlsx template
// in a temporary folder. TearDown puts the previous output back.
class QtReportOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetReportOutput hands back the output it replaces; TearDown restores that one.
        m_previous = SetReportOutput(m_output.get());
        WriteTestFile(m_dir / "form.xlsx", BuildTemplate(FormTemplate()));
    }
    void TearDown() override {
        SetReportOutput(m_previous);
        // Runs pending deleteLater deletions now, so windows closed during a test are destroyed
        // before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // OpenTemplate reports success as 1. The loop fills pages 1 to pages, so 0 fills none. A
    // failed open fails the test but returns only from Fill.
    void Fill(CReportJob& job, int pages) {
        ASSERT_EQ(job.OpenTemplate(m_dir / "form.xlsx"), 1);
        for (int p = 1; p <= pages; ++p) FillForm(job, p);
    }

    // The tests push scripted answers into this host and read back the messages, file dialog
    // titles and initial paths that were asked for.
    ScriptedHost m_host;
    TempFolder m_dir;
    // Held by unique_ptr so that a test can destroy the output partway through and check what its
    // jobs are told.
    std::unique_ptr<CQtReportOutput> m_output = std::make_unique<CQtReportOutput>();
    IReportOutput* m_previous = nullptr;
};

}  // namespace

TEST_F(QtReportOutputTest, ThePreviewWindowShowsTheJobUntilItCloses) {
    CReportJob job;
    Fill(job, 3);
    job.SetPreviewTitle("VemoOvra 単価 印刷プレビュー");
    job.Preview();
    ASSERT_EQ(job.IsPreviewOpen(), 1);
    ASSERT_NE(m_output->PreviewOf(job), nullptr);
    CPrintPreviewDlg& dlg = *m_output->PreviewOf(job);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.isModal());
    EXPECT_EQ(dlg.windowTitle(), "VemoOvra 単価 印刷プレビュー");
    EXPECT_FALSE(dlg.windowIcon().availableSizes().isEmpty());
    EXPECT_EQ(dlg.parentWidget(), nullptr);
    EXPECT_EQ(dlg.PageCount(), 3);
    EXPECT_EQ(dlg.View()->zoomMode(), QPrintPreviewWidget::FitInView);
    auto* label = dlg.findChild<QLabel*>(QStringLiteral("pageLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "1 ページ");
    // Each pair is a button's object name and its expected text; the ampersand marks the button's
    // mnemonic key in Qt.
    const char* const texts[][2] = {{"print", "印刷(&P)"}, {"nextPage", "次ﾍﾟｰｼﾞ(&N)"}, {"previousPage", "前ﾍﾟｰｼﾞ(&V)"},
                                    {"zoomIn", "拡大(&I)"}, {"zoomOut", "縮小(&O)"}, {"close", "閉じる(&C)"},
                                    {"saveExcel", "EXCELファイルで保存(&S)..."}};
    for (auto& [name, text] : texts) {
        auto* b = dlg.findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), QString::fromUtf8(text));
    }

    // Paging and zooming.
    struct Step {
        const char* button;
        int page;
    } steps[] = {{"nextPage", 2}, {"nextPage", 3}, {"nextPage", 3}, {"previousPage", 2}, {"previousPage", 1}, {"previousPage", 1}};
    for (const Step& s : steps) {
        Click(dlg, s.button);
        EXPECT_EQ(dlg.CurrentPage(), s.page) << s.button;
        EXPECT_EQ(label->text(), QString::number(s.page) + QStringLiteral(" ページ"));
    }
    // The factor shown at first is the fit-in-view one. One zoom-in must go above it, and two
    // zoom-outs after that must end below it.
    const double whole = dlg.View()->zoomFactor();
    Click(dlg, "zoomIn");
    EXPECT_GT(dlg.View()->zoomFactor(), whole);
    Click(dlg, "zoomOut");
    Click(dlg, "zoomOut");
    EXPECT_LT(dlg.View()->zoomFactor(), whole);

    // A second preview while this one is open keeps the one window.
    job.Preview();
    // The same pointer comes back, so no second window was made for the job.
    EXPECT_EQ(m_output->PreviewOf(job), &dlg);

    // Closing through the button must end the job's preview state and drop its window from the
    // output.
    Click(dlg, "close");
    EXPECT_EQ(job.IsPreviewOpen(), 0);
    EXPECT_EQ(m_output->PreviewOf(job), nullptr);
}

// The window keeps within the screen, so that its page number line stays in sight.
TEST_F(QtReportOutputTest, ThePreviewWindowFitsTheScreen) {
    CReportJob job;
    Fill(job, 1);
    job.Preview();
    ASSERT_NE(m_output->PreviewOf(job), nullptr);
    CPrintPreviewDlg& dlg = *m_output->PreviewOf(job);
    // Available geometry leaves out the screen's panels, so the window must fit in the part it can
    // really use.
    const QRect screen = dlg.screen()->availableGeometry();
    EXPECT_LE(dlg.height(), screen.height());
    EXPECT_LE(dlg.width(), screen.width());
    Click(dlg, "close");
}

// Both jobs share one title, so a lookup by title could raise the wrong window. Activating first,
// second and then first again checks the switch in both directions.
TEST_F(QtReportOutputTest, ActivatingRaisesTheJobsOwnWindowAmongSameTitledOnes) {
    CReportJob first, second;
    Fill(first, 1);
    Fill(second, 2);
    first.Preview();
    second.Preview();
    ASSERT_NE(m_output->PreviewOf(first), nullptr);
    ASSERT_NE(m_output->PreviewOf(second), nullptr);
    ASSERT_NE(m_output->PreviewOf(first), m_output->PreviewOf(second));
    ASSERT_EQ(m_output->PreviewOf(first)->windowTitle(), m_output->PreviewOf(second)->windowTitle());
    for (CReportJob* job : {&first, &second, &first}) {
        job->ActivatePreviewWindow();
        // Activation takes effect through the event loop, so pending events must run before the
        // active window is read.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), m_output->PreviewOf(*job));
    }
}

TEST_F(QtReportOutputTest, APreviewFromAModalDialogBelongsToIt) {
    QDialog modal;
    modal.setModal(true);
    modal.show();
    // The preview is opened only while this dialog is the application's active modal widget.
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    CReportJob job;
    Fill(job, 1);
    job.Preview();
    ASSERT_NE(m_output->PreviewOf(job), nullptr);
    EXPECT_EQ(m_output->PreviewOf(job)->parentWidget(), &modal);
    // Hidden so that no modal dialog stays active for later tests.
    modal.hide();
}

TEST_F(QtReportOutputTest, TheWindowGoesWithItsJobAndTheJobHearsOfTheOutputGoing) {
    // A QPointer becomes null when its object is deleted, so it shows whether the window was
    // destroyed.
    QPointer<CPrintPreviewDlg> window;
    {
        CReportJob job;
        Fill(job, 1);
        job.Preview();
        window = m_output->PreviewOf(job);
        ASSERT_FALSE(window.isNull());
    }
    // The job left its scope, and its window went with it.
    EXPECT_TRUE(window.isNull());

    CReportJob job;
    Fill(job, 1);
    job.Preview();
    window = m_output->PreviewOf(job);
    // Destroying the output must destroy its windows and tell the job that its preview is closed.
    m_output.reset();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(job.IsPreviewOpen(), 0);
}

TEST_F(QtReportOutputTest, SavingThePreviewedWorkbookAsAnExcelFile) {
    CReportJob job;
    Fill(job, 2);
    job.Preview();
    ASSERT_NE(m_output->PreviewOf(job), nullptr);
    CPrintPreviewDlg& dlg = *m_output->PreviewOf(job);
    // A plain file stands where a folder is expected, so writing beneath it fails with ENOTDIR.
    const std::string blocked = m_dir / "ファイル";
    WriteTestFile(blocked, "a file where a folder should be");
    const std::string readOnly = m_dir / "読取専用.xlsx";
    WriteTestFile(readOnly, "a workbook marked read-only");
    // Mode 0444 gives read-only permission to everyone, to check that a read-only workbook is left
    // untouched.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    struct Case {
        const char* what;
        // std::nullopt answers the file dialog with a cancel.
        std::optional<std::string> answer;
        std::string written;  // "" when nothing is written
        std::vector<std::string> messages;
    } cases[] = {
        {"saved", m_dir / "代価表.xlsx", m_dir / "代価表.xlsx", {}},
        {"the extension added", m_dir / "控え", m_dir / "控え.xlsx", {}},
        {"cancelled", std::nullopt, "", {}},
        {"cannot be written", blocked + "/out.xlsx", "",
         {blocked + "/out.xlsx" + reporttext::kSaveExcelFailed + "\n" +
          vemo::FillText(platformtext::kCannotCreateTemporary, {blocked}) + platformtext::kErrorDetailSeparator +
          std::strerror(ENOTDIR)}},
        {"read-only", readOnly, "", {readOnly + reporttext::kSaveExcelReadOnly}},
    };
    // Each case scripts one file dialog answer and clicks once. The dialog must be asked exactly
    // once, under its save title, and only the case's messages may appear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_host.messages.clear();
        m_host.fileTitles.clear();
        m_host.fileAnswers.push_back(c.answer);
        Click(dlg, "saveExcel");
        EXPECT_EQ(m_host.fileTitles, std::vector<std::string>{"EXCELファイルで保存"});
        EXPECT_EQ(m_host.MessageTexts(), c.messages);
        // A written workbook must hold one sheet for each of the job's two pages, with the form's
        // content.
        if (!c.written.empty()) {
            Output out(ReadTestFile(c.written));
            EXPECT_EQ(out.SheetNames(), (std::vector<std::string>{"代価表", "代価表 (2)"}));
            EXPECT_EQ(out.Value(1, "A1"), "代　価　表");
            EXPECT_EQ(out.Value(1, "A2"), "2");
        }
    }
    // After all cases, nothing appeared under the blocked path, the read-only file keeps its
    // bytes, and saving never closed the preview.
    EXPECT_FALSE(std::filesystem::exists(blocked + "/out.xlsx"));
    EXPECT_EQ(ReadTestFile(readOnly), "a workbook marked read-only");
    EXPECT_EQ(job.IsPreviewOpen(), 1);
}

// A preview whose source has three pages where its own has two asks before it prints or saves: No uses
// nothing, Yes builds the pages again and saves them.
TEST_F(QtReportOutputTest, AnOutOfDatePreviewIsBuiltAgainBeforeItPrintsOrSaves) {
    CReportJob job;
    Fill(job, 2);
    // The first function calls the preview out of date while the engine has anything but 3 pages.
    // The second refills the job to 3 pages and reports success; the comma operator gives true
    // after the void Fill. The preview is built from 2 pages, so it starts out of date.
    job.SetSource({[&] { return job.Engine().PageCount() != 3; }, [&] { return Fill(job, 3), true; }});
    job.Preview();
    ASSERT_NE(m_output->PreviewOf(job), nullptr);
    // It is set up with no expected dialog while the print click is answered No.
    ScriptedDialogs noPrinterChoice;
    // Answers are used in order: No for the print question, No for the first save and Yes for the
    // second. The one file answer is used only by the save answered Yes.
    m_host.answers = {IDNO, IDNO, IDYES};
    m_host.fileAnswers.push_back(m_dir / "新.xlsx");
    for (const char* button : {"print", "saveExcel", "saveExcel"}) Click(*m_output->PreviewOf(job), button);
    const std::string print = reporttext::kPreviewOutOfDatePrint, save = reporttext::kPreviewOutOfDateSave;
    EXPECT_EQ(m_host.MessageTexts(), (std::vector<std::string>{print, save, save}));
    // The Yes rebuilt the preview to 3 pages and saved those 3 pages as 3 sheets.
    EXPECT_EQ(m_output->PreviewOf(job)->PageCount(), 3);
    EXPECT_EQ(Output(ReadTestFile(m_dir / "新.xlsx")).SheetNames().size(), 3u);
}

// The workbook is offered under the estimate's name, beside the estimate's file; a job without one
// offers its template's name.
TEST_F(QtReportOutputTest, TheWorkbookIsOfferedUnderTheEstimatesName) {
    CReportJob job;
    Fill(job, 1);
    job.Preview();
    ASSERT_NE(m_output->PreviewOf(job), nullptr);
    // An empty name offers the template's file name. A path has its extension replaced by .xlsx in
    // the same folder. A bare title gets .xlsx added.
    const struct {
        std::string workbookName;
        std::string offered;
    } cases[] = {
        {"", "form.xlsx"},
        {"/home/u/見積/林道測量業務.sei", "/home/u/見積/林道測量業務.xlsx"},
        {"積算データ1", "積算データ1.xlsx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workbookName);
        job.SetWorkbookName(c.workbookName);
        m_host.fileInitialPaths.clear();
        // Each dialog is cancelled, so only the offered path is checked.
        m_host.fileAnswers.push_back(std::nullopt);
        Click(*m_output->PreviewOf(job), "saveExcel");
        EXPECT_EQ(m_host.fileInitialPaths, std::vector<std::string>{c.offered});
    }
}

// Printing asks for the printer with QPrintDialog; printing to a PDF file gives a PDF page for each
// page, in the Noto CJK faces; a cancelled choice prints nothing.
TEST_F(QtReportOutputTest, PrintingToPdfThroughThePrinterDialog) {
    CReportJob job;
    Fill(job, 3);
    job.SetDocumentTitle("林道測量業務");
    struct Case {
        const char* what;
        int answer;
        bool fromPreview;
        int pdfPages;  // 0: no file
        std::string workbookName;  // the estimate's file or title
        // A path name offers the same folder with .pdf. A bare title offers that name in the
        // current directory. An empty name leaves the printer's own file name.
        std::string proposed;      // "": the printer's own file
    } cases[] = {
        {"printed", IDOK, false, 3, "/home/u/見積/林道測量業務.sei", "/home/u/見積/林道測量業務.pdf"},
        {"cancelled", IDCANCEL, false, 0, "積算データ1", (std::filesystem::current_path() / "積算データ1.pdf").string()},
        {"printed from the preview", IDOK, true, 3, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pdf = m_dir / (std::string(c.what) + ".pdf");
        // The printer is set to PDF output at this case's file before each print, so the dialog
        // starts from that setting.
        m_output->Printer().setOutputFormat(QPrinter::PdfFormat);
        m_output->Printer().setOutputFileName(QString::fromStdString(pdf));
        job.SetWorkbookName(c.workbookName);
        ScriptedDialogs dialogs;
        // The callback acts for the user and returns the dialog's result, so no real choice is
        // waited for.
        dialogs.Expect<QPrintDialog>([&](QPrintDialog& dlg) {
            EXPECT_EQ(dlg.printer(), &m_output->Printer());
            // As the user would: printing to a file, named in the dialog.
            dlg.show();
            auto* printers = dlg.findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = dlg.findChild<QLineEdit*>(QStringLiteral("filename"));
            EXPECT_TRUE(printers && file);
            if (printers && file) {
                EXPECT_EQ(file->text().toStdString(), c.proposed.empty() ? pdf : c.proposed);
                // Takes the last entry of the printer list as the file choice, then names this
                // case's PDF in the file field.
                printers->setCurrentIndex(printers->count() - 1);
                file->setText(QString::fromStdString(pdf));
            }
            return c.answer;
        });
        if (c.fromPreview) {
            job.Preview();
            ASSERT_NE(m_output->PreviewOf(job), nullptr);
            Click(*m_output->PreviewOf(job), "print");
        } else {
            job.Print();
        }
        // A cancelled choice must leave no file at the case's path.
        if (c.pdfPages == 0) {
            EXPECT_FALSE(std::filesystem::exists(pdf));
            continue;
        }
        const std::string bytes = ReadTestFile(pdf);
        EXPECT_EQ(PdfPages(bytes), c.pdfPages);
        // The font names appear in the PDF's bytes, showing that both faces were used.
        EXPECT_NE(bytes.find("NotoSansCJKjp-Regular"), std::string::npos);
        EXPECT_NE(bytes.find("NotoSerifCJKjp-Bold"), std::string::npos);
        // pdfinfo has up to 60 s to finish. Its output must show the document title with the
        // program's name as Creator on the very next line.
        QProcess info;  // pdfinfo (poppler-utils)
        info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
        EXPECT_TRUE(info.waitForFinished(60000) && QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(
                                                       QStringLiteral("Title: +林道測量業務\nCreator: +") + QString::fromUtf8(platformtext::kAppName) + '\n')));
    }
    // No messages appeared in any case, including the cancelled one.
    EXPECT_TRUE(m_host.messages.empty());
}

namespace {

// A child's print of a job of two pages to a PDF file (argument: the form, the PDF file, the first
// and last page or 0 and 0 for every page, and a limit on the size of files or 0): whether it
// printed, and the messages.
CHILD_WORK(PrintPdfInChild, argument) {
    // The parts are, in order: template, PDF path, first page, last page and file size limit.
    const std::vector<std::string> parts = ChildArgumentParts(argument);
    const int fromPage = std::stoi(parts.at(2)), toPage = std::stoi(parts.at(3));
    // A nonzero limit caps the size of files the child may write, for both the soft and the hard
    // limit. With SIGXFSZ ignored, a write past the cap fails with EFBIG instead of ending the
    // process. Only this child process is affected.
    if (const rlim_t sizeLimit = std::stoul(parts.at(4))) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{sizeLimit, sizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ScriptedHost host;
    CQtReportOutput output;
    // The output is installed here and put back before returning, while output is still alive.
    IReportOutput* previous = SetReportOutput(&output);
    CReportJob job;
    if (job.OpenTemplate(parts.at(0)) != 1) return "the form did not open";
    for (int p = 1; p <= 2; ++p) FillForm(job, p);
    QPrinter& printer = output.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(parts.at(1)));
    // A first page of 0 leaves the printer's range untouched, so every page prints.
    if (fromPage) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(fromPage, toPage);
    }
    const bool printed = job.PrintOnChosenPrinter();
    // The first line is the result and each host message follows on its own line; the parent
    // splits them at the first newline.
    std::string report = printed ? "printed" : "not printed";
    for (const std::string& text : host.MessageTexts()) report += "\n" + text;
    SetReportOutput(previous);
    return report;
}

}  // namespace

// A print that cannot be done says why and counts as not done. A PDF file is written whole or not at
// all: one that cannot be (its folder missing, a read-only file, a disk that fills up: here a limit on
// the size of files, with SIGXFSZ ignored as under a shell's `ulimit -f`) leaves every file as it
// was and no temporary file; the message names the file and the system's reason.
TEST_F(QtReportOutputTest, APrintThatCannotBeDoneSaysWhyAndLeavesTheFilesAsTheyWere) {
    const std::string pdf = m_dir / "出力/印刷.pdf", elsewhere = m_dir / "無い/印刷.pdf";
    // The start every "not written" message of the pdf target shares.
    const std::string notWritten = pdf + reporttext::kPdfNotWritten + "\n";
    const struct {
        const char* what;
        std::string target;
        int fromPage, toPage;  // 0: every page
        bool readOnly;
        rlim_t sizeLimit;  // 0: none
        // An empty message means the print must succeed. With a system reason, only the message's
        // start and end are compared.
        std::string message, systemReason;  // the message; when a reason is given, its start and end
    } cases[] = {
        {"printed over an older file", pdf, 0, 0, false, 0, "", ""},
        {"a folder that is not there", elsewhere, 0, 0, false, 0, elsewhere + reporttext::kPdfNotWritten + "\n",
         platformtext::kErrorDetailSeparator + std::string(std::strerror(ENOENT))},
        {"a read-only file", pdf, 0, 0, true, 0, notWritten + reporttext::kPdfReadOnly, ""},
        {"a disk that fills up", pdf, 0, 0, false, 16 << 10, notWritten,
         platformtext::kErrorDetailSeparator + std::string(std::strerror(EFBIG))},
        {"a page range beyond the last page", pdf, 3, 5, false, 0, reporttext::kNoPageInRange, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh folder holding only the older file, made read-only for its
        // case by removing the owner's write permission.
        std::filesystem::remove_all(m_dir / "出力");
        WriteTestFile(pdf, "an older file");
        if (c.readOnly) std::filesystem::permissions(pdf, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
        // Taken before the child runs, so a failed print can be shown to leave the folder exactly
        // as it was, with no temporary file.
        const auto before = SnapshotOf(m_dir / "出力");
        const ChildOutcome child =
            RunInChild(&PrintPdfInChild, ChildArguments({m_dir / "form.xlsx", c.target, std::to_string(c.fromPage),
                                                         std::to_string(c.toPage), std::to_string(c.sizeLimit)}));
        // On success the report is exactly "printed", the older file now has the job's 2 pages,
        // and the folder holds just itself and the file.
        if (c.message.empty()) {
            EXPECT_EQ(child.report, "printed") << child.how;
            EXPECT_EQ(PdfPages(ReadTestFile(pdf)), 2);
            EXPECT_EQ(SnapshotOf(m_dir / "出力").size(), 2u);  // the folder and the file
            continue;
        }
        // std::min keeps the position within a report shorter than the prefix, since substr throws
        // on a position past the end.
        const std::string message = child.report.substr(std::min(child.report.size(), std::strlen("not printed\n")));
        EXPECT_EQ(child.report.substr(0, std::strlen("not printed\n")), "not printed\n") << child.report << child.how;
        if (c.systemReason.empty()) {
            EXPECT_EQ(message, c.message);
        } else {
            EXPECT_TRUE(message.starts_with(c.message) && message.ends_with(c.systemReason)) << message;
        }
        EXPECT_EQ(SnapshotOf(m_dir / "出力"), before);
        // No case may create the missing folder; a failed print under it leaves it absent.
        EXPECT_FALSE(std::filesystem::exists(m_dir / "無い"));
    }
}
