/*
 * Edits one bukake set held in m_set: a grid with one row per item (kind, material name, loss
 * rate, quantity or formula), plus three radio groups that choose each group's basis bits and
 * rate. Every grid edit and button writes into m_set and then calls FillGrid, which rebuilds every
 * row from m_set, so the grid keeps no values of its own. m_currentCol, m_currentRow and the
 * block's other corner track the cursor for the buttons. A click in the name column opens a
 * material selection dialog over m_zairyo, and that dialog's edits are kept. OnInitDialog reads
 * m_set, m_zairyo and m_shubetsuName, so those must be filled before it runs.
 */
#include "masteredit/HimokuDlg.h"
#include "dialogkit/Tx.h"
#include "master/MasterTexts.h"
#include "report/ReportTexts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "dialogkit/DialogTexts.h"
#include "dialogkit/SpreadSheet.h"
#include "masteredit/BukakeDetailCommon.h"
#include "masteredit/GridBlock.h"
#include "masteredit/EditorButton.h"
#include "masteredit/MasterEditTexts.h"
#include "masteredit/ShokushuSelectDlg.h"
#include "platform/Host.h"

namespace {
using namespace masteredittext;

// One radio group: its title, rate label, choices and the basis bits each choice stands for.
struct BasisGroup {
    // Group title text.
    const char* title;
    // Label beside the group's rate field.
    const char* rateLabel;
    // Choice text with its stored bits; the position in the list is the radio id.
    std::vector<std::pair<const char*, int>> choices;
};
// Groups are indexed 0..kGroups − 1. In every group the first choice stands for 0, so a radio id
// of 0 means no basis.
const BasisGroup& Group(int g) {
    static const BasisGroup kGroups[CHimokuDlg::kGroups] = {
        {kZ1Group, kMaterialRateLabel,
         {{kNoneEntry, 0}, {kBasisLabour, 1}, {kBasisRomu, 2}, {kBasisJinkenhi, 8}, {kBasisMaterial, 4}}},
        {kZ2Group, kMachineRateLabel,
         {{kNoneEntry, 0}, {kBasisLabour, 1}, {kBasisRomu, 2}, {kBasisJinkenhi, 8}, {kBasisMachine, 4}, {kBasisAll, 16}}},
        {kZ3Group, kExpenseRateLabel,
         {{kNoneEntry, 0}, {kBasisLabour, 1}, {kBasisRomu, 2}, {kBasisJinkenhi, 8}, {kBasisOther, 4}, {kBasisAll, 16}}},
    };
    return kGroups[g];
}
// The choice of a stored bit set: "なし" for 0 and for any set the group does not offer.
int RadioOfBits(int g, int32_t bits) {
    const auto& choices = Group(g).choices;
    for (size_t i = 1; i < choices.size(); ++i)
        if (choices[i].second == bits) return static_cast<int>(i);
    return 0;
}

// Row colours by kind: red, purple, blue-green (0x00BBGGRR).
constexpr COLORREF kKindColours[] = {0x0000FF, 0x800080, 0x808000};
// A 0x00BBGGRR colour as "#RRGGBB".
QString CssColour(COLORREF c) {
    // Swaps the byte order into hex text: 0x0000FF gives "#ff0000".
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}
// The material kind a choice opens on for an item without a material, by the item's kind.
constexpr int kMaterialKindOfItem[] = {3, 4, 5};
}  // namespace

