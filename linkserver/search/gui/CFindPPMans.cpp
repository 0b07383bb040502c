/*
 * Builds two combos and a text edit, lays them out in the grid and wires each to a setter of the
 * search page. Values flow one way, from widget to page, at every change.
 */
#include "CFindPPMans.h"
#include "CFindImages.h"

#include "CFindPageMans.h"
#include "CFindTesti.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CFindPPMans::CFindPPMans(CFindPageMans *page, QWidget *parent)
    : CFindPP(page, parent)
{
    m_where = new QComboBox(this);
    m_where->setObjectName(QStringLiteral("whereCombo"));
    m_where->addItems(CFindTesti::GetList({CFindTesti::ManCodice, CFindTesti::ManTitolo, CFindTesti::ManDescrizione}));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("typeCombo"));
    QList<int> images;
    // One call fills both lists, but images has no entry for the first type, so type 1 takes image
    // 0 and type 2 takes image 1.
    const QStringList types = CFindPageMans::TypeNames(&images);
    m_type->addItem(types.value(0));
    for (int i = 1; i < types.size(); ++i)
        m_type->addItem(CFindImages::Icon(CFindFamily::Mans, images.value(i - 1)), types.at(i));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("textEdit"));
    SetSearchField(m_text);

    QGridLayout *grid = CriteriaLayout();
    grid->addWidget(new QLabel(CFindTesti::Get(CFindTesti::Testo), this), 0, 0);
    grid->addWidget(m_text, 0, 1, 1, 3);
    grid->addWidget(new QLabel(CFindTesti::Get(CFindTesti::Dove), this), 1, 0);
    grid->addWidget(m_where, 1, 1);
    grid->addWidget(new QLabel(CFindTesti::Get(CFindTesti::Tipo), this), 1, 2);
    grid->addWidget(m_type, 1, 3);
    grid->setColumnStretch(3, 1);

    connect(m_where, &QComboBox::currentIndexChanged, page, &CFindPageMans::SetWhere);
    connect(m_type, &QComboBox::currentIndexChanged, page, &CFindPageMans::SetTypeEntry);
    connect(m_text, &QLineEdit::textChanged, page, &CFindPageMans::SetText);
    // Each combo selected its first entry while it was filled, before the connections existed, so
    // the page must be told the starting choices by hand.
    page->SetWhere(m_where->currentIndex());
    page->SetTypeEntry(m_type->currentIndex());
    UpdateControls();
}
