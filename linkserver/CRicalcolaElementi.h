#pragma once
#include "lumolink_export.h"
#include "CQrzElemInfo.h"

#include <QList>
#include <QString>

class CLumoServerApp;
class CQrzTextArchive;
class VException;

// Prices the price-list articles assigned to the elements of the building
// model and to their types, without a dialog. The add-in writes one record
// of five lines per element ("1", type key, type's assignment text, element
// key, element's assignment text); the recalculation rewrites the file with
// the type amount and the element's total in place of the two texts, and a
// last line "0". The price lists it opens stay open in the application's map
// for later calls.
class LUMOLINK_EXPORT CRicalcolaElementi {
public:
    CRicalcolaElementi(CLumoServerApp *app, QString path);

    // 1 when the file was rewritten to its end, with the mode it had; 0
    // when the own database is not open, the path is empty, the file is no
    // exchange file (its first line neither "1" nor "0"), or it could not be
    // read in full or written (it is then left as it was).
    int Run();

    // A record with the two keys and the articles of the two texts; returns
    // the parsers' results joined with OR.
    int AddElemento(const QString &elemKey, const QString &elemText, const QString &typeKey, const QString &typeText);
    // Finds the price lists of every article (one query per data bank) and
    // opens each once into the application's map.
    void OpenArchivi();
    // Own and type amount of one record.
    void CalcolaImporti(CQrzElemInfo &record);

    const QList<CQrzElemInfo> &GetElementi() const { return m_elementi; }

private:
    bool ReadFile();
    // Whether a file whose first line is `first` is an exchange file.
    static bool IsExchangeFileStart(CQrzTextArchive &ar, const QString &first);
    bool WriteFile();
    void OpenArchiviBanca(int bank, const QList<long> &ids);
    // Total of a list of rows; each row gets its price and quantity.
    double Totale(QList<CQrzElemInfo::CQrzArtInfo> &rows, const QString &currency);
    void ShowError(const VException &e, int line) const;

    CLumoServerApp *m_pApp;
    QString m_strPath;
    QList<CQrzElemInfo> m_elementi;
};
