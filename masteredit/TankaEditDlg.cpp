/*
 * Edits the unit-price data: one grid row per trade (name, unit, kPrices price columns, remarks),
 * with the price columns headed by titles kept in m_tanka.m_columnTitles. Typed cells are written
 * into m_tanka by OnGridChange. Trade commands go through CNameEditDlg, and column commands shift
 * titles and prices together so each title stays with its prices. Changing or deleting a trade's
 * id rewrites the references in m_bukake and sets m_bukakeChanged. Every structural change ends in
 * Fill, which redraws from m_tanka and shrinks the selection to the current cell. Preview and
 * print use m_print, which can refuse to close the dialog.
 */
#include "masteredit/TankaEditDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogkit/DialogTexts.h"
#include "dialogkit/ImeStatus.h"
#include "dialogkit/NameEditDlg.h"
#include "dialogkit/TitleEditDlg.h"
#include "dialogkit/SpreadSheet.h"
#include "dialogkit/Tx.h"
#include "masteredit/EntryCodes.h"
#include "masteredit/GridBlock.h"
#include "masteredit/EditorButton.h"
#include "masteredit/MasterEditTexts.h"
#include "platform/Host.h"
#include "report/ReportTexts.h"

namespace {

constexpr double kRowHeight = 10.91;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kLabourColour = 0xFF0000;  // a Windows colour value: blue
// Number of price columns. Titles and each trade's prices are indexed 0 to kPrices-1, and
// PriceIndex maps grid columns onto that range.
constexpr int kPrices = CTankaRow::kPriceColumns;
constexpr int kHeadingMargin = 8;  // pixels a heading leaves free left and right together

// Maps a grid column to a 0-based price index: kFirstPriceCol gives 0, the next column gives 1.
int PriceIndex(int col) { return col - CTankaEditDlg::kFirstPriceCol; }

// Text broken into lines no wider than width.
QStringList WrapLines(const QString& text, const QFont& font, int width) {
    // QTextLayout hands out lines until the text is used up. Each line is limited to width, and
    // trimmed() drops the space at the break.
    QTextLayout layout(text, font);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// A price column's title as its heading shows it: a title wider than the column is broken into lines
// (first where it has spaces: "令和7年度" over "技術者単価（見本）"), so that it shows whole; the
// title itself is kept as typed.
QString WrapHeading(const QString& title, const QFont& font, int width) {
    // A title that fits is returned as typed. Otherwise each space-separated word is wrapped on
    // its own, so breaks fall at spaces first and inside a word only when the word alone is too
    // wide. SkipEmptyParts keeps doubled spaces from making blank lines.
    if (QFontMetrics(font).horizontalAdvance(title) <= width) return title;
    QStringList lines;
    for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts)) lines << WrapLines(word, font, width);
    return lines.join(QLatin1Char('\n'));
}
bool IsPriceCol(int col) { return col >= CTankaEditDlg::kFirstPriceCol && col <= CTankaEditDlg::kLastPriceCol; }
}  // namespace

