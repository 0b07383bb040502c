/*
 * Keeps the category names of one archive in memory, read from the database on the first get or
 * set. Load lays the stored names over the defaults, and a set writes the row and then the copy in
 * memory, so later reads need no query.
 */
#include "VMisureCategorieNomiTable.h"

#include "VdbDatabase.h"
#include "VdbException.h"
#include "VResourceLanguage.h"

namespace {
enum { txtCategoria = 110 };
} // namespace

VMisureCategorieNomiTable::VMisureCategorieNomiTable(VdbDatabase *database, long idArchivio)
    : m_pDatabase(database), m_idArchivio(idArchivio)
{
}

QString VMisureCategorieNomiTable::GetDefaultName(int index)
{
    // The index counts from 0 but the name shown from 1: index 0 gives the name with number 1.
    return VResourceLanguage(QStringLiteral("Misure")).LoadString(txtCategoria).arg(index + 1);
}

void VMisureCategorieNomiTable::Load()
{
    for (int i = 0; i < kCategorie; ++i)
        m_names[i] = GetDefaultName(i);
    QSqlQuery q = m_pDatabase->Query(QStringLiteral("SELECT [Indice],[Nome] FROM [MisureCategorieNomi] WHERE [IdArchivio]=?"),
                                     {qlonglong(m_idArchivio)});
    while (q.next()) {
        const int index = q.value(0).toInt();
        // An empty stored name leaves the default in place, and an index outside the array is
        // passed over.
        if (index >= 0 && index < kCategorie && !q.value(1).toString().isEmpty())
            m_names[index] = q.value(1).toString();
    }
    m_loaded = true;
}

QString VMisureCategorieNomiTable::GetCategoriaName(int index)
{
    // A wrong index gives an empty text here, while SetCategoriaName throws.
    if (index < 0 || index >= kCategorie)
        return {};
    if (!m_loaded)
        Load();
    return m_names[index];
}

void VMisureCategorieNomiTable::SetCategoriaName(int index, const QString &name)
{
    if (index < 0 || index >= kCategorie)
        VdbThrowException(QStringLiteral("Categoria %1 inesistente / No category %1").arg(index + 1));
    if (!m_loaded)
        Load();
    const QString stored = name.left(80);
    // The insert runs only when the update found no row for this archive and index.
    if (!m_pDatabase->Update(stored, QStringLiteral("[Nome]"), QStringLiteral("[MisureCategorieNomi]"),
                             QStringLiteral("[IdArchivio]=? AND [Indice]=?"), {qlonglong(m_idArchivio), index}))
        m_pDatabase->Execute(QStringLiteral("INSERT INTO [MisureCategorieNomi] ([IdArchivio],[Indice],[Nome]) VALUES (?,?,?)"),
                             {qlonglong(m_idArchivio), index, stored});
    m_names[index] = stored;
}
