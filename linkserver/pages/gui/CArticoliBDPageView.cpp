/*
 * Shows a page's price tables in a combo box above its grid and keeps the two in step. A choice in
 * the box goes straight to the page's SelectPrezzi, and the page's prezziChanged leads back to
 * FillCombo, which rebuilds the box from the page's list and current index. The constructor also
 * fills it once, for tables that were there before the connection.
 */
#include "CArticoliBDPageView.h"
#include "PagesTesti_p.h"

#include "CArticoliBDPage.h"
#include "CEmptyHint.h"

#include "VGridView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

CArticoliBDPageView::CArticoliBDPageView(CArticoliBDPage *page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_combo(new QComboBox(this))
    , m_grid(new VGridView(&page->GetGrid(), this))
{
    m_combo->setObjectName(QStringLiteral("combo6021"));
    m_grid->setObjectName(QStringLiteral("grid6022"));
    CEmptyHint::Install(m_grid, PagesTesti::Testo(PagesTesti::ApriElenco));
    auto *label = new QLabel(PagesTesti::Testo(PagesTesti::TabellaPrezzi), this);
    label->setBuddy(m_combo);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_combo, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(row);
    layout->addWidget(m_grid, 1);
    // activated comes only from the user's own choice, so refilling the box is not taken for a
    // selection.
    connect(m_combo, &QComboBox::activated, page, &CArticoliBDPage::SelectPrezzi);
    connect(page, &CArticoliBDPage::prezziChanged, this, &CArticoliBDPageView::FillCombo);
    FillCombo();
}

CArticoliBDPageView::~CArticoliBDPageView() = default;

void CArticoliBDPageView::FillCombo()
{
    // Clearing and refilling move the current index several times; listeners on the box hear none
    // of it.
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    for (const CArticoliBDPage::Prezzi &p : m_page->GetPrezzi())
        m_combo->addItem(p.nome, qlonglong(p.id));
    m_combo->setCurrentIndex(m_page->GetCurSel());
}

void CArticoliBDPageView::closeEvent(QCloseEvent *event)
{
    m_page->OnClose();
    QWidget::closeEvent(event);
}
