/*
 * Dialog for a number and a title, with the title preset to the default DaikaName text.
 * OnInitDialog copies the held m_number and m_title into the fields, leaving the number field
 * empty when it is unset. OK and the serial button both store the fields through StoreFields
 * before closing; the serial button also raises the number by kSerialOffset.
 */
#include "app/DaikaNoDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppTexts.h"
#include "dialogkit/ImeStatus.h"
#include "dialogkit/Tx.h"
#include "report/ReportTexts.h"
#include "estimate/EstimateTexts.h"

CDaikaNoDlg::CDaikaNoDlg(QWidget* parent) : CSekisanDialog(parent), m_title(Tx(estimate_texts::DefaultDaikaName)) {
    setWindowTitle(Tx(apptext::kDaikaNoCaption));
    // Whole numbers below the serial offset: a stored number from it up asks for serial numbering.
    m_numberEdit = MakeField("number", CZo_Edit::IntRule(3, 0, calc::kLastDaikaNo));
    m_titleEdit = MakeField("title", CZo_Edit::TextRule());
    auto* hint = new QLabel(Tx(apptext::kDaikaNoHint), this);
    hint->setObjectName(QStringLiteral("hint"));
    auto [ok, cancel] = MakeOkCancelButtons();
    auto* serial = new QPushButton(Tx(apptext::kDaikaNoSerial), this);
    serial->setObjectName(QStringLiteral("serial"));
    connect(serial, &QPushButton::clicked, this, &CDaikaNoDlg::OnSerial);

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(Tx(reporttext::kNumberBefore), this));
    fields->addWidget(m_numberEdit);
    fields->addWidget(new QLabel(Tx(apptext::kDaikaNoAfter), this));
    fields->addWidget(m_titleEdit, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(hint);
    left->addStretch();
    LayOutBesideButtons(left, {ok, serial, cancel});
    m_numberEdit->setFixedWidth(80);
    resize(420, 110);
}

void CDaikaNoDlg::OnInitDialog() {
    if (!IsUnset(m_number)) m_numberEdit->SetInt(m_number);
    m_titleEdit->SetText(m_title);
    // Input method off for the numeric field; the selection lets typing replace the shown number.
    SetImeOpenStatus(m_numberEdit, false);
    m_numberEdit->setFocus();
    m_numberEdit->selectAll();
}

void CDaikaNoDlg::StoreFields(bool serial) {
    // The field's text decides: an emptied field removes the number.
    m_number = m_numberEdit->IsEmpty() ? kUnset : m_numberEdit->GetInt();
    // An empty field stays unset even with the serial button, while 12 becomes 12 + kSerialOffset.
    if (serial && !IsUnset(m_number)) m_number += kSerialOffset;
    m_title = m_titleEdit->GetText();
}

void CDaikaNoDlg::accept() {
    StoreFields(false);
    CSekisanDialog::accept();
}

void CDaikaNoDlg::OnSerial() {
    StoreFields(true);
    CSekisanDialog::accept();
}
