#pragma once
#include "VArchiviReferenceTable_p.h"

#include "VdbLongBinaryColumn.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"

#include <QList>

// A tree of coded entries with a rich-text description (types of archive,
// types of work). T holds the entry's code in m_strCodice. Deleted entries
// go with their subtree into the table's recycle store and can come back.
template <typename T>
class VArchiviTipologieTreeTable : public VdbTreeRecordset<T>, public VdbRecordsetDeleteCheck {
public:
    using Item_t = typename VdbTreeRecordset<T>::Item_t;

    // The first entry with that code (without regard to case), the
    // shallower first, then in sibling order; null when none.
    Item_t *FindCodice(const QString &code) const
    {
        QList<Item_t *> level;
        for (Item_t *i = this->GetFirst(); i; i = i->GetNext())
            level << i;
        while (!level.isEmpty()) {
            QList<Item_t *> next;
            for (Item_t *i : level) {
                if (i->m_strCodice.compare(code, Qt::CaseInsensitive) == 0)
                    return i;
                for (Item_t *c = i->GetFirstChildren(); c; c = c->GetNext())
                    next << c;
            }
            level = next;
        }
        return nullptr;
    }

    // Brings a stored subtree back under parentId, after the sibling that
    // newId names (0: first); newId then holds the restored entry's id.
    void RecycledLoad(long recycledId, long parentId, long &newId)
    {
        const long id = this->RecycledRestore(recycledId, 0, newId, parentId);
        if (id)
            newId = id;
    }

    void GetDescrizione() { VArchiviReferenceTable_p::GetDescr(m_Descrizione); }
    void SetDescrizione() { VArchiviReferenceTable_p::SetDescr(m_Descrizione, m_DescrizioneView); }

    VdbLongColumn m_Id;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_IdOrder;
    VdbTextColumn m_Codice{25};
    VdbLongBinaryColumn m_Descrizione;
    VdbTextColumn m_DescrizioneView;

protected:
    // The subclass binds the columns in its order.
    VArchiviTipologieTreeTable(VdbDatabase *database, const char *table, const char *recycledTable, int viewSize,
                               int nameMessageId, const VArchiviReferenceTable_p::Reference *references)
        : VdbTreeRecordset<T>(database), m_DescrizioneView(viewSize), m_nNameMessageId(nameMessageId),
          m_pReferences(references)
    {
        this->SetOpenTable(QString::fromUtf8(table), 1);
        this->DefineRecycled(QString::fromUtf8(recycledTable), 101);
    }
    void BindKeys()
    {
        this->AddColumnId(m_Id, "Id");
        this->AddColumnIdParent(m_IdParent, "IdParent");
        this->AddColumnOrder(m_IdOrder, "IdOrder");
    }

    // "code - description" names the entry in the recycle bin.
    QString GetRecycledName(VdbBookmark bm) override
    {
        QVariant code, view;
        this->GetFieldBufferedValue(bm, this->SetFieldBuffered(m_Codice), code);
        this->GetFieldBufferedValue(bm, this->SetFieldBuffered(m_DescrizioneView), view);
        return VArchiviReferenceTable_p::RecycledName(code.toString(), view.toString());
    }
    QString GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                             long referringRowId) const override
    {
        const Item_t *item = this->Get(bm);
        return VArchiviReferenceTable_p::DeleteMessage(recordset.GetDatabase(), m_nNameMessageId,
                                                       item ? item->m_strCodice : QString(), entry, referringRowId,
                                                       m_pReferences, 1);
    }

private:
    int m_nNameMessageId;
    const VArchiviReferenceTable_p::Reference *m_pReferences;
};
