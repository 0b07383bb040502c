#pragma once
#include "lumolink_export.h"
#include "CQrzDocFasiInfos.h"
#include "CQrzDocLivInfos.h"
#include "CQrzDocParInfos.h"
#include "CQrzDocWorksetsInfos.h"
#include "CQrzElemInfo.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class CQrzTextArchive;

// The model as the add-in hands it to a generation: the element records in
// file order, a type record per type key (the later element of a type
// wins), and the document's lists. Two layouts of the exchange file feed
// it, the measurement generation's and the safety generation's.
class LUMOLINK_EXPORT CGeneraModello {
public:
    using TypeMap = QMap<QString, CQrzElemInfo>;

    // The measurement layout: levels, phases, element records up to the
    // first line that is not "1", worksets, project parameters and the
    // document line. Each element also gets, as numeric parameters, those
    // of its text parameters whose value is a number, so that quantity
    // expressions can name them. 1 when the file was read; 0 when it could
    // not be opened or a read failed (`error` says why; the records read
    // before stay).
    int LeggiComputo(const QString &path, QString *error = nullptr);
    // The safety layout: levels, phases and element records with their
    // safety assignments and their types'.
    int LeggiSicurezza(const QString &path, QString *error = nullptr);

    // The number a parameter's text stands for ("2,5" and "2.5" alike);
    // false for a text that is not a plain number.
    static bool ValoreNumerico(const QString &text, double &value);

    QList<CQrzElemInfo> elementi;
    TypeMap tipi;
    CQrzDocLivInfos livelli;
    CQrzDocFasiInfos fasi;
    CQrzDocWorksetsInfos worksets;
    CQrzDocParInfos parametri;
    QString rigaDocumento;
    // Element filter mode: 1 as soon as an element carries flag B.
    int filtro = 0;

private:
    void Svuota();
    // Opens the file, reads levels and phases, then the records.
    int Leggi(const QString &path, QString *error, const std::function<void(CQrzTextArchive &)> &records);
};
