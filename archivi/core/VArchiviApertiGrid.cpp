/*
 * Fills the who-has-it grid by binding two columns to one session recordset, which is reopened for
 * each archive asked for. Load remembers the database and the archive id that Clear works on
 * later, so Clear returns 0 until both have been given.
 */
#include "VArchiviApertiGrid.h"
#include "VArchiviAperti.h"
#include "VArchiviResource.h"

#include "VException.h"

VArchiviApertiGrid::VArchiviApertiGrid()
    // Minutes always with two digits: "8:5" would read as ten to nine.
    : m_dataCol(m_sessions.m_Data, QStringLiteral("gg/MM/aaaa H:mm"))
    , m_nomeCol(m_sessions.m_Nome)
{
    ColDbAdd(VArchiviResource(), colData, &m_dataCol, 80, VGridColumn::flagAutoSize);
    ColDbAdd(VArchiviResource(), colNome, &m_nomeCol, 120, VGridColumn::flagAutoSize);
    SetClipboardName(QStringLiteral("VArchiviApertiSession"));
    SetLayoutName(QStringLiteral("VArchiviApertiGrid"));
}

VArchiviApertiGrid::~VArchiviApertiGrid()
{
    // The members are destroyed before the base class, so the grid must let go of m_sessions here.
    SetRecordset(nullptr, 0);
}

int VArchiviApertiGrid::Load(VdbDatabase *database, long id)
{
    m_database = database;
    m_id = id;
    // Done before the arguments are tested, so a null database or id 0 leaves the grid empty.
    CloseRecordset();
    if (!database || !id)
        return 0;
    try {
        m_sessions.SetDatabase(database);
        m_sessions.OpenArchive(id);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    return SetRecordset(&m_sessions, 0);
}

void VArchiviApertiGrid::CloseRecordset()
{
    SetRecordset(nullptr, 0);
    m_sessions.Close();
}

int VArchiviApertiGrid::Clear()
{
    if (!m_database || !m_id)
        return 0;
    CloseRecordset();
    try {
        VArchiviAperti::RemoveArchivioRows(m_database, m_id);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    return 1;
}
