#pragma once
#include "dedezov_export.h"
#include <QString>

class VArchivi;

// The print engine that an archive's Print drives. The archive sets the
// fields below, then calls Evaluate; the engine that fills templates derives
// from it.
class DEDEZOV_EXPORT VArchiviPrintProcess {
public:
    virtual ~VArchiviPrintProcess();
    // Evaluates the command for the current archive.
    virtual int Evaluate() = 0;

    VArchivi *m_pArchivio = nullptr; // the current archive
    QString m_strKey;                // the key text, less what the parser took
    QString m_strCommand;            // the first token of the key
    QString m_strSource;             // the key text as given
};

// Takes the next token off the front of the text and returns it: a name, one
// of the characters . ( ) ; and the double quote, or an empty text at the end.
DEDEZOV_EXPORT QString VPParseCommand(QString &text);
