#pragma once
#include "dedezov_export.h"
#include <QString>

class VArchivi;

// What an archive's Print hands to the print engine: the archive being
// printed and the key split into its prefix and the rest. The engine that
// fills templates (VArchiviPrintProcess) derives from it.
class DEDEZOV_EXPORT VArchiviPrintProcessBase {
public:
    virtual ~VArchiviPrintProcessBase();
    // Evaluates the command for the current archive.
    virtual int Evaluate() = 0;

    VArchivi *m_pArchivio = nullptr; // the archive being printed
    QString m_strKey;                // the command text: the key less what the parser took
    QString m_strCommand;            // the prefix: the first token of the key
    QString m_strSource;             // the key text as given
};
