/*
 * Edits the program-amount file in a five-column grid, with grid row n showing record n-1 of
 * m_file. A typed cell is written straight into its record by OnGridChange. New, Insert, Delete
 * and Change alter the record list and then call Fill, which redraws the grid from m_file and
 * shrinks the selection to the current cell. The current cell (m_currentCol, m_currentRow) and the
 * block's far corner (m_blockCol2, m_blockRow2) are shared by clicks, cursor moves, Clear and the
 * button states. The Change button, which renames and recodes a record, stays hidden until F5 is
 * pressed.
 */
#include "masteredit/ProgramKingakuEditDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogkit/DialogTexts.h"
#include "dialogkit/ImeStatus.h"
#include "dialogkit/NameEditDlg.h"
#include "dialogkit/SpreadSheet.h"
#include "dialogkit/Tx.h"
#include "masteredit/EntryCodes.h"
#include "masteredit/GridBlock.h"
#include "masteredit/EditorButton.h"
#include "masteredit/MasterEditTexts.h"
#include "platform/Host.h"
#include "report/ReportTexts.h"

namespace {

// Rows the grid has at least: one per program code 1 to 99.
constexpr int kGridRows = 99;
}  // namespace

CProgramKingakuEditDlg::CProgramKingakuEditDlg(QWidget* parent) : CSekisanDialog(parent) {
    setWindowTitle(Tx(masteredittext::kProgramKingakuEditCaption));
    auto* listLabel = new QLabel(Tx(masteredittext::kProgramKingakuListLabel), this);
    m_grid = new CSpreadSheet(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->SetMaxCols(5);
    m_grid->SetMaxRows(kGridRows);
    const char* const headings[] = {masteredittext::kProgramName1Heading, masteredittext::kProgramName2Heading,
                                    masteredittext::kProgramCondition1Heading,
                                    masteredittext::kProgramCondition2Heading, masteredittext::kProgramFeeHeading};
    // Row 0 holds the headings. headings[col - 1] ties the array's order to the column order from
    // kName1Col to kFeeCol, so both must change together.
    for (int col = kName1Col; col <= kFeeCol; ++col) m_grid->SetCellText(col, 0, Tx(headings[col - 1]));
    m_grid->SetColKind(kFeeCol, CSpreadSheet::CellKind::Number);
    for (int col = kName1Col; col <= kCondition2Col; ++col) m_grid->SetColWidth(col, 20);
    m_grid->SetColWidth(kFeeCol, 13);

    m_newButton = MakeEditorButton(this, masteredittext::kNewButton, "new");
    m_insertButton = MakeEditorButton(this, dialogtext::kActionInsert, "insert");
    m_deleteButton = MakeEditorButton(this, masteredittext::kDeleteButton, "delete");
    m_clearButton = MakeEditorButton(this, masteredittext::kClearButton, "clear");
    m_changeButton = MakeEditorButton(this, masteredittext::kChangeButton, "change");
    // Only eventFilter, on F5, makes this button visible.
    m_changeButton->setVisible(false);
    auto [ok, cancel] = MakeOkCancelButtons();
    ok->setText(Tx(reporttext::kSaveAndClose));
    cancel->setText(Tx(dialogtext::kCancel));

    connect(m_newButton, &QPushButton::clicked, this, &CProgramKingakuEditDlg::OnNew);
    connect(m_insertButton, &QPushButton::clicked, this, &CProgramKingakuEditDlg::OnInsert);
    connect(m_deleteButton, &QPushButton::clicked, this, &CProgramKingakuEditDlg::OnDelete);
    connect(m_clearButton, &QPushButton::clicked, this, &CProgramKingakuEditDlg::OnClear);
    connect(m_changeButton, &QPushButton::clicked, this, &CProgramKingakuEditDlg::OnChange);

    connect(m_grid, &CSpreadSheet::Click, this, [this](int col, int row) {
        // A click on a heading (row 0 or column 0) leaves the current cell where it was, but the
        // button states are still refreshed.
        if (col != 0 && row != 0) MakeCurrent(col, row);
        UpdateButtons();
    });
    // The four position fields are passed by reference, so the cursor tracking updates the same
    // state that MakeCurrent, Fill and OnClear read.
    FollowGridCursor(*m_grid, *this, {m_currentCol, m_currentRow, m_blockCol2, m_blockRow2},
                     [this](int col, int row) { MakeCurrent(col, row); }, [this] { UpdateButtons(); },
                     [this] { OnClear(); });
    connect(m_grid, &CSpreadSheet::Change, this, &CProgramKingakuEditDlg::OnGridChange);

    QVBoxLayout* side = MakeEditorButtonColumn({m_newButton, m_insertButton, m_deleteButton, m_clearButton, m_changeButton}, ok, cancel);
    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addLayout(body, 1);
    resize(900, 480);
}

void CProgramKingakuEditDlg::OnInitDialog() { Fill(); }

// Sets the row count to max(minRows, count): with 3 records and minRows 99 there are 99 rows, and
// rows 4 to 99 are hidden. Shown rows are wiped before refilling, so text from a deleted or moved
// record does not linger. An unset fee leaves its cell blank. Returns count, which Fill keeps as
// m_count.
int CProgramKingakuEditDlg::ShowRecords(CSpreadSheet& grid, const CProgramKingakuFile& file, int minRows) {
    const int count = file.GetCount();
    grid.SetMaxRows(std::max(minRows, count));
    for (int row = 1; row <= grid.GetMaxRows(); ++row) {
        grid.SetRow(row);
        grid.SetCol(-1);
        grid.SetRowHidden(row > count);
        if (row <= count) grid.SetAction(CSpreadSheet::kActionClearText);
    }
    for (int i = 0; i < count; ++i) {
        const CProgramKingakuRecord& record = *file.GetRecord(i);
        grid.SetCellText(kName1Col, i + 1, QString::fromStdString(record.m_name1));
        grid.SetCellText(kName2Col, i + 1, QString::fromStdString(record.m_name2));
        grid.SetCellText(kCondition1Col, i + 1, QString::fromStdString(record.m_condition1));
        grid.SetCellText(kCondition2Col, i + 1, QString::fromStdString(record.m_condition2));
        if (!IsUnset(record.m_fee)) grid.SetCellInt(kFeeCol, i + 1, record.m_fee);
    }
    return count;
}

void CProgramKingakuEditDlg::Fill() {
    m_count = ShowRecords(*m_grid, m_file, kGridRows);
    // The current cell may refer to a hidden row, for example when there are no records. The
    // selection is still placed there.
    m_grid->SelectCell(m_currentCol, m_currentRow);
    // The selection is that one cell now: it is the block.
    m_blockCol2 = m_currentCol;
    m_blockRow2 = m_currentRow;
    UpdateButtons();
}

void CProgramKingakuEditDlg::UpdateButtons() {
    // With no records, only New stays usable, because every other command needs a current record.
    const bool any = m_count > 0;
    // Names and conditions are typed in Japanese, the fee in figures.
    if (any) SetImeOpenStatus(m_grid, m_currentCol != kFeeCol);
    for (QPushButton* b : {m_insertButton, m_deleteButton, m_clearButton, m_changeButton}) b->setEnabled(any);
    m_newButton->setEnabled(true);
}

void CProgramKingakuEditDlg::MakeCurrent(int col, int row) {
    m_currentCol = col;
    m_currentRow = row;
    // A click or a move of the cell leaves that one cell selected.
    m_blockCol2 = col;
    m_blockRow2 = row;
}

CProgramKingakuRecord* CProgramKingakuEditDlg::CurrentRecord() const {
    // Returns null for the heading row and for rows past the last record, so each command that
    // uses it does nothing there.
    return m_currentRow >= 1 && m_currentRow <= m_count ? m_file.GetRecord(m_currentRow - 1) : nullptr;
}

void CProgramKingakuEditDlg::OnGridChange(int col, int row) {
    // Edits on heading rows or hidden rows have no record to go into.
    if (row < 1 || row > m_count) return;
    CProgramKingakuRecord& record = *m_file.GetRecord(row - 1);
    const std::string text = m_grid->GetCellText(col, row).toStdString();
    switch (col) {
        case kName1Col: record.m_name1 = text; break;
        case kName2Col: record.m_name2 = text; break;
        case kCondition1Col: record.m_condition1 = text; break;
        case kCondition2Col: record.m_condition2 = text; break;
        case kFeeCol:
            // A number the fee cannot hold is refused and the cell shows the kept fee again.
            if (const auto fee = ScaledCellValue(*m_grid, col, row, 1.0))
                record.m_fee = *fee;
            else if (IsUnset(record.m_fee))
                m_grid->ClearCellText(col, row);
            else
                m_grid->SetCellInt(col, row, record.m_fee);
            break;
        default: break;
    }
}

std::unique_ptr<CProgramKingakuRecord> CProgramKingakuEditDlg::NewRecord() {
    // CheckFreeCode refuses a code outside kProgramCodeRange (1 to 99 in the texts). In that case
    // no record is built and the caller does nothing.
    const int code = m_file.GetNewRecordCode();
    if (!CheckFreeCode(code, kProgramCodeRange)) return nullptr;
    auto record = std::make_unique<CProgramKingakuRecord>();
    record->m_code = code;
    return record;
}

void CProgramKingakuEditDlg::OnNew() {
    if (auto record = NewRecord()) {
        // AddRecord returns the new record's index, and +1 turns it into its grid row, so Fill
        // selects the new record.
        m_currentRow = m_file.AddRecord(std::move(record)) + 1;
        Fill();
    }
    FocusGrid();
}

void CProgramKingakuEditDlg::OnInsert() {
    if (CurrentRecord()) {
        if (auto record = NewRecord()) {
            // The new record takes the current index and the old one moves down a row, so the
            // current row now shows the new, empty record.
            m_file.InsertRecord(m_currentRow - 1, std::move(record));
            Fill();
        }
    }
    FocusGrid();
}

void CProgramKingakuEditDlg::OnDelete() {
    const CProgramKingakuRecord* record = CurrentRecord();
    if (record) {
        const std::string question =
            masteredittext::kDeleteProgramKingakuBefore + record->m_name1 + masteredittext::kDeleteAfter;
        if (Host().MessageBox(question, masteredittext::kConfirmCaption, MsgButtons::YesNo, MsgIcon::Exclamation, 1) ==
            IDYES) {
            m_file.RemoveRecord(m_currentRow - 1);
            // The row below moves up into the current row; after the last one the new last is current.
            m_currentRow = std::max(1, std::min(m_currentRow, m_file.GetCount()));
            Fill();
        }
    }
    FocusGrid();
}

void CProgramKingakuEditDlg::OnClear() {
    // The loops below fetch record row-1 for each block row, so they rely on the block lying
    // within columns up to kFeeCol and rows up to m_count, the limits passed in. An empty result
    // clears nothing.
    const auto block = ClampGridBlock(m_currentCol, m_currentRow, m_blockCol2, m_blockRow2, kFeeCol, m_count);
    if (block) {
        for (int row = block->row1; row <= block->row2; ++row) {
            CProgramKingakuRecord& record = *m_file.GetRecord(row - 1);
            for (int col = block->col1; col <= block->col2; ++col) {
                m_grid->ClearCellText(col, row);
                switch (col) {
                    case kName1Col: record.m_name1.clear(); break;
                    case kName2Col: record.m_name2.clear(); break;
                    case kCondition1Col: record.m_condition1.clear(); break;
                    case kCondition2Col: record.m_condition2.clear(); break;
                    // kUnset marks a fee as empty, and ShowRecords then leaves its cell blank.
                    case kFeeCol: record.m_fee = kUnset; break;
                    default: break;
                }
            }
        }
    }
    FocusGrid();
}

void CProgramKingakuEditDlg::OnChange() {
    CProgramKingakuRecord* record = CurrentRecord();
    if (!record) return;
    CNameEditDlg dialog(this);
    dialog.SetAction(CNameEditDlg::Rename);
    dialog.SetName(QString::fromStdString(record->m_name1));
    dialog.SetCode(record->m_code);
    if (dialog.DoModal() != IDOK) return;
    // The current record's own index is passed as the one to skip, so keeping the same code is not
    // refused as already in use.
    const int self = m_currentRow - 1;
    if (!CheckEntryCode(dialog.GetCode(), kProgramCodeRange, m_count,
                        [this](int i) { return m_file.GetRecord(i)->m_code; }, self))
        return;
    record->m_name1 = dialog.GetName().toStdString();
    // The code is written only after CheckEntryCode has accepted it. On refusal, the record keeps
    // both its old name and its old code.
    record->m_code = dialog.GetCode();
    Fill();
}

void CProgramKingakuEditDlg::FocusGrid() { m_grid->setFocus(); }

bool CProgramKingakuEditDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Reveals the Change button only when F5 reaches the focused widget of this dialog's own
        // window. The event is always passed on, so F5 is not consumed here.
        if (w && w->window() == this && w == focusWidget()) m_changeButton->setVisible(true);
    }
    return CSekisanDialog::eventFilter(watched, event);
}
