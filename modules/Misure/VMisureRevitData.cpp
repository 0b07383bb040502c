/*
 * Resets the model mapping and turns it into bytes and back; Load must read the fields in exactly
 * the order Save writes them.
 */
#include "VMisureRevitData.h"

#include "VArchive.h"
#include "VException.h"

void VMisureRevitData::Azzera()
{
    for (int &c : categorie)
        c = 0;
    zona = 0;
    copia = 0;
    segnala = 0;
    riga.clear();
    filtro = -1;
}

QByteArray VMisureRevitData::Save() const
{
    QByteArray bytes;
    VArchive ar(&bytes, VArchive::store);
    ar << qint32(1);
    // The number of codes is not written, so a change of kCategorie changes the layout while the
    // version still says 1.
    for (int c : categorie)
        ar << qint32(c);
    ar << qint32(zona) << qint32(copia) << qint32(segnala) << riga << qint32(filtro);
    // Flushed here because the archive object is destroyed only after the return value has been
    // made.
    ar.Flush();
    return bytes;
}

bool VMisureRevitData::Load(const QByteArray &bytes)
{
    Azzera();
    try {
        QByteArray copy = bytes;
        VArchive ar(&copy, VArchive::load);
        qint32 version = 0;
        ar >> version;
        if (version != 1)
            return false;
        qint32 v = 0;
        for (int &c : categorie) {
            ar >> v;
            c = v;
        }
        qint32 z = 0, c = 0, s = 0, f = 0;
        ar >> z >> c >> s >> riga >> f;
        zona = z;
        copia = c;
        segnala = s;
        filtro = f;
        return true;
    } catch (const VException &) {
        // A stream that ends early may already have filled some categories, so the record is reset
        // again.
        Azzera();
        return false;
    }
}
