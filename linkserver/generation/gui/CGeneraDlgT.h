/*
 * Binds the shared dialog frame to a concrete engine: the frame's virtual steps are forwarded to
 * the engine object, which the dialog owns and destroys with itself. Derived dialogs reach the
 * same engine through GetMotore to fill their controls and read its counters, so the state of a
 * generation lives in one place.
 */
#pragma once
#include "CGeneraDlg.h"
#include "CGeneraTarget.h"

#include <memory>

// A generation dialog over its engine E, which offers the frame's steps
// under the same names (CGeneraCmpCnt, CGeneraLista, CGenerateSicurezza).
template <class E>
class CGeneraDlgT : public CGeneraDlg {
public:
    E &GetMotore() const { return *m_motore; }
    int GetResult() const override { return m_motore->GetResult(); }

protected:
    // The base is built before m_motore is set, so the frame's constructor must not need the
    // engine.
    CGeneraDlgT(std::unique_ptr<E> motore, CLumoServerApp *app, int titolo, QList<int> tipi, QWidget *parent)
        : CGeneraDlg(app, titolo, std::move(tipi), parent)
        , m_motore(std::move(motore))
    {
    }

    int Inizializza() override { return m_motore->Inizializza(); }
    bool IsSelezioneAbilitata() const override { return m_motore->IsSelezioneAbilitata(); }
    bool IsOkAbilitato() const override { return m_motore->IsOkAbilitato(); }
    int Seleziona(long id) override { return m_motore->SelezionaArchivio(id); }
    QString Percorso() const override { return m_motore->GetPercorsoArchivio(); }
    QString File() const override { return m_motore->GetPath(); }
    QString NomeArchivio() const override { return CGeneraTarget::Nome(m_motore->GetArchivio()); }
    int Esegui(VProgress *progress, std::function<void()> fine) override
    {
        // The progress window and callback are lent for this run only; the result is kept first so
        // that the engine lets go of them before returning.
        m_motore->SetProgress(progress, std::move(fine));
        const int result = m_motore->OnOK();
        m_motore->SetProgress(nullptr);
        return result;
    }
    bool IsAnnullato() const override { return m_motore->IsAnnullato(); }

private:
    std::unique_ptr<E> m_motore;
};
