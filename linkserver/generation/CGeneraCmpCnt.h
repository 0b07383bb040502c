#pragma once
#include "lumolink_export.h"
#include "CGeneraCatGrid.h"
#include "CGeneraCmpCntArticoli.h"
#include "CGeneraCmpCntRighe.h"
#include "CGeneraModello.h"

#include "VMisureRevitData.h"

#include <QString>

#include <functional>

class CLumoServerApp;
class VArchivi;
class VMisure;
class VProgress;

// The measurement generation of the automation method GeneraCmpCnt without
// its dialog: reads the exchange file, takes the measurement archive the
// user chose and the mapping of its categories, generates, updates and
// deletes the quantity rows, writes the result file over the exchange file
// and asks whether to open the archive. The dialog shows and forwards.
//
// Operation result: 0 cancelled or failed, 1 generated and result file
// written, 4 as 1 with the user's wish to open the archive.
class LUMOLINK_EXPORT CGeneraCmpCnt {
public:
    CGeneraCmpCnt(CLumoServerApp *app, QString path);
    ~CGeneraCmpCnt();
    CGeneraCmpCnt(const CGeneraCmpCnt &) = delete;
    CGeneraCmpCnt &operator=(const CGeneraCmpCnt &) = delete;

    // Opening: reads the exchange file (a failure is shown; what was read
    // stays) and fills the grid with the attributes and project parameters.
    int Inizializza();

    // Choose-archive button: the job database is open and there are elements.
    bool IsSelezioneAbilitata() const;
    // OK: in addition an archive with its measurement object is chosen.
    bool IsOkAbilitato() const;

    // After the archive browser returned catalogue id `id` of the job
    // database (kinds 1 and 2): releases the previous archive, opens this
    // one, refuses it when it cannot be written, and fills the grid from
    // its stored mapping or its categories. 1 when an archive with a
    // measurement object is chosen.
    int SelezionaArchivio(long id);

    CGeneraCatGrid &GetGrid() { return m_grid; }
    // Check box 6014: copy the articles of job price lists too.
    bool copiaArticoli = false;
    // Check box 6016: report redirected article references in the result file.
    bool segnalaModifiche = false;
    // Filter mode 0-2; false (and unchanged) for another value.
    bool SetFiltro(int filtro);
    int GetFiltro() const { return m_filtro; }

    // OK: the run, then every archive the program keeps open is closed,
    // the chosen archive released and the own database opened again.
    // Returns the operation result.
    int OnOK();
    // The run alone; returns the operation result.
    int Genera();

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
    // Whether the last run ended on a failure with nothing written (the
    // user told why): the archive and the user's choices stay for another
    // OK, once the cause (a server away) is gone.
    bool IsFallita() const { return m_bFallita; }

    int GetResult() const { return m_nResult; }
    const CGeneraModello &GetModello() const { return m_modello; }
    const CGeneraCmpCntRighe::Contatori &GetContatori() const { return m_contatori; }
    long GetCopiati() const { return m_copiati; }
    QString GetPercorsoArchivio() const { return m_strPercorso; }
    // The exchange file the add-in wrote.
    const QString &GetPath() const { return m_strPath; }
    VArchivi *GetArchivio() const { return m_pArchivio; }
    VMisure *GetMisure() const { return m_pMisure; }
    // The text of the last summary shown.
    const QString &GetReport() const { return m_strReport; }

private:
    void Rilascia();
    // The chosen archive read again, the mapping on the screen as the user
    // left it; false while it cannot be (it is then read again first at
    // the next run).
    bool Riapri();
    void FineProgress();
    void CaricaMappatura();
    void Mappa(CGeneraCmpCntValori &valori);
    // Values and totals of the archive, stepping the progress; false when
    // the user stopped it.
    bool Ricalcola();

    CLumoServerApp *m_pApp;
    QString m_strPath;
    int m_nResult = 0;
    VArchivi *m_pArchivio = nullptr;
    VMisure *m_pMisure = nullptr;
    VMisureRevitData m_revitData;
    CGeneraModello m_modello;
    CGeneraCatGrid m_grid;
    int m_filtro = 0;
    QString m_strPercorso;
    CGeneraCmpCntRighe::Contatori m_contatori;
    long m_copiati = 0;
    QString m_strReport;
    QString m_motivo; // why the database refused rows, in its words
    VProgress *m_pProgress = nullptr;
    std::function<void()> m_fine;
    bool m_bAnnullato = false;
    bool m_bFallita = false;
    bool m_bRileggere = false; // the archive is to be read again before a run
};
