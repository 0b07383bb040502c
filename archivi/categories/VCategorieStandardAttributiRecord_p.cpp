/*
 * Writes one attribute record in its full layout and reads older layouts by version. Both sides
 * must keep the same field order; a version 102 record, for example, has uMisura and the formulas
 * but neither subdivision nor visCatStd.
 */
#include "VCategorieStandardAttributiRecord_p.h"

#include "VArchive.h"

void VCategorieStandardAttributiRecord_p::Write(VArchive &ar)
{
    ar << id << quint8(suddivisione.GetValue()) << codice << text << tipoDato << extraDato << uMisura << formatoCalcolo
       << formulaCalcolo << visCatStd;
}

unsigned char VCategorieStandardAttributiRecord_p::Read(unsigned version, VArchive &ar)
{
    quint8 n = 0;
    ar >> id;
    if (version >= 104)
        ar >> n;
    ar >> codice >> text >> tipoDato >> extraDato;
    if (version >= 102)
        ar >> uMisura;
    else
        uMisura.SetNull();
    if (version >= 101)
        ar >> formatoCalcolo >> formulaCalcolo;
    else {
        formatoCalcolo.SetNull();
        formulaCalcolo.SetNull();
    }
    if (version >= 103)
        ar >> visCatStd;
    else
        visCatStd.SetNull();
    return n;
}
