#pragma once
#include "lumolink_export.h"
#include "CGeneraModello.h"

#include "VSicurezzaRevitData.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CLumoServerApp;
class SicurezzaTree;
class VArchivi;
class VProgress;
class VSicurezza;

// The safety-phase generation of the automation method GeneraSic without
// its dialog: reads the exchange file, takes the safety plan the user chose
// and the grouping levels in their order, writes a group phase per
// grouping of the elements, copies the phases assigned to the elements
// under them, brings the zones of the phases in line with the model's
// levels, removes the phases whose grouping vanished and stores the
// grouping structure with the plan (fixed from then on).
class LUMOLINK_EXPORT CGenerateSicurezza {
public:
    // One entry of the list of grouping levels: code 1-5 and whether it is used.
    struct Livello {
        int codice = 0;
        bool checked = false;
    };

    CGenerateSicurezza(CLumoServerApp *app, QString path);
    ~CGenerateSicurezza();
    CGenerateSicurezza(const CGenerateSicurezza &) = delete;
    CGenerateSicurezza &operator=(const CGenerateSicurezza &) = delete;

    // Opening: reads the exchange file (a failure is shown) and, with a job
    // database, lists the five levels with the first three checked.
    // Whether the archive may then be chosen.
    int Inizializza();
    bool IsSelezioneAbilitata() const;
    bool IsOkAbilitato() const;

    // After the archive browser returned catalogue id `id` of the job
    // database (kind 5): releases the previous archive and opens this one;
    // a plan generated before shows its stored structure, which can no
    // longer be changed. 1 when a safety plan that may be written is chosen.
    int SelezionaArchivio(long id);
    bool IsStrutturaFissa() const { return m_strutturaFissa; }

    QList<Livello> &GetLivelli() { return m_livelli; }
    // Moves the entry one place up or down; its new index (unchanged when it cannot move).
    int Su(int index);
    int Giu(int index);
    static QString TestoLivello(int codice);
    // The preview of the grouping: one example text per checked level, each
    // nested in the one before.
    QStringList Anteprima() const;

    // Check box 6066: make zones from the model's levels.
    bool zone = false;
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

    // OK: the run; 1 when it ran (its own failures are shown), 0 when an
    // error escaped it or ended it with nothing kept.
    int OnOK();
    // The run; false when a failure ended it and nothing of it was kept
    // (the user has been told why).
    bool Generate();

    int GetResult() const { return m_nResult; }
    const CGeneraModello &GetModello() const { return m_modello; }
    VArchivi *GetArchivio() const { return m_pArchivio; }
    QString GetPercorsoArchivio() const { return m_strPercorso; }
    // The exchange file the add-in wrote.
    const QString &GetPath() const { return m_strPath; }
    struct Contatori {
        long gruppiCreati = 0;
        long gruppiAggiornati = 0;
        long copiate = 0;
        long ritrovate = 0;
        long eliminate = 0;
        long mantenute = 0;
        long nonRaggiunte = 0;
    };
    const Contatori &GetContatori() const { return m_contatori; }

private:
    void Rilascia();
    // The plan read again after a run went back, the levels as the user
    // left them; false while it cannot be (it is then read again first at
    // the next run).
    bool Riapri();
    void Rimuovi(VSicurezza &archive, SicurezzaTree &tree);

    CLumoServerApp *m_pApp;
    QString m_strPath;
    int m_nResult = 0;
    CGeneraModello m_modello;
    bool m_letto = false;
    VArchivi *m_pArchivio = nullptr;
    VSicurezza *m_pSicurezza = nullptr;
    VSicurezzaRevitData m_struttura;
    bool m_strutturaFissa = false;
    QList<Livello> m_livelli;
    QHash<QString, long> m_livelliZone;
    QString m_strPercorso;
    VProgress *m_pProgress = nullptr;
    std::function<void()> m_fine;
    bool m_bAnnullato = false;
    bool m_bRileggere = false; // the plan is to be read again before a run
    Contatori m_contatori;
    // The data banks of the last run that could not be read, and why.
    QStringList m_bancheIllegibili;
};