CHimokuDlg::CHimokuDlg(QWidget* parent) : CSekisanDialog(parent) {
    setWindowTitle(Tx(kHimokuCaption));
    SetEnterKey(EnterKey::Ignored);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("shubetsu"));
    m_name->setFrameShape(QFrame::Panel);
    m_name->setFrameShadow(QFrame::Sunken);

    m_grid = new CSpreadSheet(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->SetMaxCols(kQuantityCol);
    // The grid starts with no item rows; FillGrid sizes it to the item count.
    m_grid->SetMaxRows(0);
    // The kind column offers three choices; the choice index is stored as the item's kind, 0..2,
    // and also picks the row colour.
    m_grid->SetColKind(kKindCol, CSpreadSheet::CellKind::Choice,
                       {Tx(mastertext::kZairyoKindZairyo), Tx(reporttext::kDaikaKikaiKeihi), Tx(reporttext::kKeihiSonota)});
    m_grid->SetColKind(kLossCol, CSpreadSheet::CellKind::Number);
    m_grid->SetCellText(kKindCol, 0, Tx(kHimokuKindHeading));
    m_grid->SetCellText(kNameCol, 0, Tx(kHimokuNameHeading));
    m_grid->SetCellText(kLossCol, 0, Tx(kLossRateHeading));
    m_grid->SetCellText(kQuantityCol, 0, Tx(kQuantityOrFormulaHeading));
    m_grid->SetColWidth(kKindCol, 14);
    m_grid->SetColWidth(kNameCol, 30);
    m_grid->SetColWidth(kLossCol, 9);
    m_grid->SetColWidth(kQuantityCol, 24);
    // The name comes from the material choice only.
    m_grid->SetRow(-1);
    m_grid->SetCol(kNameCol);
    m_grid->SetLock(true);

    m_addButton = MakeEditorButton(this, kHimokuAddButton, "add");
    m_insertButton = MakeEditorButton(this, kHimokuInsertButton, "insert");
    m_deleteButton = MakeEditorButton(this, kHimokuDeleteButton, "delete");
    m_clearButton = MakeEditorButton(this, kClearButton, "clear");
    m_upButton = MakeEditorButton(this, kHimokuUpButton, "up");
    m_downButton = MakeEditorButton(this, kHimokuDownButton, "down");
    auto [ok, cancel] = MakeOkCancelButtons();
    cancel->setText(Tx(dialogtext::kCancel));
    connect(m_addButton, &QPushButton::clicked, this, &CHimokuDlg::OnAdd);
    connect(m_insertButton, &QPushButton::clicked, this, &CHimokuDlg::OnInsert);
    connect(m_deleteButton, &QPushButton::clicked, this, &CHimokuDlg::OnDelete);
    connect(m_clearButton, &QPushButton::clicked, this, &CHimokuDlg::OnClear);
    connect(m_upButton, &QPushButton::clicked, this, &CHimokuDlg::OnUp);
    connect(m_downButton, &QPushButton::clicked, this, &CHimokuDlg::OnDown);

    auto* groups = new QHBoxLayout;
    for (int g = 0; g < kGroups; ++g) {
        const BasisGroup& group = Group(g);
        auto* box = new QGroupBox(Tx(group.title), this);
        auto* boxLayout = new QVBoxLayout(box);
        m_radios[g] = new QButtonGroup(this);
        for (size_t i = 0; i < group.choices.size(); ++i) {
            auto* radio = new QRadioButton(Tx(group.choices[i].first), box);
            // Names follow group and choice, for example z2_5 for group index 1, choice 5.
            radio->setObjectName(QStringLiteral("z%1_%2").arg(g + 1).arg(i));
            m_radios[g]->addButton(radio, static_cast<int>(i));
            boxLayout->addWidget(radio);
        }
        boxLayout->addStretch();
        // Rates hold two decimals; SetHundredths and GetHundredths convert between the field and
        // the stored hundredths.
        auto [label, field] = MakeNumberField(Tx(group.rateLabel), "rate", CZo_Edit::DoubleRule(8, 2, 0, 99999.99));
        field->setObjectName(QStringLiteral("rate%1").arg(g + 1));
        label->setParent(box);
        field->setParent(box);
        auto* rateRow = new QHBoxLayout;
        rateRow->addWidget(label);
        rateRow->addWidget(field);
        boxLayout->addLayout(rateRow);
        m_rateLabels[g] = label;
        m_rateFields[g] = field;
        // g is captured by value, so each group's handler knows which group it serves.
        connect(m_radios[g], &QButtonGroup::idClicked, this, [this, g](int id) { OnRadio(g, id); });
        groups->addWidget(box);
    }

    // Clicks outside the item rows are ignored. A click collapses the block to one cell, and
    // because the name column is locked, a click there is the way to pick a material.
    connect(m_grid, &CSpreadSheet::Click, this, [this](int col, int row) {
        if (row < 1 || row > m_set.GetHimokuCount()) return;
        m_currentCol = m_blockCol2 = col;
        m_currentRow = m_blockRow2 = row;
        UpdateButtons();
        if (col == kNameCol) ChooseMaterial(row);
    });
    FollowGridCursor(*m_grid, *this, {m_currentCol, m_currentRow, m_blockCol2, m_blockRow2},
                     [this](int col, int row) {
                         m_currentCol = m_blockCol2 = col;
                         m_currentRow = m_blockRow2 = row;
                     },
                     [this] { UpdateButtons(); }, [] {});
    connect(m_grid, &CSpreadSheet::Change, this, &CHimokuDlg::OnGridChange);

    auto* legend = new QGridLayout;
    const char* const legends[] = {kHimokuLegendMaterial, kLegendZ1, kHimokuLegendMachine,
                                   kLegendZ2,             kHimokuLegendOther, kHimokuLegendZ3};
    // Legends are laid out in pairs: even entries are the kind labels, coloured like their rows,
    // and odd entries sit plain beside them.
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(Tx(legends[i]), this);
        if (i % 2 == 0) label->setStyleSheet(QStringLiteral("color: ") + CssColour(kKindColours[i / 2]));
        legend->addWidget(label, i / 2, i % 2);
    }
    QVBoxLayout* side = MakeEditorButtonColumn({m_addButton, m_insertButton, m_deleteButton, m_clearButton, m_upButton, m_downButton}, ok, cancel);
    auto* left = new QVBoxLayout;
    left->addWidget(m_name);
    left->addWidget(m_grid, 1);
    left->addLayout(legend);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(groups);
    resize(900, 640);
}

