/*
 * Turns a refused print form into a message for the user, runs a report build so that running out
 * of memory or past the engine's size limit discards the half-built workbook, writes numbers and
 * texts into the template's named cells, and drives printing and the preview window. A non-empty
 * m_templatePath together with the engine's workbook is what lets Print and Preview do anything:
 * OpenTemplate sets the path only on success, and a stopped Build clears it. m_previewOpen and
 * m_previewOutput stay set while a preview is shown, until PreviewClosed clears them or the
 * destructor closes the window.
 */
#include "report/ReportJob.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <new>

#include "platform/FileUtil.h"
#include "platform/Host.h"
#include "platform/PlatformTexts.h"
#include "report/ReportOutput.h"
#include "report/ReportTexts.h"
#include "master/MasterTexts.h"

namespace {

// Maps the engine's open error to the reason shown after the path; none, noFileName, fileMissing
// and any value outside the listed ones give the unreadable text.
const char* RefusalReason(XlsOpenError error) {
    switch (error) {
    case XlsOpenError::none:
    case XlsOpenError::noFileName:
    case XlsOpenError::fileMissing: return reporttext::kFormReasonUnreadable;
    case XlsOpenError::notAFile: return platformtext::kNotARegularFile;
    case XlsOpenError::notZip: return reporttext::kFormReasonNotZip;
    case XlsOpenError::noWorkbook: return reporttext::kFormReasonNoWorkbook;
    case XlsOpenError::missingPart: return reporttext::kFormReasonMissingPart;
    case XlsOpenError::damagedXml: return reporttext::kFormReasonDamagedXml;
    case XlsOpenError::tooLarge: return reporttext::kFormReasonTooLarge;
    case XlsOpenError::tooDeep: return reporttext::kFormReasonTooDeep;
    case XlsOpenError::outOfMemory: return reporttext::kFormReasonOutOfMemory;
    }
    return reporttext::kFormReasonUnreadable;
}

// The message of a print that was not done.
std::string NotPrintedMessage(const PrintOutcome& outcome) {
    // printed and notStarted fall through to the general nothing-printed text; a failed PDF or
    // print job puts where it went before its message and the engine's reason on the next line.
    switch (outcome.result) {
    case PrintResult::printed:
    case PrintResult::notStarted: break;
    case PrintResult::noPageInRange: return reporttext::kNoPageInRange;
    case PrintResult::notWritten: return outcome.where + reporttext::kPdfNotWritten + "\n" + outcome.reason;
    case PrintResult::jobFailed: return outcome.where + reporttext::kPrintJobFailed + "\n" + outcome.reason;
    }
    return reporttext::kNothingPrinted;
}

}  // namespace

// The checks run in order: no name, then nothing at the path, then the engine's reason; for
// example "a.xlsx" with damagedXml gives "a.xlsx", kFormRefusedAfter and the damaged-content text.
std::string FormRefusalMessage(const std::string& path, XlsOpenError error) {
    if (error == XlsOpenError::noFileName || path.empty()) return reporttext::kFormNotNamed;
    // Missing only where nothing is; a folder, a pipe or a device there is no print form. Asked
    // with stat, which opens nothing.
    if (!vemo::FileExists(path)) {
        std::error_code ec;
        // The error_code overload does not throw, and it reports false when the path cannot be
        // examined, so such a path also gets the missing-file message.
        if (!std::filesystem::exists(path, ec)) return path + mastertext::kFileMissing;
        // Something exists that is not a regular file: its text replaces whatever error the engine
        // gave.
        error = XlsOpenError::notAFile;
    }
    return path + reporttext::kFormRefusedAfter + RefusalReason(error);
}

CReportJob::CReportJob() : m_previewTitle(reporttext::kDefaultPreviewTitle) {}

CReportJob::~CReportJob() {
    // The preview window shows this job's workbook: it cannot outlive it.
    if (m_previewOpen && m_previewOutput) m_previewOutput->ClosePreview(*this);
}

int CReportJob::OpenTemplate(const std::string& path) {
    // A failed open leaves no workbook at all, so that a later print cannot show an earlier report.
    m_templatePath.clear();
    const XlsOpenError error = m_engine.OpenTemplate(path);
    if (error == XlsOpenError::none) {
        m_templatePath = path;
        return 1;
    }
    AfxMessageBox(FormRefusalMessage(path, error), MsgButtons::Ok, MsgIcon::Exclamation);
    return 0;
}

// Returns 1 when build returns and the output is not full; a std::bad_alloc from inside build, or
// a full output, closes the workbook, clears the path and returns 0; any other exception passes
// through to the caller.
int CReportJob::Build(const std::function<void()>& build) {
    const char* stopped = nullptr;
    try {
        build();
        // The size limit is asked only after the builder returns normally.
        if (m_engine.OutputFull()) stopped = reporttext::kReportTooLarge;
    } catch (const std::bad_alloc&) {
        stopped = reporttext::kReportOutOfMemory;
    }
    if (!stopped) return 1;
    // The half-built workbook goes first: its memory is what the message needs.
    m_engine.Close();
    m_templatePath.clear();
    AfxMessageBox(stopped, MsgButtons::Ok, MsgIcon::Exclamation);
    return 0;
}

void CReportJob::OutOfMemory() { AfxMessageBox(reporttext::kReportOutOfMemory, MsgButtons::Ok, MsgIcon::Exclamation); }

void CReportJob::BeginPage(std::string_view sheetName, std::string_view pageText) {
    m_engine.PageBegin(sheetName, pageText);
}

void CReportJob::EndPage() { m_engine.PageEnd(); }

