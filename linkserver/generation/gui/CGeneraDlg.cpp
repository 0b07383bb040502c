#include "CGeneraDlg.h"
#include "GeneraTesti_p.h"
#include "CGeneraTarget.h"

#include "CLumoServerApp.h"

#include "VArchiviNames.h"
#include "VArchiviSelect.h"

#include "VCommand.h"
#include "VException.h"
#include "VProgress.h"
#include "VPrompt.h"
#include "VdbDatabase.h"
#include "VElidedLabel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {
QString Vfc(int id)
{
    return VResourceLanguage(QStringLiteral("vfc")).LoadString(id);
}
} // namespace

CGeneraDlg::CGeneraDlg(CLumoServerApp *app, int titolo, QList<int> tipi, QWidget *parent)
    : VResizableDialog(parent)
    , m_pApp(app)
    , m_tipi(std::move(tipi))
{
    setWindowTitle(GeneraTesti::Testo(titolo));
    setSizeGripEnabled(true);

    auto *etichetta = new QLabel(GeneraTesti::Testo(GeneraTesti::Archivio), this);
    // A long path is elided, whole in the tip: it never widens the dialog.
    m_percorso = new VElidedLabel(GeneraTesti::Testo(GeneraTesti::NessunArchivio), this);
    m_percorso->setObjectName(QStringLiteral("archivePath"));
    m_percorso->setFrameShape(QFrame::StyledPanel);
    m_scegli = new QPushButton(GeneraTesti::Testo(GeneraTesti::ScegliArchivio), this);
    m_scegli->setObjectName(QStringLiteral("chooseArchive"));
    connect(m_scegli, &QPushButton::clicked, this, &CGeneraDlg::OnSelArchivio);
    auto *riga = new QHBoxLayout;
    riga->addWidget(etichetta);
    riga->addWidget(m_percorso, 1);
    riga->addWidget(m_scegli);

    // Why nothing can be chosen is read whole: on as many lines as it takes.
    m_perche = new QLabel(this);
    m_perche->setObjectName(QStringLiteral("whyNoArchive"));
    m_perche->setWordWrap(true);
    m_perche->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_riprova = new QPushButton(GeneraTesti::Testo(GeneraTesti::RiprovaLavoro), this);
    m_riprova->setObjectName(QStringLiteral("retryJob"));
    connect(m_riprova, &QPushButton::clicked, this, &CGeneraDlg::OnRiprova);
    auto *perche = new QHBoxLayout;
    perche->addWidget(m_perche, 1);
    perche->addWidget(m_riprova, 0, Qt::AlignTop);
    m_perche->hide();
    m_riprova->hide();

    m_corpo = new QVBoxLayout;

    m_ok = new QPushButton(Vfc(300), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel = new QPushButton(Vfc(301), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // Enter on a button presses it, elsewhere OK (when it is enabled).
    for (QPushButton *b : {m_scegli, m_riprova, m_ok, m_cancel})
        b->setAutoDefault(true);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CGeneraDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CGeneraDlg::reject);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(m_ok);
    pulsanti->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(riga);
    layout->addLayout(perche);
    layout->addLayout(m_corpo, 1);
    layout->addLayout(pulsanti);
    m_ok->setEnabled(false);
    m_scegli->setEnabled(false);
}

CGeneraDlg::~CGeneraDlg() = default;

void CGeneraDlg::Log(const QString &text) const
{
    qCInfo(lcGenera).noquote() << QStringLiteral("%1: %2").arg(windowTitle(), text);
}

void CGeneraDlg::Carica()
{
    Log(QStringLiteral("window opened on \"%1\"").arg(File()));
    VCommand::Run([this] { Inizializza(); });
    Mostra();
    UpdateControls();
    // Work begins with the choice of the archive, or with the job
    // database tried again.
    if (m_scegli->isEnabled())
        m_scegli->setFocus();
    else if (!m_riprova->isHidden())
        m_riprova->setFocus();
}

void CGeneraDlg::showEvent(QShowEvent *event)
{
    VResizableDialog::showEvent(event);
    // The focus mark is drawn from the start, not only after a Tab: the
    // user sees where Enter goes.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void CGeneraDlg::UpdateControls()
{
    m_scegli->setEnabled(!m_bInCorso && IsSelezioneAbilitata());
    m_ok->setEnabled(!m_bInCorso && IsOkAbilitato());
    // A job database that did not open leaves the choice off: the line
    // under the archive's place says why, and so does the button's tip.
    VdbDatabase *db = m_pApp ? m_pApp->GetBancaDatiDatabase(0) : nullptr;
    const bool chiuso = m_pApp && (!db || !db->IsOpen());
    QString perche;
    if (chiuso) {
        // Without a reason (a database closed, not failed) no empty line.
        perche = GeneraTesti::Testo(GeneraTesti::LavoroNonAperto).arg(m_pApp->GetOwnDatabaseError().trimmed());
        perche.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    }
    m_scegli->setToolTip(perche);
    m_perche->setText(perche);
    m_perche->setVisible(chiuso);
    m_riprova->setVisible(chiuso);
    m_riprova->setEnabled(!m_bInCorso);
}

void CGeneraDlg::OnRiprova()
{
    // Tried now, as the user asked: a server still away leaves its
    // reason in the line.
    const bool aperto = m_pApp && m_pApp->TryOwnDatabaseAgain();
    Log(aperto ? QStringLiteral("try again: the job database is open now")
               : QStringLiteral("try again: the job database is still not open: %1").arg(m_pApp ? m_pApp->GetOwnDatabaseError() : QString()));
    UpdateControls();
    if (m_scegli->isEnabled())
        m_scegli->setFocus();
}

bool CGeneraDlg::SelezionaArchivio(long id)
{
    if (id <= 0)
        return false;
    int done = 0;
    // What the user set before the choice stays unless the archive brings its own.
    Prendi();
    try {
        done = Seleziona(id);
    } catch (const VException &e) {
        e.ReportError();
    }
    const QString percorso = Percorso();
    m_percorso->setText(percorso.isEmpty() ? GeneraTesti::Testo(GeneraTesti::NessunArchivio) : VArchiviShownPath(percorso));
    Mostra();
    UpdateControls();
    // The browser and the warnings of the choice have closed: the window
    // that had them is given the keyboard again, which the window system
    // may have left with no window at all, so that Enter reaches OK.
    if (isVisible() && QApplication::activeWindow() != this) {
        raise();
        activateWindow();
    }
    if (m_ok->isEnabled())
        m_ok->setFocus();
    return done != 0 && IsOkAbilitato();
}

void CGeneraDlg::OnSelArchivio()
{
    // A failure of the browser (its database's server gone) is told once
    // and leaves the dialog as it was.
    VCommand::Run([this] {
        VdbDatabase *db = m_pApp ? m_pApp->GetBancaDatiDatabase(0) : nullptr;
        if (db && db->IsOpen())
            SelezionaArchivio(VArchiviSelect(db, 1, m_tipi));
    });
    UpdateControls();
}

void CGeneraDlg::accept()
{
    if (m_bInCorso || !IsOkAbilitato() || !Prendi())
        return;
    m_bInCorso = true;
    UpdateControls();
    Log(QStringLiteral("OK: generating into %1").arg(NomeArchivio()));
    // The progress of the installed kind (its window with Cancel on the
    // desktop); it goes as soon as the archive is written, before the
    // generation shows what it did.
    std::unique_ptr<VProgress> progress = VProgress::Create();
    // Over this dialog, as its window manager keeps a child window.
    if (auto *window = dynamic_cast<QWidget *>(progress.get()))
        window->setParent(this, window->windowFlags());
    int result = 0;
    VCommand::Run([&] { result = Esegui(progress.get(), [&progress] { progress.reset(); }); });
    progress.reset();
    m_bInCorso = false;
    if (IsAnnullato()) {
        Log(QStringLiteral("cancel on the progress: the run stopped, the archive %1 is as it was").arg(NomeArchivio()));
        VPrompt::Current().MessageBox(GeneraTesti::Testo(GeneraTesti::Interrotta), VPrompt::MB_OK | VPrompt::MB_ICONINFORMATION);
    } else if (ChiudeDopo(result)) {
        if (const QString text = Riepilogo(); !text.isEmpty())
            VPrompt::Current().MessageBox(text, VPrompt::MB_OK | VPrompt::MB_ICONINFORMATION);
        Log(QStringLiteral("OK done: the window closes with result %1").arg(result));
        VResizableDialog::accept();
        return;
    } else {
        Log(QStringLiteral("OK ended without a result: the window stays open"));
    }
    Mostra();
    UpdateControls();
}

void CGeneraDlg::reject()
{
    if (m_bInCorso)
        return;
    Log(QStringLiteral("cancel: the window closed, nothing generated"));
    VResizableDialog::reject();
}
