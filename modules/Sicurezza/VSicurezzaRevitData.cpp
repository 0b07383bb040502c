/*
 * Turns the five code and checked pairs into a versioned byte stream and back; a load zeroes the
 * pairs before it reads, so a refused stream leaves none of the earlier values.
 */
#include "VSicurezzaRevitData.h"

#include "VArchive.h"
#include "VException.h"

void VSicurezzaRevitData::Azzera()
{
    for (int i = 0; i < kLivelli; ++i) {
        codice[i] = 0;
        checked[i] = 0;
    }
}

QByteArray VSicurezzaRevitData::Save() const
{
    QByteArray bytes;
    VArchive ar(&bytes, VArchive::store);
    ar << qint32(1);
    for (int i = 0; i < kLivelli; ++i)
        ar << qint32(codice[i]) << qint32(checked[i]);
    ar.Flush();
    return bytes;
}

bool VSicurezzaRevitData::Load(const QByteArray &bytes)
{
    Azzera();
    try {
        QByteArray copy = bytes;
        VArchive ar(&copy, VArchive::load);
        qint32 version = 0;
        ar >> version;
        if (version != 1)
            return false;
        for (int i = 0; i < kLivelli; ++i) {
            qint32 c = 0, k = 0;
            ar >> c >> k;
            codice[i] = c;
            checked[i] = k;
        }
        return true;
    } catch (const VException &) {
        // When reading fails at the third pair, the first two are already stored, so they are
        // cleared again.
        Azzera();
        return false;
    }
}
