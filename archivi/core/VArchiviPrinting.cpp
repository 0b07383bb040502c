/*
 * Keeps an archive's printer, made on demand through hooks shared by the whole process, and runs
 * print keys through a process object. Once Get has made the printer, later calls return the same
 * one until Free or EndPrinting drops it.
 */
#include "VArchiviPrinting.h"
#include "VArchiviCreate.h"
#include "VArchiviPrintProcessBase.h"
#include "VPParseCommand.h"

#include <exception>

namespace {
VArchiviPrinting::Hooks g_printer;
}

void VArchiviPrinting::SetHooks(Hooks hooks)
{
    g_printer = std::move(hooks);
}

VPrinter *VArchiviPrinting::Get(VArchivi *archive, int create)
{
    if (!m_pPrinter && create && g_printer.make) {
        // Stored before the kinds run, so that Free can still reach the printer when one of them
        // throws.
        m_pPrinter = g_printer.make();
        try {
            for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate)
                kind->PrintOutput(archive, m_pPrinter);
        } catch (const std::exception &) {
            // a kind that fails adds no outputs; the printer stays usable
        }
    }
    return m_pPrinter;
}

void VArchiviPrinting::EndPrinting()
{
    if (m_pPrinter && g_printer.printingState && g_printer.printingState(m_pPrinter) > 0) {
        if (g_printer.endPrinting)
            g_printer.endPrinting(m_pPrinter);
        Free();
    }
}

void VArchiviPrinting::Free()
{
    if (m_pPrinter && g_printer.destroy)
        g_printer.destroy(m_pPrinter);
    m_pPrinter = nullptr;
}

void VArchiviPrinting::Print(VArchivi *archive, const QString &key, VArchiviPrintProcessBase *process)
{
    VArchivi *previous = process->m_pArchivio;
    process->m_pArchivio = archive;
    process->m_strKey = key;
    // The parser shortens m_strKey in place, so the key must be stored first: "Casa.Nome" leaves
    // ".Nome".
    process->m_strCommand = VPParseCommand(process->m_strKey);
    process->m_strSource = key;
    try {
        process->Evaluate();
    } catch (...) {
        process->m_pArchivio = previous;
        throw;
    }
    process->m_pArchivio = previous;
}
