#pragma once
#include "lumolink_export.h"
#include "CArticoliGrid.h"

#include <QList>
#include <QObject>
#include <QString>

class CAssignDataSite;

// The price-list database page apart from its window: the grid of the open
// price list and the choice of its price table (the archive's own prices
// first, then its further price tables in their order).
class LUMOLINK_EXPORT CArticoliBDPage : public QObject {
    Q_OBJECT
public:
    struct Prezzi {
        QString nome;
        long id = 0;
    };

    explicit CArticoliBDPage(CAssignDataSite *site, QObject *parent = nullptr);
    ~CArticoliBDPage() override;

    CArticoliGrid &GetGrid() { return m_grid; }
    CAssignDataSite *GetSite() const { return m_pSite; }

    // Opens a price list of a data bank with its default price table; the
    // price-table choice follows. Archive id 0 empties the choice only.
    void OpenArchivio(quint8 bancaDati, long idArchivio);
    // The price table chosen by its entry.
    void SelectPrezzi(int index);
    // The window closes: the archive with it.
    void OnClose();

    const QList<Prezzi> &GetPrezzi() const { return m_prezzi; }
    int GetCurSel() const { return m_curSel; }
    long GetIdPrezzi() const { return m_idPrezzi; }

signals:
    // The entries or the chosen entry changed.
    void prezziChanged();

private:
    CAssignDataSite *m_pSite;
    long m_idPrezzi = 0;
    CArticoliGrid m_grid;
    QList<Prezzi> m_prezzi;
    int m_curSel = -1;
};