void CHimokuDlg::OnInitDialog() {
    m_name->setText(QString::fromStdString(m_shubetsuName));
    for (int g = 0; g < kGroups; ++g) {
        // The radio index is kept apart from m_bases, so a stored bit set the group does not offer
        // shows as none but stays stored until a radio is clicked or OK is pressed.
        m_radioIndex[g] = RadioOfBits(g, m_set.m_bases[g]);
        CheckButton(m_radios[g], m_radioIndex[g]);
        bukakedetail::SetHundredths(m_rateFields[g], m_set.m_rates[g]);
    }
    FillGrid();
}

// Rows count from 1. Null outside 1..count, so callers use it as their bounds check.
CBukakeHimoku* CHimokuDlg::Item(int row) const {
    return row >= 1 && row <= m_set.GetHimokuCount() ? m_set.GetHimoku(row - 1) : nullptr;
}

// Clears all text, resizes the grid to the item count and fills each row from its item with redraw
// off. The material name appears only for an id above 0 that is found in m_zairyo. The loss
// appears only when set and not negative. The row colour follows the kind, with black for any kind
// outside 0..2.
void CHimokuDlg::FillGrid() {
    const int count = m_set.GetHimokuCount();
    m_grid->SetReDraw(false);
    m_grid->SetRow(-1);
    m_grid->SetCol(-1);
    m_grid->SetAction(CSpreadSheet::kActionClearText);
    m_grid->SetMaxRows(count);
    for (int row = 1; row <= count; ++row) {
        const CBukakeHimoku& item = *m_set.GetHimoku(row - 1);
        const int kind = item.m_values[0];
        m_grid->SetCellValueInt(kKindCol, row, kind);
        if (item.m_values[1] > 0)
            if (const CZairyoTankaItem* material = m_zairyo.FindItem(item.m_values[1]))
                m_grid->SetCellText(kNameCol, row, QString::fromStdString(material->m_name));
        const int32_t loss = item.m_values[2];
        // Loss is stored in hundredths: 250 shows 2.5.
        if (!IsUnset(loss) && loss >= 0) m_grid->SetCellDouble(kLossCol, row, loss / 100.0);
        if (!item.m_name.empty()) m_grid->SetCellText(kQuantityCol, row, QString::fromStdString(item.m_name));
        m_grid->SetRow(row);
        m_grid->SetCol(-1);
        m_grid->SetForeColor(kind >= 0 && kind <= 2 ? kKindColours[kind] : 0x000000);
    }
    m_grid->SetReDraw(true);
    if (count > 0) {
        // Keeps the cursor on an existing row, for example row 7 becomes row 5 when 5 items
        // remain. The column is left as it is.
        m_currentRow = std::clamp(m_currentRow, 1, count);
        m_grid->SelectCell(m_currentCol, m_currentRow);
    }
    UpdateButtons();
}

