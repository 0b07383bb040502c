#pragma once
#include "dedezov_export.h"
#include "VdbByteColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"

class VArchive;
class VProgress;

// Typed blocks of an archive in the table ArchiviInformation, chosen by
// archive id and block type.
//
// Stream of the rows (Export/Import): per row an int32 1, then TypeArchivio
// and DatiArchivio in the database layer's column form; after the last row
// an int32 0.
class DEDEZOV_EXPORT VArchiviInformationTable : public VdbRecordset {
public:
    explicit VArchiviInformationTable(VdbDatabase *database);

    // The rows of one archive and block type; new rows get both.
    void Open(long idArchivio, unsigned char type);
    using VdbRecordset::Open;

    // Copies the blocks of the source into this recordset (replacing the
    // block of the same type); 1 done, 0 when the user stopped it.
    int Copy(VArchiviInformationTable *source, long unused, VProgress *progress);
    using VdbRecordset::Copy;
    // 0 when not open; 0 after reporting a failure to write the rows.
    int Export(VArchive &archive, long unused, VProgress *progress);
    // 0 when not open.
    int Import(VArchive &archive, long unused, VProgress *progress);

    VdbLongColumn m_IdArchivio;
    VdbByteColumn m_TypeArchivio;
    VdbLongBinaryColumn m_DatiArchivio;
};
