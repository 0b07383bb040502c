/*
 * Lets the user search by number, code or text, with one edit for each mode. Every change in an
 * edit goes straight to the CFindPageArts, and TakeValues hands the values over once more when a
 * search is about to start. The mode's number, 0 to 2, is both the combo index and the position in
 * the array of edits, so the two orders must match.
 */
#include "CFindPPArts.h"

#include "CFindPageArts.h"
#include "CFindTesti.h"

#include "VNumberEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CFindPPArts::CFindPPArts(CFindPageArts *page, QWidget *parent)
    : CFindPP(page, parent), m_arts(page)
{
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("modeCombo"));
    m_mode->addItems(CFindTesti::GetList({CFindTesti::ModoNumero, CFindTesti::ModoCodice, CFindTesti::ModoTesto}));
    m_number = new VNumberEdit(this);
    m_number->setObjectName(QStringLiteral("numberEdit"));
    m_number->SetPattern(CFindPageArts::NumberFormat());
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("codeEdit"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("textEdit"));

    QGridLayout *grid = CriteriaLayout();
    grid->addWidget(new QLabel(CFindTesti::Get(CFindTesti::CercaPer), this), 0, 0);
    grid->addWidget(m_mode, 0, 1);
    // The three edits share one place: only the mode's own is shown.
    grid->addWidget(m_number, 1, 0, 1, 2);
    grid->addWidget(m_code, 1, 0, 1, 2);
    grid->addWidget(m_text, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(m_mode, &QComboBox::currentIndexChanged, this, &CFindPPArts::OnSelchangeMode);
    connect(m_number, &QLineEdit::textChanged, this, [this](const QString &text) { m_arts->SetNumber(m_number->GetValue(), text.isEmpty()); });
    connect(m_code, &QLineEdit::textChanged, m_arts, &CFindPageArts::SetCode);
    connect(m_text, &QLineEdit::textChanged, m_arts, &CFindPageArts::SetText);
    m_mode->setCurrentIndex(0);
    // Entry 0 was current before the connection was made, so no signal comes and the other two
    // edits would stay visible without this call.
    OnSelchangeMode();
    // The base class calls this only on the page's Changed signal; the button needs its text from
    // the start.
    UpdateControls();
}

void CFindPPArts::OnSelchangeMode()
{
    const int mode = m_mode->currentIndex();
    if (mode < 0)
        return;
    QWidget *edits[] = {m_number, m_code, m_text};
    for (int i = 0; i < 3; ++i) {
        edits[i]->setVisible(i == mode);
        edits[i]->setEnabled(i == mode);
    }
    SetSearchField(edits[mode]);
    m_arts->SetMode(mode);
}

bool CFindPPArts::TakeValues()
{
    // The number is committed only in its own mode, so an unreadable one left in the hidden edit
    // can't block a search by code or text.
    if (m_mode->currentIndex() == 0) {
        if (!m_number->Commit())
            return false;
        m_arts->SetNumber(m_number->GetValue(), m_number->text().isEmpty());
    }
    m_arts->SetCode(m_code->text());
    m_arts->SetText(m_text->text());
    return true;
}