CTankaEditDlg::CTankaEditDlg(QWidget* parent) : CSekisanDialog(parent) {
    setWindowTitle(Tx(masteredittext::kTankaEditCaption));
    auto* listLabel = new QLabel(Tx(masteredittext::kTankaListLabel), this);
    m_grid = new CSpreadSheet(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    // The remarks column is the last one. Rows stay at 0 until Fill knows the trade count.
    m_grid->SetMaxCols(kRemarksCol);
    m_grid->SetMaxRows(0);
    m_grid->SetColWidth(kNameCol, 20);
    m_grid->SetColWidth(kUnitCol, 6);
    for (int col = kFirstPriceCol; col <= kLastPriceCol; ++col) {
        m_grid->SetColKind(col, CSpreadSheet::CellKind::Number);
        m_grid->SetColWidth(col, 10);
    }
    m_grid->SetColWidth(kRemarksCol, 20);
    m_grid->SetCellText(kNameCol, 0, Tx(masteredittext::kShokushuNameLabel));
    m_grid->SetCellText(kUnitCol, 0, Tx(masteredittext::kItemUnitLabel));
    m_grid->SetCellText(kRemarksCol, 0, Tx(masteredittext::kItemRemarksLabel));

    m_titleButton = MakeEditorButton(this, masteredittext::kTitleChangeButton, "title");
    m_changeButton = MakeEditorButton(this, masteredittext::kTradeChangeButton, "change");
    m_addButton = MakeEditorButton(this, masteredittext::kTradeAddButton, "add");
    m_insertButton = MakeEditorButton(this, masteredittext::kTradeInsertButton, "insert");
    m_deleteButton = MakeEditorButton(this, masteredittext::kTradeDeleteButton, "delete");
    m_clearButton = MakeEditorButton(this, masteredittext::kClearButton, "clear");
    m_colInsertButton = MakeEditorButton(this, masteredittext::kColumnInsertButton, "colinsert");
    m_colDeleteButton = MakeEditorButton(this, masteredittext::kColumnDeleteButton, "coldelete");
    m_previewButton = MakeEditorButton(this, reporttext::kPrintPreviewButton, "preview");
    m_printButton = MakeEditorButton(this, reporttext::kPrintDotsButton, "print");
    auto [ok, cancel] = MakeOkCancelButtons();
    ok->setText(Tx(reporttext::kSaveAndClose));
    cancel->setText(Tx(dialogtext::kCancel));

    connect(m_titleButton, &QPushButton::clicked, this, &CTankaEditDlg::OnTitleChange);
    connect(m_changeButton, &QPushButton::clicked, this, &CTankaEditDlg::OnTradeChange);
    connect(m_addButton, &QPushButton::clicked, this, &CTankaEditDlg::OnTradeAdd);
    connect(m_insertButton, &QPushButton::clicked, this, &CTankaEditDlg::OnTradeInsert);
    connect(m_deleteButton, &QPushButton::clicked, this, &CTankaEditDlg::OnTradeDelete);
    connect(m_clearButton, &QPushButton::clicked, this, &CTankaEditDlg::OnClear);
    connect(m_colInsertButton, &QPushButton::clicked, this, &CTankaEditDlg::OnColumnInsert);
    connect(m_colDeleteButton, &QPushButton::clicked, this, &CTankaEditDlg::OnColumnDelete);
    connect(m_previewButton, &QPushButton::clicked, this, &CTankaEditDlg::OnPreview);
    connect(m_printButton, &QPushButton::clicked, this, &CTankaEditDlg::OnPrint);

    connect(m_grid, &CSpreadSheet::Click, this, [this](int col, int row) {
        // Re-clicking the current cell does not call MakeCurrent, so a block already selected
        // there is not shrunk to one cell.
        if (col > 0 && row > 0 && (col != m_currentCol || row != m_currentRow)) MakeCurrent(col, row);
        UpdateButtons();
        // A click on a price heading makes that column current on the current row and opens its
        // title dialog.
        if (row == 0 && col >= kFirstPriceCol && col <= kLastPriceCol) {
            MakeCurrent(col, m_currentRow);
            UpdateButtons();
            OnTitleChange();
        }
    });
    FollowGridCursor(*m_grid, *this, {m_currentCol, m_currentRow, m_blockCol2, m_blockRow2},
                     [this](int col, int row) { MakeCurrent(col, row); }, [this] { UpdateButtons(); },
                     [this] { OnClear(); });
    connect(m_grid, &CSpreadSheet::Change, this, &CTankaEditDlg::OnGridChange);

    QVBoxLayout* side = MakeEditorButtonColumn({m_titleButton, m_changeButton, m_addButton, m_insertButton, m_deleteButton, m_clearButton,
                           m_colInsertButton, m_colDeleteButton, m_previewButton, m_printButton}, ok, cancel);
    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addLayout(body, 1);
    resize(1000, 560);
}

void CTankaEditDlg::OnInitDialog() { Fill(); }

void CTankaEditDlg::Fill() {
    // Titles are refreshed first because column commands move them even when no trade changes.
    for (int i = 0; i < kPrices; ++i) ShowColumnTitle(kFirstPriceCol + i);
    m_count = m_tanka.GetCount();
    m_grid->SetMaxRows(m_count);
    for (int row = 1; row <= m_count; ++row) {
        m_grid->SetRowHeight(row, kRowHeight);
        m_grid->SetRow(row);
        m_grid->SetCol(-1);
        m_grid->SetAction(CSpreadSheet::kActionClearText);
    }
    for (int i = 0; i < m_count; ++i) {
        const CTankaRow& trade = *m_tanka.GetRow(i);
        const int row = i + 1;
        m_grid->SetRow(row);
        m_grid->SetCol(-1);
        // Rows whose m_kind is 1 are drawn in kLabourColour and all others in black. The colour is
        // set on the whole row before its cells are filled.
        m_grid->SetForeColor(trade.m_kind == 1 ? kLabourColour : kBlack);
        m_grid->SetCellText(kNameCol, row, Tx(trade.m_name));
        m_grid->SetCellText(kUnitCol, row, Tx(trade.m_unit));
        for (int p = 0; p < kPrices; ++p)
            if (!IsUnset(trade.m_prices[p])) m_grid->SetCellInt(kFirstPriceCol + p, row, trade.m_prices[p]);
        m_grid->SetCellText(kRemarksCol, row, Tx(trade.m_remarks));
    }
    // Selection is placed only when rows exist. The block is reset to the current cell either way.
    if (m_count > 0) m_grid->SelectCell(m_currentCol, m_currentRow);
    m_blockCol2 = m_currentCol;
    m_blockRow2 = m_currentRow;
    UpdateButtons();
}

void CTankaEditDlg::ShowColumnTitle(int col) {
    // The heading's text keeps clear of the section's edges.
    const int width = m_grid->columnWidth(col - 1) - kHeadingMargin;
    m_grid->SetCellText(col, 0, WrapHeading(Tx(m_tanka.m_columnTitles[PriceIndex(col)]), m_grid->font(), width));
}

bool CTankaEditDlg::OneColumn() const {
    // The column commands need a block exactly one column wide on a price column.
    return m_currentCol == m_blockCol2 && IsPriceCol(m_currentCol);
}
// The trade commands need a block exactly one row tall on a trade row, not the heading.
bool CTankaEditDlg::OneRow() const { return m_currentRow == m_blockRow2 && m_currentRow >= 1; }

void CTankaEditDlg::UpdateButtons() {
    if (m_count == 0) {
        // 職種追加 and the column commands keep the state they had.
        for (QPushButton* b : {m_titleButton, m_changeButton, m_insertButton, m_deleteButton, m_clearButton,
                               m_previewButton, m_printButton})
            b->setEnabled(false);
        return;
    }
    // Names and units are typed in Japanese, prices and remarks in figures.
    SetImeOpenStatus(m_grid, m_currentCol == kNameCol || m_currentCol == kUnitCol);
    for (QPushButton* b : {m_titleButton, m_colInsertButton, m_colDeleteButton}) b->setEnabled(OneColumn());
    // Add follows the same single-row rule as Change, Insert and Delete whenever trades exist.
    for (QPushButton* b : {m_changeButton, m_addButton, m_insertButton, m_deleteButton}) b->setEnabled(OneRow());
    for (QPushButton* b : {m_clearButton, m_previewButton, m_printButton}) b->setEnabled(true);
}

void CTankaEditDlg::MakeCurrent(int col, int row) {
    m_currentCol = col;
    m_currentRow = row;
    m_blockCol2 = col;
    m_blockRow2 = row;
}

CTankaRow* CTankaEditDlg::CurrentTrade() const {
    return m_currentRow >= 1 && m_currentRow <= m_count ? m_tanka.GetRow(m_currentRow - 1) : nullptr;
}

void CTankaEditDlg::OnGridChange(int col, int row) {
    if (row < 1 || row > m_count) return;
    CTankaRow& trade = *m_tanka.GetRow(row - 1);
    if (col == kNameCol)
        trade.m_name = m_grid->GetCellText(col, row).toStdString();
    else if (col == kUnitCol)
        trade.m_unit = m_grid->GetCellText(col, row).toStdString();
    else if (col == kRemarksCol)
        trade.m_remarks = m_grid->GetCellText(col, row).toStdString();
    else if (IsPriceCol(col))
        SetPrice(trade, col, row);
}

void CTankaEditDlg::SetPrice(CTankaRow& trade, int col, int row) {
    // A reference into the trade's array, so an accepted value is stored directly. A refused value
    // restores the cell from the kept price or leaves it blank if unset.
    int32_t& price = trade.m_prices[PriceIndex(col)];
    // A number the price cannot hold is refused and the cell shows the kept price again.
    if (const auto value = ScaledCellValue(*m_grid, col, row, 1.0))
        price = *value;
    else if (IsUnset(price))
        m_grid->ClearCellText(col, row);
    else
        m_grid->SetCellInt(col, row, price);
}

void CTankaEditDlg::OnTitleChange() {
    if (!IsPriceCol(m_currentCol)) return;
    const int index = PriceIndex(m_currentCol);
    CTitleEditDlg dialog(this);
    dialog.SetMode(CTitleEditDlg::TableTitle);
    // Only the lower title is used. The upper one is passed empty and disabled.
    dialog.SetTitles(QString(), Tx(m_tanka.m_columnTitles[index]));
    dialog.SetUpperEnabled(0);
    if (dialog.DoModal() != IDOK) return;
    QString title;
    dialog.GetTitles(nullptr, &title);
    // The title is stored as typed. ShowColumnTitle then wraps only the heading's display.
    m_tanka.m_columnTitles[index] = title.toStdString();
    ShowColumnTitle(m_currentCol);
}

namespace {
// Fills the name dialog from a trade and takes its values back.
void SeedNameDialog(CNameEditDlg& dialog, const CTankaRow& trade) {
    dialog.SetTarget(CNameEditDlg::Trade);
    dialog.SetName(Tx(trade.m_name));
    dialog.SetCode(trade.m_id);
    dialog.SetUnit(Tx(trade.m_unit));
    dialog.SetTankaKind(trade.m_kind);
    dialog.SetKanren(trade.m_related);
    dialog.SetYobi(Tx(trade.m_spare));
}
void TakeNameDialog(const CNameEditDlg& dialog, CTankaRow& trade) {
    trade.m_name = dialog.GetName().toStdString();
    trade.m_id = dialog.GetCode();
    trade.m_unit = dialog.GetUnit().toStdString();
    trade.m_kind = dialog.GetTankaKind();
    trade.m_related = dialog.GetKanren();
    trade.m_spare = dialog.GetYobi().toStdString();
}
}  // namespace

void CTankaEditDlg::OnTradeChange() {
    CTankaRow* trade = CurrentTrade();
    if (!trade) return;
    CNameEditDlg dialog(this);
    dialog.SetAction(CNameEditDlg::Rename);
    SeedNameDialog(dialog, *trade);
    if (dialog.DoModal() != IDOK) return;
    // An id another trade has would merge the two trades' 歩掛 references for good.
    if (!CheckEntryCode(dialog.GetCode(), kTankaCodeRange, m_count,
                        [this](int i) { return m_tanka.GetRow(i)->m_id; }, m_currentRow - 1))
        return;
    // References are rewritten only when the id actually changes. m_bukakeChanged is set only when
    // ReplaceTankaCode reports a replacement. This runs before TakeNameDialog, while trade->m_id
    // still holds the old id to search for.
    if (dialog.GetCode() != trade->m_id && m_bukake.ReplaceTankaCode(trade->m_id, dialog.GetCode()))
        m_bukakeChanged = 1;
    TakeNameDialog(dialog, *trade);
    Fill();
}

std::unique_ptr<CTankaRow> CTankaEditDlg::AskNewTrade(int action) {
    // A proposed id outside kTankaCodeRange (1000 to 1999 in the texts) is refused before any
    // dialog opens.
    const int id = m_tanka.GetNewRowId();
    if (!CheckFreeCode(id, kTankaCodeRange)) return nullptr;
    auto trade = std::make_unique<CTankaRow>();
    trade->m_id = id;
    CNameEditDlg dialog(this);
    dialog.SetAction(action);
    SeedNameDialog(dialog, *trade);
    if (dialog.DoModal() != IDOK) return nullptr;
    // -1 skips no row, so an id already used by any existing trade is refused.
    if (!CheckEntryCode(dialog.GetCode(), kTankaCodeRange, m_count,
                        [this](int i) { return m_tanka.GetRow(i)->m_id; }, -1))
        return nullptr;
    TakeNameDialog(dialog, *trade);
    return trade;
}

void CTankaEditDlg::OnTradeAdd() {
    if (auto trade = AskNewTrade(CNameEditDlg::Add)) {
        // AddRow returns the new trade's index, and +1 makes it the current grid row for Fill.
        m_currentRow = m_tanka.AddRow(std::move(trade)) + 1;
        Fill();
    }
}

void CTankaEditDlg::OnTradeInsert() {
    if (!CurrentTrade()) return;
    if (auto trade = AskNewTrade(CNameEditDlg::Insert)) {
        // The new trade takes the current index and the old trade moves down, so the current row
        // shows the new trade.
        m_tanka.InsertRow(m_currentRow - 1, std::move(trade));
        Fill();
    }
}

void CTankaEditDlg::OnTradeDelete() {
    const CTankaRow* trade = CurrentTrade();
    if (!trade) return;
    const std::string question = masteredittext::kDeleteTankaBefore + trade->m_name + masteredittext::kDeleteAfter;
    if (Host().MessageBox(question, masteredittext::kConfirmCaption, MsgButtons::YesNo, MsgIcon::Exclamation, 1) !=
        IDYES)
        return;
    // References in m_bukake to the deleted id are cleared to kUnset. This happens before
    // RemoveRow, while trade still points at the row being removed.
    if (m_bukake.ReplaceTankaCode(trade->m_id, kUnset)) m_bukakeChanged = 1;
    m_tanka.RemoveRow(m_currentRow - 1);
    // With 3 trades, deleting row 3 leaves 2 and makes row 2 current. Deleting the only trade
    // leaves 0, and max keeps the row at 1.
    if (m_currentRow > m_tanka.GetCount()) m_currentRow = std::max(1, m_currentRow - 1);
    Fill();
}

void CTankaEditDlg::OnClear() {
    const auto block = ClampGridBlock(m_currentCol, m_currentRow, m_blockCol2, m_blockRow2, kRemarksCol, m_count);
    if (!block) return;
    // Rows come from the block limited to columns up to kRemarksCol and rows up to m_count. Any
    // column other than name, unit and remarks is treated as a price column.
    for (int row = block->row1; row <= block->row2; ++row) {
        CTankaRow& trade = *m_tanka.GetRow(row - 1);
        for (int col = block->col1; col <= block->col2; ++col) {
            m_grid->ClearCellText(col, row);
            if (col == kNameCol)
                trade.m_name.clear();
            else if (col == kUnitCol)
                trade.m_unit.clear();
            else if (col == kRemarksCol)
                trade.m_remarks.clear();
            else
                trade.m_prices[PriceIndex(col)] = kUnset;
        }
    }
}

void CTankaEditDlg::OnColumnInsert() {
    if (!IsPriceCol(m_currentCol)) return;
    // For example, if kPrices were 4 (last = 3) and c = 1, entries 3←2 and 2←1 shift right, entry
    // 3's old value is lost, and entry 1 becomes empty, for titles and prices alike.
    const int c = PriceIndex(m_currentCol);
    constexpr int last = kPrices - 1;
    // The last column falls off the end: ask before its title or a price is lost.
    bool lastHolds = !m_tanka.m_columnTitles[last].empty();
    // The scan stops at the first trade holding a last-column price. No question is asked when
    // both the last title and every last-column price are empty.
    for (int i = 0; i < m_count && !lastHolds; ++i) lastHolds = !IsUnset(m_tanka.GetRow(i)->m_prices[last]);
    if (lastHolds &&
        AfxMessageBox(masteredittext::kAskDropLastColumn, MsgButtons::YesNo, MsgIcon::Exclamation) != IDYES)
        return;
    for (int p = last; p > c; --p) m_tanka.m_columnTitles[p] = m_tanka.m_columnTitles[p - 1];
    m_tanka.m_columnTitles[c].clear();
    for (int i = 0; i < m_count; ++i) {
        auto& prices = m_tanka.GetRow(i)->m_prices;
        for (int p = last; p > c; --p) prices[p] = prices[p - 1];
        prices[c] = kUnset;
    }
    Fill();
}

void CTankaEditDlg::OnColumnDelete() {
    if (!IsPriceCol(m_currentCol)) return;
    // Always asks, because the current column's title and prices are lost. Entries after it shift
    // left, and the last entry becomes empty.
    if (AfxMessageBox(masteredittext::kAskDeleteColumn, MsgButtons::YesNo, MsgIcon::Exclamation) != IDYES) return;
    const int c = PriceIndex(m_currentCol);
    constexpr int last = kPrices - 1;
    for (int p = c; p < last; ++p) m_tanka.m_columnTitles[p] = m_tanka.m_columnTitles[p + 1];
    m_tanka.m_columnTitles[last].clear();
    for (int i = 0; i < m_count; ++i) {
        auto& prices = m_tanka.GetRow(i)->m_prices;
        for (int p = c; p < last; ++p) prices[p] = prices[p + 1];
        prices[last] = kUnset;
    }
    Fill();
}

// Preview and print use m_tanka as currently edited, including changes not yet saved.
void CTankaEditDlg::OnPreview() { m_print.PreviewTankaList(m_tanka); }

void CTankaEditDlg::OnPrint() { m_print.PrintTankaList(m_tanka); }

void CTankaEditDlg::accept() {
    // RefuseWhilePreviewOpen returning true keeps the dialog open. Save-and-close and Cancel both
    // pass through this check.
    if (!m_print.RefuseWhilePreviewOpen()) CSekisanDialog::accept();
}

void CTankaEditDlg::reject() {
    if (!m_print.RefuseWhilePreviewOpen()) CSekisanDialog::reject();
}
