/*
 * Binds the columns of the types of work, streams their rows and merges them from another
 * database. Both ways of bringing rows in end in SetDescrizione and Update: OnImport fills the
 * columns from the archive, Copy from a source table moved to the entry. Copy walks the item trees
 * and compares the codes OnItemGetData put there, so it reads the source's columns just for
 * entries it has to add.
 */
#include "VArchiviTipologieLavoroTable.h"
#include "VArchiviTipologieTable.h"

#include "VdbColumn.h"
#include "VdbTableMaps.h"
#include "VException.h"
#include "VProgress.h"

#include <QList>
#include <utility>

namespace {

// The base keeps the pointer, not a copy, so this must outlive the tables built with it.
const VArchiviReferenceTable_p::Reference kTipologieLavoroReference = {"LavoroDati", 15257, VArchiviReferenceTable_p::PathIsRow};
const QString kMapName = QStringLiteral("TipologieLavoro");

} // namespace

VArchiviTipologieLavoroTable::VArchiviTipologieLavoroTable(VdbDatabase *database)
    : VArchiviTipologieTreeTable<VArchiviTipologieLavoroTableItem_t>(database, "ArchiviTipologieLavoro",
                                                                     "RecycledArchiviTipLav", 255, 15256, &kTipologieLavoroReference)
{
    BindKeys();
    AddColumn(m_Descrizione, "Descrizione");
    AddColumn(m_DescrizioneView, "DescrizioneView");
    AddColumn(m_Codice, "Codice");
    AddDelete("IdTipologia", "LavoroDati", nullptr, nullptr, nullptr, "IdArchivio");
}

void VArchiviTipologieLavoroTable::OnItemGetData(Item_t *item)
{
    item->m_strCodice = m_Codice.GetValue();
    item->m_nReserved = 0;
    item->m_strDescrizioneView = m_DescrizioneView.GetValue();
}

void VArchiviTipologieLavoroTable::OnExport(VArchive &ar, Item_t *, void *)
{
    // Has to run before the rich text is streamed, as it works on m_Descrizione.
    GetDescrizione();
    ar << m_Id << m_Descrizione << m_Codice;
}

void VArchiviTipologieLavoroTable::OnImport(unsigned, VArchive &ar, VdbTableMaps *)
{
    // The id in the file is read just to get past it; the order of reading must match OnExport.
    VdbLongColumn fileId;
    ar >> fileId >> m_Descrizione;
    m_DescrizioneView.SetValue(
        VArchiviTipologieTable::AnalizeDescrizione(m_Descrizione.GetValue(), m_DescrizioneView.GetMaxLength()));
    ar >> m_Codice;
    SetDescrizione();
    Update();
}

int VArchiviTipologieLavoroTable::Copy(VArchiviTipologieLavoroTable &source, VdbTableMaps *maps, int onlySelected,
                                       VProgress *progress)
{
    // A sibling dropped here takes its whole subtree with it, since children are reached through a
    // kept parent.
    const auto children = [&source, onlySelected](Item_t *first) {
        QList<Item_t *> list;
        for (Item_t *i = first; i; i = i->GetNext())
            if (!onlySelected || source.HaveSelected(i))
                list << i;
        return list;
    };
    try {
        if (progress) {
            progress->SetRange(0, source.GetCount());
            progress->SetPos(0);
        }
        // Depth first in source order: (target parent, source entry).
        QList<std::pair<long, Item_t *>> work;
        for (Item_t *s : children(source.GetFirst()))
            work << std::make_pair(0L, s);
        while (!work.isEmpty()) {
            const auto [parent, s] = work.takeFirst();
            // Siblings are looked up afresh for each entry, so a code repeated among the source's
            // siblings finds the entry added for the first one. Parent 0 is the top level.
            Item_t *first = parent ? Get(parent)->GetFirstChildren() : GetFirst();
            Item_t *found = nullptr;
            for (Item_t *t = first; t && !found; t = t->GetNext())
                if (t->m_strCodice.compare(s->m_strCodice, Qt::CaseInsensitive) == 0)
                    found = t;
            long targetId = found ? found->GetId() : 0;
            if (!found) {
                // The source must stand on the entry, with its description fetched, before its
                // columns are read; the target's columns are filled between AddNewLast and Update,
                // which gives the new id.
                source.MoveItem(s);
                source.GetDescrizione();
                AddNewLast(parent);
                m_Codice = source.m_Codice.GetValue();
                m_Descrizione.SetValue(source.m_Descrizione.GetValue());
                m_DescrizioneView = source.m_DescrizioneView.GetValue();
                SetDescrizione();
                targetId = Update();
            }
            // Set before the progress step, so an entry already merged is mapped even when the
            // user stops.
            if (maps)
                maps->Set(kMapName, s->GetId(), targetId);
            if (progress && !progress->StepIt())
                return 0;
            // Prepending in reverse keeps source order: with A, B waiting and A taken, its
            // children A2 then A1 go in front, giving A1, A2, B.
            const QList<Item_t *> below = children(s->GetFirstChildren());
            for (auto it = below.rbegin(); it != below.rend(); ++it)
                work.prepend(std::make_pair(targetId, *it));
        }
        return 1;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}
