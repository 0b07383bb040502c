#pragma once
#include "lumolink_export.h"

#include <QString>
#include <QStringList>

class CLumoServerApp;
class VdbDatabase;

// The data banks one run reads (0 the job, 1 and 2 the reference banks),
// each opened once. A bank that cannot be opened is written to the log once,
// with which bank, its file or server and why, and that text is kept for
// what the run tells the user at its end: its items are left out, never
// taken for items that are not there.
class LUMOLINK_EXPORT CBancheLette {
public:
    // `metodo`: the run's name in the log.
    CBancheLette(CLumoServerApp *app, QString metodo);

    // The bank's database; null for a bank that cannot be opened or a
    // number that names none.
    VdbDatabase *Banca(int bank);
    // One line per bank that could not be opened, as the user reads it.
    const QStringList &Motivi() const { return m_motivi; }
    // Every bank is tried again at its next use.
    void Reset();

private:
    CLumoServerApp *m_pApp;
    QString m_strMetodo;
    VdbDatabase *m_banche[3] = {};
    bool m_tentate[3] = {};
    QStringList m_motivi;
};
