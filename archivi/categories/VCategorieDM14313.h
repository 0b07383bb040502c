#pragma once
#include "dedezov_export.h"
#include <QString>
#include <functional>

// The classification of works of the ministerial decree DM 143/2013 (table
// Z-1) on which engineering and architecture fees are computed: eight
// categories, their 35 functional destinations and 61 works, each with a
// code and a complexity degree G; and one numbered tree over them whose node
// numbers (1..104) are what databases store for a work, so that numbering
// never changes.
class DEDEZOV_EXPORT VCategorieDM14313 {
public:
    // Categories by index 0..7 ("EDILIZIA" .. "TERRITORIO E URBANISTICA");
    // the category numbers the other lookups answer count from 1.
    enum TipoCategorie {
        Edilizia, Strutture, Impianti, Mobilita, Idraulica, Tecnologie, Paesaggio, Territorio, CategorieCount
    };
    // Functional destinations 0..34 and works 0..60 are plain indexes.
    using TipoDestFunz = int;
    using TipoOpera = int;
    static constexpr int DestinazioniCount = 35;
    static constexpr int OpereCount = 61;
    static constexpr int NodiCount = 105; // 0 the root, 1..104 the tree

    static TipoDestFunz GetAssocedDestinazioneFunzionale(TipoOpera opera);
    // Category number 1..8 of a destination or of a work.
    static int GetAssocedCategoria(TipoDestFunz destinazione);
    static int GetAssocedCategoriaOpera(TipoOpera opera);
    static QString GetCategoriaText(int categoria);
    static QString GetDestinazioneFunzionaleText(TipoDestFunz destinazione);
    static QString GetDestinazioneFunzionaleTextOpera(TipoOpera opera);
    static QString GetOperaCode(TipoOpera opera);
    static QString GetOperaText(TipoOpera opera);
    static double GetOperaGrado(TipoOpera opera);
    // The first work of that code (without regard to case); -1 when none.
    static TipoOpera GetTipoOperaByCode(const QString &code);

    // Node of a work; 0 when none.
    static int GetIdFromOpera(TipoOpera opera);
    // Work of a node; -1 for the root, a category or a destination.
    static TipoOpera GetOperaFromId(int id);
    static bool IsIdOpera(int id);
    // The nearest node before it of a lower level; 0 at the top.
    static int GetIdParent(int id);
    // 0 a category, 1 a destination, 2 a work; 0 for the root or no node.
    static int GetLevelId(int id);
    static QString GetTextId(int id);
    static QString GetCodeId(int id);
    // "code - text" for a work, the text alone otherwise.
    static QString GetCodeTextId(int id);
    // Every node from 1 as a list entry: four blanks per level, then its
    // code and text; and its node number.
    static void LoadTree(const std::function<void(const QString &text, int id)> &add);
};
