#pragma once
#include "lumolink_export.h"
#include "CGeneraLista.h"

#include <QHash>
#include <QSet>

#include <memory>

class VCapitolati;
class VCapitolatiArticoliTable;

// The generation of specification articles (GeneraCap) without its dialog:
// every listed article of the data banks is copied, with the chapters
// above it and the articles its text refers to, into the chosen
// specifications archive of the job (kind 4). Articles an earlier run
// generated are found again and kept; those no longer wanted are deleted,
// unless something outside refers to them, the user added to them, or an
// item of the list could not be reached. Every generated or matched
// article carries the reference "RvtCapARif§1".
class LUMOLINK_EXPORT CGeneraCap : public CGeneraLista {
public:
    CGeneraCap(CLumoServerApp *app, QString path);
    ~CGeneraCap() override;

    static QString Riferimento();

protected:
    long LookupArchivio(VdbDatabase *database, const QString &code) override;
    bool ApriSorgente(const QString &key, VdbDatabase *database, long idArchivio) override;
    void RilasciaSorgenti() override;
    void Genera() override;

private:
    VCapitolati *Target() const;
    void ChiudiRiferimenti(VCapitolatiArticoliTable &table);
    void CopyArticolo(int banca, VCapitolatiArticoliTable &source, long idSource);
    long TrovaTarget(int banca, VCapitolatiArticoliTable &source, long idSource, long parent, const QString &tipo);
    long RicodificaTipo(VdbDatabase *source, long idTipo);
    void SetRevitRif(long id, const QString &text);
    void CopyEditorRif(int banca, VCapitolatiArticoliTable &source, long idSource);
    void DeleteObsolete();
    bool IsGenerated(long id) const { return m_generati.contains(id); }

    QHash<QString, std::shared_ptr<VCapitolatiArticoliTable>> m_sorgenti;
    QHash<QString, long> m_mappa;   // "%d-%ld" bank, source id -> target id
    QHash<QString, long> m_codici;  // "%d-%s" bank, source code -> target id
    QSet<long> m_generati;          // target ids of the map
};
