/*
 * Shows one change-rate record as its table or its formula, and writes the user's pick into a copy
 * of the work item's rate slot. The constructor builds every widget and one layout. OnInitDialog
 * then fills them from the record and item given through the setters, so those must be set before
 * it runs. Grid signals move m_curCol/m_curRow, set m_choiceMade and call Highlight and
 * UpdateControlState, which also decides whether "次へ" is enabled. accept checks that state and
 * writes either a cell or an LL value into m_item at Slot(), clearing the other.
 */
#include "app/HenkaritsuSettingDlg.h"
#include "dialogkit/Tx.h"
#include "masteredit/GridBlock.h"
#include "masteredit/MasterEditTexts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "app/AppTexts.h"
#include "platform/NumberText.h"
#include "platform/Host.h"
#include "platform/Rounding.h"
#include "dialogkit/DialogTexts.h"

namespace {

// A heading of the record: its first two-character marker "\n" becomes a line feed.
QString Heading(const std::string& text) {
    // Only the first marker is replaced: a title holding two markers keeps the second one as
    // typed.
    QString heading = QString::fromStdString(text);
    const qsizetype marker = heading.indexOf(QLatin1String("\\n"));
    if (marker >= 0) heading.replace(marker, 2, QLatin1Char('\n'));
    return heading;
}

// Whether a number field holds a number: an empty field, or one with a sign alone, holds none.
bool HoldsNumber(const CZo_Edit* field) {
    // accept uses this to tell a typed LL from an empty field, so a lone "-" counts as nothing
    // typed.
    return !field->IsEmpty() && vemo::ParseDouble(field->GetText().toStdString()).has_value();
}

// Width of the formula-name field while the 掛率 choice stands beside it.
constexpr int kNarrowFormulaNameWidth = 143;

}  // namespace

