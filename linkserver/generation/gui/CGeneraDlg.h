#pragma once
#include "lumolink_gui_export.h"
#include "VResizableDialog.h"

#include <QList>

#include <functional>

class CLumoServerApp;
class QLabel;
class VElidedLabel;
class QPushButton;
class QVBoxLayout;
class VProgress;

// The frame every generation dialog shares: the target archive of the job
// (its path and the button that picks it, through the archive choice of
// the library), the dialog's own controls between, OK and Cancel. OK runs
// the generation with a progress window whose Cancel stops it and leaves
// the archive as it was; the dialog then stays open. The operation result
// is the generation's own, read once the dialog has closed.
//
// Enter on a button presses it; elsewhere it presses OK, which is enabled
// only once there is an archive to write. The button that has the focus
// shows it, from the first key on.
class LUMOLINK_GUI_EXPORT CGeneraDlg : public VResizableDialog {
    Q_OBJECT
public:
    ~CGeneraDlg() override;

    // Reads the file the add-in wrote and fills the dialog.
    void Carica();
    // Takes the archive of the job the user picked (catalogue id); false
    // when it is not one the generation can write.
    bool SelezionaArchivio(long id);
    // 0 cancelled or failed, 1 done (4 for measurements the user wants opened).
    virtual int GetResult() const = 0;

    // OK: the run.
    void accept() override;
    // Cancel: the dialog closes and nothing is generated; ignored while a
    // run is on (its progress has the Cancel that stops it).
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

    // titolo: text id of the caption; tipi: archive kinds offered.
    CGeneraDlg(CLumoServerApp *app, int titolo, QList<int> tipi, QWidget *parent);

    // Where the dialog puts its own controls.
    QVBoxLayout *Corpo() const { return m_corpo; }
    // Enables the buttons after a change of the dialog's own controls.
    void UpdateControls();

    // What the generation does; the dialog classes forward to their engine.
    virtual int Inizializza() = 0;
    virtual bool IsSelezioneAbilitata() const = 0;
    virtual bool IsOkAbilitato() const = 0;
    virtual int Seleziona(long id) = 0;
    virtual QString Percorso() const = 0;
    // The exchange file the add-in wrote.
    virtual QString File() const = 0;
    // The chosen archive as messages and the log name it.
    virtual QString NomeArchivio() const = 0;
    virtual int Esegui(VProgress *progress, std::function<void()> fine) = 0;
    virtual bool IsAnnullato() const = 0;
    // What a run that closes the dialog tells the user; empty: nothing.
    virtual QString Riepilogo() const { return {}; }
    // Whether a run that was not stopped closes the dialog.
    virtual bool ChiudeDopo(int result) const { return result != 0; }
    // The dialog's controls into the generation before a run; false keeps
    // the dialog as it is.
    virtual bool Prendi() { return true; }
    // The generation's state into the dialog's controls.
    virtual void Mostra() {}

private:
    void OnSelArchivio();
    // Tries the job database again (its server back since): the choice
    // comes on, without closing the dialog.
    void OnRiprova();
    // One line of the program's log about this window.
    void Log(const QString &text) const;

    CLumoServerApp *m_pApp;
    QList<int> m_tipi;
    VElidedLabel *m_percorso;
    QLabel *m_perche; // why no archive can be chosen, whole
    QPushButton *m_riprova; // tries the job database again
    QPushButton *m_scegli;
    QVBoxLayout *m_corpo;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    bool m_bInCorso = false;
};
