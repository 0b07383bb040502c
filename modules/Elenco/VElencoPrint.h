#pragma once
#include "elenco_export.h"

class VArchiviPrintProcess;
class VElenco;
struct VArchiviPrintCommands_t;

// Print commands of the price list (after its print name and a point):
// "Nome" the archive's name, "Articoli" its articles as a table of code,
// description, unit and price of the archive's own price table, with the
// column titles at the top of every page.
class ELENCO_EXPORT VElencoPrint {
public:
    static void Process(VArchiviPrintProcess &process);
    static void Commands(VArchiviPrintCommands_t &commands);

private:
    static void printArticoli(VArchiviPrintProcess &process, VElenco &elenco);
};
