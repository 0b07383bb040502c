#pragma once
#include "dedezov_export.h"
#include "VResourceString.h"
#include "VSinkServer.h"
#include "VfcEditControlFormat.h"

class QObject;
class VArchive;
class VArchiviFormatiSelectGrid;
class VdbDatabase;
class VExist;
class VProgress;

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>

// The display patterns of an archive: 34 number, date and time patterns
// with which the archive shows and rounds its values, and the rounding and
// separators decoded from each number pattern. Child archives share their
// main archive's object. Listeners of the archive's format changes join its
// notification server (GetSinkServer), which is told code 0 after the user
// has changed the patterns.
class DEDEZOV_EXPORT VArchiviFormat : public VfcEditControlFormat {
public:
    // A pattern type 0..33; 14 (dates) and 26 (times) are date patterns,
    // the others number patterns.
    enum formatTypes : int { formatDate = 14, formatTime = 26, formatCount = 34 };

    struct Part_t {
        long digits = 2;
        long rounding = 5;
        QString thousand;
        QString decimal;
        bool operator==(const Part_t &) const = default;
    };
    // Rounding and separators for positive values, negative values and zero.
    struct NumberInfo_t {
        Part_t positive;
        Part_t negative;
        Part_t zero;
    };

    VArchiviFormat();
    ~VArchiviFormat() override;
    VArchiviFormat(const VArchiviFormat &) = delete;
    VArchiviFormat &operator=(const VArchiviFormat &) = delete;

    VSinkServer &GetSinkServer() { return m_sink; }

    QString GetControlFormat(int type) const override;

    // Every operation taking a type throws VException for one outside 0..33.
    QString Get(int type) const;
    // Stores the pattern and decodes its rounding and separators.
    void Set(int type, const QString &pattern);
    const NumberInfo_t &GetNumberInfo(int type) const;

    static int IsFormatNumber(int type);
    // The type's name in the current language; empty outside 0..33.
    static QString GetFormatName(int type);
    static const VResourceString s_TipiName[formatCount];

    QString Format(double value, int type) const;
    QString Format(const QDateTime &time, int type) const;
    double Round(double value, int type) const;
    // An expression between its stored form and the notation of the type's
    // positive section.
    QString ParserConvert(const QString &text, int type) const;
    QString ParserPrint(const QString &text, int type) const;

    // Defaults, marked modified, edit controls redrawn.
    void Init();
    void SetModified(int modified);
    int IsModified() const { return m_modified; }

    // The set of pattern types an archive type keeps (archive types fill a
    // VExist; every operation taking the set accepts either form).
    using Supported = QSet<long>;
    static Supported ToSupported(const VExist &supported);

    // The patterns an archive keeps in its database (table ArchiviFormati),
    // for the types in `supported`. Load starts from the defaults and is not
    // modified after; Save writes only when modified. Database errors are
    // reported to the user; the rows read or written so far stay.
    void Load(VdbDatabase *db, long id, const Supported &supported);
    void Save(VdbDatabase *db, long id, const Supported &supported);
    static void Copy(VdbDatabase *destination, long destinationId, VdbDatabase *source, long sourceId,
                     const Supported &supported);
    void Load(VdbDatabase *db, long id, const VExist &supported);
    void Save(VdbDatabase *db, long id, const VExist &supported);
    static void Copy(VdbDatabase *destination, long destinationId, VdbDatabase *source, long sourceId,
                     const VExist &supported);

    // The patterns of the supported types inside an archive's export stream:
    // int32 version (100), then per supported type in ascending order an
    // int32 type and the pattern as a stream string, then int32 -1.
    // Export needs an archive open for writing. Import refuses a version
    // below 100 and a stream that ends early; either way no pattern changes.
    // Pairs of unsupported types are read and dropped. Both answer 1 on
    // success, 0 on failure; the progress object is not used.
    int Export(VArchive &archive, VProgress *progress, const Supported &supported) const;
    int Import(VArchive &archive, VProgress *progress, const Supported &supported);
    int Export(VArchive &archive, VProgress *progress, const VExist &supported) const;
    int Import(VArchive &archive, VProgress *progress, const VExist &supported);
    static constexpr qint32 streamVersion = 100;

    // The edit dialog over the supported types: 1 when the user confirmed,
    // after the changed patterns were set (modified, edit controls redrawn);
    // 0 changes nothing. The dialog is a widget that installs itself.
    int Show(const Supported &supported, QObject *parent = nullptr);
    int Show(const VExist &supported, QObject *parent = nullptr);
    using ShowDialog = int (*)(VArchiviFormatiSelectGrid &grid, QObject *parent);
    static void SetShowDialog(ShowDialog dialog);

    // The patterns of a new archive; leaves the modified flag alone.
    void ClearAllFormats();
    static QString DefaultFormat(int type);
    static Part_t DefaultPart();

private:
    static void CheckType(int type);

    VSinkServer m_sink;
    std::array<QString, formatCount> m_patterns;
    int m_modified = 0;
    std::array<NumberInfo_t, formatCount> m_info;
};
