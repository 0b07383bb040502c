#pragma once
#include "dedezov_export.h"
#include <QList>
#include <QString>

#include "VdbBookmark.h"

// One element whose rich text holds a TAG: the archive, the element's row,
// the caption of the kind of text (also the section the element is shown
// in) and the kind 0..8.
struct DEDEZOV_EXPORT VArchiviTagInfo_t {
    long idArchivio = 0;
    long id = 0;
    QString sezione;
    unsigned char kind = 0;
};

// One distinct TAG: its row in the laws (markers) table and the elements
// that use it, in the order they were found.
struct DEDEZOV_EXPORT VArchiviTagInfos_t {
    VdbBookmark bookmark;
    long rowId = 0;
    QList<VArchiviTagInfo_t> elements;
};

using LeggeTAGInfo_t = VArchiviTagInfo_t;
using LeggeTAGInfos_t = VArchiviTagInfos_t;
using MarcatoreTAGInfo_t = VArchiviTagInfo_t;
using MarcatoreTAGInfos_t = VArchiviTagInfos_t;
