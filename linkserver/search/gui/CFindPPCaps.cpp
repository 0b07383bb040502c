/*
 * Builds one labelled edit and sends each change of its text straight to the search page through
 * SetText. UpdateControls runs last, when the edit exists, is the search field and is connected.
 */
#include "CFindPPCaps.h"

#include "CFindPageCaps.h"
#include "CFindTesti.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CFindPPCaps::CFindPPCaps(CFindPageCaps *page, QWidget *parent)
    : CFindPP(page, parent)
{
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("textEdit"));
    SetSearchField(m_text);
    QGridLayout *grid = CriteriaLayout();
    grid->addWidget(new QLabel(CFindTesti::Get(CFindTesti::Testo), this), 0, 0);
    grid->addWidget(m_text, 0, 1);
    grid->setColumnStretch(1, 1);
    connect(m_text, &QLineEdit::textChanged, page, &CFindPageCaps::SetText);
    UpdateControls();
}
