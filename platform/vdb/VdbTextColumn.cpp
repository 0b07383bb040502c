/*
 * Checks a text for length, null characters and broken UTF-16, in that order, and throws at the
 * first rule it breaks.
 */
#include "VdbTextColumn.h"
#include "VdbException.h"

// SetValue calls this before it stores anything, so a refused text leaves the column's old value
// in place, also when it comes from an archive.
void VdbTextColumn::CheckValue(const QString &value) const
{
    const QString field = GetTableName().isEmpty() ? GetName() : GetTableName() + QLatin1Char('.') + GetName();
    // A limit of 0 or less means none. Characters outside the basic plane count as two units: with
    // a limit of 3, two emoji make 4 and are refused.
    if (m_nMaxLength > 0 && value.size() > m_nMaxLength)
        V_THROW(VdbException, QStringLiteral("Il testo del campo \"%1\" è lungo %2 caratteri: il campo ne accetta al "
                                             "massimo %3 / The text of the field \"%1\" is %2 characters long: the "
                                             "field takes at most %3")
                                  .arg(field)
                                  .arg(value.size())
                                  .arg(m_nMaxLength));
    if (value.contains(QChar(0)))
        V_THROW(VdbException, QStringLiteral("Il testo del campo \"%1\" contiene il carattere nullo (NUL), che un "
                                             "database non accetta / The text of the field \"%1\" holds the null "
                                             "character (NUL), which a database does not take")
                                  .arg(field));
    if (!value.isValidUtf16())
        V_THROW(VdbException, QStringLiteral("Il testo del campo \"%1\" contiene un carattere spezzato (UTF-16 non "
                                             "valido) / The text of the field \"%1\" holds a broken character "
                                             "(invalid UTF-16)")
                                  .arg(field));
}
