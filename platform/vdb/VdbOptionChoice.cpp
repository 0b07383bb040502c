/*
 * Carries a user's choice of database file to the database object. VdbOption builds a
 * VdbOptionChoice, lends it to the one dialog function installed for the process and takes the ask
 * option back; it does not call Apply, so the switch happens only if the dialog's side does.
 */
#include "VdbOptionChoice.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbException.h"

#include <QFileInfo>

namespace {
VdbOptionDialog g_dialog = nullptr;
}

// The reference gives only its path, copied here, while database is kept as a pointer and must
// outlive this object.
VdbOptionChoice::VdbOptionChoice(VdbDatabase *database, int allowCreate, const VdbDatabase *reference, int showAsk, int ask)
    : m_database(database)
    , m_reference(reference ? reference->GetFilePath() : QString())
    , m_file(database ? database->GetFilePath() : QString())
    , m_allowCreate(allowCreate != 0)
    , m_showAsk(showAsk != 0)
    , m_ask(ask ? 1 : 0)
{
}

QString VdbOptionChoice::GetStartFolder() const
{
    const QString from = m_file.isEmpty() ? m_reference : m_file;
    return from.isEmpty() ? QString() : QFileInfo(from).absolutePath();
}

void VdbOptionChoice::Apply()
{
    if (!m_database)
        return;
    if (m_file.isEmpty())
        V_THROW(VdbException, QStringLiteral("Nessun database indicato / No database given"));
    const QString previous = m_database->GetName();
    const bool wasOpen = m_database->IsOpen();
    VdbConnectionString cs(previous);
    // A connection string of another provider is dropped whole; one of the file engine keeps its
    // other settings.
    if (!cs.IsProviderMSJet())
        cs = VdbConnectionString();
    cs.SetProviderMSJet();
    cs.SetDataSource(m_file);
    try {
        if (m_create)
            m_database->Create(cs.GetText());
        else
            m_database->Open(cs.GetText());
        m_database->SetName(cs.GetText());
    } catch (...) {
        m_database->SetName(previous);
        if (wasOpen) {
            try {
                // A second failure is swallowed, so the caller gets the error of the chosen file.
                m_database->Open();
            } catch (const VdbException &) {
            }
        }
        throw;
    }
}

int VdbOption(VdbDatabase *database, int allowCreate, const VdbDatabase *reference, int showAsk, int *ask)
{
    if (!g_dialog || !database)
        return 0;
    VdbOptionChoice choice(database, allowCreate, reference, showAsk, ask ? *ask : 0);
    const int result = g_dialog(choice);
    if (result && ask)
        *ask = choice.GetAsk();
    return result;
}

void VdbSetOptionDialog(VdbOptionDialog dialog)
{
    g_dialog = dialog;
}
