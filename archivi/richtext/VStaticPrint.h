/*
 * Holds the vocabulary of the measurement prints: the key names that become placeholders, the
 * Italian descriptions that explain them, and the column widths. A key constant is the bare name;
 * keyAdd puts the braces around it when it goes into a text or document. The members are static,
 * so callers use them without an object.
 */
#pragma once
#include "dedezov_export.h"
#include "VPSize.h"
#include <QString>

class VEditorDocument;

// Fixed key names, their descriptions and the column widths of the standard
// measurement prints, and the insertion of keys into texts.
class DEDEZOV_EXPORT VStaticPrint {
public:
    // The key goes between the braces exactly as spelled, spaces included: this one becomes
    // {Codice Articolo}. Texts that already contain a placeholder keep the old spelling if a
    // constant is changed.
    static inline const QString keyCodiceArticolo = QStringLiteral("Codice Articolo");
    static inline const QString keyNumeroArticolo = QStringLiteral("Numero Articolo");
    static inline const QString keyCodiceCategoria = QStringLiteral("Codice Categoria");
    // Keys are written without accents, while the description below has "Unità"; the two spellings
    // are not interchangeable.
    static inline const QString keyUnitaMisura = QStringLiteral("Unita Misura");
    static inline const QString keyCategoria = QStringLiteral("Categoria");
    static inline const QString keyArticolo = QStringLiteral("Articolo");
    static inline const QString keyQuantita = QStringLiteral("Quantita");
    static inline const QString keyPrezzo = QStringLiteral("Prezzo");
    static inline const QString keyImporto = QStringLiteral("Importo");
    static inline const QString keyPartiUguali = QStringLiteral("Parti Uguali");
    static inline const QString keyLunghezza = QStringLiteral("Lunghezza");
    static inline const QString keyLarghezza = QStringLiteral("Larghezza");
    static inline const QString keyAltezza = QStringLiteral("Altezza");
    // The one key in this list without a des constant of its own.
    static inline const QString keyValore = QStringLiteral("Valore");
    static inline const QString keyNumeroLibretto = QStringLiteral("Numero libretto");
    static inline const QString keyNumeroMisura = QStringLiteral("Numero misura");
    static inline const QString keyNumeroRegistrazione = QStringLiteral("Numero registrazione");
    // Same text as keyCodiceCategoria, so both give {Codice Categoria} and a finished text cannot
    // tell which constant was used. Changing just one of them would split them into two
    // placeholders.
    static inline const QString keyCategoriaCodice = QStringLiteral("Codice Categoria");
    static inline const QString keyCategoriaDescrizione = QStringLiteral("Descrizione Categoria");
    static inline const QString keyPrezzarioRif = QStringLiteral("Prezzario Rif.");

    // Descriptions pair with keys by the rest of the constant's name, so desCodiceArticolo belongs
    // to keyCodiceArticolo. Nothing enforces the pairing, so a new key needs its description added
    // by hand.
    static inline const QString desCodiceArticolo = QStringLiteral("Codice dell'articolo");
    static inline const QString desNumeroArticolo = QStringLiteral("Numero dell'articolo");
    static inline const QString desCodiceCategoria = QStringLiteral("Codice della categoria");
    static inline const QString desUnitaMisura = QStringLiteral("Unità di misura");
    static inline const QString desCategoria = QStringLiteral("Descrizione della categoria");
    static inline const QString desArticolo = QStringLiteral("Descrizione dell'articolo");
    static inline const QString desQuantita = QStringLiteral("Quantità");
    static inline const QString desPrezzo = QStringLiteral("Prezzo");
    static inline const QString desImporto = QStringLiteral("Importo");
    static inline const QString desPartiUguali = QStringLiteral("Parti Uguali");
    static inline const QString desLunghezza = QStringLiteral("Lunghezza");
    static inline const QString desLarghezza = QStringLiteral("Larghezza");
    static inline const QString desAltezza = QStringLiteral("Altezza");
    static inline const QString desNumeroLibretto = QStringLiteral("Numero del libretto");
    static inline const QString desNumeroMisura = QStringLiteral("Numero della misura nel libretto");
    static inline const QString desNumeroRegistrazione = QStringLiteral("Numero della registrazione");
    static inline const QString desCategoriaCodice = QStringLiteral("Codice della categoria");
    // Repeats the text of desCategoria, although the keys differ: {Categoria} and {Descrizione
    // Categoria}.
    static inline const QString desCategoriaDescrizione = QStringLiteral("Descrizione della categoria");
    static inline const QString desPrezzarioRif = QStringLiteral("Prezzario di riferimento");

    // The widths are compile-time constants, so code that uses them must be rebuilt after a
    // change. This one is twice sizeNumero, 2 x 568 = 1136, but each is written out, so changing
    // one does not move the other.
    static constexpr VPSize sizeCodice{1136};
    static constexpr VPSize sizeNumero{568};
    static constexpr VPSize sizeUnitaMisura{681};
    static constexpr VPSize sizePrezzo{1022};
    static constexpr VPSize sizeQuantita{852};
    static constexpr VPSize sizeIncremento{568};
    static constexpr VPSize sizeImporto{1420};

    // Appends the key in braces to the text.
    static void keyAdd(QString &text, const QString &key);
    // before, the key in braces, after.
    static QString keyAdd(const QString &before, const QString &key, const QString &after);
    // Appends the key in braces to the last paragraph (adding one to an
    // empty document).
    static void keyAdd(VEditorDocument &document, const QString &key);

protected:
    // Protected, so that only derived classes can create an object; they also get the constants
    // and keyAdd without a prefix.
    VStaticPrint() = default;
};
