/*
 * Lets the user tick and reorder the grouping levels of a safety plan and previews the grouping as
 * a tree. The engine holds the levels; the list is a copy that Mostra rebuilds, row i standing for
 * level i. Ticks reach the engine through OnCheck and moves through Sposta, and both end by
 * redrawing the preview from the engine's state.
 */
#include "CGenerateSicurezzaDlg.h"
#include "GeneraTesti_p.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CGenerateSicurezzaDlg::CGenerateSicurezzaDlg(CLumoServerApp *app, const QString &path, QWidget *parent)
    : CGeneraDlgT(std::make_unique<CGenerateSicurezza>(app, path), app, GeneraTesti::TitoloSicurezza, {5}, parent)
{
    setObjectName(QStringLiteral("CGenerateSicurezzaDlg"));
    SetPlacementName(QStringLiteral("LumoserverN-CGenerateSicurezzaDlg"));
    auto *gruppo = new QGroupBox(GeneraTesti::Testo(GeneraTesti::LivelliRaggruppamento), this);
    m_livelli = new QListWidget(gruppo);
    m_livelli->setObjectName(QStringLiteral("list6024"));
    m_su = new QPushButton(GeneraTesti::Testo(GeneraTesti::Su), gruppo);
    m_su->setObjectName(QStringLiteral("button6025"));
    m_giu = new QPushButton(GeneraTesti::Testo(GeneraTesti::Giu), gruppo);
    m_giu->setObjectName(QStringLiteral("button6027"));
    auto *anteprima = new QGroupBox(GeneraTesti::Testo(GeneraTesti::Anteprima), this);
    m_anteprima = new QTreeWidget(anteprima);
    m_anteprima->setObjectName(QStringLiteral("tree6062"));
    m_anteprima->header()->hide();
    m_anteprima->setFocusPolicy(Qt::NoFocus);
    m_zone = new QCheckBox(GeneraTesti::Testo(GeneraTesti::CreaZone), this);
    m_zone->setObjectName(QStringLiteral("check6066"));

    auto *lg = new QGridLayout(gruppo);
    lg->addWidget(m_livelli, 0, 0, 3, 1);
    lg->addWidget(m_su, 0, 1);
    lg->addWidget(m_giu, 1, 1);
    lg->setRowStretch(2, 1);
    auto *la = new QVBoxLayout(anteprima);
    la->addWidget(m_anteprima);
    auto *riga = new QHBoxLayout;
    riga->addWidget(gruppo, 1);
    riga->addWidget(anteprima, 1);
    Corpo()->addLayout(riga, 1);
    Corpo()->addWidget(m_zone);

    connect(m_su, &QPushButton::clicked, this, [this] { Sposta(true); });
    connect(m_giu, &QPushButton::clicked, this, [this] { Sposta(false); });
    connect(m_livelli, &QListWidget::itemChanged, this, &CGenerateSicurezzaDlg::OnCheck);
    connect(m_livelli, &QListWidget::currentRowChanged, this, &CGenerateSicurezzaDlg::FillPreview);
    resize(620, 400);
}

CGenerateSicurezzaDlg::~CGenerateSicurezzaDlg() = default;

bool CGenerateSicurezzaDlg::Prendi()
{
    // The level ticks are already in the engine by now, written by OnCheck as they change.
    GetMotore().zone = m_zone->isChecked();
    return true;
}

void CGenerateSicurezzaDlg::Mostra()
{
    CGenerateSicurezza &g = GetMotore();
    // With no current row Qt gives -1, which becomes the first row.
    const int corrente = qMax(0, m_livelli->currentRow());
    // Filling an item emits itemChanged. Without this flag, setData on a new item would run
    // OnCheck while its box is still unset, clearing the level's checked value before
    // setCheckState below reads it.
    m_bRiempie = true;
    m_livelli->clear();
    for (const CGenerateSicurezza::Livello &l : std::as_const(g.GetLivelli())) {
        auto *item = new QListWidgetItem(CGenerateSicurezza::TestoLivello(l.codice), m_livelli);
        item->setData(Qt::UserRole, l.codice);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(l.checked ? Qt::Checked : Qt::Unchecked);
    }
    // The old row is kept within the new list: row 3 of a list now holding two levels becomes row
    // 1.
    if (m_livelli->count() > 0)
        m_livelli->setCurrentRow(qMin(corrente, m_livelli->count() - 1));
    m_bRiempie = false;
    // A plan generated before keeps the structure of its first run.
    const bool libera = !g.IsStrutturaFissa() && m_livelli->count() > 0;
    for (QWidget *w : {static_cast<QWidget *>(m_livelli), static_cast<QWidget *>(m_su), static_cast<QWidget *>(m_giu)})
        w->setEnabled(libera);
    m_zone->setChecked(g.zone);
    FillPreview();
}

void CGenerateSicurezzaDlg::OnCheck()
{
    if (m_bRiempie)
        return;
    QList<CGenerateSicurezza::Livello> &livelli = GetMotore().GetLivelli();
    // Rows and levels are matched by position, so the list must keep the engine's order; the
    // double bound guards against differing lengths.
    for (int i = 0; i < m_livelli->count() && i < livelli.size(); ++i)
        livelli[i].checked = m_livelli->item(i)->checkState() == Qt::Checked;
    FillPreview();
}

void CGenerateSicurezzaDlg::Sposta(bool su)
{
    const int row = m_livelli->currentRow();
    if (row < 0)
        return;
    // The engine does the move and returns the row to select.
    const int nuova = su ? GetMotore().Su(row) : GetMotore().Giu(row);
    Mostra();
    // Mostra restores the old row number, which may now show another level, so the selection is
    // set after it.
    m_livelli->setCurrentRow(nuova);
    m_livelli->setFocus();
}

void CGenerateSicurezzaDlg::FillPreview()
{
    m_anteprima->clear();
    QTreeWidgetItem *padre = nullptr;
    for (const QString &text : GetMotore().Anteprima()) {
        // Each text goes under the one before, making a single branch: A, B, C gives A with child
        // B, and B with child C.
        auto *item = padre ? new QTreeWidgetItem(padre, {text}) : new QTreeWidgetItem(m_anteprima, {text});
        padre = item;
    }
    m_anteprima->expandAll();
}

QString CGenerateSicurezzaDlg::Riepilogo() const
{
    const CGenerateSicurezza::Contatori &c = GetMotore().GetContatori();
    // The args fill the markers in ascending number, so this order is tied to the text's
    // numbering.
    return GeneraTesti::Testo(GeneraTesti::CompletataSicurezza)
        .arg(c.gruppiCreati)
        .arg(c.gruppiAggiornati)
        .arg(c.copiate)
        .arg(c.ritrovate)
        .arg(c.eliminate);
}
