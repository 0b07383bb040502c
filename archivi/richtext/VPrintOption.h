#pragma once
#include "dedezov_export.h"
#include "VPrintOptionPrint.h"
#include <functional>
#include <memory>
#include <vector>
#include <QString>

class QObject;
class VArchivi;
class VByteBuffer;

// The named prints of an archive with their shown pages and settings, kept
// as one compressed blob in the archive's settings. The list owns its
// entries.
class DEDEZOV_EXPORT VPrintOption {
public:
    VPrintOption();
    virtual ~VPrintOption();

    // The entry of that name (compared without regard to case) gets the
    // codes; a new entry is appended when there is none.
    VPrintOptionPrint *AddPrint(const QString &name, const QString &allCodes);
    VPrintOptionPrint *GetPrint(int index) const;
    int GetSize() const { return int(m_prints.size()); }
    bool IsEmpty() const { return m_prints.empty(); }
    // Throws VException for an index outside the list.
    void RemovePrint(int index);
    void RemoveAll() { m_prints.clear(); }

    // The blob: empty for an empty list; otherwise int32 100, int32 count and
    // per entry the name, the hidden codes (archive-stream strings) and the
    // settings, all compressed. A damaged blob keeps the entries read before
    // the damage; a version other than 100 loads as an empty list.
    void Save(VByteBuffer &buffer) const;
    void Load(const VByteBuffer &buffer);

    static constexpr qint32 Version = 100;

    // The list of entries as a modal dialog (delete, open their options);
    // answers whether it ended with OK. The dialog installs itself.
    int View(VArchivi *archive, QObject *parent);
    using ViewDialog = std::function<int(VPrintOption &, VArchivi *, QObject *)>;
    static void SetViewDialog(ViewDialog dialog);

private:
    std::vector<std::unique_ptr<VPrintOptionPrint>> m_prints;
};
