#pragma once
#include "lumolink_export.h"
#include "CGeneraLista.h"

#include <QHash>
#include <QSet>

class VManutenzione;

// The generation of maintenance units (GeneraMan) without its dialog:
// every listed unit of the data banks' maintenance plans is copied with its
// own records into the chosen maintenance plan of the job (kind 7). Units
// an earlier run generated are found again by their internal code and
// kept; generated units this run did not reach are deleted, unless they
// hold what the user added or an item of the list could not be reached.
// Every generated or matched unit carries the reference "RvtManUTree§1".
class LUMOLINK_EXPORT CGeneraMan : public CGeneraLista {
public:
    CGeneraMan(CLumoServerApp *app, QString path);
    ~CGeneraMan() override;

    static QString Riferimento();

protected:
    long LookupArchivio(VdbDatabase *database, const QString &code) override;
    bool ApriSorgente(const QString &key, VdbDatabase *database, long idArchivio) override;
    void RilasciaSorgenti() override;
    void Genera() override;

private:
    VManutenzione *Target() const;
    void CopyUTTree(int banca, VManutenzione &source, long idSource);
    long TrovaTarget(int banca, VManutenzione &source, long idSource, long parent);
    void SetRevitRif(long id, const QString &text);
    void DeleteObsolete();
    bool IsGenerated(long id) const { return m_generati.contains(id); }

    QHash<QString, VArchivi *> m_sorgenti;
    // Both maps live as long as the generation: a new run after a failed
    // one starts with what the first found.
    QHash<QString, long> m_mappa;  // "%d-%ld" bank, source id -> target id
    QHash<QString, long> m_codici; // "%d-%s" bank, source code -> target id
    QSet<long> m_generati;
};
