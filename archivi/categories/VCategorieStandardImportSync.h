#pragma once
#include "dedezov_export.h"

class VCategorieStandardView;
class VProgress;

// What the category import of a view may do and does: bring in all
// categories of the subdivision from the outside database (with the values
// of the pertinent ones), or only the attribute values of the selected or
// of the current category. Only pertinent categories take values.
class DEDEZOV_EXPORT VCategorieStandardImportSync {
public:
    enum Choice { Tutte = 0, Selezionate = 1, Corrente = 2 };

    explicit VCategorieStandardImportSync(VCategorieStandardView &view);

    bool CanSelezionate() const;
    // The current row is a category pertinent to the archive.
    bool CanCorrente() const;
    // Runs the choice; a failure is reported with its own message. The
    // view shows the result, its attribute pane the current category again.
    void Run(int choice, VProgress *progress);

private:
    long CurrentId() const;

    VCategorieStandardView &m_view;
};
