#pragma once
#include "manutenzione_export.h"
#include "VArchivi.h"

#include <QString>

#include <memory>

class VManutenzioneUTSchedaTecnicaTable;
class VManutenzioneUTTable;
class VManutenzioneUTTreeTable;

// An open maintenance plan (kind 7): the tree of units and detail nodes,
// the units and the technical sheets, loaded when it opens.
//
// Kinds of tree nodes (Tipologia) and their images: 0-4 the levels of units,
// 5 technical sheet, 6 requirements, 7 anomalies, 8 interventions; image 9
// marks a unit of the equipment.
class MANUTENZIONE_EXPORT VManutenzione : public VArchivi {
public:
    VManutenzione();
    ~VManutenzione() override;

    int GetType() override { return 7; }
    // The archive's own data (catalogue data, formats, rows), whole or nothing.
    int Import(VArchive &archive, VdbTableMaps *maps, VProgress *progress) override;
    using VArchivi::Import;
    int Export(VArchive &archive, VProgress *progress) override;
    using VArchivi::Export;

    VManutenzioneUTTreeTable *GetUTTreeTable() const { return m_tree.get(); }
    VManutenzioneUTTable *GetUTTable() const { return m_units.get(); }
    VManutenzioneUTSchedaTecnicaTable *GetUTSchedaTecnicaTable() const { return m_schede.get(); }

    // Display text of a tree node: code and title of a unit, the kind's name
    // (and title) of a detail node; empty for an unknown id.
    QString GetUTItemText(long idUTTree);
    template <typename Item>
    QString GetUTItemText(const Item *item) { return item ? GetUTItemText(item->GetId()) : QString(); }
    // Whether the node is a unit of the archive's equipment.
    int IsInDotazione(long idUTTree) const;

    // Image of a kind; -1 for a number that is no kind.
    static int GetUTImageFromTipologia(unsigned char tipologia);
    static unsigned char GetUTTipologiaFromImage(int image);
    // Name of a kind; empty for a number that is no kind.
    static QString GetUTImageText(unsigned char tipologia);
    static constexpr int kImageDotazione = 9;

protected:
    int OnOpenArchive() override;
    void OnCloseArchive() override;

private:
    std::unique_ptr<VManutenzioneUTTreeTable> m_tree;
    std::unique_ptr<VManutenzioneUTTable> m_units;
    std::unique_ptr<VManutenzioneUTSchedaTecnicaTable> m_schede;
};