CHenkaritsuSettingDlg::CHenkaritsuSettingDlg(QWidget* parent) : CSekisanDialog(parent) {
    setWindowTitle(Tx(apptext::kHenkaritsuCaption));

    m_nameLabel = new QLabel(Tx(apptext::kHenkaritsuNameDesign), this);
    m_nameLabel->setObjectName(QStringLiteral("name"));
    m_nameLabel->setFrameShape(QFrame::Panel);
    m_nameLabel->setFrameShadow(QFrame::Sunken);

    // The two radios show the record's mode; the user does not choose it.
    m_tableRadio = new QRadioButton(Tx(masteredittext::kUseTableRadio), this);
    m_tableRadio->setObjectName(QStringLiteral("useTable"));
    m_formulaRadio = new QRadioButton(Tx(masteredittext::kUseFormulaRadio), this);
    m_formulaRadio->setObjectName(QStringLiteral("useFormula"));
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->addButton(m_tableRadio, 0);
    m_modeGroup->addButton(m_formulaRadio, 1);
    m_tableRadio->setEnabled(false);
    m_formulaRadio->setEnabled(false);

    // Row 0 and column 0 carry the headings (see FillGrid), so the record's cells sit at
    // 1..kColumns by 1..kRows.
    m_grid = new CSpreadSheet(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    MarkAsGrid(m_grid);
    m_grid->SetMaxCols(CHenkaritsuRecord::kColumns);
    m_grid->SetMaxRows(CHenkaritsuRecord::kRows);
    m_grid->SetColKind(-1, CSpreadSheet::CellKind::Number);
    m_grid->SetColWidth(-1, 9);
    connect(m_grid, &CSpreadSheet::LeaveCell, this, &CHenkaritsuSettingDlg::OnLeaveCell);
    connect(m_grid, &CSpreadSheet::BlockSelected, this, &CHenkaritsuSettingDlg::OnBlockSelected);
    connect(m_grid, &CSpreadSheet::Change, this, &CHenkaritsuSettingDlg::OnCellChanged);
    // Clicks on a heading (column 0 or row 0) choose nothing. Any other click counts as a cell
    // choice, even without a move.
    connect(m_grid, &CSpreadSheet::Click, this, [this](int col, int row) {
        if (col >= 1 && row >= 1) NoteCellChoice();
    });

    m_kubunNote = new QLabel(Tx(masteredittext::kKubunNote), this);
    m_kubunNote->setObjectName(QStringLiteral("kubunNote"));
    m_kubunNote->setVisible(false);

    std::tie(m_formulaNameLabel, m_formulaNameEdit) =
        MakeTextField(Tx(masteredittext::kFormulaNameLabel), "formulaName");
    std::tie(m_formulaLabel, m_formulaEdit) = MakeTextField(Tx(masteredittext::kFormulaLabel), "formula");
    // The range is the int32 range divided by 10000, since the value is stored ×10000: 214748.3647
    // × 10000 = 2147483647.
    std::tie(m_llLabel, m_llEdit) = MakeNumberField(Tx(apptext::kHenkaritsuLLLabel), "ll",
                                                    CZo_Edit::DoubleRule(12, 4, -214748.3648, 214748.3647));
    m_unitEdit = MakeField("unit", CZo_Edit::TextRule());
    m_llEdit->setFixedWidth(120);
    m_unitEdit->setFixedWidth(100);

    m_applyNote = new QLabel(Tx(apptext::kHenkaritsuApplyNote), this);
    m_applyNote->setObjectName(QStringLiteral("applyNote"));
    m_applyNote->setWordWrap(true);
    m_applyReplace = new QRadioButton(Tx(apptext::kHenkaritsuApplyReplace), this);
    m_applyReplace->setObjectName(QStringLiteral("applyReplace"));
    m_applyMultiply = new QRadioButton(Tx(apptext::kHenkaritsuApplyMultiply), this);
    m_applyMultiply->setObjectName(QStringLiteral("applyMultiply"));
    m_applyGroup = new QButtonGroup(this);
    m_applyGroup->addButton(m_applyReplace, 0);
    m_applyGroup->addButton(m_applyMultiply, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{m_applyNote, m_applyReplace, m_applyMultiply})
        w->setVisible(false);
    // The click goes straight into m_applyMode, which GetApplyMode returns, whether or not the
    // dialog then ends by "次へ".
    connect(m_applyGroup, &QButtonGroup::idClicked, this, [this](int id) {
        m_applyChoice = id;
        m_applyMode = id;
    });

    m_rowsNote = new QLabel(this);
    m_rowsNote->setObjectName(QStringLiteral("rowsNote"));
    m_rowsNote->setWordWrap(true);
    m_rowsNote->setVisible(false);

    auto* remarksLabel = new QLabel(Tx(masteredittext::kRecordRemarksLabel), this);
    m_remarksEdit = new QPlainTextEdit(this);
    m_remarksEdit->setObjectName(QStringLiteral("remarks"));
    m_remarksEdit->setReadOnly(true);
    m_remarksEdit->setFixedHeight(m_remarksEdit->fontMetrics().lineSpacing() * 3 + 12);
    // All three palette groups are set, so the text stays blue when the window is inactive or the
    // field is disabled.
    QPalette blue = m_remarksEdit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        blue.setColor(group, QPalette::Text, QColor(0, 0, 255));
    m_remarksEdit->setPalette(blue);

    m_next = new QPushButton(Tx(apptext::kHenkaritsuNext), this);
    m_next->setObjectName(QStringLiteral("next"));
    m_next->setDefault(true);
    connect(m_next, &QPushButton::clicked, this, &QDialog::accept);
    m_back = new QPushButton(Tx(apptext::kHenkaritsuBack), this);
    m_back->setObjectName(QStringLiteral("back"));
    // done(kBack) ends the dialog without going through accept, so m_item keeps the slot as it was
    // given.
    connect(m_back, &QPushButton::clicked, this, [this] { done(kBack); });
    m_cancel = new QPushButton(Tx(dialogtext::kCancel), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setEnabled(false);
    m_cancel->setVisible(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Name, the table between its two mode radios, then the formula block and the remarks.
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(Tx(masteredittext::kRecordNameLabel), this));
    nameRow->addWidget(m_nameLabel, 1);
    auto* formula = new QGridLayout;
    formula->addWidget(m_formulaNameLabel, 0, 0);
    formula->addWidget(m_formulaNameEdit, 0, 1);
    formula->addWidget(m_formulaLabel, 1, 0);
    formula->addWidget(m_formulaEdit, 1, 1);
    auto* apply = new QVBoxLayout;
    apply->setSpacing(2);
    apply->addWidget(m_applyNote);
    apply->addWidget(m_applyReplace);
    apply->addWidget(m_applyMultiply);
    formula->addLayout(apply, 0, 2, 2, 1);
    formula->setColumnStretch(1, 1);
    formula->setColumnStretch(2, 1);
    auto* llRow = new QHBoxLayout;
    llRow->addWidget(m_llLabel);
    llRow->addWidget(m_llEdit);
    llRow->addWidget(m_unitEdit);
    llRow->addStretch();
    auto* remarks = new QHBoxLayout;
    remarks->addWidget(remarksLabel, 0, Qt::AlignTop);
    remarks->addWidget(m_remarksEdit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_rowsNote, 1);
    buttons->addStretch();
    buttons->addWidget(m_next);
    buttons->addWidget(m_back);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(m_tableRadio);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_kubunNote);
    layout->addWidget(m_formulaRadio);
    layout->addLayout(formula);
    layout->addLayout(llRow);
    layout->addLayout(remarks);
    layout->addLayout(buttons);
    // Every page has one layout: the 式 row the 掛率 page hides and the apply choice it may show
    // keep their room on every page.
    for (QWidget* w : std::initializer_list<QWidget*>{m_formulaLabel, m_formulaEdit, m_applyNote, m_applyReplace,
                                                      m_applyMultiply}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    resize(660, 620);
}

// Keeps the slot arrays indexed in range: a slot of -1 reads as 0, and one past the end reads as
// kRateSlots - 1.
int CHenkaritsuSettingDlg::Slot() const { return std::clamp(m_slot, 0, CSekisanItem::kRateSlots - 1); }

void CHenkaritsuSettingDlg::FillGrid() {
    // The indices col - 1 and row - 1 map the 0-based title arrays onto the 1-based grid cells
    // that follow the heading row and column.
    for (int col = 1; col <= CHenkaritsuRecord::kColumns; ++col)
        m_grid->SetCellText(col, 0, Heading(m_record.m_columnTitles[col - 1]));
    for (int row = 1; row <= CHenkaritsuRecord::kRows; ++row)
        m_grid->SetCellText(0, row, Heading(m_record.m_rowTitles[row - 1]));
    for (int col = 1; col <= CHenkaritsuRecord::kColumns; ++col)
        for (int row = 1; row <= CHenkaritsuRecord::kRows; ++row) ShowCell(col, row);
}

// The 1000.0 scale matches the one OnCellChanged reads back with, so a value shown and read back
// again agrees.
void CHenkaritsuSettingDlg::ShowCell(int col, int row) { ShowScaledCell(*m_grid, col, row, m_record.GetCell(col, row), 1000.0); }

void CHenkaritsuSettingDlg::OnInitDialog() {
    const int slot = Slot();
    m_nameLabel->setText(QString::fromStdString(m_record.m_name));
    FillGrid();

    // The mode comes from the record alone, and nothing in the dialog changes it afterwards.
    m_mode = m_record.m_mode;
    CheckButton(m_modeGroup, m_mode);
    m_formulaNameEdit->SetText(QString::fromStdString(m_record.m_formulaName));
    m_formulaEdit->SetText(QString::fromStdString(m_record.m_formula));
    m_unitEdit->SetText(QString::fromStdString(m_record.m_unit));
    m_remarks = QString::fromStdString(m_record.m_remarks);
    m_remarksEdit->setPlainText(m_remarks);
    m_applyChoice = m_applyMode;
    CheckButton(m_applyGroup, m_applyChoice);

    // LL: the item's value, else the record's default, else 0; a group 掛率 starts empty where
    // the record has a default.
    int32_t ll = m_item.m_nLL[slot];
    // Example: the item's LL is unset and the record's default is 12500, so the field shows 1.25.
    // With no default it shows 0. In group mode on the 掛率 record with a default, it stays unset
    // and the field opens empty.
    if (IsUnset(ll)) {
        if (m_groupMode == 1 && m_record.m_code == kKakeritsuCode && !IsUnset(m_record.m_llDefault))
            ll = kUnset;
        else
            ll = IsUnset(m_record.m_llDefault) ? 0 : m_record.m_llDefault;
    }
    // Rows that differ also open the field empty, even where the item or record gives a value.
    if (IsUnset(ll) || Mixed())
        m_llEdit->clear();
    else
        m_llEdit->SetDouble(ll / 10000.0);
    // Taken after the field is filled, so a 掛率 refused in accept goes back to this opening text,
    // empty or not.
    m_llOpened = m_llEdit->text();

    // The cell: the item's choice, else the record's standard cell, else (1, 1).
    int col = m_item.m_nRateCol[slot];
    if (IsUnset(col)) col = m_record.m_standardColumn;
    if (IsUnset(col)) col = 1;
    int row = m_item.m_nRateRow[slot];
    if (IsUnset(row)) row = m_record.m_standardRow;
    // Row -1 is what accept stores for a kubun record. It, and a standard row of -1, open on row
    // 1.
    if (IsUnset(row) || row == -1) row = 1;
    // The start and end corners match, so the opening choice is a single cell.
    m_curCol = m_endCol = col;
    m_curRow = m_endRow = row;
    m_grid->SelectCell(col, row);
    // Rows that differ: no cell stands chosen until the user picks one.
    m_choiceMade = !Mixed();
    if (Mixed()) {
        m_grid->clearSelection();
        // Any hold other than Differ here is SomeWithout, since Same never reaches this branch.
        m_rowsNote->setText(Tx(m_rowsHold == RowsHold::Differ ? apptext::kHenkaritsuRowsDiffer
                                                              : apptext::kHenkaritsuRowsWithout));
        m_rowsNote->setVisible(true);
    }

    Highlight();
    UpdateControlState();
    if (FormulaMode()) {
        // The LL field takes focus with its text selected, so typing replaces it.
        m_llEdit->setFocus();
        m_llEdit->selectAll();
    }

    if (m_record.m_code == kKakeritsuCode) {
        m_formulaLabel->setVisible(false);
        m_formulaEdit->setVisible(false);
        const int32_t kakeritsu = GetKakeritsu();
        // The replace/multiply choice is skipped only when the item's 掛率 is exactly 1.0 (10000),
        // or is unset outside group mode. A value of 12000 (1.2), or unset in group mode, shows
        // it.
        const bool ask = !(kakeritsu == kKakeritsuOne || (IsUnset(kakeritsu) && m_groupMode == 0));
        if (ask) {
            for (QWidget* w : std::initializer_list<QWidget*>{m_applyNote, m_applyReplace, m_applyMultiply})
                w->setVisible(true);
            // The narrower field leaves room for the apply choice in the formula grid's third
            // column.
            m_formulaNameEdit->setFixedWidth(kNarrowFormulaNameWidth);
        }
    }
}

void CHenkaritsuSettingDlg::Highlight() {
    // Only table mode on a kubun record with a cell chosen is painted. Every cell is reset to
    // black on white, then the current column alone turns white on blue.
    if (FormulaMode() || !m_record.m_kubunFlag || !m_choiceMade) return;
    m_grid->SetCellForeColor(-1, -1, kBlack);
    m_grid->SetCellBackColor(-1, -1, kWhite);
    m_grid->SetCellForeColor(m_curCol, -1, kWhite);
    m_grid->SetCellBackColor(m_curCol, -1, kBlue);
}

void CHenkaritsuSettingDlg::UpdateControlState() {
    // The formula texts and the unit stay read-only in both modes; only LL can be typed.
    m_formulaNameEdit->setReadOnly(true);
    m_formulaEdit->setReadOnly(true);
    m_unitEdit->setReadOnly(true);
    if (m_backAsCancel == 1) m_back->setText(Tx(dialogtext::kCancel));
    m_back->setEnabled(m_backEnabled != 0);

    const bool kubun = m_record.m_kubunFlag != 0;
    if (FormulaMode()) {
        m_formulaNameLabel->setEnabled(true);
        m_formulaLabel->setEnabled(true);
        m_llEdit->setEnabled(true);
        m_grid->SetSelBackColor(kFormulaSelection);
        m_grid->SetSelBorderColor(kFormulaSelection);
        // The grid is disabled in formula mode, so no cell can be picked while LL is the value
        // taken.
        m_grid->setEnabled(false);
        if (kubun) {
            m_kubunNote->setVisible(true);
            m_kubunNote->setEnabled(false);
        }
        m_llLabel->setEnabled(true);
    } else {
        // In table mode, "次へ" is enabled before any choice, for a record whose standard row is -1,
        // for a kubun record, or when the chosen cell holds a value. For example, an unset cell
        // (2, 3) on a plain record disables it. Formula mode leaves the button as it is.
        m_next->setEnabled(!m_choiceMade || m_record.m_standardRow == -1 ||
                           !IsUnset(m_record.GetCell(m_curCol, m_curRow)) || kubun);
        m_formulaNameLabel->setEnabled(false);
        m_formulaLabel->setEnabled(false);
        for (CZo_Edit* field : {m_formulaNameEdit, m_formulaEdit, m_llEdit, m_unitEdit}) field->setEnabled(false);
        m_grid->SetSelBackColor(kTableSelection);
        m_grid->SetSelBorderColor(kTableSelection);
        m_grid->setEnabled(true);
        if (kubun) {
            m_kubunNote->setVisible(true);
            m_kubunNote->setEnabled(true);
        }
        m_llLabel->setEnabled(false);
    }
}

void CHenkaritsuSettingDlg::OnLeaveCell(int, int, int newCol, int newRow, bool&) {
    // A -1 keeps that axis as it was. The start and end corners move together, so leaving a cell
    // always ends on a single cell.
    if (newRow != -1) m_curRow = m_endRow = newRow;
    if (newCol != -1) m_curCol = m_endCol = newCol;
    NoteCellChoice();
}

void CHenkaritsuSettingDlg::NoteCellChoice() {
    m_choiceMade = true;
    Highlight();
    UpdateControlState();
}

void CHenkaritsuSettingDlg::OnBlockSelected(int col, int row, int col2, int row2) {
    // accept writes only the block's first corner (m_curCol, m_curRow); the end corner is kept but
    // never stored in the item.
    m_curRow = row;
    m_curCol = col;
    m_endRow = row2;
    m_endCol = col2;
    NoteCellChoice();
}

void CHenkaritsuSettingDlg::OnCellChanged(int col, int row) {
    // An emptied cell reads 0, which counts as a value. A number the table cannot hold is refused
    // and the cell shows its value again.
    if (const auto value = ScaledCellValue(*m_grid, col, row, 1000.0))
        m_record.SetCell(col, row, *value);
    else
        ShowCell(col, row);
    // Run again so "次へ" follows the new value: a cell emptied to 0 now counts as holding one.
    UpdateControlState();
}

void CHenkaritsuSettingDlg::accept() {
    // "次へ" is refused while the button is disabled (a table cell without a value).
    if (!m_next->isEnabled()) return;
    const int slot = Slot();
    // Read once, and used both by the 掛率 check and by the write below.
    const bool typed = HoldsNumber(m_llEdit);
    if (FormulaMode() && typed && m_record.m_code == kKakeritsuCode &&
        DoubleToLong(m_llEdit->GetDouble() * 10000.0) <= 0) {
        // A 掛率 multiplies the price: 0 or below is refused and the field put back.
        AfxMessageBox(apptext::kKakeritsuNotAboveZero, MsgButtons::Ok, MsgIcon::Exclamation);
        m_llEdit->setText(m_llOpened);
        m_llEdit->setFocus();
        m_llEdit->selectAll();
        return;
    }
    // Rows that differ and nothing chosen: the item's slot stays as it was.
    if (FormulaMode() ? Mixed() && !typed : !m_choiceMade) {
        m_choiceMade = false;
        // The dialog still ends with IDOK here; the caller tells this case apart through
        // HasChoice.
        CSekisanDialog::accept();
        return;
    }
    m_choiceMade = true;
    if (FormulaMode()) {
        // A formula choice clears the slot's cell, so the slot holds a cell or an LL, never both.
        m_item.m_nRateCol[slot] = kUnset;
        m_item.m_nRateRow[slot] = kUnset;
        // A record without a formula takes no LL; an empty LL field gives none either.
        if (m_formulaEdit->IsEmpty() || !typed)
            m_item.m_nLL[slot] = kUnset;
        else
            m_item.m_nLL[slot] = DoubleToLong(m_llEdit->GetDouble() * 10000.0);
    } else {
        m_item.m_nRateCol[slot] = m_curCol;
        // A kubun record's choice is a whole column, as Highlight paints it, and is stored with
        // row -1.
        m_item.m_nRateRow[slot] = m_record.m_kubunFlag ? -1 : m_curRow;
        m_item.m_nLL[slot] = kUnset;
    }
    CSekisanDialog::accept();
}
