#include "FrameTables.h"

#include "MenuHelpers.h"
#include "VMenuResources.h"

#include <typeinfo>

namespace {

using menuhelpers::command;
using menuhelpers::popup;

void registerMenus(const VResourceLanguage *m)
{
    // Frame names: A, B (b1, b2), C.
    VMenuResources::Register(m, VMenuResource(500, {popup("Sezioni", {
        command(1, "A"), popup("B", {command(2, "b1"), command(3, "b2")}), command(4, "C")})}));
    // Frame 1: title and layout name at the tab; panes named by command.
    VMenuResources::Register(m, VMenuResource(601, {
        popup("Primo riquadro\tPrimo", {command(32001, "Elenco"), command(32002, "Dettaglio\\nRiquadro dettaglio")}),
        popup("Gruppo", {command(32003, "Note"), command(32004, "Immagini")})}));
    VMenuResources::Register(m, VMenuResource(603, {popup("Senza tab\\tLayout", {})}));
    VMenuResources::Register(m, VMenuResource(604, {command(1, "Comando")}));
}

} // namespace

const VResourceLanguage *frametables::module()
{
    // The registry only tells modules apart: any stable address stands in
    // for the module's resource-language object.
    static const auto *m = [] {
        const auto *p = reinterpret_cast<const VResourceLanguage *>(&typeid(frametables::P));
        registerMenus(p);
        return p;
    }();
    return m;
}
