/*
 * Puts the outcome of a generation into two forms, a text file and a summary. WriteResultFile
 * writes two lists, each entry opened by a "1" and each list closed by a "0", then the database
 * name and the archive id. Report goes through a fixed table of counters and leaves out those not
 * above 0. The two share no state and can be called in either order.
 */
#include "CGeneraCmpCntResult.h"
#include "Genera_p.h"
#include "GeneraTesti_p.h"

#include "CQrzTextArchive.h"

bool CGeneraCmpCntResult::WriteResultFile(const QString &path, const QList<CGeneraCmpCntArticoli::CChangedArtInfo> &modifiche,
                                          const QMap<int, quint8> &elementiModificati, const CGeneraModello &modello,
                                          const QString &database, long idArchivio, QString *error)
{
    return CQrzTextArchive::SaveFile(
        path,
        [&](CQrzTextArchive &ar) {
            for (const auto &c : modifiche) {
                Genera::Riga(ar, QStringLiteral("1"));
                // The archive ids are not among the six numbers. A change from bank 2, article 15,
                // price table 3 to bank 0, article 40, price table 7 gives 1, 2, 15, 3, 0, 40, 7.
                for (long v : {long(c.oldBanca), c.oldArticolo, c.oldPrezzario, long(c.newBanca), c.newArticolo, c.newPrezzario})
                    Genera::Riga(ar, QString::number(v));
            }
            Genera::Riga(ar, QStringLiteral("0"));
            // Without change records the file is just 0, 0, the database name and the archive id.
            if (!modifiche.isEmpty()) {
                for (auto it = elementiModificati.cbegin(); it != elementiModificati.cend(); ++it) {
                    // The map's key is an index into modello.elementi, so the model must be the
                    // one the map was made from; the map's value is not written.
                    const CQrzElemInfo &e = modello.elementi.at(it.key());
                    Genera::Riga(ar, QStringLiteral("1"));
                    Genera::Riga(ar, e.elemKey);
                    Genera::Riga(ar, e.typeKey);
                }
            }
            Genera::Riga(ar, QStringLiteral("0"));
            Genera::Riga(ar, database);
            Genera::Riga(ar, QString::number(idArchivio));
            return true;
        },
        error);
}

QString CGeneraCmpCntResult::Report(const QString &archivio, const CGeneraCmpCntRighe::Contatori &c, long copiati, const QString &motivo,
                                    const QStringList &banche)
{
    using namespace GeneraTesti;
    QString text = Testo(FileGenerato).arg(archivio) + QStringLiteral("\r\n") + Testo(RisultatiGenerazione) + QStringLiteral("\r\n");
    const QPair<int, long> lines[] = {{RigheCreate, c.create},
                                      {RigheAggiornate, c.aggiornate},
                                      {ArticoliCopiati, copiati},
                                      {RigheEliminate, c.eliminate},
                                      {RigheInErrore, c.errori},
                                      {RigheVincolate, c.vincolate},
                                      {AssegnazioniNonRaggiunte, c.nonRaggiunte},
                                      {ArticoliMancanti, c.mancanti},
                                      {ElementiSenzaChiave, c.senzaChiave}};
    for (const auto &[id, count] : lines) {
        if (count <= 0)
            continue;
        text += QStringLiteral("\r\n") + Testo(id).arg(count);
        // Why, in the database's words: the rows in error are not shown one by one.
        if (id == RigheInErrore && !motivo.isEmpty())
            text += QStringLiteral("\r\n") + motivo;
        // The reasons hang on their own counter: with no assignment left unreached they are not
        // shown, even when banche has entries.
        for (const QString &banca : banche) {
            if (id == AssegnazioniNonRaggiunte)
                text += QStringLiteral("\r\n") + banca;
        }
    }
    text += QStringLiteral("\r\n\r\n") + Testo(ApriInQuarzel);
    return text;
}
