#pragma once
// Small helpers the generations share.
#include "CQrzTextArchive.h"
#include "VdbColumn.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbRecordset.h"
#include "VProgress.h"
#include "VPromptHeadless.h"

#include <QList>
#include <QString>
#include <QThreadPool>
#include <QVariant>

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace Genera {

// Lengths of the plain description and of the code of the measurement
// module's rows and values.
constexpr int kDescrizioneView = 250;
constexpr int kCodice = 50;

// One line of a file for the add-in, with its CR LF.
inline void Riga(CQrzTextArchive &ar, const QString &text)
{
    ar.WriteString(text);
    ar.WriteString(u"\r\n");
}

// A column's value in any row of a recordset, without moving to it.
inline QVariant Buffered(const VdbRecordset &rs, VdbBookmark bm, const VdbColumn &column)
{
    QVariant v;
    rs.GetFieldBufferedValue(bm, rs.SetFieldBuffered(column), v);
    return v;
}

// Thrown out of a run when the user stops it from its progress window: no
// handler of a single item catches it, so the run's transaction goes back
// as a whole.
struct Annullato {
};

// Thrown out of a run whose transaction the database can no longer keep:
// the server dropped the connection (a restart) or refused a statement of
// it. Every later statement of the run would fail the same way, a message
// each, so no handler of a single item catches it: the run ends at its
// first failure and says why once (CGeneraTarget::Interrotta).
struct Interrotta {
    QString motivo;    // the reason, in the server's words for a database
    QString dettaglio; // the failure with its statement and place, for the log
};

// A failure that ends a whole run, as Interrotta tells it.
inline Interrotta Causa(const VException &e)
{
    const auto *database = dynamic_cast<const VdbException *>(&e);
    return {database && !database->engineText().isEmpty() ? database->engineText() : e.message(), e.fullMessage()};
}

// In a handler of a single item of a run that writes into `db`: the item's
// failure stays the item's (the handler counts it, shows it) and the run
// goes on, unless the run's transaction cannot be kept any more; then the
// run ends here, with the reason of the transaction's first failure.
inline void Prosegui(const VdbDatabase *db, const VException &e)
{
    if (!db || !db->IsTransactionSpoilt())
        return;
    Interrotta fine = Causa(e);
    if (!db->GetTransactionError().isEmpty())
        fine.motivo = db->GetTransactionError();
    throw fine;
}

// The same in a handler that shows the item's failure.
inline void Segnala(const VdbDatabase *db, const VException &e)
{
    Prosegui(db, e);
    e.ReportError();
}

// In a handler of an item the run cannot do without: a value every row
// names, a phase, article or unit that holds others, the reference that
// finds it again. The database refusing it (a trigger, a login without the
// right) refuses the run: it ends here with nothing kept, said once with
// the reason, rather than go on and leave a part of the structure, or a
// message for every item, behind a success.
[[noreturn]] inline void Fine(const VdbDatabase *db, const VException &e)
{
    Prosegui(db, e);
    throw Causa(e);
}

// For a scope: messages go to the program's log instead of the screen. What
// a run that failed does to put the archive back may fail as well while the
// server is out of reach; the user has been told why already.
class SoloLog {
public:
    SoloLog() : m_previous(VPrompt::Install(&m_log)) {}
    ~SoloLog() { VPrompt::Install(m_previous); }
    SoloLog(const SoloLog &) = delete;
    SoloLog &operator=(const SoloLog &) = delete;

private:
    VPromptHeadless m_log;
    VPrompt *m_previous;
};

// One step of a run: moves the progress on and ends the run when the user
// asked to stop. Without a progress nothing happens.
inline void Passo(VProgress *progress)
{
    if (progress && !progress->StepIt())
        throw Annullato();
}

// Lets the progress handle its window inside a long step.
inline void Controlla(VProgress *progress)
{
    if (progress && progress->CheckCancel())
        throw Annullato();
}

// Sorts a large list with the window answering between steps: runs of a
// few thousand entries sorted one by one, then merged pairwise. The order
// must be total (no two entries equal), as the result is then the same as
// one std::sort's.
template <class T, class Less>
void OrdinaAPassi(QList<T> &list, Less less, VProgress *progress)
{
    constexpr qsizetype kRun = 8192;
    const qsizetype n = list.size();
    const auto at = [&list](qsizetype i) { return list.begin() + i; };
    for (qsizetype i = 0; i < n; i += kRun) {
        Controlla(progress);
        std::sort(at(i), at(std::min(n, i + kRun)), less);
    }
    for (qsizetype width = kRun; width < n; width *= 2) {
        for (qsizetype i = 0; i + width < n; i += 2 * width) {
            Controlla(progress);
            std::inplace_merge(at(i), at(i + width), at(std::min(n, i + 2 * width)), less);
        }
    }
}

// Frees the tables a large run built on a worker thread: tables of 10^5
// entries free one block at a time, a wait the window would show. What is
// handed over must share nothing with what stays but implicitly shared data.
template <class... T>
void LiberaAParte(T &&...values)
{
    static_assert((!std::is_lvalue_reference_v<T> && ...), "hand the tables over with std::move");
    auto *held = new std::tuple<std::decay_t<T>...>(std::move(values)...);
    QThreadPool::globalInstance()->start([held] { delete held; });
}

// The start of a stage of a run with that many steps.
inline void Fase(VProgress *progress, const QString &title, qint64 steps)
{
    if (!progress)
        return;
    progress->SetTitle(title);
    progress->SetRange(0, qMax<qint64>(steps, 1));
    progress->SetPos(0);
    if (progress->CheckCancel())
        throw Annullato();
}

// The form in which texts compared without regard to case are kept as keys.
inline QString Folded(const QString &text)
{
    return text.toCaseFolded();
}

} // namespace Genera
