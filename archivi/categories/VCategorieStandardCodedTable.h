#pragma once
#include "dedezov_export.h"

#include "VdbByteColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VdbTextColumn.h"

class VEditorChange;
class VEditorDocument;

// What the categories and their attributes share: a subdivision, a code and
// a rich-text description with its plain text, the opening on one
// subdivision (whose number new rows get) or on all, and the search by code.
// The subclass binds the columns in its table's order, then calls
// BufferCodes.
class DEDEZOV_EXPORT VCategorieStandardCodedTable : public VdbRecordset, public VdbRecordsetDeleteCheck {
public:
    ~VCategorieStandardCodedTable() override;

    bool IsOpenOnAll() const { return m_bAll; }
    unsigned char GetSuddivisione() const { return m_nOpen; }

    void GetText();
    // An empty description stores no text at all.
    void SetText();
    // The current row's description through the bulk change, stored;
    // whether the stored text differs from what it was.
    bool ChangeText(VEditorChange &change);
    // The plain text lists show: standard language, short text, no keys,
    // at most 255 characters.
    static QString AnalizeDescrizione(VEditorDocument &document);
    static QString AnalizeDescrizione(const QByteArray &rtf);
    QString ToString() const;
    // The first row in table order of that code (without regard to case),
    // of any subdivision or of n; a null bookmark when none.
    VdbBookmark FindCodice(const QString &code) const;
    VdbBookmark FindCodice(const QString &code, unsigned char n) const;
    QString GetBufferedCodice(VdbBookmark bm) const;
    int GetBufferedSuddivisione(VdbBookmark bm) const;

    VdbLongColumn m_Id;
    VdbLongColumn m_InsOrder;
    VdbByteColumn m_Suddivisione;
    VdbTextColumn m_Codice{25};
    VdbLongBinaryColumn m_Text;
    VdbTextColumn m_ViewText{255};

protected:
    explicit VCategorieStandardCodedTable(VdbDatabase *database) : VdbRecordset(database) {}
    void BufferCodes();
    // Sets the opening (all subdivisions, or n) before the subclass opens.
    void SetOpenAll();
    void SetOpenOn(unsigned char n);
    // The end of a row read from a stream: the subdivision (kept only when
    // open on all), the plain text rebuilt, then the row stored.
    long StoreImported(unsigned char n);
    // Subdivision (when open on all), code and description of another row.
    void CopyCoded(VCategorieStandardCodedTable &from);

private:
    bool m_bAll = true;
    unsigned char m_nOpen = 0;
    int m_nCodice = -1;
    int m_nSuddivisione = -1;
};