// A rate can be edited only when its group has a basis other than none. Clear needs both block
// corners in the loss column.
void CHimokuDlg::UpdateButtons() {
    for (int g = 0; g < kGroups; ++g) {
        const bool on = m_radioIndex[g] > 0;
        m_rateLabels[g]->setEnabled(on);
        m_rateFields[g]->setEnabled(on);
    }
    m_clearButton->setEnabled(m_currentCol == kLossCol && m_blockCol2 == kLossCol);
}

void CHimokuDlg::OnRadio(int group, int index) {
    m_radioIndex[group] = index;
    // The radio id indexes the group's choices directly.
    m_set.m_bases[group] = Group(group).choices[static_cast<size_t>(index)].second;
    UpdateButtons();
}

void CHimokuDlg::OnGridChange(int col, int row) {
    CBukakeHimoku* item = Item(row);
    if (!item) return;
    if (col == kKindCol) {
        // The kind stores the choice index of the cell.
        item->m_values[0] = m_grid->GetCellValueInt(col, row);
    } else if (col == kLossCol) {
        // An emptied cell unsets the loss; a number it cannot hold, or one below 0, is refused and
        // the refill shows the kept loss again.
        if (m_grid->GetCellText(col, row).isEmpty())
            item->m_values[2] = kUnset;
        else if (const auto loss = ScaledCellValue(*m_grid, col, row, 100.0, false))
            item->m_values[2] = *loss;
    } else if (col == kQuantityCol) {
        // The quantity or formula text is kept as the item's name.
        item->m_name = m_grid->GetCellText(col, row).toStdString();
    }
    // The grid is refilled after every change, so a refused loss shows its kept value again.
    FillGrid();
}

void CHimokuDlg::ChooseMaterial(int row) {
    CBukakeHimoku* item = Item(row);
    if (!item) return;
    const int32_t id = item->m_values[1];
    const CZairyoTankaItem* material = id > 0 ? m_zairyo.FindItem(id) : nullptr;
    const int itemKind = item->m_values[0];
    // Opens on the item's own material when it is found. Otherwise it opens on the material kind
    // picked by the item's kind.
    const int kind = material ? material->m_kind
                              : kMaterialKindOfItem[itemKind >= 0 && itemKind <= 2 ? itemKind : 0];
    CShokushuSelectDlg dialog(this);
    dialog.SetMode(CShokushuSelectDlg::kMaterialExpense);
    dialog.SetZairyoTankaFile(m_zairyo);
    // −1 when the item has no material found.
    dialog.SetMaterialItem(material ? id : -1, kind);
    if (dialog.DoModal() == IDOK) {
        int changed = -1;
        const CZairyoTankaFile& edited = dialog.GetZairyoTankaFile(&changed);
        const int chosen = dialog.GetSelection();
        // Every item edited in the selection dialog comes along, not only the chosen one.
        if (changed != -1) {
            m_zairyo = edited;
            // m_chosenMaterial takes the selection, or changed when no item was selected.
            m_chosenMaterial = IsUnset(chosen) ? changed : chosen;
        }
        // No selection clears the item's material. Otherwise the item stores the picked entry's
        // m_id, not its position; if GetItem finds nothing, the old id stays.
        if (IsUnset(chosen))
            item->m_values[1] = kUnset;
        else if (const CZairyoTankaItem* picked = m_zairyo.GetItem(chosen))
            item->m_values[1] = picked->m_id;
        FillGrid();
    }
    m_grid->setFocus();
}

