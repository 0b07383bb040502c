#pragma once
// Small helpers the generations share.
#include "CQrzTextArchive.h"
#include "VdbColumn.h"
#include "VdbRecordset.h"
#include "VProgress.h"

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