// Values inside the 32-bit range go as integers, others as doubles; for example 3000000000 is
// written as a double.
void CReportJob::PutNumber(int64_t value) {
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        m_engine.PutValueLong(value);
    else
        m_engine.PutValueDouble(static_cast<double>(value));
}

void CReportJob::SetCellText(std::string_view name, std::string_view text) { SetCellTextAt(name, 0, 0, text); }
void CReportJob::SetCellInt(std::string_view name, int value) { SetCellIntAt(name, 0, 0, value); }
void CReportJob::SetCellLong(std::string_view name, int64_t value) { SetCellLongAt(name, 0, 0, value); }
void CReportJob::SetCellDouble(std::string_view name, double value) { SetCellDoubleAt(name, 0, 0, value); }

void CReportJob::SetCellTextAt(std::string_view name, int dx, int dy, std::string_view text) {
    Select(name, dx, dy);
    m_engine.PutValueString(text);
}

void CReportJob::SetCellIntAt(std::string_view name, int dx, int dy, int value) {
    Select(name, dx, dy);
    PutNumber(value);
}

void CReportJob::SetCellLongAt(std::string_view name, int dx, int dy, int64_t value) {
    Select(name, dx, dy);
    PutNumber(value);
}

void CReportJob::SetCellDoubleAt(std::string_view name, int dx, int dy, double value) {
    Select(name, dx, dy);
    m_engine.PutValueDouble(value);
}

void CReportJob::SetCellFigure(std::string_view name, double value, int decimals, bool grouped) {
    SetCellFigureAt(name, 0, 0, value, decimals, grouped);
}

// Example: 1234.5678 with 2 decimals gives scale 100, round(123456.78) = 123457, text "1234.57"
// and the double parsed from it, then the cell gets 2 decimals and the grouping flag.
void CReportJob::SetCellFigureAt(std::string_view name, int dx, int dy, double value, int decimals, bool grouped) {
    Select(name, dx, dy);
    // The decimal text read back: the double nearest the figure, without the noise of the sums behind it.
    const double scale = std::pow(10.0, decimals);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::round(value * scale) / scale);
    m_engine.PutValueDouble(std::strtod(text, nullptr));
    m_engine.AttrPutDecimals(decimals, grouped);
}

void CReportJob::JoinCells(int x1, int y1, int x2, int y2) {
    m_engine.Pos(x1, y1, x2, y2);
    m_engine.AttrPutJoint(1);
}

void CReportJob::SetHorzAlignAt(int x1, int y1, int x2, int y2, int alignment) {
    m_engine.Pos(x1, y1, x2, y2);
    m_engine.AttrPutPosHorz(alignment);
}

void CReportJob::SetVertAlignAt(int x1, int y1, int x2, int y2, int alignment) {
    m_engine.Pos(x1, y1, x2, y2);
    m_engine.AttrPutPosVert(alignment);
}

int CReportJob::GetErrorNo() const { return m_engine.GetErrorNo(); }

// Nothing happens without an open template and workbook, or when no printer is chosen.
void CReportJob::Print() {
    if (m_templatePath.empty() || !m_engine.HasWorkbook()) return;
    if (ReportOutput().ChoosePrinter(*this)) PrintOnChosenPrinter();
}

// True only when everything was printed; any other outcome shows its message and running out of
// memory shows the out-of-memory text, both returning false.
bool CReportJob::PrintOnChosenPrinter() {
    if (m_templatePath.empty() || !m_engine.HasWorkbook()) return false;
    try {
        const PrintOutcome outcome = ReportOutput().PrintAll(*this);
        if (outcome.result == PrintResult::printed) return true;
        AfxMessageBox(NotPrintedMessage(outcome), MsgButtons::Ok, MsgIcon::Exclamation);
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    }
    return false;
}

// A second call raises the window that is already open instead of opening another.
void CReportJob::Preview() {
    if (m_templatePath.empty() || !m_engine.HasWorkbook()) return;
    if (m_previewOpen) {
        ActivatePreviewWindow();
        return;
    }
    m_engine.OptionPutViewCaption(m_previewTitle);
    m_engine.OptionPutViewZoom(-3);
    m_engine.OptionPutDspInvalidArea(0);
    m_engine.OptionPutDspMarginArea(0);
    // The flags are set before the preview is shown and reset when showing it runs out of memory,
    // so a failed preview leaves nothing for the destructor to close.
    m_previewOpen = 1;
    m_previewOutput = &ReportOutput();
    try {
        m_previewOutput->ShowPreview(*this);
    } catch (const std::bad_alloc&) {
        m_previewOpen = 0;
        m_previewOutput = nullptr;
        OutOfMemory();
    }
}

void CReportJob::ActivatePreviewWindow() {
    if (m_previewOpen && m_previewOutput) m_previewOutput->RaisePreview(*this);
}

// Returns whether a preview was open, raising it when it was.
bool CReportJob::RaiseOpenPreview() {
    if (!m_previewOpen) return false;
    ActivatePreviewWindow();
    return true;
}

// True, after telling the user, when a preview is open.
bool CReportJob::RefuseWhilePreviewOpen() {
    if (!m_previewOpen) return false;
    AfxMessageBox(reporttext::kPreviewOpenMessage, MsgButtons::Ok, MsgIcon::None);
    return true;
}

// With m_previewOutput cleared, the destructor no longer closes a window; m_source is reset to its
// default.
void CReportJob::PreviewClosed() {
    m_previewOpen = 0;
    m_previewOutput = nullptr;
    m_source = {};
}
