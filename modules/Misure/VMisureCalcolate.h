#pragma once
#include "misure_export.h"
#include <QString>

class VMisure;
class VParserExpression;
class VProgress;

// The calculations of a measurement archive: the price of a measurement
// row, the value of each quantity row and the totals of the measurement
// rows.
class MISURE_EXPORT VMisureCalcolate {
public:
    explicit VMisureCalcolate(VMisure *misure) : m_pMisure(misure) {}

    // Price and price format of the row being written in the measurement
    // table, from the price table of its article in its price list (0 when
    // the price list or the article cannot be found). The arguments are
    // kept for the callers' sake and not used.
    void LoadMisuraPrezzo(void *, bool, bool, bool);
    // With `quantita`, the quantity rows whose value is not computed yet
    // get it; then every measurement row gets its quantity (the sum of its
    // quantity rows) and its amount. Only changed values are written. With
    // `progress` the progress set below moves row by row and lets its window
    // answer; when the user stops it nothing is written and the answer is
    // false.
    bool CalcolateAll(bool quantita, bool progress);
    void SetProgress(VProgress *progress) { m_pProgress = progress; }

    // Value of the texts of a quantity row: the product of the dimensions
    // that give a number or, when none does, the formula. The texts are read
    // in the notation of the number format; an error drops only the text in
    // which it happens.
    static double CalcolaQuantita(const QString &partiUguali, const QString &lunghezza, const QString &larghezza,
                                  const QString &altezza, const QString &formula, const QString &format,
                                  VParserExpression &parser);
    // The same with the module's parser (no parameter names).
    static double CalcolaQuantita(const QString &partiUguali, const QString &lunghezza, const QString &larghezza,
                                  const QString &altezza, const QString &formula, const QString &format);

private:
    bool CalcolaValori();
    bool CalcolaTotali();
    // Every few rows: the position, and the window's events; false once
    // the user asked to stop.
    bool Passo(qint64 pos);

    VMisure *m_pMisure;
    VProgress *m_pProgress = nullptr;
    bool m_bShow = false;
};
