/*
 * Keeps the tree, unit and technical sheet tables of an open maintenance plan and answers
 * questions about its nodes. The three tables are set together on open and dropped together on
 * close, so a non-null tree means the other two exist as well. Import and export are handed on to
 * VModuleArchiveData.
 */
#include "VManutenzione.h"
#include "VModuleArchiveData.h"
#include "VManutenzioneUTSchedaTecnicaTable.h"
#include "VManutenzioneUTTable.h"
#include "VManutenzioneUTTreeTable.h"

#include <iterator>

namespace {

// The position in this array is the stored Tipologia value, so entries can't be reordered.
const char *const kTipologie[] = {"Classe di unità", "Unità tecnologica", "Elemento tecnico", "Componente", "Sottocomponente",
                                  "Scheda tecnica",  "Requisiti",        "Anomalie",         "Interventi"};
constexpr int kTipologieCount = int(std::size(kTipologie));

} // namespace

VManutenzione::VManutenzione() = default;
VManutenzione::~VManutenzione() = default;

int VManutenzione::Import(VArchive &archive, VdbTableMaps *maps, VProgress *)
{
    return VModuleArchiveData::Import(*this, archive, maps);
}

int VManutenzione::Export(VArchive &archive, VProgress *)
{
    return VModuleArchiveData::Export(*this, archive);
}

int VManutenzione::OnOpenArchive()
{
    // The members are filled only after the tree has opened; if it fails, they stay as they were.
    auto tree = std::make_unique<VManutenzioneUTTreeTable>(GetDatabase());
    if (!tree->Open(GetId()))
        return 0;
    auto units = std::make_unique<VManutenzioneUTTable>(GetDatabase());
    units->Open(GetId());
    auto schede = std::make_unique<VManutenzioneUTSchedaTecnicaTable>(GetDatabase());
    schede->Open(GetId());
    m_tree = std::move(tree);
    m_units = std::move(units);
    m_schede = std::move(schede);
    return 1;
}

void VManutenzione::OnCloseArchive()
{
    m_schede.reset();
    m_units.reset();
    m_tree.reset();
}

QString VManutenzione::GetUTItemText(long idUTTree)
{
    if (!m_tree)
        return {};
    const auto *item = m_tree->Get(idUTTree);
    if (!item)
        return {};
    // An unknown kind maps to -1 and so passes this test too. Code 01.02 with title Wall gives
    // "01.02 Wall"; a unit node without a row in m_units falls through to the name of its kind.
    if (GetUTImageFromTipologia(item->tipologia) <= 4 && m_units->MoveIdUTTree(idUTTree)) {
        const QString code = m_units->m_Codice.GetValue();
        const QString title = m_units->m_Titolo.GetValue();
        return code.isEmpty() ? title : code + QLatin1Char(' ') + title;
    }
    return GetUTImageText(item->tipologia);
}

int VManutenzione::IsInDotazione(long idUTTree) const
{
    if (!m_tree)
        return 0;
    QVariant v;
    const VdbBookmark bm = m_tree->GetBookmark(idUTTree);
    return m_tree->GetFieldBufferedValue(bm, m_tree->SetFieldBuffered(m_tree->m_Dotazione), v) && v.toLongLong() != 0;
}

int VManutenzione::GetUTImageFromTipologia(unsigned char tipologia)
{
    return tipologia < kTipologieCount ? int(tipologia) : -1;
}

unsigned char VManutenzione::GetUTTipologiaFromImage(int image)
{
    // Image 9 lies outside the nine kinds and gives 0, like any other number that is no kind.
    return image >= 0 && image < kTipologieCount ? static_cast<unsigned char>(image) : 0;
}

QString VManutenzione::GetUTImageText(unsigned char tipologia)
{
    return tipologia < kTipologieCount ? QString::fromUtf8(kTipologie[tipologia]) : QString();
}
