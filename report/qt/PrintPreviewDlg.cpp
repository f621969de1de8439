/*
 * Shows the pages of a report job's workbook in a window that does not block the rest of the
 * application. LayOutPages turns the engine's model into page layouts, and the preview widget
 * repaints those stored layouts each time it asks for them. Before printing or saving to Excel,
 * the window checks whether the job is out of date; if so it asks the user, rebuilds the job and
 * lays the pages out again. The job is held by reference, so it must outlive the dialog. Page
 * stepping, zoom and the page label follow the preview widget's current page, which starts at 1.
 */
#include "report/qt/PrintPreviewDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogkit/Tx.h"
#include "platform/FileUtil.h"
#include "platform/Host.h"
#include "report/ReportJob.h"
#include "report/ReportTexts.h"
#include "report/qt/FormListImage.h"
#include "report/qt/ReportPainter.h"

namespace {

constexpr int kButtonRowHeight = 30;
constexpr int kPageLabelHeight = 20;
// The starting size, cut down later to the screen's available area.
constexpr QSize kPreviewSize(900, 1000);
constexpr const char* kExcelExtension = ".xlsx";

}  // namespace

CPrintPreviewDlg::CPrintPreviewDlg(CReportJob& job, QWidget* parent) : QDialog(parent), m_job(job) {
    setObjectName(QStringLiteral("printPreview"));
    setModal(false);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    const XlsViewOptions& options = job.Engine().ViewOptions();
    // Uses the caption from the engine's view options when one is set, otherwise the default
    // title.
    setWindowTitle(options.caption.empty() ? Tx(reporttext::kPreviewDialogTitle) : QString::fromStdString(options.caption));
    setWindowIcon(PreviewWindowIcon());

    // The preview lays pages out on a paper of its own, never asking a print system.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setFullPage(true);
    // The pages are laid out before the view exists, so the printer already has its paper size and
    // orientation when the first paint happens.
    LayOutPages();

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    auto button = [&](const char* name, const char* text, void (CPrintPreviewDlg::*command)()) {
        auto* b = new QPushButton(Tx(text), this);
        b->setObjectName(QLatin1String(name));
        // Auto-default is off so pressing Enter fires none of these buttons.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, command);
        buttons->addWidget(b);
        return b;
    };
    button("print", reporttext::kPreviewPrint, &CPrintPreviewDlg::OnPrint);
    button("nextPage", reporttext::kPreviewNextPage, &CPrintPreviewDlg::OnNextPage);
    button("previousPage", reporttext::kPreviewPreviousPage, &CPrintPreviewDlg::OnPreviousPage);
    button("zoomIn", reporttext::kPreviewZoomIn, &CPrintPreviewDlg::OnZoomIn);
    button("zoomOut", reporttext::kPreviewZoomOut, &CPrintPreviewDlg::OnZoomOut);
    // Close rejects the dialog, which only hides it.
    button("close", reporttext::kPreviewClose, &QDialog::reject);
    button("saveExcel", reporttext::kPreviewSaveExcel, &CPrintPreviewDlg::OnSaveExcel);
    buttons->addStretch(1);
    auto* buttonRow = new QWidget(this);
    buttonRow->setLayout(buttons);
    buttonRow->setFixedHeight(kButtonRowHeight);

    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setObjectName(QStringLiteral("preview"));
    // Paints the stored m_pages as they are; a repaint does not lay them out again.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { reportqt::PaintPagesAsIs(*printer, m_pages); });
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &CPrintPreviewDlg::ShowPageNumber);

    m_pageLabel = new QLabel(Tx(reporttext::kPreviewPageLabel), this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setFixedHeight(kPageLabelHeight);
    m_pageLabel->setContentsMargins(4, 0, 4, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buttonRow);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_pageLabel);

    // A zoom of -3 means the whole page; a positive value is a percentage, so 150 gives a factor
    // of 1.5; any other value fits the page to the width.
    if (options.zoom == -3)
        m_view->setZoomMode(QPrintPreviewWidget::FitInView);  // the whole page
    else if (options.zoom > 0)
        m_view->setZoomFactor(options.zoom / 100.0);
    else
        m_view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    m_view->updatePreview();
    ShowPageNumber();
    // Tall enough for a whole page, but never past the screen, where the page number would be lost.
    const QScreen* where = screen();
    resize(where ? kPreviewSize.boundedTo(where->availableGeometry().size()) : kPreviewSize);
}

