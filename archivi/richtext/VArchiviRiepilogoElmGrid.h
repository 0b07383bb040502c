#pragma once
#include "dedezov_export.h"

#include "VGridCore.h"

class VArchivi;
class VArchiviRiepilogoTags;
struct VArchiviTagInfo_t;

// The lower grid of a laws (markers) summary: the elements whose texts use
// the TAG picked above (as the filters leave them), with the archive's type
// and name, the section and the element. The archive and the element are
// links: the first opens the archive, the second opens it on the element.
class DEDEZOV_EXPORT VArchiviRiepilogoElmGrid : public VGridCore {
public:
    enum { colType = 100, colArchive = 101, colSection = 102, colElement = 103 };

    explicit VArchiviRiepilogoElmGrid(VArchiviRiepilogoTags &summary);
    ~VArchiviRiepilogoElmGrid() override;

    // Lists the elements of shown entry index (-1: none).
    void SetTag(int index);
    int GetTag() const { return m_nTag; }
    const VArchiviTagInfo_t *GetElement(int row) const;

    // The element's archive, found among the open ones or opened in its
    // frame; null when it cannot be.
    VArchivi *OpenArchive(const VArchiviTagInfo_t &element);
    // Opens the archive on the element; 0 when the archive cannot show it
    // (the user is told).
    int ShowElement(const VArchiviTagInfo_t &element);

    void DataExchange(VGridData &data) override;
    int OnEditEvent(int event, int row, int col) override;

private:
    VArchiviRiepilogoTags &m_summary;
    int m_nTag = -1;
};

using VArchiviRiepilogoLeggiElmGrid = VArchiviRiepilogoElmGrid;
using VArchiviRiepilogoMarcatoriElmGrid = VArchiviRiepilogoElmGrid;
