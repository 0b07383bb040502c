#pragma once
#include "lumolink_export.h"
#include "CGeneraCmpCntArticoli.h"
#include "CGeneraCmpCntRighe.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The end of a measurement generation: the result file written over the
// exchange file for the add-in, and the summary shown to the user.
class LUMOLINK_EXPORT CGeneraCmpCntResult {
public:
    // The redirected article references ("1" and six numbers each, then
    // "0"), the elements that carry them ("1", element key, type key each,
    // only when there are change records; then "0"), the name of the
    // archive's database and the archive id. The file is replaced whole or
    // not at all; false (with `error`) when it could not be written.
    static bool WriteResultFile(const QString &path, const QList<CGeneraCmpCntArticoli::CChangedArtInfo> &modifiche,
                                const QMap<int, quint8> &elementiModificati, const CGeneraModello &modello,
                                const QString &database, long idArchivio, QString *error = nullptr);
    // The summary: the archive generated (as CGeneraTarget::NomeMostrato names it),
    // one line per counter above 0 in a fixed order, and the question
    // whether to open the archive. `motivo`: why the database refused the
    // rows in error, given once under their count; `banche`: which data
    // banks could not be read and why, under the count of the assignments
    // not reached.
    static QString Report(const QString &archivio, const CGeneraCmpCntRighe::Contatori &contatori, long copiati,
                          const QString &motivo = {}, const QStringList &banche = {});
};
