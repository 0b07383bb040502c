#pragma once
#include <QUuid>

// A phase of a data bank to copy under a group phase: its data bank, its
// safety archive, its internal code and its id there.
struct SicurezzaTreeCopyItem {
    quint8 banca = 0;
    long idArchivio = 0;
    QUuid codeInternal;
    long id = 0;
};
