#pragma once
#include "dedezov_export.h"
#include "VdbByteColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"

class VArchive;

// One attribute record of the export stream, with the version gates of its
// section: Id, Suddivisione (raw byte, from 104), Codice, Text, TipoDato,
// ExtraDato, UMisura (from 102), FormatoCalcolo and FormulaCalcolo (from
// 101), VisCatStd (from 103). Fields a version lacks read as empty (the
// subdivision as 0).
struct DEDEZOV_EXPORT VCategorieStandardAttributiRecord_p {
    VdbLongColumn &id;
    VdbByteColumn &suddivisione;
    VdbTextColumn &codice;
    VdbLongBinaryColumn &text;
    VdbByteColumn &tipoDato;
    VdbLongBinaryColumn &extraDato;
    VdbTextColumn &uMisura;
    VdbTextColumn &formatoCalcolo;
    VdbTextColumn &formulaCalcolo;
    VdbByteColumn &visCatStd;

    void Write(VArchive &ar);
    // Reads every field but the subdivision, which it returns (0 before
    // version 104): the caller decides whether to apply it.
    unsigned char Read(unsigned version, VArchive &ar);
};
