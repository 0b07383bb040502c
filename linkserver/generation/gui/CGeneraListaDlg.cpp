/*
 * Shows how many items the engine holds and, after a run, sums up its counters. Mostra reads the
 * engine afresh at each call, so the label keeps no count of its own.
 */
#include "CGeneraListaDlg.h"
#include "GeneraTesti_p.h"

#include <QLabel>
#include <QVBoxLayout>

CGeneraListaDlg::CGeneraListaDlg(std::unique_ptr<CGeneraLista> motore, CLumoServerApp *app, int titolo, int tipo, QWidget *parent)
    : CGeneraDlgT(std::move(motore), app, titolo, {tipo}, parent)
{
    m_voci = new QLabel(this);
    m_voci->setObjectName(QStringLiteral("itemCount"));
    m_voci->setWordWrap(true);
    Corpo()->addWidget(m_voci);
    Corpo()->addStretch();
    resize(560, 150);
}

CGeneraListaDlg::~CGeneraListaDlg() = default;

void CGeneraListaDlg::Mostra()
{
    m_voci->setText(GeneraTesti::Testo(GeneraTesti::VociLista).arg(GetMotore().GetItems().size()));
}

QString CGeneraListaDlg::Riepilogo() const
{
    const CGeneraLista::Contatori &c = GetMotore().GetContatori();
    // Each arg fills the lowest-numbered marker left, so the order of the calls must match the
    // text.
    return GeneraTesti::Testo(GeneraTesti::CompletataLista).arg(c.create).arg(c.trovate).arg(c.eliminate).arg(c.mantenute);
}
