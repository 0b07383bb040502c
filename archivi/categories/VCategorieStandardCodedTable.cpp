/*
 * Carries the row handling that coded tables share: opening on one subdivision or on all, turning
 * descriptions between stored and working form, and searching buffered columns. SetOpenAll or
 * SetOpenOn fixes the filter and the default subdivision, and StoreImported and CopyCoded later
 * test the same choice to decide whether a row's own subdivision counts. The searches rest on the
 * two column indexes kept by BufferCodes. Reading, writing and finding are passed to shared
 * helpers, so the rules for texts and codes lie there.
 */
#include "VCategorieStandardCodedTable.h"
#include "VEditorChange.h"

#include "VArchiviCodedTable_p.h"
#include "VArchiviReferenceTable_p.h"
#include "VCapitoliStandardTable.h"

VCategorieStandardCodedTable::~VCategorieStandardCodedTable() = default;

void VCategorieStandardCodedTable::BufferCodes()
{
    // Both indexes are -1 until this runs, and the FindCodice and GetBuffered methods hand them on
    // as they are, so it has to come before them.
    m_nCodice = SetFieldBuffered(m_Codice);
    m_nSuddivisione = SetFieldBuffered(m_Suddivisione);
}

void VCategorieStandardCodedTable::SetOpenAll()
{
    if (IsOpen())
        Close();
    m_bAll = true;
    m_nOpen = 0;
    // A null default clears the number that an earlier SetOpenOn left for new rows.
    m_Suddivisione.SetDefaultValue(QVariant());
    SetOpenFilter(QString());
}

void VCategorieStandardCodedTable::SetOpenOn(unsigned char n)
{
    if (IsOpen())
        Close();
    m_bAll = false;
    m_nOpen = n;
    m_Suddivisione.SetDefaultValue(int(n));
    SetOpenFilter(QStringLiteral("[Suddivisione]=?"), {int(n)});
}

long VCategorieStandardCodedTable::StoreImported(unsigned char n)
{
    // Open on one subdivision, n is ignored: a row written with 5 and read into a table open on 2
    // is left to that table's default, 2.
    if (IsOpenOnAll())
        m_Suddivisione = n;
    m_ViewText = AnalizeDescrizione(m_Text.GetValue());
    SetText();
    return Update();
}

void VCategorieStandardCodedTable::CopyCoded(VCategorieStandardCodedTable &from)
{
    // GetText works on the source row's own m_Text, which is why from is not const. The caller
    // still has to store the copy, as nothing here calls Update.
    from.GetText();
    if (IsOpenOnAll())
        m_Suddivisione = from.m_Suddivisione;
    m_Codice = from.m_Codice.GetValue();
    m_Text = from.m_Text;
    m_ViewText = from.m_ViewText.GetValue();
    SetText();
}

void VCategorieStandardCodedTable::GetText()
{
    VArchiviReferenceTable_p::GetDescr(m_Text);
}

void VCategorieStandardCodedTable::SetText()
{
    VArchiviReferenceTable_p::SetDescr(m_Text, m_ViewText);
}

bool VCategorieStandardCodedTable::ChangeText(VEditorChange &change)
{
    GetText();
    const QByteArray before = m_Text.GetValue();
    Edit();
    change.Change(m_Text, m_ViewText, 0);
    // Compared before SetText, so both sides are in the form GetText leaves. The row is stored
    // even when the answer is false.
    const bool changed = m_Text.GetValue() != before;
    SetText();
    Update();
    return changed;
}

QString VCategorieStandardCodedTable::AnalizeDescrizione(VEditorDocument &document)
{
    return VCapitoliStandardTable::AnalizeDescrizione(document);
}

QString VCategorieStandardCodedTable::AnalizeDescrizione(const QByteArray &rtf)
{
    return VCapitoliStandardTable::AnalizeDescrizione(rtf);
}

QString VCategorieStandardCodedTable::ToString() const
{
    return m_Codice.GetValue() + QStringLiteral(" - ") + m_ViewText.GetValue();
}

VdbBookmark VCategorieStandardCodedTable::FindCodice(const QString &code) const
{
    // -1 asks for any subdivision; it cannot clash with a real number, since those are unsigned
    // and 0 is one of them.
    return VArchiviCodedTable_p::FindCode(*this, m_nCodice, m_nSuddivisione, -1, code);
}

VdbBookmark VCategorieStandardCodedTable::FindCodice(const QString &code, unsigned char n) const
{
    return VArchiviCodedTable_p::FindCode(*this, m_nCodice, m_nSuddivisione, n, code);
}

QString VCategorieStandardCodedTable::GetBufferedCodice(VdbBookmark bm) const
{
    return VArchiviCodedTable_p::BufferedText(*this, bm, m_nCodice);
}

int VCategorieStandardCodedTable::GetBufferedSuddivisione(VdbBookmark bm) const
{
    return VArchiviCodedTable_p::BufferedInt(*this, bm, m_nSuddivisione);
}
