#pragma once
#include "lumolink_export.h"
#include "CAssignDataContent.h"

#include <QString>

#include <functional>

class CQrzTextArchive;
class QIODevice;

// The exchange file as the assign-data dialog reads it whole and writes its
// result. The add-in writes the level and phase lists, one record per
// element (with its type), then the workset, project-parameter and material
// lists; the dialog answers with 13 lines per element: "1", the type key, the
// type's assignment text and its four code lines, the element key, the
// element's assignment text and its four code lines; and a last "0".
class LUMOLINK_EXPORT CAssignDataFile {
public:
    // Told how far reading has come (bytes of the file); false stops it.
    using Progress = std::function<bool(qint64 bytesRead)>;
    // Name of the archive `idArchivio` of a data bank, for the code lines.
    using ArchiveName = std::function<QString(quint8 bancaDati, qint32 idArchivio)>;

    // Reads into content (emptied first). A file that ends short is no
    // error: reading stops where it ends, and an element read only in part
    // is left out with its type. Device errors throw CQrzArchiveException;
    // what was read before stays.
    // A file of some megabytes is read in parts on as many threads as
    // this process may run on (see ReadInParts).
    static void Read(CQrzTextArchive &ar, CAssignDataContent &content, const Progress &progress = {},
                     const QIODevice *device = nullptr);
    // The same in `parts` parts (0: chosen from the processors and the
    // file's size; 1: on this thread alone). Parts are read when the archive
    // reads a file by its name; the content is the one a single reader
    // gets, and a file the parts cannot be taken from is read on alone.
    // Returns the parts the elements came from (1: read alone).
    static int ReadInParts(CQrzTextArchive &ar, CAssignDataContent &content, int parts,
                            const Progress &progress = {}, const QIODevice *device = nullptr);

    // Reads the file at path; a file that cannot be opened or read (a line
    // too long included) is said through the prompt service ("Errore:",
    // source and line, and why) and false returned, keeping what was read.
    static bool Load(const QString &path, CAssignDataContent &content, const Progress &progress = {});
    // The same, but what cannot be read is told in `why` (that message),
    // not said: for a read on a thread other than the windows'.
    static bool Load(const QString &path, CAssignDataContent &content, const Progress &progress, QString &why);

    // The result lines of every element, then "0".
    static void Write(CQrzTextArchive &ar, const CAssignDataContent &content, const ArchiveName &archiveName);
    // Writes the result file whole or not at all, keeping the mode the file
    // had; false and why when it could not.
    static bool Save(const QString &path, const CAssignDataContent &content, const ArchiveName &archiveName,
                     QString *error);

    // The four code lines of a record: the codes of its price-list
    // articles, the names of their archives (joined by " "), the item texts
    // and the print codes of its specification articles (joined by "; ").
    // A text met again is left out; no texts give an empty line.
    static QString GetArtCodesText(const CQrzElemInfo &record);
    static QString GetArtArchiviText(const CQrzElemInfo &record, const ArchiveName &archiveName);
    static QString GetCapItemsText(const CQrzElemInfo &record);
    static QString GetCapCodStampaText(const CQrzElemInfo &record);

    // The dialog's message for a file that cannot be read.
    static QString ReadErrorText(const QString &why);
};
