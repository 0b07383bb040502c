#pragma once
#include "lumolink_export.h"
#include "CBancheLette.h"
#include "VArchivi.h"
#include "VException.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class CLumoServerApp;
class VdbDatabase;
class VdbRecordset;
class VProgress;

// What the generations of specification articles (GeneraCap) and of
// maintenance units (GeneraMan) share, without their dialogs: the item-list
// file of the add-in, resolved item by item to the archive of its data bank
// that holds it, the cache of those source archives, the choice of the
// target archive of the job and the OK that runs the generation.
//
// Item-list file: records of three lines, "1", the data bank number and the
// item's internal code (GUID text); the first marker that is not "1" ends it.
class LUMOLINK_EXPORT CGeneraLista {
public:
    struct Voce {
        quint8 banca = 0;
        long idArchivio = 0;
        QString codeInternal;
    };
    struct Contatori {
        long create = 0;     // items copied into the target
        long trovate = 0;    // items found in the target from an earlier run
        long eliminate = 0;  // generated items deleted as obsolete
        long mantenute = 0;  // obsolete items kept for what they hold
    };

    // tipo: the kind of the target archive (4 or 7).
    CGeneraLista(CLumoServerApp *app, QString path, int tipo);
    virtual ~CGeneraLista();
    CGeneraLista(const CGeneraLista &) = delete;
    CGeneraLista &operator=(const CGeneraLista &) = delete;

    // Opening: reads the item list. A file that cannot be opened is an
    // error shown to the user; the list then stays empty.
    int Inizializza();
    int ReadItemList();

    // The choose button: the job database is open and the list is not empty.
    bool IsSelezioneAbilitata() const;
    // OK: in addition the chosen archive is of the target kind and may be written.
    bool IsOkAbilitato() const;
    // After the archive browser returned catalogue id `id` of the job
    // database: releases the previous archive and opens this one; it is the
    // target when it is of the kind and may be written. 1 when opened.
    int SelezionaArchivio(long id);

    // OK: runs the generation; 1 when it ran to its end, else 0 (a failure
    // is shown and nothing of the run is kept).
    int OnOK();

    // Progress of the run (none: no progress): stopping it ends the run,
    // leaves the archive as it was and the result at 0. `fine` is called
    // once the archive is written, before anything is shown.
    void SetProgress(VProgress *progress, std::function<void()> fine = {})
    {
        m_pProgress = progress;
        m_fine = std::move(fine);
    }
    // Whether the last run was stopped by the user.
    bool IsAnnullato() const { return m_bAnnullato; }

    int GetResult() const { return m_nResult; }
    const QList<Voce> &GetItems() const { return m_items; }
    QString GetPercorsoArchivio() const { return m_strPercorso; }
    // The exchange file the add-in wrote.
    const QString &GetPath() const { return m_strPath; }
    VArchivi *GetTarget() const { return m_pTarget; }
    // The archive chosen (the target when it may be written), or null.
    VArchivi *GetArchivio() const { return m_pArchivio; }
    // Items left out because their data bank or source archive could not be reached.
    int GetNonRaggiunti() const { return m_nonRaggiunti; }
    const Contatori &GetContatori() const { return m_contatori; }

protected:
    // The source archive id of the item with that code; 0 when none.
    virtual long LookupArchivio(VdbDatabase *database, const QString &code) = 0;
    // Opens the source of key "%d-%ld" into the cache unless it is there;
    // whether the cache now holds a source for it.
    virtual bool ApriSorgente(const QString &key, VdbDatabase *database, long idArchivio) = 0;
    virtual void RilasciaSorgenti() = 0;
    // The run proper, inside one transaction of the target database.
    virtual void Genera() = 0;

    // The target's rows before the run: only these can be found again.
    void Esistenti(VdbRecordset &target);
    // An item of the target the run met in place of a copy: found again,
    // once, when the target held it before the run (not when this run made it).
    void Ritrovata(long id);

    // The reference text of what a run generated: "<prefix>§1".
    static QString Riferimento(const char *prefisso);
    // The id of the source archive holding the item of that code: column of
    // the join, where the code is the one parameter; 0 when none.
    static long LookupCodice(VdbDatabase *database, const QString &code, const QString &column, const QString &from,
                             const QString &where);
    template <class T>
    T *TargetAs() const
    {
        return dynamic_cast<T *>(m_pTarget);
    }
    // Ties item `id` of the target to the model with reference table R
    // (its item column `colonna`), unless it is tied already.
    template <class R, class C>
    void ScriviRiferimento(long id, const QString &text, C R::*colonna)
    {
        if (!m_pTarget || id == 0 || text.isEmpty())
            return;
        try {
            R rif(m_pTarget->GetDatabase());
            rif.Open(m_pTarget->GetId(), id);
            if (rif.GetCount() == 0) {
                rif.AddNewLast(0);
                (rif.*colonna).SetValue(id);
                rif.m_Riferimento.SetValue(text);
                rif.Update();
            }
        } catch (const VException &e) {
            // Without its reference the next run would not find the item again.
            Fine(e);
        }
    }

    // In a handler of a single item of the run: see Genera::Prosegui and
    // Genera::Segnala (the run's transaction is the target's).
    void Prosegui(const VException &e) const;
    void Segnala(const VException &e) const;
    // An item the run cannot leave out: see Genera::Fine.
    [[noreturn]] void Fine(const VException &e) const;

    // Tells the items out of reach and which banks could not be read.
    void DiNonRaggiunti() const;
    static QString Chiave(int banca, long idArchivio) { return QStringLiteral("%1-%2").arg(banca).arg(idArchivio); }
    // An item's code in the form the tables keep; empty when it is no GUID.
    static QString CodiceGuid(const QString &code);
    // Keys of the source cache in the order the sources were opened.
    QStringList m_ordine;
    CLumoServerApp *m_pApp;
    VArchivi *m_pTarget = nullptr;
    Contatori m_contatori;
    int m_nonRaggiunti = 0;
    // The banks the list names, each opened once per reading of the list.
    CBancheLette m_banche;
    VProgress *m_pProgress = nullptr;

private:
    void Rilascia();
    // The chosen archive read again after a run went back; false while it
    // cannot be (it is then read again first at the next run).
    bool Riapri();

    QString m_strPath;
    int m_nTipo;
    int m_nResult = 0;
    QList<Voce> m_items;
    VArchivi *m_pArchivio = nullptr;
    QString m_strPercorso;
    std::function<void()> m_fine;
    bool m_bAnnullato = false;
    bool m_bRileggere = false; // the archive is to be read again before a run
    QSet<long> m_esistenti;
};
