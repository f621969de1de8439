/*
 * Copies 工種 and 種別 of 歩掛 data from one master file into another. Two CKoshuShubetsuLists panes
 * show a source (m_source) and a destination (m_dest) for the 業務 picked in the combo, and arrow
 * buttons between them copy the current source 工種 or 種別 into the destination. Both panes get the
 * same 変化率, 単価 and 材料 masters and the same change flag, so detail views on either side read one
 * set of prices. Changes in the source decide which import buttons are enabled, and changes in the
 * destination redraw the legend. OnInitDialog fills the combo and opens both panes on the 業務 it
 * returns.
 */
#include "masteredit/BukakeImportDlg.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "dialogkit/Tx.h"
#include "masteredit/KoshuShubetsuLists.h"
#include "masteredit/MasterEditTexts.h"
#include "platform/Host.h"

namespace {
namespace t = masteredittext;

// Joins the fixed text around the item name into one yes/no question; any answer other than IDYES
// returns false.
bool Ask(const char* before, const std::string& name, const char* after) {
    return AfxMessageBox(before + name + after, MsgButtons::YesNo, MsgIcon::Question) == IDYES;
}
}  // namespace

CBukakeImportDlg::CBukakeImportDlg(QWidget* parent) : CSekisanDialog(parent) {
    setWindowTitle(Tx(t::kBukakeImportCaption));
    SetEnterKey(EnterKey::Ignored);

    // The 業務 row is built first because it creates m_gyomuCombo, which the connect below needs.
    QHBoxLayout* top = MakeBukakeGyomuRow(this, m_gyomuCombo);
    connect(m_gyomuCombo, &QComboBox::activated, this, [this](int index) { OnGyomuChosen(index); });

    m_sourceLists = new CKoshuShubetsuLists(QStringLiteral("source"), t::kSourceKoshuListTitle,
                                            t::kSourceShubetsuListTitle, this);
    m_sourceLists->SetFile(&m_source);
    m_sourceLists->SetDetailMasters(&m_henkaritsu, &m_tanka, &m_zairyo, &m_zairyoChanged);
    m_destLists = new CKoshuShubetsuLists(QStringLiteral("dest"), t::kDestKoshuListTitle, t::kDestShubetsuListTitle,
                                          this);
    m_destLists->SetFile(&m_dest);
    for (CKoshuShubetsuLists* lists : {m_sourceLists, m_destLists})
        lists->SetCoefficientRule(CKoshuShubetsuLists::CoefficientRule::Import);
    m_destLists->SetDetailMasters(&m_henkaritsu, &m_tanka, &m_zairyo, &m_zairyoChanged);
    // Only the source's current 工種 and 種別 matter to the buttons, and only the destination's 業務
    // matters to the legend.
    connect(m_sourceLists, &CKoshuShubetsuLists::StateChanged, this, [this] { UpdateImportButtons(); });
    connect(m_destLists, &CKoshuShubetsuLists::StateChanged, this, [this] { UpdateLegend(); });

    const QIcon arrow = style()->standardIcon(QStyle::SP_ArrowDown);
    auto importButton = [&](const char* text, const char* name) {
        auto* b = new QPushButton(arrow, Tx(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // A focused import button does not become the default button that Enter presses.
        b->setAutoDefault(false);
        return b;
    };
    m_importKoshu = importButton(t::kImportKoshuButton, "importKoshu");
    m_importShubetsu = importButton(t::kImportShubetsuButton, "importShubetsu");
    connect(m_importKoshu, &QPushButton::clicked, this, [this] { OnImportKoshu(); });
    connect(m_importShubetsu, &QPushButton::clicked, this, [this] { OnImportShubetsu(); });

    auto [ok, cancel] = MakeOkCancelButtons();
    QHBoxLayout* bottom = MakeBukakeBottomRow(this, m_legend.data(), m_legend.size(), ok, cancel);

    top->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addStretch();
    middle->addWidget(m_importKoshu);
    middle->addSpacing(40);
    middle->addWidget(m_importShubetsu);
    middle->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_sourceLists, 1);
    layout->addLayout(middle);
    layout->addWidget(m_destLists, 1);
    layout->addLayout(bottom);
    resize(1000, 800);
}

CBukakeImportDlg::~CBukakeImportDlg() = default;

void CBukakeImportDlg::OnInitDialog() {
    // FillBukakeGyomuCombo returns the 業務 code that both panes start on, each with 工種 and 種別 0.
    const int code = FillBukakeGyomuCombo(*m_gyomuCombo, m_dest, m_gyomuCodes);
    m_sourceLists->ShowGyomu(code, 0, 0);
    m_destLists->ShowGyomu(code, 0, 0);
}

void CBukakeImportDlg::OnGyomuChosen(int index) {
    const int code = m_gyomuCombo->itemData(index).toInt();
    // The destination's 業務 decides where both halves start.
    int koshu, shubetsu;
    FirstKoshuShubetsu(m_dest.FindGyomu(code), koshu, shubetsu);
    m_sourceLists->ShowGyomu(code, koshu, shubetsu);
    m_destLists->ShowGyomu(code, koshu, shubetsu);
}

void CBukakeImportDlg::UpdateImportButtons() {
    m_importKoshu->setEnabled(m_sourceLists->CurrentKoshu() != nullptr);
    m_importShubetsu->setEnabled(m_sourceLists->CurrentShubetsu() != nullptr);
}

void CBukakeImportDlg::UpdateLegend() {
    ShowBukakeLegend(m_legend.data(), m_destLists->GyomuCode());
}

void CBukakeImportDlg::OnImportKoshu() {
    const CBukakeKoshu* source = m_sourceLists->CurrentKoshu();
    CBukakeGyomu* dest = m_destLists->Gyomu();
    // Nothing is done when no source 工種 is chosen or no destination 業務 is shown.
    if (!source || !dest) return;
    // The copy is a separate object, so the source file is left as it was; it is handed to dest
    // only at the end, and each early return drops it.
    auto copy = std::make_unique<CBukakeKoshu>();
    copy->Copy(*source);
    if (!Ask(t::kKoshuDataBefore, copy->m_name, t::kAskImportAfter)) return;
    // A matching code, not a matching name, decides whether this is a replacement.
    int index = dest->FindKoshuIndex(copy->m_code);
    if (index >= 0) {
        if (Ask(t::kExistsKoshuBefore, copy->m_name, t::kExistsAfter)) {
            dest->SetKoshu(index, std::move(copy));
        } else {
            // Beside its namesake under the first free code of its 種類; without one (a fixed 工種, a
            // full range) the user is told so before being asked.
            const int code = NewKoshuCode(*dest, copy->GetCodeCategory());
            if (code == -1 || !Ask(t::kAddKoshuBefore, copy->m_name, t::kAddAfter)) return;
            // The prefix marks the added copy apart from its namesake, which keeps the old code.
            copy->m_name = t::kImportNamePrefix + copy->m_name;
            copy->m_code = code;
            index = dest->InsertNewKoshu(std::move(copy));
        }
    } else {
        index = dest->InsertNewKoshu(std::move(copy));
    }
    // The new or replaced 工種 becomes current in the destination, with 種別 0.
    m_destLists->ChooseKoshu(index, 0);
}

void CBukakeImportDlg::OnImportShubetsu() {
    const CBukakeShubetsu* source = m_sourceLists->CurrentShubetsu();
    CBukakeKoshu* dest = m_destLists->CurrentKoshu();
    if (!source || !dest) return;
    auto copy = std::make_unique<CBukakeShubetsu>();
    copy->Copy(*source);
    if (!Ask(t::kShubetsuDataBefore, copy->m_name, t::kAskImportAfter)) return;
    int index = dest->FindShubetsuIndex(copy->m_code);
    if (index >= 0) {
        if (Ask(t::kExistsShubetsuBefore, copy->m_name, t::kExistsAfter)) {
            dest->SetShubetsu(index, std::move(copy));
        } else {
            // Unlike the 工種 path, this path asks before it looks for a free code, and it reports a
            // full code range itself.
            if (!Ask(t::kAddShubetsuBefore, copy->m_name, t::kAddAfter)) return;
            const int code = dest->GetNewShubetsuCode();
            if (code == -1) {
                AfxMessageBox(t::kNoFreeShubetsuCode, MsgButtons::Ok, MsgIcon::Exclamation);
                return;
            }
            copy->m_name = t::kImportNamePrefix + copy->m_name;
            copy->m_code = code;
            index = dest->AddShubetsu(std::move(copy));
        }
    } else {
        index = dest->AddShubetsu(std::move(copy));
    }
    // The new or replaced 種別 becomes current under the destination's current 工種.
    m_destLists->ChooseShubetsu(index);
}

// Both panes share one print setup for their detail views.
void CBukakeImportDlg::SetDetailPrintSetup(const CBukakeDetailPrintSetup& setup) {
    m_sourceLists->SetDetailPrintSetup(setup);
    m_destLists->SetDetailPrintSetup(setup);
}
