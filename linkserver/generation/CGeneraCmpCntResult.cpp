#include "CGeneraCmpCntResult.h"
#include "GeneraTesti_p.h"

#include "CQrzTextArchive.h"

namespace {

void line(CQrzTextArchive &ar, const QString &text)
{
    ar.WriteString(text);
    ar.WriteString(u"\r\n");
}

} // namespace

bool CGeneraCmpCntResult::WriteResultFile(const QString &path, const QList<CGeneraCmpCntArticoli::CChangedArtInfo> &modifiche,
                                          const QMap<int, quint8> &elementiModificati, const CGeneraModello &modello,
                                          const QString &database, long idArchivio, QString *error)
{
    return CQrzTextArchive::SaveFile(
        path,
        [&](CQrzTextArchive &ar) {
            for (const auto &c : modifiche) {
                line(ar, QStringLiteral("1"));
                for (long v : {long(c.oldBanca), c.oldArticolo, c.oldPrezzario, long(c.newBanca), c.newArticolo, c.newPrezzario})
                    line(ar, QString::number(v));
            }
            line(ar, QStringLiteral("0"));
            if (!modifiche.isEmpty()) {
                for (auto it = elementiModificati.cbegin(); it != elementiModificati.cend(); ++it) {
                    const CQrzElemInfo &e = modello.elementi.at(it.key());
                    line(ar, QStringLiteral("1"));
                    line(ar, e.elemKey);
                    line(ar, e.typeKey);
                }
            }
            line(ar, QStringLiteral("0"));
            line(ar, database);
            line(ar, QString::number(idArchivio));
            return true;
        },
        error);
}

QString CGeneraCmpCntResult::Report(const QString &archivio, const CGeneraCmpCntRighe::Contatori &c, long copiati)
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
    for (const auto &[id, count] : lines)
        if (count > 0)
            text += QStringLiteral("\r\n") + Testo(id).arg(count);
    text += QStringLiteral("\r\n\r\n") + Testo(ApriInQuarzel);
    return text;
}
