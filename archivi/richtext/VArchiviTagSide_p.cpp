/*
 * Holds the two constant sets of names and numbers, laws and markers, each built on its first call
 * and shared by reference.
 */
#include "VArchiviTagSide_p.h"

const VArchiviTagSide_p &VArchiviTagSide_p::Leggi()
{
    // The initialisers are positional, so they must follow the order of the struct's fields.
    static const VArchiviTagSide_p side{"Leggi", "Leggi", "Leggi", "IdLegge", "TAGLegge", "Abrogato",
                                        "LeggiSost", "IdLeggeSost", "legge", "finelegge", "{legge}", "{fine legge}",
                                        15231, 15236, 15231, 15196, false};
    return side;
}

const VArchiviTagSide_p &VArchiviTagSide_p::Marcatori()
{
    // The null flag column makes VArchiviTagTable leave its flag unbound.
    static const VArchiviTagSide_p side{"Marcatori", "Tags", "Marcatori", "IdMarcatore", "TAGMarcatore", nullptr,
                                        "MarcatoriSost", "IdMarcatoreSost", "tag", "finetag", "{tag}", "{fine tag}",
                                        9600, 9603, 9600, 8045, true};
    return side;
}
