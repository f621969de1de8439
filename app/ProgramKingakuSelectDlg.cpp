/*
 * Lets the user pick one プログラム金額 record for a row, or switch program use off, from a locked list
 * with one record per grid row. OnInitDialog fills the grid from the copied master and preselects
 * the row of the code set beforehand. Clicks and cell moves keep m_currentRow up to date. accept
 * turns that row and the check box into the code and the choice flag the caller reads. The check
 * box and UpdateEnabling keep the label, the grid and its selection colour in step with m_use.
 */
#include "app/ProgramKingakuSelectDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppTexts.h"
#include "dialogkit/SpreadSheet.h"
#include "dialogkit/Tx.h"
#include "masteredit/MasterEditTexts.h"
#include "masteredit/ProgramKingakuEditDlg.h"

namespace {

// Rows the list offers at least: one per program code 1 to 99.
constexpr int kListRows = 99;
constexpr int kFeeCol = 5;
}  // namespace

CProgramKingakuSelectDlg::CProgramKingakuSelectDlg(QWidget* parent) : CSekisanDialog(parent) {
    // Enter is taken by eventFilter instead, where it presses OK.
    SetEnterMovesFocus(false);
    setWindowTitle(Tx(apptext::kProgramSelectCaption));
    m_listLabel = new QLabel(Tx(masteredittext::kProgramKingakuListLabel), this);
    m_listLabel->setObjectName(QStringLiteral("listLabel"));
    m_grid = new CSpreadSheet(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->SetMaxCols(5);
    m_grid->SetMaxRows(kListRows);
    const char* const headings[] = {masteredittext::kProgramName1Heading, masteredittext::kProgramName2Heading,
                                    masteredittext::kProgramCondition1Heading, masteredittext::kProgramCondition2Heading,
                                    masteredittext::kProgramFeeHeading};
    // Row 0 holds the headings in columns 1 to 5, so record index i sits on grid row i + 1.
    for (int col = 1; col <= 5; ++col) m_grid->SetCellText(col, 0, Tx(headings[col - 1]));
    m_grid->SetColKind(kFeeCol, CSpreadSheet::CellKind::Number);
    // A list to choose from: nothing in it is edited here.
    m_grid->SetCellLocked(-1, -1, 1);
    for (int col = 1; col <= 4; ++col) m_grid->SetColWidth(col, 18);
    m_grid->SetColWidth(kFeeCol, 13);
    // A click on the heading row leaves the current row unchanged, so m_currentRow stays a record
    // row or 0.
    connect(m_grid, &CSpreadSheet::Click, this, [this](int, int row) {
        if (row != 0) m_currentRow = row;
    });
    // A new row of -1 keeps the last current row.
    connect(m_grid, &CSpreadSheet::LeaveCell, this, [this](int, int, int, int newRow, bool&) {
        if (newRow != -1) m_currentRow = newRow;
    });

    m_useCheck = new QCheckBox(Tx(masteredittext::kProgramKingakuCheck), this);
    m_useCheck->setObjectName(QStringLiteral("use"));
    connect(m_useCheck, &QCheckBox::clicked, this, [this] {
        m_use = m_useCheck->isChecked() ? 1 : 0;
        UpdateEnabling();
    });
    auto [ok, cancel] = MakeOkCancelButtons();

    auto* top = new QHBoxLayout;
    top->addWidget(m_listLabel);
    top->addStretch();
    top->addWidget(m_useCheck);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(760, 420);
}

void CProgramKingakuSelectDlg::OnInitDialog() {
    m_grid->SetCellLocked(-1, -1, 1);
    // m_count records fill rows 1 to m_count; the rows after them stay empty.
    m_count = CProgramKingakuEditDlg::ShowRecords(*m_grid, m_file, kListRows);
    int selected = -1;
    // A preset code turns use on even when it was off. When no index of 0 or more is found for it,
    // the else branch leaves nothing chosen.
    if (!IsUnset(m_code)) {
        selected = m_file.FindRecordIndex(m_code);
        m_use = 1;
    }
    if (selected >= 0) {
        m_grid->SelectCell(-1, selected + 1);
        // OK takes the current row: the preselected record is the current one.
        m_currentRow = selected + 1;
    } else {
        // Nothing shown chosen, nothing chosen: OK gives no program until a row is picked.
        m_grid->clearSelection();
        m_grid->setCurrentIndex(QModelIndex());
        m_currentRow = 0;
    }
    UpdateEnabling();
    // setChecked does not emit clicked, so m_use keeps the value set above.
    m_useCheck->setChecked(m_use != 0);
}

void CProgramKingakuSelectDlg::UpdateEnabling() {
    const bool use = m_use != 0;
    m_listLabel->setEnabled(use);
    m_grid->setEnabled(use);
    // With use off the selection keeps its grey colour even when a row is current.
    const COLORREF colour = use ? kInUseColour : kOffColour;
    m_grid->SetProperty(CSpreadSheet::kPropSelBackColor, colour);
    m_grid->SetProperty(CSpreadSheet::kPropSelBorderColor, colour);
}

void CProgramKingakuSelectDlg::accept() {
    m_use = m_useCheck->isChecked() ? 1 : 0;
    m_code = kUnset;
    // With use on and no row picked (row 0), no choice is made; with use off, "no program" is the
    // choice.
    m_hasChoice = !m_use || m_currentRow != 0;
    // Row 3 gives record index 2. Use off, or an empty row past m_count, leaves the code unset.
    if (m_use && m_currentRow >= 1 && m_currentRow <= m_count) m_code = m_file.GetRecord(m_currentRow - 1)->m_code;
    CSekisanDialog::accept();
}

bool CProgramKingakuSelectDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* target = qobject_cast<QWidget*>(watched);
        // Only key presses in this dialog's own widgets are handled here; all other events go to
        // the base filter.
        if (target && target->window() == this) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                accept();
                return true;
            case Qt::Key_Left:
                focusPreviousChild();
                return true;
            case Qt::Key_Right:
                focusNextChild();
                return true;
            default:
                break;
            }
        }
    }
    return CSekisanDialog::eventFilter(watched, event);
}