CPrintPreviewDlg::~CPrintPreviewDlg() = default;

int CPrintPreviewDlg::PageCount() const { return m_view->pageCount(); }

int CPrintPreviewDlg::CurrentPage() const { return m_view->currentPage(); }

void CPrintPreviewDlg::ShowPageNumber() {
    // Shows at least 1, because the current page can be 0 when there are no pages.
    m_pageLabel->setText(QString::number(std::max(CurrentPage(), 1)) + Tx(reporttext::kPreviewPageAfter));
}

void CPrintPreviewDlg::LayOutPages() {
    m_pages = reportqt::LayoutWorkbook(m_job.Engine().Model());
    // With no pages the printer keeps the paper it already had.
    if (!m_pages.empty()) {
        // Only the first page sets the paper size and orientation used for the whole preview.
        m_printer->setPageSize(QPageSize(m_pages.front().paperId));
        m_printer->setPageOrientation(m_pages.front().landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
}

bool CPrintPreviewDlg::PagesUpToDate(const char* question) {
    if (!m_job.IsOutOfDate()) return true;
    // If the user answers No or the rebuild fails, the caller does nothing. After a successful
    // rebuild the pages are laid out and repainted before the caller goes on.
    if (AfxMessageBox(question, MsgButtons::YesNo, MsgIcon::Exclamation) != IDYES || !m_job.Rebuild()) return false;
    LayOutPages();
    m_view->updatePreview();
    ShowPageNumber();
    return true;
}

void CPrintPreviewDlg::OnPrint() {
    // Printing goes through the job, not through the preview's own printer.
    if (PagesUpToDate(reporttext::kPreviewOutOfDatePrint)) m_job.Print();
}

void CPrintPreviewDlg::OnNextPage() {
    // Stops at the last page; the label is refreshed either way.
    if (CurrentPage() < PageCount()) m_view->setCurrentPage(CurrentPage() + 1);
    ShowPageNumber();
}

void CPrintPreviewDlg::OnPreviousPage() {
    if (CurrentPage() > 1) m_view->setCurrentPage(CurrentPage() - 1);
    ShowPageNumber();
}

void CPrintPreviewDlg::OnZoomIn() { m_view->zoomIn(); }

void CPrintPreviewDlg::OnZoomOut() { m_view->zoomOut(); }

void CPrintPreviewDlg::OnSaveExcel() {
    if (!PagesUpToDate(reporttext::kPreviewOutOfDateSave)) return;
    // Offered under the estimate's name (the template's when the job has none), as an .xlsx.
    std::string name = m_job.GetWorkbookName().empty() ? vemo::FileNameOf(m_job.GetTemplatePath()) : m_job.GetWorkbookName();
    const std::string extension = vemo::ExtensionOf(name);
    name = name.substr(0, name.size() - extension.size()) + kExcelExtension;
    std::string chosen;
    if (!Host().ChooseSaveFile(reporttext::kSaveExcelTitle, reporttext::kSaveExcelFilter, name, chosen)) return;
    // A name typed without an extension gets .xlsx; a name with any other extension is kept as
    // typed.
    if (vemo::ExtensionOf(chosen).empty()) chosen += kExcelExtension;
    XlsSaveError error;
    {
        CWaitCursor wait;
        error = m_job.Engine().Save(chosen);
    }
    std::string message;
    // A read-only target and a write failure each get their own message, and a write failure also
    // shows the engine's detail. Any other error gets the plain failure text, and a successful
    // save shows nothing.
    if (error == XlsSaveError::readOnly)
        message = chosen + reporttext::kSaveExcelReadOnly;
    else if (error == XlsSaveError::writeFailed)
        message = chosen + reporttext::kSaveExcelFailed + "\n" + m_job.Engine().FailureDetail();  // what failed, and why
    else if (error != XlsSaveError::none)
        message = chosen + reporttext::kSaveExcelFailed;
    if (!message.empty()) AfxMessageBox(message, MsgButtons::Ok, MsgIcon::Exclamation);
}
