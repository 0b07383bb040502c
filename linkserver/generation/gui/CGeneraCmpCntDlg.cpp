/*
 * Shows the settings of the measurement engine and takes them back before a run. Mostra copies the
 * engine's state into the controls and Prendi does the reverse, so a Mostra without an earlier
 * Prendi drops what the user changed in the options or the filter.
 */
#include "CGeneraCmpCntDlg.h"
#include "CGeneraCatGridWnd.h"
#include "GeneraTesti_p.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CGeneraCmpCntDlg::CGeneraCmpCntDlg(CLumoServerApp *app, const QString &path, QWidget *parent)
    : CGeneraDlgT(std::make_unique<CGeneraCmpCnt>(app, path), app, GeneraTesti::TitoloCmpCnt, {1, 2}, parent)
{
    setObjectName(QStringLiteral("CGeneraCmpCntDlg"));
    SetPlacementName(QStringLiteral("LumoserverN-CGeneraCmpCntDlg"));
    m_elementi = new QLabel(this);
    m_elementi->setObjectName(QStringLiteral("elementCount"));
    m_grid = new CGeneraCatGridWnd(GetMotore().GetGrid(), this);
    m_copia = new QCheckBox(GeneraTesti::Testo(GeneraTesti::CopiaArticoli), this);
    m_copia->setObjectName(QStringLiteral("check6014"));
    m_segnala = new QCheckBox(GeneraTesti::Testo(GeneraTesti::SegnalaModifiche), this);
    m_segnala->setObjectName(QStringLiteral("check6016"));
    m_filtro = new QComboBox(this);
    m_filtro->setObjectName(QStringLiteral("combo6077"));
    // The filter texts have consecutive ids, and the row number is itself the filter value given
    // to SetFiltro: the third entry is filter 2.
    for (int i = 0; i < 3; ++i)
        m_filtro->addItem(GeneraTesti::Testo(GeneraTesti::FiltroBase + i));
    auto *filtro = new QHBoxLayout;
    auto *etichetta = new QLabel(GeneraTesti::Testo(GeneraTesti::Elementi), this);
    etichetta->setBuddy(m_filtro);
    filtro->addWidget(etichetta);
    filtro->addWidget(m_filtro, 1);
    Corpo()->addWidget(m_elementi);
    Corpo()->addWidget(m_grid, 1);
    Corpo()->addWidget(m_copia);
    Corpo()->addWidget(m_segnala);
    Corpo()->addLayout(filtro);
    resize(640, 660);
}

// Left to Qt, the grid would be deleted as a child only in the QWidget destructor, after the
// derived parts of the dialog are gone.
CGeneraCmpCntDlg::~CGeneraCmpCntDlg()
{
    // The grid shows the engine's rows: it goes before the engine.
    delete m_grid;
}

// False, when SetFiltro refuses the filter, makes accept return before anything is generated; the
// two options are already stored by then.
bool CGeneraCmpCntDlg::Prendi()
{
    // An attribute still in its editor counts.
    m_grid->Conferma();
    CGeneraCmpCnt &g = GetMotore();
    g.copiaArticoli = m_copia->isChecked();
    g.segnalaModifiche = m_segnala->isChecked();
    return g.SetFiltro(m_filtro->currentIndex());
}

// Runs on opening, after an archive choice and after a run that leaves the dialog open, so the
// grid is reloaded each time.
void CGeneraCmpCntDlg::Mostra()
{
    const CGeneraCmpCnt &g = GetMotore();
    m_elementi->setText(GeneraTesti::Testo(GeneraTesti::ElementiModello).arg(g.GetModello().elementi.size()));
    m_grid->Ricarica();
    m_copia->setChecked(g.copiaArticoli);
    m_segnala->setChecked(g.segnalaModifiche);
    m_filtro->setCurrentIndex(g.GetFiltro());
}