// Refuses with the given message once the set holds kMaxItems. The position is clamped into
// 0..count, and a new default item goes there.
bool CHimokuDlg::AddOrInsert(int at, const char* refusal) {
    if (m_set.GetHimokuCount() >= kMaxItems) {
        AfxMessageBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    m_set.InsertHimoku(std::clamp(at, 0, m_set.GetHimokuCount()), std::make_unique<CBukakeHimoku>());
    FillGrid();
    m_grid->setFocus();
    return true;
}

void CHimokuDlg::OnAdd() { AddOrInsert(m_set.GetHimokuCount(), kCannotAdd); }

// Inserts before the current row; on row 1 it inserts at the front.
void CHimokuDlg::OnInsert() { AddOrInsert(m_currentRow - 1, kCannotInsert); }

// Asks first, putting the material name in place of "%s" (empty when there is none). After
// removing the last row, both cursor rows step back one, for example from 3 to 2, never below 1.
void CHimokuDlg::OnDelete() {
    const CBukakeHimoku* item = Item(m_currentRow);
    if (!item) return;
    const CZairyoTankaItem* material = item->m_values[1] > 0 ? m_zairyo.FindItem(item->m_values[1]) : nullptr;
    const QString question =
        Tx(kAskDeleteHimoku).replace(QStringLiteral("%s"), material ? QString::fromStdString(material->m_name) : QString());
    if (Host().MessageBox(question.toStdString(), kConfirmCaption, MsgButtons::YesNo, MsgIcon::Exclamation, 1) !=
        IDYES)
        return;
    m_set.RemoveHimoku(m_currentRow - 1);
    if (m_currentRow > m_set.GetHimokuCount()) {
        m_currentRow = std::max(1, m_currentRow - 1);
        m_blockRow2 = std::max(1, m_blockRow2 - 1);
    }
    FillGrid();
    m_grid->setFocus();
}

// Clears only the loss of each row in the block, whatever its columns. The block is cut to the
// item rows first, so an empty set or a heading-only block does nothing.
void CHimokuDlg::OnClear() {
    const auto block =
        ClampGridBlock(m_currentCol, m_currentRow, m_blockCol2, m_blockRow2, kQuantityCol, m_set.GetHimokuCount());
    if (!block) return;
    for (int row = block->row1; row <= block->row2; ++row) Item(row)->m_values[2] = kUnset;
    FillGrid();
}

// Swaps the item contents with the row above and moves the cursor with them, collapsing the block
// to that row.
void CHimokuDlg::OnUp() {
    if (m_currentRow < 2 || !Item(m_currentRow)) return;
    std::swap(*Item(m_currentRow), *Item(m_currentRow - 1));
    m_blockRow2 = --m_currentRow;
    FillGrid();
}

// Needs a next row. Swaps with it and follows the item down.
void CHimokuDlg::OnDown() {
    if (!Item(m_currentRow) || !Item(m_currentRow + 1)) return;
    std::swap(*Item(m_currentRow), *Item(m_currentRow + 1));
    m_blockRow2 = ++m_currentRow;
    FillGrid();
}

void CHimokuDlg::accept() {
    for (int g = 0; g < kGroups; ++g) {
        // checkedId is −1 when no radio is checked, which reads as none.
        const int index = m_radios[g]->checkedId() > 0 ? m_radios[g]->checkedId() : 0;
        m_set.m_bases[g] = Group(g).choices[static_cast<size_t>(index)].second;
        // A group without a basis stores its rate as unset, whatever its field holds.
        m_set.m_rates[g] = index > 0 ? bukakedetail::GetHundredths(m_rateFields[g]) : kUnset;
    }
    CSekisanDialog::accept();
}
