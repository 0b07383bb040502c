/*
 * Builds a set of demo databases, with the model files and exchange text files that refer to their
 * contents, in one folder. Constant tables supply the contents, and small functions write them row
 * by row through prepared inserts. Create fills the job database and the two data banks first; the
 * ids and internal codes obtained there are kept in members, and the writers of the models and
 * text files use them afterwards, so the databases must come first. Static functions derive the
 * file names from the folder and serve for finding, removing and registering the demo.
 */
#include "DemoData.h"
#include "DemoModels.h"

#include "CAssignDataContent.h"
#include "CQrzElemInfo.h"
#include "CQrzTextArchive.h"

#include "VArchiviDatabaseCheck.h"
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardTable.h"
#include "VWin1252.h"
#include "VArchiviModelFile.h"
#include "VArchivi.h"
#include "VArchiviOpen.h"
#include "VArchive.h"
#include "VCapitolatiModel.h"
#include "VdbCommand.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbTransaction.h"
#include "VEditorDocument.h"
#include "VConfigRegistry.h"
#include "VException.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Used for the default format of a price list and again for each price row, so the two agree.
const QString kPrezzoFormat = QStringLiteral("€ #.##0,00");
const QString kQtaFormat = QStringLiteral("#.##0,00");

// Namespace of the internal codes: the same demo gets the same codes.
const QUuid kNamespace = QUuid::fromString(u"{5B0A3C1E-7D2F-4E8A-9C61-2F4B8D0E1A77}");

// A version 5 UUID is computed from the namespace and the text alone. Each caller puts the kind of
// archive, its id and a key within the archive in the text; changing that pattern changes the
// codes stored and exported.
QUuid codeFor(const QString &what)
{
    return QUuid::createUuidV5(kNamespace, what);
}

// The same spelling, upper case with braces, goes into the CodeInternal columns and into the
// exchange files, so the two can be matched as plain text.
QString guidText(const QUuid &id)
{
    return id.toString(QUuid::WithBraces).toUpper();
}

// Plain text goes through an editor document, so the rich text columns receive what the editor
// itself would save. Columns for plain view text get the string directly.
QByteArray rtf(const QString &text)
{
    VEditorDocument doc;
    doc.Add(text);
    return doc.Save();
}

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Rows added through prepared statements; ids come from the connection.
class Inserter {
public:
    // Builds the statement once, with a question mark for each column: the price table names give
    // INSERT INTO [ElencoTipologie] ([IdArchivio],[InsOrder],[Nome]) VALUES (?,?,?). Names cannot
    // be bound as parameters, which is why they are put into the text. The Id column is never
    // listed, so the database assigns it.
    Inserter(VdbDatabase &db, const char *table, const QStringList &columns)
        : m_db(db)
    {
        QStringList marks;
        QStringList quoted;
        for (const QString &c : columns) {
            quoted << QLatin1Char('[') + c + QLatin1Char(']');
            marks << QStringLiteral("?");
        }
        m_cmd.Open(&db, QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                            .arg(QString::fromUtf8(table), quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        m_cmd.LoadParameters();
    }
    // The values must come in the order of the columns given to the constructor. The id is read
    // right after the insert, before another Inserter on the same connection can add a row and
    // change it.
    long Add(const VdbValues &values)
    {
        m_cmd.SetParameterValues(values);
        m_cmd.Execute();
        return long(m_db.GetLastInsertId());
    }

private:
    // Only a reference is kept, so the database must outlive the inserter.
    VdbDatabase &m_db;
    VdbCommand m_cmd;
};

// Ids of written rows are not 0 here, so 0 can mean "none" in the calling code. It is stored as
// NULL, not as a reference to a row 0.
QVariant nullable(long id)
{
    return id ? QVariant(qlonglong(id)) : QVariant();
}

// A row of the catalogue: folders and jobs are type 250.
long addCatalogo(VdbDatabase &db, long parent, int type, const QString &name, bool bancaDati, bool lavoro = false)
{
    Inserter ins(db, "Dedezov", {"IdParent", "Type", "Name", "Creation", "Delete", "IsUnico", "BancaDati", "Lavoro", "Note"});
    // A parent of 0 makes a top row. The id returned is what the other tables store as IdArchivio,
    // so the catalogue row has to be added before the contents of its archive.
    return ins.Add({nullable(parent), type, name, now(), 0, 0, bancaDati ? 1 : 0, lavoro ? 1 : 0, QString()});
}

// --- price lists ---------------------------------------------------------

struct Voce {
    const char *codice;
    const char *testo;
    const char *unita;
    // Price before scaling; fillElenco multiplies it by the factor of the list.
    double prezzo;
};

struct Capitolo {
    const char *codice;
    const char *testo;
    int parent; // index of the top chapter, -1 for a top chapter
};

// Rows are addressed by position: from parent, kVoci, kAggregazioni and kStandardDelCapitolo. A
// row inserted in the middle shifts all of those references; one added at the end only needs its
// own entry in kStandardDelCapitolo.
const Capitolo kCapitoli[] = {
    {"A", "Opere edili", -1},
    {"A.01", "Scavi, rinterri e trasporti", 0},
    {"A.02", "Calcestruzzi, acciai e casseforme", 0},
    {"A.03", "Murature e tramezzature", 0},
    {"A.04", "Intonaci e rasature", 0},
    {"A.05", "Pavimenti e rivestimenti", 0},
    {"B", "Impianti tecnologici", -1},
    {"B.01", "Impianto idrico-sanitario", 6},
    {"B.02", "Impianto elettrico", 6},
    {"C", "Finiture e isolamenti", -1},
    {"C.01", "Serramenti interni ed esterni", 9},
    {"C.02", "Tinteggiature e verniciature", 9},
    {"C.03", "Isolamenti e impermeabilizzazioni", 9},
};

// Articles per sub-chapter (index into kCapitoli).
struct VoceCap {
    int capitolo;
    Voce voce;
};

// Positions matter here as well. The job's list starts at row 9 and that of bank 2 at row 19, and
// richTextNote picks its articles by the same index. A.02.005 has the price of exactly 10 that
// fillElenco looks for.
const VoceCap kVoci[] = {
    {1, {"A.01.001", "Scavo di sbancamento in terreno di qualsiasi natura e consistenza, eseguito con mezzi meccanici", "m³", 8.50}},
    {1, {"A.01.002", "Scavo a sezione obbligata fino a 2 m di profondità, compreso il carico sui mezzi", "m³", 14.20}},
    {1, {"A.01.003", "Rinterro con materiale proveniente dagli scavi, compattato a strati", "m³", 6.30}},
    {1, {"A.01.004", "Trasporto a discarica autorizzata di materiale di risulta, compresi gli oneri di smaltimento", "m³", 12.00}},
    {2, {"A.02.001", "Calcestruzzo per magrone di sottofondazione classe C12/15", "m³", 95.00}},
    {2, {"A.02.002", "Calcestruzzo strutturale classe C25/30 per fondazioni ed elevazioni", "m³", 128.00}},
    {2, {"A.02.003", "Acciaio in barre ad aderenza migliorata B450C, lavorato e posto in opera", "kg", 1.45}},
    {2, {"A.02.004", "Casseforme in legno per strutture in elevazione, compreso disarmo", "m²", 32.50}},
    {2, {"A.02.005", "Nolo di betoniera a bicchiere, per ora di effettivo impiego", "h", 10.00}},
    {3, {"A.03.001", "Muratura portante in blocchi di laterizio alveolato spessore 30 cm", "m²", 58.40}},
    {3, {"A.03.002", "Tramezzatura in mattoni forati di laterizio spessore 8 cm", "m²", 28.90}},
    {3, {"A.03.003", "Muratura in blocchi di calcestruzzo cellulare spessore 25 cm", "m²", 45.70}},
    {4, {"A.04.001", "Intonaco civile per interni in malta di calce e cemento, tirato a frattazzo", "m²", 21.30}},
    {4, {"A.04.002", "Intonaco premiscelato per esterni a base di calce idraulica", "m²", 24.80}},
    {4, {"A.04.003", "Rasatura a gesso su intonaco civile, spessore 3 mm", "m²", 9.60}},
    {5, {"A.05.001", "Massetto in sabbia e cemento per sottofondo di pavimenti, spessore 5 cm", "m²", 16.20}},
    {5, {"A.05.002", "Pavimento in gres porcellanato formato 30x60 posato a colla", "m²", 48.50}},
    {5, {"A.05.003", "Rivestimento di pareti in piastrelle di ceramica smaltata per bagni e cucine", "m²", 42.00}},
    {5, {"A.05.004", "Battiscopa in gres porcellanato altezza 8 cm", "m", 8.70}},
    {7, {"B.01.001", "Tubazione in multistrato per adduzione idrica DN 20, compresi raccordi", "m", 18.40}},
    {7, {"B.01.002", "Vaso igienico in vitreous-china a pavimento con cassetta di scarico", "cad", 245.00}},
    {7, {"B.01.003", "Lavabo in ceramica con colonna e gruppo miscelatore", "cad", 198.00}},
    {8, {"B.02.001", "Punto luce interrotto con conduttori e scatola da incasso", "cad", 52.00}},
    {8, {"B.02.002", "Presa di corrente bivalente 10/16 A da incasso", "cad", 46.00}},
    {8, {"B.02.003", "Quadro elettrico di appartamento con interruttore generale differenziale", "cad", 380.00}},
    {10, {"C.01.001", "Finestra in PVC a due ante con vetrocamera basso emissivo", "m²", 420.00}},
    {10, {"C.01.002", "Porta interna in legno tamburato, completa di ferramenta", "cad", 310.00}},
    {11, {"C.02.001", "Tinteggiatura di pareti interne con idropittura traspirante, due mani", "m²", 6.80}},
    {11, {"C.02.002", "Pittura silossanica per facciate esterne, due mani su fondo", "m²", 11.40}},
    {12, {"C.03.001", "Isolamento a cappotto in pannelli di EPS spessore 10 cm, rasato e armato", "m²", 62.00}},
    {12, {"C.03.002", "Impermeabilizzazione con doppia guaina bituminosa armata da 4 mm", "m²", 19.50}},
};
constexpr int kVociCount = int(std::size(kVoci));

struct Tipologia {
    const char *nome;
    double fattore;
};
// The order is tied to the ids collected in fillElenco, where the own price takes place 0 and this
// table's first row place 1.
const Tipologia kTipologie[] = {
    {"Prezzi 2023", 0.95},
    {"Prezzi comprensivi di manodopera", 1.25},
    {"Prezzi ribassati del 10%", 0.90},
};

double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// What one price list is made of.
struct ElencoSpec {
    QString nomePrezzi;
    int articoli;        // articles to write (the templates are repeated)
    int firstVoce;       // template to start from
    double fattore;      // scale of every price
    bool tipologie;      // with the further price tables, aggregations and standard chapters
    bool leggi = false;  // a few texts cite laws and carry a marker
};

// Aggregations of the articles across the chapters, by chapter (index into
// kCapitoli); the articles of a chapter not named have none. The insulation
// articles belong to two of them.
struct Aggregazione {
    const char *nome;
    std::initializer_list<int> capitoli;
};
// The position in this table also gives the order number and the code, AG01 to AG04.
const Aggregazione kAggregazioni[] = {
    {"Opere strutturali", {2, 3}},
    {"Finiture interne", {4, 5, 11, 12}},
    {"Impianti", {7, 8}},
    {"Efficienza energetica", {12}},
};

// Standard chapters of the database (the library's table): three top
// chapters, one per main type, the first with two children; each chapter of
// the price list points to one of them (index into this table).
struct CapitoloStandard {
    const char *codice;
    const char *testo;
    int tipo;
    int parent; // index, -1 for a top chapter
};
// A parent must stand above its children, because fillCapitoliStandard looks up the id of a row
// already written.
const CapitoloStandard kCapitoliStandard[] = {
    {"1", "Opere edili", 1, -1},
    {"1.1", "Strutture e movimenti di terra", 1, 0},
    {"1.2", "Murature, intonaci e pavimenti", 1, 0},
    {"2", "Impianti tecnologici", 2, -1},
    {"3", "Finiture", 3, -1},
};
// Standard chapter of each chapter of kCapitoli.
const int kStandardDelCapitolo[] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4};

// The standard chapters of the database, in order; returns their ids.
QList<long> fillCapitoliStandard(VdbDatabase &db)
{
    // The order number runs from 1 to 5 over the whole table and does not start again below each
    // parent, unlike the order of the price list's rows.
    Inserter ins(db, "CapitoliStandard", {"IdParent", "InsOrder", "Tipo", "Codice", "ViewText", "Text"});
    QList<long> ids;
    int order = 0;
    for (const CapitoloStandard &c : kCapitoliStandard) {
        const QString text = QString::fromUtf8(c.testo);
        // The parent's position is turned into its database id through ids, which at this point
        // holds just the rows before this one.
        ids << ins.Add({c.parent >= 0 ? QVariant(qlonglong(ids[c.parent])) : QVariant(), ++order, c.tipo,
                        QString::fromUtf8(c.codice), text, rtf(text)});
    }
    return ids;
}

// Laws and markers in a few articles' rich texts, so that the laws and the
// markers summaries have something to list: the rich text only, the view
// text stays the article's description.
QString richTextNote(int voce)
{
    // The index is that of kVoci: 3 is the transport to the landfill, 9 the load-bearing wall, 13
    // the exterior plaster. The job's list covers rows 9 to 16 and so contains only the last two.
    // Each note starts with a space because it is appended to the description.
    switch (voce) {
    case 3:
        return QStringLiteral(" Smaltimento secondo il {legge}D.Lgs. 152/2006{fine legge}.");
    case 9:
        return QStringLiteral(" Eseguita secondo il {legge}D.M. 17/01/2018{fine legge}.");
    case 13:
        return QStringLiteral(" {tag}Da verificare in cantiere{fine tag}");
    default:
        return QString();
    }
}

// Writes chapters, articles and prices of one price list; returns the
// article ids in creation order. `dieci` gets the id of the first article
// whose own price is 10.
QList<long> fillElenco(VdbDatabase &db, long idArchivio, const ElencoSpec &spec, long *dieci)
{
    // The default price table is 0, the value under which each article's own price is stored
    // below.
    Inserter info(db, "ElencoInfo", {"IdArchivio", "NomePrezzi", "IdTipologiaDefault", "FormatoPrezzo", "FormatoQuantita"});
    info.Add({idArchivio, spec.nomePrezzi, 0, kPrezzoFormat, kQtaFormat});

    // Place 0 stands for the article's own price and has no row in ElencoTipologie. The further
    // tables follow from place 1, in the order of kTipologie; without them the list keeps this
    // single entry.
    QList<long> tipologie{0};
    if (spec.tipologie) {
        Inserter tip(db, "ElencoTipologie", {"IdArchivio", "InsOrder", "Nome"});
        int order = 0;
        for (const Tipologia &t : kTipologie)
            tipologie << tip.Add({idArchivio, ++order, QString::fromUtf8(t.nome)});
    }

    // Chapters, both as the chapter table and as the rows above the articles.
    Inserter cap(db, "ElencoCapitoli", {"IdArchivio", "IdParent", "InsOrder", "Codice", "Descrizione", "DescrizioneView"});
    // A chapter is written twice, to ElencoCapitoli and as a row of Elenco. Articles hang below
    // the Elenco row through IdParent and point to the chapter table through IdCapitolo, so the
    // two ids must not be mixed up.
    Inserter row(db, "Elenco", {"IdArchivio", "IdParent", "InsOrder", "Numero", "Codice", "Sigla", "Descrizione",
                                "DescrizioneView", "UnitaMisura", "IdCapitolo", "IdCapitoloStandard", "CodeInternal"});
    Inserter prezzo(db, "ElencoPrezzi", {"IdArchivio", "IdArticolo", "IdTipologia", "Prezzo", "Formato"});
    QList<long> standard;
    QList<long> aggregazioni;
    // Stays null for a list without aggregations; the article loop tests it before adding any.
    std::unique_ptr<Inserter> valori;
    if (spec.tipologie) {
        standard = fillCapitoliStandard(db);
        Inserter agg(db, "ElencoAggregazioni", {"IdArchivio", "InsOrder", "Nome", "Codice", "Aggregazione"});
        int order = 0;
        for (const Aggregazione &a : kAggregazioni) {
            const QString nome = QString::fromUtf8(a.nome);
            ++order;
            // Keeps the ids in the order of kAggregazioni, so the article loop can use the same
            // index for both.
            aggregazioni << agg.Add({idArchivio, order, nome, QStringLiteral("AG%1").arg(order, 2, 10, QLatin1Char('0')), nome});
        }
        valori = std::make_unique<Inserter>(db, "ElencoAggregazioniValori",
                                            QStringList{QStringLiteral("IdArchivio"), QStringLiteral("IdArticolo"),
                                                        QStringLiteral("IdAggregazione")});
    }
    // Gives NULL when the list was made without standard chapters; otherwise it goes from the
    // chapter's index through kStandardDelCapitolo to the id. Chapter 7 (B.01), for example, gives
    // index 3, "Impianti tecnologici".
    auto capitoloStandard = [&](int c) { return standard.isEmpty() ? QVariant() : QVariant(qlonglong(standard[kStandardDelCapitolo[c]])); };

    const int nCap = int(std::size(kCapitoli));
    // Zero means that the chapter has not been written yet. This array holds ids of
    // ElencoCapitoli, rowId those of the matching Elenco rows.
    long capId[nCap] = {};
    long rowId[nCap] = {};
    // Counts the rows already placed below each chapter, subchapters and articles alike, so each
    // parent numbers its own children from 1.
    int childOrder[nCap] = {};
    int topOrder = 0;
    // Writes a chapter when its first article needs it, so chapters without articles do not
    // appear. The lambda receives itself as an argument because it cannot call itself by name. The
    // job's list begins with chapter 3 (A.03): "A" is written first, then A.03 as its child number
    // 1, not 3.
    auto ensureCapitolo = [&](int c, auto &&self) -> void {
        if (capId[c])
            return;
        const Capitolo &k = kCapitoli[c];
        // The comma expression first makes sure that the parent exists and then reads its id. The
        // next line relies on this, since rowId of the parent is filled by the same call.
        const long parentCap = k.parent >= 0 ? (self(k.parent, self), capId[k.parent]) : 0;
        const long parentRow = k.parent >= 0 ? rowId[k.parent] : 0;
        const int order = k.parent >= 0 ? ++childOrder[k.parent] : ++topOrder;
        const QString text = QString::fromUtf8(k.testo);
        capId[c] = cap.Add({idArchivio, nullable(parentCap), order, QString::fromUtf8(k.codice), rtf(text), text});
        // A chapter row has neither number, unit nor internal code. Its IdCapitolo points to its
        // own entry in the chapter table.
        rowId[c] = row.Add({idArchivio, nullable(parentRow), order, QVariant(), QString::fromUtf8(k.codice), QString(), rtf(text),
                            text, QString(), nullable(capId[c]), capitoloStandard(c), QVariant()});
    };

    QList<long> ids;
    ids.reserve(spec.articoli);
    for (int i = 0; i < spec.articoli; ++i) {
        // The list goes round the 31 templates as often as needed, and variant counts the
        // completed rounds. Starting from 0, i = 40 gives template 9 in variant 1. A start other
        // than 0 reaches the first variant sooner.
        const int t = (spec.firstVoce + i) % kVociCount;
        const int variant = (spec.firstVoce + i) / kVociCount;
        const VoceCap &vc = kVoci[t];
        // Must come before the article's insert, which reads rowId and capId of the chapter.
        ensureCapitolo(vc.capitolo, ensureCapitolo);
        QString codice = QString::fromUtf8(vc.voce.codice);
        QString testo = QString::fromUtf8(vc.voce.testo);
        double base = vc.voce.prezzo * spec.fattore;
        if (variant > 0) {
            // The suffix keeps codes unique when templates repeat, and the internal code is
            // derived from them: template 9 in variant 1 becomes A.03.001.0001.
            codice += QStringLiteral(".%1").arg(variant, 4, 10, QLatin1Char('0'));
            testo += QStringLiteral(" - variante %1").arg(variant);
            // Adds 0 to 18 percent in steps of 3, repeating every seven variants. Variant 1 of the
            // 58.40 wall costs 60.15 at factor 1; variant 7 is back at the template's price.
            base *= 1.0 + (variant % 7) * 0.03;
        }
        // The arguments follow the column list of row. The article number runs through the whole
        // list, while the order number counts within the chapter. Notes go only into the rich text
        // of the first round, and the view text is cut to 250 characters.
        const long id = row.Add({idArchivio, rowId[vc.capitolo], ++childOrder[vc.capitolo], i + 1, codice, QString(),
                                 rtf(variant == 0 && spec.leggi ? testo + richTextNote(t) : testo), testo.left(250), QString::fromUtf8(vc.voce.unita), capId[vc.capitolo], capitoloStandard(vc.capitolo),
                                 guidText(codeFor(QStringLiteral("Elenco/%1/%2").arg(idArchivio).arg(codice)))});
        ids << id;
        // The first pass over the templates only: large lists stay quick to make.
        for (int a = 0; valori && variant == 0 && a < int(std::size(kAggregazioni)); ++a) {
            const auto &caps = kAggregazioni[a].capitoli;
            // One row is added for each aggregation that names the chapter: an article of chapter
            // 12 is in the lists of "Finiture interne" and "Efficienza energetica" and gets two,
            // an excavation of chapter 1 gets none.
            if (std::find(caps.begin(), caps.end(), vc.capitolo) != caps.end())
                valori->Add({idArchivio, id, aggregazioni[a]});
        }
        const double own = round2(base);
        prezzo.Add({idArchivio, id, 0, own, kPrezzoFormat});
        // Only the first match is kept, so the caller must pass a variable that is still 0. The
        // exact comparison works because the value has just been rounded to cents. Pass null when
        // the article is not needed.
        if (dieci && !*dieci && own == 10.0)
            *dieci = id;
        // Starts at 1 because the own price is already written, and uses k - 1 since kTipologie
        // has no entry for it. The factor is applied to the unrounded base, so a rounding step is
        // not carried over. An excavation at 8.50 gets 8.08 or 8.07 only by that single rounding,
        // and 7.65 in the reduced table.
        for (int k = 1; k < tipologie.size(); ++k)
            prezzo.Add({idArchivio, id, tipologie[k], round2(base * kTipologie[k - 1].fattore), kPrezzoFormat});
    }
    return ids;
}

// --- specifications ------------------------------------------------------

struct CapArticolo {
    const char *codice;
    const char *titolo;
    const char *testo;
    int tipo; // index into kTipiElem, -1 none
    int parent; // index of the chapter row, -1 top
};

const char *const kTipiElem[] = {"Murature", "Solai", "Pavimenti", "Serramenti", "Impianti"};

// Parents stand above their children. The first three rows form a complete branch, because bank 2
// takes only those. The reference written in fillCapitolati and the cases of capitolatoNote go by
// position too.
const CapArticolo kCapArticoli[] = {
    {"Art. 1", "Qualità e provenienza dei materiali", "I materiali occorrenti per la costruzione delle opere proverranno da quelle località che l'Appaltatore riterrà di sua convenienza, purché rispondenti ai requisiti del presente capitolato.", -1, -1},
    {"1.1", "Acqua, calci, cementi e agglomerati", "L'acqua per l'impasto con leganti idraulici dovrà essere limpida, priva di sostanze organiche e di sali in percentuale dannosa.", -1, 0},
    {"1.2", "Laterizi", "I laterizi di qualsiasi tipo dovranno corrispondere alle norme UNI vigenti e presentare struttura omogenea e priva di fessure.", 0, 0},
    {"Art. 2", "Modalità di esecuzione delle opere", "Tutte le opere dovranno essere eseguite secondo le migliori regole d'arte e le prescrizioni della Direzione dei Lavori.", -1, -1},
    {"2.1", "Murature", "Le murature saranno eseguite con giunti sfalsati, perfettamente a piombo e allineate, con malta di resistenza adeguata.", 0, 3},
    {"2.2", "Solai in latero-cemento", "I solai saranno realizzati con travetti prefabbricati e pignatte di laterizio, con getto di completamento in calcestruzzo.", 1, 3},
    {"2.3", "Pavimentazioni", "I pavimenti saranno posati su massetto perfettamente stagionato, con fughe allineate e di larghezza costante.", 2, 3},
    {"2.4", "Serramenti", "I serramenti dovranno garantire la tenuta all'aria e all'acqua nelle classi indicate negli elaborati di progetto.", 3, 3},
    {"Art. 3", "Impianti", "Gli impianti saranno eseguiti a regola d'arte secondo le norme CEI e UNI applicabili.", -1, -1},
    {"3.1", "Impianto elettrico", "Le linee saranno posate entro tubazioni protettive e dimensionate per una caduta di tensione non superiore al 4%.", 4, 8},
    {"3.2", "Impianto idrico-sanitario", "Le tubazioni saranno collaudate a una pressione pari a 1,5 volte quella di esercizio.", 4, 8},
};

// Laws and a marker in a few specification articles' texts (see richTextNote).
QString capitolatoNote(int articolo)
{
    // Row 4 is "2.1 Murature", row 7 "2.4 Serramenti" and row 8 the chapter "Art. 3 Impianti". A
    // list cut to three rows reaches none of them.
    switch (articolo) {
    case 4:
        return QStringLiteral(" Riferimento: {legge}D.M. 17/01/2018{fine legge}.");
    case 7:
        return QStringLiteral(" {tag}Da verificare in cantiere{fine tag}");
    case 8:
        return QStringLiteral(" Riferimento: {legge}D.M. 37/2008{fine legge}.");
    default:
        return QString();
    }
}

// Returns the number of rows; `codes` receives their internal codes. With
// `leggi`, a few texts cite laws and carry a marker.
long fillCapitolati(VdbDatabase &db, long idArchivio, int articoli, QStringList &codes, bool leggi)
{
    // The element types come first, because the articles store their ids. All five are written
    // even when the archive takes only a few articles.
    Inserter tipi(db, "CapitolatiTipiElem", {"IdArchivio", "InsOrder", "Nome"});
    QList<long> tipiId;
    int order = 0;
    for (const char *t : kTipiElem)
        tipiId << tipi.Add({idArchivio, ++order, QString::fromUtf8(t)});
    Inserter art(db, "CapitolatiArticoli", {"IdArchivio", "IdParent", "InsOrder", "IdTipoElem", "Codice", "Titolo", "CodiceStampa", "Text",
                                            "Description", "CodeInternal"});
    // A request for more rows than the table has is cut to its length.
    const int n = std::min(articoli, int(std::size(kCapArticoli)));
    QList<long> ids;
    // Counts the children of each parent id, with 0 for the top level. A missing key starts at 0,
    // so the first child gets 1: "Art. 2" is number 2 at the top, and "2.1" is number 1 below it.
    QHash<long, int> orders;
    for (int i = 0; i < n; ++i) {
        const CapArticolo &a = kCapArticoli[i];
        const long parent = a.parent >= 0 ? ids[a.parent] : 0;
        const QString codice = QString::fromUtf8(a.codice);
        // Codes are appended in table order, so for a list that came in empty the position in
        // codes is the position in kCapArticoli. The code in the article row is this same entry.
        codes << guidText(codeFor(QStringLiteral("Capitolati/%1/%2").arg(idArchivio).arg(codice)));
        ids << art.Add({idArchivio, nullable(parent), ++orders[parent], a.tipo >= 0 ? QVariant(qlonglong(tipiId[a.tipo])) : QVariant(),
                        codice, QString::fromUtf8(a.titolo), codice,
                        rtf(QString::fromUtf8(a.testo) + (leggi ? capitolatoNote(i) : QString())), rtf(QString::fromUtf8(a.titolo)),
                        codes.last()});
    }
    // The text of "2.1 Murature" refers to "1.2 Laterizi".
    if (n > 4) {
        // Both ends of the reference must exist: holder is row 4 and target is row 2, which is why
        // shorter archives get none.
        Inserter rif(db, "CapitolatiEditorRif", {"IdArchivio", "IdHolder", "IdArticolo", "CodeRif", "Codice", "Titolo"});
        rif.Add({idArchivio, ids[4], ids[2], guidText(codeFor(QStringLiteral("CapitolatiRif/%1").arg(idArchivio))), QStringLiteral("1.2"),
                 QStringLiteral("Laterizi")});
    }
    return n;
}

// --- maintenance plan ----------------------------------------------------

struct Nodo {
    int tipologia;
    const char *codice;
    const char *titolo;
    const char *testo;
    // Position of the parent in kNodi, -1 for a top node. Details such as "Anomalie" are children
    // of the unit they describe.
    int parent;
    bool dotazione;
};

// Parents must come before their children. The internal code of a node depends on its position, so
// inserting a row changes the codes of all nodes after it.
const Nodo kNodi[] = {
    {0, "01", "Strutture portanti", "Insieme delle strutture che sostengono i carichi dell'edificio.", -1, false},
    {1, "01.01", "Strutture in elevazione in c.a.", "Pilastri, travi e setti in calcestruzzo armato.", 0, false},
    {2, "01.01.01", "Pilastri", "Elementi verticali in calcestruzzo armato gettato in opera.", 1, false},
    {5, "", "Scheda tecnica", "Pilastri a sezione rettangolare 30x50 cm, calcestruzzo C25/30.", 2, false},
    {6, "", "Requisiti", "Resistenza meccanica e stabilità.", 2, false},
    {7, "", "Anomalie", "Fessurazioni, distacchi del copriferro, esposizione delle armature.", 2, false},
    {8, "", "Interventi", "Ripristino del copriferro con malte tixotropiche.", 2, false},
    {0, "02", "Chiusure", "Pareti e serramenti che separano l'interno dall'esterno.", -1, false},
    {1, "02.01", "Pareti esterne", "Murature di tamponamento con isolamento a cappotto.", 7, false},
    {2, "02.01.01", "Intonaci esterni", "Intonaci e finiture delle facciate.", 8, false},
    {7, "", "Anomalie", "Bolle, distacchi, macchie di umidità.", 9, false},
    {8, "", "Interventi", "Pulizia delle superfici e rifacimento delle parti degradate.", 9, false},
    {1, "02.02", "Infissi esterni", "Finestre e portefinestre in PVC.", 7, false},
    {8, "", "Interventi", "Regolazione delle ante e sostituzione delle guarnizioni.", 12, false},
    {0, "03", "Impianti di sicurezza", "Impianti e presidi antincendio.", -1, false},
    {1, "03.01", "Estintori portatili", "Estintori a polvere da 6 kg in dotazione all'edificio.", 14, true},
    {8, "", "Interventi", "Controllo semestrale e revisione periodica.", 15, false},
};

// Each node gets a row in the tree and one in a table chosen by its type: ManutUT up to 4, the
// technical sheet for 5, and one of the three detail tables for 6 to 8. The tree row comes first
// because the other stores its id.
void fillManutenzione(VdbDatabase &db, long idArchivio, QStringList &codes)
{
    Inserter tree(db, "ManutUTTree", {"IdArchivio", "IdParent", "InsOrder", "Tipologia", "Titolo", "Dotazione", "CodeInternal"});
    Inserter ut(db, "ManutUT", {"IdArchivio", "IdUTTree", "Codice", "Titolo", "Descrizione"});
    Inserter scheda(db, "ManutUTSchedaTecnica", {"IdArchivio", "IdUTTree", "Descrizione", "Uso"});
    // Indexed by type minus 6, with the table's name and its two particular columns. A type above
    // 8 would need a further entry here, or the lookup would run past the end.
    const char *const dettagli[][3] = {{"ManutUTRequisiti", "Requisito", "Classe"},
                                       {"ManutUTAnomalie", "Anomalia", "Effetto"},
                                       {"ManutUTInterventi", "Operatore", "Intervento"}};
    QList<long> ids;
    QHash<long, int> orders;
    for (const Nodo &n : kNodi) {
        const long parent = n.parent >= 0 ? ids[n.parent] : 0;
        const QString titolo = QString::fromUtf8(n.titolo);
        const QString testo = QString::fromUtf8(n.testo);
        // The key uses the node's position, not its code, because the detail nodes have an empty
        // code and repeat the same titles. ids.size() is the position, as it grows by one for each
        // node.
        codes << guidText(codeFor(QStringLiteral("Manutenzione/%1/%2").arg(idArchivio).arg(ids.size())));
        const long id = tree.Add({idArchivio, nullable(parent), ++orders[parent], n.tipologia, titolo, n.dotazione ? 1 : 0, codes.last()});
        ids << id;
        if (n.tipologia <= 4) {
            ut.Add({idArchivio, id, QString::fromUtf8(n.codice), titolo, rtf(testo)});
        } else if (n.tipologia == 5) {
            scheda.Add({idArchivio, id, rtf(testo), rtf(QStringLiteral("Uso conforme alla destinazione dell'edificio."))});
        } else {
            // Type 7 takes entry 1, so its title goes into the column Anomalia of ManutUTAnomalie.
            // Since the table and columns vary, the inserter is made anew for each detail node.
            const auto &d = dettagli[n.tipologia - 6];
            Inserter det(db, d[0], {"IdArchivio", "IdUTTree", "InsOrder", d[1], d[2], "Descrizione"});
            det.Add({idArchivio, id, 1, titolo, QStringLiteral("Ordinario"), rtf(testo)});
        }
    }
}

// --- safety plan ---------------------------------------------------------

struct Fase {
    int type;
    const char *codice;
    const char *testo;
    int parent;
    int marker;
};

// The exchange files pick phases by position: 1 is F01, 8 is F03 and 11 is F04. A row inserted
// above them would silently change which phase is assigned. Codes must stay unique, as the
// internal codes are made from them.
const Fase kFasi[] = {
    {17, "G01", "Allestimento del cantiere", -1, 0},
    {0, "F01", "Recinzione di cantiere e accessi", 0, 0},
    {4, "R01", "Urti, colpi, impatti e compressioni", 1, 0},
    {6, "D01", "Guanti e calzature di sicurezza", 1, 0},
    {0, "F02", "Installazione della gru a torre", 0, 1},
    {4, "R02", "Caduta dall'alto", 4, 1},
    {5, "M01", "Parapetti e cinture di sicurezza con doppio cordino", 4, 0},
    {17, "G02", "Strutture", -1, 0},
    {0, "F03", "Scavi di fondazione", 7, 0},
    {4, "R03", "Seppellimento e sprofondamento", 8, 1},
    {5, "M02", "Armatura delle pareti dello scavo", 8, 0},
    {0, "F04", "Getto del calcestruzzo", 7, 0},
    {8, "A01", "Autobetoniera e pompa per calcestruzzo", 11, 0},
};

void fillSicurezza(VdbDatabase &db, long idArchivio, QStringList &codes)
{
    Inserter rischi(db, "SicurezzaRischiTipi", {"IdArchivio", "Codice", "Text"});
    // Written before the phases because the rows of type 4 store its id; the other rows keep NULL
    // there.
    const long rischio = rischi.Add({idArchivio, QStringLiteral("RM"), rtf(QStringLiteral("Rischio meccanico"))});
    Inserter zone(db, "SicurezzaZone", {"IdArchivio", "InsOrder", "Codice", "Descrizione", "DescrizioneView"});
    zone.Add({idArchivio, 1, QStringLiteral("Z01"), rtf(QStringLiteral("Piano terra")), QStringLiteral("Piano terra")});
    zone.Add({idArchivio, 2, QStringLiteral("Z02"), rtf(QStringLiteral("Primo piano")), QStringLiteral("Primo piano")});
    Inserter fasi(db, "SicurezzaFasi", {"IdArchivio", "IdParent", "InsOrder", "Type", "Codice", "ViewText", "Text", "Periodicita", "Marker",
                                        "IdTipoRischio", "CodeInternal"});
    QList<long> ids;
    QHash<long, int> orders;
    for (const Fase &f : kFasi) {
        const long parent = f.parent >= 0 ? ids[f.parent] : 0;
        const QString codice = QString::fromUtf8(f.codice);
        const QString testo = QString::fromUtf8(f.testo);
        codes << guidText(codeFor(QStringLiteral("Sicurezza/%1/%2").arg(idArchivio).arg(codice)));
        // The view text joins code and description, as in "F01 Recinzione di cantiere e accessi",
        // while the rich text has the description alone. Only rows of type 5 get a periodicity.
        ids << fasi.Add({idArchivio, nullable(parent), ++orders[parent], f.type, codice, codice + QLatin1Char(' ') + testo, rtf(testo),
                         f.type == 5 ? QStringLiteral("Giornaliera") : QString(), f.marker, f.type == 4 ? QVariant(qlonglong(rischio)) : QVariant(),
                         codes.last()});
    }
}

// A new database (a file, or a database of a server) with the catalogue
// and the tables of every kind. Messages name it without its password.
void createDatabase(VdbDatabase &db, const QString &file)
{
    // Checked before Create, so an existing file is refused and left as it was. The demo has to be
    // removed before it can be made again in the same folder.
    if (QFile::exists(file))
        throw VException(QStringLiteral("Il file esiste già: %1 / The file exists already: %1").arg(file));
    db.Create(file);
    // Has to succeed before the fill functions run, since their prepared statements name the
    // tables.
    if (!VArchiviDatabaseCheck(&db))
        throw VException(QStringLiteral("Schema non creato: %1 / Schema not created: %1").arg(db.GetShowText()));
}

// Quantities are passed as text: a number with a decimal comma, the name of an element parameter
// in quotes, or a formula such as 12,5*2. Arguments left out stay empty. Bank 0 is the job's own
// list; 1 and 2 are the data banks.
CQrzElemInfo::CQrzArtInfo articolo(int bank, long id, int prezzoTable, const QString &parti, const QString &lung = {},
                                   const QString &larg = {}, const QString &alt = {}, const QString &formula = {})
{
    CQrzElemInfo::CQrzArtInfo a;
    a.bancaDati = quint8(bank);
    a.idArticolo = qint32(id);
    a.prezzoTable = prezzoTable;
    a.partiUguali = parti;
    a.lunghezza = lung;
    a.larghezza = larg;
    a.altezza = alt;
    a.formula = formula;
    a.qtaFormat = kQtaFormat;
    return a;
}

// The line ending is CR LF on every platform because it is written as text. The exchange files are
// read by the position of lines, so an empty text still has to be written as a line.
void writeLine(CQrzTextArchive &ar, const QString &text)
{
    ar.WriteString(text);
    ar.WriteString(u"\r\n");
}

// With inherit 1 the element's articles are added to those of its type; with 0 they replace them.
// An element with no string of its own is written as an empty line instead.
QString artString(const QList<CQrzElemInfo::CQrzArtInfo> &rows, int inherit)
{
    CQrzElemInfo e;
    e.inheritArt = inherit;
    e.artInfos = rows;
    return e.GetArtInfosString(true);
}

} // namespace

QString DemoData::JobFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("lavoro.db"));
}

QString DemoData::BankFile(const QString &folder, int bank)
{
    return QDir(folder).filePath(QStringLiteral("banca%1.db").arg(bank));
}

QString DemoData::RicalcolaFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("ricalcola.txt"));
}

QString DemoData::GeneraFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("genera.txt"));
}

QString DemoData::SicurezzaFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("sicurezza.txt"));
}

QString DemoData::ElementiFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("elementi.txt"));
}

// Remove, Exists and FilesThere all work from this list, so a new output of Create has to be added
// here. It names the job file in the folder even when the options put the job elsewhere.
QStringList DemoData::Files(const QString &folder)
{
    return QStringList{JobFile(folder), BankFile(folder, 1), BankFile(folder, 2), RicalcolaFile(folder), GeneraFile(folder),
                       SicurezzaFile(folder), ElementiFile(folder), QuickSetInputFile(folder), CapitolatiListFile(folder),
                       ManutenzioneListFile(folder), QuickSetFile(folder)}
         + DemoModels::Files(folder);
}

// Deletes the listed files only and leaves the folders. A file that is not there is passed over,
// so an incomplete demo can be removed as well.
void DemoData::Remove(const QString &folder)
{
    for (const QString &file : Files(folder))
        QFile::remove(file);
}

// True only when the whole set is present; a demo interrupted halfway counts as not there.
bool DemoData::Exists(const QString &folder)
{
    return QFile::exists(JobFile(folder)) && ExistsBesideTheJob(folder);
}

// Treats the job's path as present whether or not the file exists, which suits a job kept outside
// the folder. All other files are tested.
bool DemoData::ExistsBesideTheJob(const QString &folder)
{
    const QString job = JobFile(folder);
    return std::ranges::all_of(Files(folder), [&job](const QString &file) { return file == job || QFile::exists(file); });
}

QStringList DemoData::FilesThere(const QString &folder)
{
    QStringList there = Files(folder);
    there.removeIf([](const QString &file) { return !QFile::exists(file); });
    return there;
}

// Stores a connection text for each bank under BancaDati1 and BancaDati2. The path is made
// absolute, because a relative one would depend on the directory the program is started from.
void DemoData::WriteBankSettings(const QString &folder)
{
    VConfigRegistry config;
    for (int bank = 1; bank <= 2; ++bank) {
        VdbConnectionString cs;
        cs.SetProviderMSJet();
        cs.SetDataSource(QFileInfo(BankFile(folder, bank)).absoluteFilePath());
        config.WriteProfileString(QStringLiteral("Program"), QStringLiteral("BancaDati%1").arg(bank), cs.GetText());
    }
}

QString DemoModels::Folder(const QString &folder)
{
    return folder + QStringLiteral("/Modelli");
}

namespace {
// The models made from the demo's archives (DemoData::WriteModels says
// which): where the file goes below the models folder, and its description.
struct DemoModel {
    const char *file;
    const char *description;
};

// The rows correspond by position to the sources in WriteModels; a model added here needs its
// archive there. The paths include the subfolder and the extension.
const DemoModel kModels[] = {
    {"Prezzari/Elenco prezzi di contratto.ele", "Elenco prezzi di contratto\nCapitoli, articoli e prezzi di un lavoro"},
    {"Computi e contabilità/Computo con categorie.cmp", "Computo metrico vuoto\nCon le categorie standard di una ristrutturazione"},
    {"Piano di manutenzione/Piano di manutenzione tipo.man", "Piano di manutenzione tipo\nStrutture, chiusure e impianti"},
    {"Sicurezza/Piano di sicurezza tipo.sic", "Piano di sicurezza e coordinamento tipo\nFasi di lavoro, rischi e zone"},
};
} // namespace

// Kept apart from kModels because writeModel makes this file while bank 1 is being filled, not
// WriteModels.
QString DemoModels::File(const QString &folder)
{
    return Folder(folder) + QStringLiteral("/Capitolati/Capitolato opere edili.cap");
}

QList<QString> DemoModels::Files(const QString &folder)
{
    QList<QString> files{File(folder)};
    for (const DemoModel &m : kModels)
        files << Folder(folder) + QLatin1Char('/') + QString::fromUtf8(m.file);
    return files;
}

void DemoModels::WriteSettings(const QString &folder)
{
    VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("Models"), QFileInfo(Folder(folder)).absoluteFilePath());
}

namespace {
// The model of the specifications archive id.
void writeModel(VdbDatabase &db, long id, const QString &folder)
{
    // The contents are collected in memory first. If the archive cannot be read, the exception
    // comes before any folder or file is created.
    QByteArray body;
    VArchive ar(&body, VArchive::store);
    if (!VCapitolatiExportArticoli(&db, id, ar))
        V_THROW(VException, QStringLiteral("demo model: the specifications were not read"));
    const QString file = DemoModels::File(folder);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The 4 is the type number that the catalogue rows of the specifications are given too.
    if (!VArchiviModelFile::Write(file, 4, QStringLiteral("Capitolato delle opere edili\nCapitoli e articoli di base"), body))
        V_THROW(VException, QStringLiteral("demo model: %1 was not written").arg(file));
}
} // namespace

// The database object is only given its name and asked to store it; it is not opened, so the file
// need not exist yet.
void DemoData::WriteJobSettings(const QString &folder)
{
    VdbConnectionString cs;
    cs.SetProviderMSJet();
    cs.SetDataSource(QFileInfo(JobFile(folder)).absoluteFilePath());
    VdbDatabase db;
    db.SetName(cs.GetText());
    db.StoreSettings();
}

DemoData::DemoData(QString folder)
    : DemoData(std::move(folder), Options{})
{
}

DemoData::DemoData(QString folder, Options options)
    : m_folder(std::move(folder)), m_options(options)
{
}

// A job named in the options wins over the file in the folder. Code that opens or creates the job
// has to go through here and not use JobFile directly.
QString DemoData::Job() const
{
    return m_options.job.isEmpty() ? JobFile(m_folder) : m_options.job;
}

// The first existing file stops the work with an exception, and whatever was finished before it
// stays. On success the members hold the ids and codes of all three databases.
void DemoData::Create()
{
    QDir().mkpath(m_folder);
    // Pairs a database with the member function that fills it. The table fixes the order: job,
    // bank 1, bank 2.
    struct Step {
        QString file;
        void (DemoData::*fill)(VdbDatabase &);
    };
    const Step steps[] = {{Job(), &DemoData::CreateJob},
                          {BankFile(m_folder, 1), &DemoData::CreateBank1},
                          {BankFile(m_folder, 2), &DemoData::CreateBank2}};
    for (const Step &s : steps) {
        VdbDatabase db;
        createDatabase(db, s.file);
        // Opened after the schema is in place, so it covers the contents only. If filling throws,
        // the commit is not reached.
        VdbTransaction trans(db);
        (this->*s.fill)(db);
        trans.CommitTrans();
        // Closed before the next step, because WriteModels opens the same databases again by name.
        db.Close();
    }
    WriteModels();
    WriteRicalcola();
    WriteGenera();
    WriteSicurezza();
    WriteElementi();
    WriteItemLists();
}

void DemoData::WriteModels()
{
    // The archives the models are made of, in the order of kModels.
    const std::pair<int, long> sources[] = {{0, m_elenco[0]}, {0, m_misureLavoro}, {1, m_manutenzione}, {1, m_sicurezza}};
    // The compiler checks only that both tables have the same length, not that their order agrees.
    static_assert(std::size(sources) == std::size(kModels));
    for (size_t i = 0; i < std::size(kModels); ++i) {
        VdbDatabase db;
        // 0 selects the job, any other number the data bank of that number. The database is opened
        // again for each model, even when two models come from the same one.
        db.Open(sources[i].first == 0 ? Job() : BankFile(m_folder, sources[i].first));
        std::unique_ptr<VArchivi> archive(VArchiviOpen(&db, sources[i].second, 0));
        const QString file = DemoModels::Folder(m_folder) + QLatin1Char('/') + QString::fromUtf8(kModels[i].file);
        QDir().mkpath(QFileInfo(file).absolutePath());
        // A null archive makes the result false without calling Write. The result is kept and
        // tested only after the archive and the database are closed, so the exception does not
        // leave them open.
        const bool written = archive && VArchiviModelFile::Write(file, *archive, QString::fromUtf8(kModels[i].description));
        if (archive)
            archive->Close();
        db.Close();
        if (!written)
            V_THROW(VException, QStringLiteral("demo model: %1 was not written").arg(file));
    }
}

// The first subdivision of the job's standard categories: works of a
// renovation with amounts in the measurement archive, and attributes of
// each kind (one calculated from the amount).
void DemoData::FillCategorie(VdbDatabase &db, long idArchivio)
{
    VCategorieStandardTable t(&db);
    t.Open(static_cast<unsigned char>(0));
    // Returns the result of Update, which the calls below use as the parent for subcategories; 0
    // places a category at the top. A parent must therefore be added before its children.
    auto add = [&](long parent, const char *code, const char *text) {
        t.AddNewLast(parent);
        t.m_Codice = QString::fromUtf8(code);
        // This column takes Windows-1252 bytes, while the view text beside it keeps the Unicode
        // string. The same pair is filled for the attributes.
        t.m_Text.SetValue(VWin1252::Encode(QString::fromUtf8(text)));
        t.m_ViewText = QString::fromUtf8(text);
        t.SetText();
        return t.Update();
    };
    const long demolizioni = add(0, "01", "Demolizioni e rimozioni");
    const long murature = add(demolizioni, "01.01", "Demolizione di murature");
    add(demolizioni, "01.02", "Rimozione di pavimenti");
    const long opere = add(0, "02", "Opere murarie");
    const long tramezzi = add(opere, "02.01", "Tramezzi in laterizio");
    add(opere, "02.02", "Intonaci");
    add(0, "03", "Impianti");
    // Each pair is a category id and its amount. The two top categories are linked to the archive
    // with 0, and the amounts stand on their children: 1250 and 3400.
    const std::pair<long, double> pertinenti[] = {{demolizioni, 0}, {murature, 1250}, {opere, 0}, {tramezzi, 3400}};
    for (const auto &[id, importo] : pertinenti)
        VCategorieStandardTable::AddPertinenza(&db, idArchivio, id, 0, importo);
    VCategorieStandardAttributiTable a(&db);
    a.Open(static_cast<unsigned char>(0));
    // Sets the fields of a new row and returns what Update gives. The type decides which extra
    // data makes sense: a number format for the decimal, the choices for the list, nothing for the
    // text.
    auto attribute = [&](const char *code, const char *text, int type, const char *unit, int vis, const char *formula,
                         const VCategorieStandardAttributiTable::DataExtra &extra) {
        a.AddNew();
        a.m_Codice = QString::fromUtf8(code);
        a.m_Text.SetValue(VWin1252::Encode(QString::fromUtf8(text)));
        a.m_ViewText = QString::fromUtf8(text);
        a.SetText();
        a.m_TipoDato = static_cast<unsigned char>(type);
        a.SetDataExtra(extra);
        a.m_UMisura = QString::fromUtf8(unit);
        a.m_VisCatStd = static_cast<unsigned char>(vis);
        a.m_FormulaCalcolo = QString::fromUtf8(formula);
        a.m_FormatoCalcolo = QStringLiteral("#.##0,00");
        return a.Update();
    };
    VCategorieStandardAttributiTable::DataExtra decimal{QStringLiteral("#.##0,00"), {}};
    VCategorieStandardAttributiTable::DataExtra classi{QString(), {{1, QStringLiteral("A"), QStringLiteral("Ordinaria"), 1.0},
                                                                   {2, QStringLiteral("B"), QStringLiteral("Difficile"), 1.3}}};
    attribute("QTA", "Quantità", VCategorieStandardAttributiTable::Decimale, "m²", 3, "valore*importo", decimal);
    attribute("CL", "Classe", VCategorieStandardAttributiTable::Lista, "", 3, "valore*importo", classi);
    attribute("NOTE", "Note", VCategorieStandardAttributiTable::Testo, "", 1, "", {});
}

void DemoData::CreateJob(VdbDatabase &db)
{
    const long lavori = addCatalogo(db, 0, 250, QStringLiteral("Lavori"), false);
    const long lavoro = addCatalogo(db, lavori, 250, QStringLiteral("Ristrutturazione scuola di via Verdi"), false, true);
    m_elenco[0] = addCatalogo(db, lavoro, 0, QStringLiteral("Elenco prezzi del lavoro"), false);
    // Eight articles from template 9 onwards, A.03.001 to A.05.002, at 5 percent above the
    // template: the wall at 58.40 costs 61.32. There are no further price tables, so no
    // aggregations or standard chapters either.
    m_articoli[0] = fillElenco(db, m_elenco[0], {QStringLiteral("Prezzi di contratto"), 8, 9, 1.05, false, m_options.leggi}, nullptr);
    m_misureLavoro = addCatalogo(db, lavoro, 1, QStringLiteral("Computo metrico del lavoro"), false);
    // This archive and the two after it get a catalogue row only, with no contents. Their ids are
    // kept in members.
    m_capitolatiLavoro = addCatalogo(db, lavoro, 4, QStringLiteral("Capitolato del lavoro"), false);
    m_manutenzioneLavoro = addCatalogo(db, lavoro, 7, QStringLiteral("Piano di manutenzione del lavoro"), false);
    m_sicurezzaLavoro = addCatalogo(db, lavoro, 5, QStringLiteral("Piano di sicurezza del lavoro"), false);
    // Needs the id of the measurement archive, so it follows the catalogue rows.
    FillCategorie(db, m_misureLavoro);
}

void DemoData::CreateBank1(VdbDatabase &db)
{
    const long prezzari = addCatalogo(db, 0, 250, QStringLiteral("Prezzari"), false);
    m_elenco[1] = addCatalogo(db, prezzari, 0, QStringLiteral("Prezzario regionale opere edili 2024"), true);
    // By default each template is used once, giving 31 articles. A larger number adds variants;
    // with fewer than nine the article priced 10 is not reached and m_articoloDieci is not set.
    const int n = m_options.articoli > 0 ? m_options.articoli : kVociCount;
    m_articoli[1] = fillElenco(db, m_elenco[1], {QStringLiteral("Prezzi 2024"), n, 0, 1.0, true, m_options.leggi}, &m_articoloDieci);
    const long capitolati = addCatalogo(db, 0, 250, QStringLiteral("Capitolati"), false);
    m_capitolati[1] = addCatalogo(db, capitolati, 4, QStringLiteral("Capitolato speciale d'appalto - opere edili"), true);
    fillCapitolati(db, m_capitolati[1], int(std::size(kCapArticoli)), m_codiciCapitolati[1], m_options.leggi);
    // Runs before the transaction is committed, and so reads the new rows through the same
    // connection that wrote them.
    writeModel(db, m_capitolati[1], m_folder);
    m_manutenzione = addCatalogo(db, 0, 7, QStringLiteral("Piano di manutenzione dell'opera"), true);
    fillManutenzione(db, m_manutenzione, m_codiciManutenzione);
    m_sicurezza = addCatalogo(db, 0, 5, QStringLiteral("Piano di sicurezza e coordinamento"), true);
    fillSicurezza(db, m_sicurezza, m_codiciSicurezza);
}

void DemoData::CreateBank2(VdbDatabase &db)
{
    m_elenco[2] = addCatalogo(db, 0, 0, QStringLiteral("Elenco prezzi utente"), true);
    // Ten articles from template 19, B.01.001 to C.02.002, at 10 percent above the template: the
    // pipe at 18.40 costs 20.24. The codes overlap with bank 1, but the internal codes also
    // contain the archive's id.
    m_articoli[2] = fillElenco(db, m_elenco[2], {QStringLiteral("Prezzi utente"), 10, 19, 1.1, false}, nullptr);
    m_capitolati[2] = addCatalogo(db, 0, 4, QStringLiteral("Capitolato utente"), true);
    // The first three rows are "Art. 1" with its two children, so no parent is missing.
    fillCapitolati(db, m_capitolati[2], 3, m_codiciCapitolati[2], false);
}

// Records of five lines: "1", type key, type's assignment text, element key,
// element's assignment text; then "0".
void DemoData::WriteRicalcola()
{
    // The lists must not be empty, as their sizes are used as divisors below. Create guarantees
    // this by filling the databases first.
    const QList<long> &b1 = m_articoli[1];
    const QList<long> &b0 = m_articoli[0];
    const QList<long> &b2 = m_articoli[2];
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an exception
    // on the way leaves no half-written exchange file.
    QSaveFile file(RicalcolaFile(m_folder));
    if (!file.open(QIODevice::WriteOnly))
        throw VException(file.errorString());
    CQrzTextArchive ar(&file, CQrzTextArchive::Store);
    // Without an option there are 12 elements, three for each of four types. With 120 requested,
    // the types have 50, 50 and 20 elements.
    const int n = m_options.elementi > 0 ? m_options.elementi : 12;
    const int perType = m_options.elementi > 0 ? 50 : 3;
    for (int i = 0; i < n; ++i) {
        const int t = i / perType;
        // The type: two articles of bank 1, one by dimensions, one by formula.
        const QString typeText = artString({articolo(1, b1[(t * 2) % b1.size()], t % 4, QStringLiteral("2"), QStringLiteral("3,5"),
                                                     QStringLiteral("0,3"), QStringLiteral("2,7")),
                                            articolo(1, b1[(t * 2 + 1) % b1.size()], 0, {}, {}, {}, {}, QStringLiteral("12,5*2"))},
                                           1);
        QString elemText;
        // Four cases follow one another, so the default 12 elements contain each of them three
        // times. In the first the string stays empty.
        switch (i % 4) {
        case 0: // inherits the type's articles only
            break;
        case 1: // one own article of the job's list, and the type's
            elemText = artString({articolo(0, b0[i % b0.size()], 0, QStringLiteral("4"))}, 1);
            break;
        case 2: // own articles only, of both data banks
            // The step of 7 spreads the choice over the bank. With 31 articles, i = 2 takes place
            // 14 and i = 6 takes 42 % 31 = 11.
            elemText = artString({articolo(1, b1[(i * 7) % b1.size()], 1, QStringLiteral("1"), QStringLiteral("5,20")),
                                  articolo(2, b2[i % b2.size()], 0, QStringLiteral("2"), {}, {}, {}, {})},
                                 0);
            break;
        default: // an own article priced in another table, and the type's
            elemText = artString({articolo(1, b1[i % b1.size()], 2, QStringLiteral("10"))}, 1);
            break;
        }
        writeLine(ar, QStringLiteral("1"));
        writeLine(ar, QStringLiteral("Tipo-%1").arg(t + 1));
        writeLine(ar, typeText);
        writeLine(ar, QStringLiteral("Elemento-%1").arg(i + 1));
        writeLine(ar, elemText);
    }
    writeLine(ar, QStringLiteral("0"));
    // Empties the archive's buffer into the file before commit closes it; text still in the buffer
    // would be missing from the result.
    ar.Flush();
    if (!file.commit())
        throw VException(file.errorString());
    // Set only once the file is in place, so after a failure it does not report elements that were
    // never written.
    m_elementi = n;
}

// --- exchange files of the generations -----------------------------------

namespace {

struct Categoria {
    const char *id;
    const char *nome;
};

// Kinds of elements of the demo model: family, type name, categories.
struct TipoModello {
    const char *famiglia;
    const char *tipo;
    // Room for two categories; a null id marks an unused place, and the readers of this table skip
    // it. In this table only the pipe uses both.
    Categoria categorie[2];
};

// Whether a row's position is even or odd decides its workset and, in the safety file, its phase.
// Moving a row changes both.
const TipoModello kTipiModello[] = {
    {"Muro di base", "Generico - 30 cm", {{"-2000011", "Muri"}, {nullptr, nullptr}}},
    {"Muro di base", "Laterizio 12 cm", {{"-2000011", "Muri"}, {nullptr, nullptr}}},
    {"Pavimento", "Massetto 5 cm", {{"-2000032", "Pavimenti"}, {nullptr, nullptr}}},
    {"Finestra fissa", "0915 x 1220 mm", {{"-2000014", "Finestre"}, {nullptr, nullptr}}},
    {"Porta singola", "0915 x 2134 mm", {{"-2000023", "Porte"}, {nullptr, nullptr}}},
    {"Pilastro rettangolare", "30 x 50 cm", {{"-2001330", "Pilastri strutturali"}, {nullptr, nullptr}}},
    {"Tubazione", "Standard", {{"-2008044", "Tubazioni"}, {"-2008049", "Segmenti di tubazione"}}},
};
constexpr int kTipiModelloCount = int(std::size(kTipiModello));

struct Livello {
    const char *id;
    const char *nome;
    double quota;
};
const Livello kLivelli[] = {{"311", "Livello 0", 0.0}, {"312", "Livello 1", 3.2}, {"313", "Copertura", 6.4}};
const char *const kFasiModello[][2] = {{"1", "Esistente"}, {"2", "Nuova costruzione"}};
const char *const kWorksets[][3] = {{"W1", "0", "Strutture"}, {"W2", "0", "Architettonico"}};

// Two lists, each record introduced by "1" and each list ended by "0". The measurement and the
// safety file both begin with them, so the layout is kept in one place.
void writeLevelsAndPhases(CQrzTextArchive &ar)
{
    for (const Livello &l : kLivelli) {
        writeLine(ar, QStringLiteral("1"));
        writeLine(ar, QString::fromUtf8(l.id));
        writeLine(ar, QString::fromUtf8(l.nome));
        // QString::number ignores the locale and writes a decimal point: "Livello 1" gives
        // 3.200000, and 6.200000 for the upper height, which is always 3 above the level.
        writeLine(ar, QString::number(l.quota, 'f', 6));
        writeLine(ar, QString::number(l.quota + 3.0, 'f', 6));
    }
    writeLine(ar, QStringLiteral("0"));
    for (const auto &f : kFasiModello) {
        writeLine(ar, QStringLiteral("1"));
        writeLine(ar, QString::fromUtf8(f[0]));
        writeLine(ar, QString::fromUtf8(f[1]));
    }
    writeLine(ar, QStringLiteral("0"));
}

void writeCategorie(CQrzTextArchive &ar, const TipoModello &t)
{
    for (const Categoria &c : t.categorie) {
        if (!c.id)
            continue;
        writeLine(ar, QStringLiteral("1"));
        writeLine(ar, QString::fromUtf8(c.id));
        writeLine(ar, QString::fromUtf8(c.nome));
    }
    // Ends the list also for a type with no categories, so a reader finds the next field where it
    // expects it.
    writeLine(ar, QStringLiteral("0"));
}

// Element i of a model of n elements: which type, level and phase.
struct Elemento {
    // The row of kTipiModello, which repeats after seven types. tipoKey keeps counting, so two
    // types with the same description still have different keys.
    int tipo;
    int tipoKey;
    const Livello *livello;
    int fase;
};

// Derives everything from i, so the files describe the same model when the options are the same.
// With three elements per type, i = 25 gives type key 8, row 1 of the table, "Livello 1" and phase
// index 0, as 25 is a multiple of 5.
Elemento elemento(int i, int perType)
{
    const int t = i / perType;
    return {t % kTipiModelloCount, t, &kLivelli[i % int(std::size(kLivelli))], (i % 5) == 0 ? 0 : 1};
}

QString capString(const QStringList &codes, int bank, char kind, int inherit)
{
    // No codes means an empty line, not a header without entries.
    if (codes.isEmpty())
        return {};
    // The header holds the kind and the inherit flag, and each code follows as a section sign, the
    // bank, a bar and the code. One code of bank 1 with kind S and inherit 1 gives
    // [1!S!1!§1|{...}. The section sign is given by its code point, so the source encoding does
    // not matter.
    QString s = QStringLiteral("[1!%1!%2!").arg(QLatin1Char(kind)).arg(inherit);
    for (const QString &c : codes)
        s += QChar(0x00A7) + QString::number(bank) + QLatin1Char('|') + c;
    return s;
}

} // namespace

// The measurement generation's layout: levels, phases, element records,
// "0", worksets, project parameters and the document line.
void DemoData::WriteGenera()
{
    const QList<long> &b0 = m_articoli[0];
    const QList<long> &b1 = m_articoli[1];
    const QList<long> &b2 = m_articoli[2];
    QSaveFile file(GeneraFile(m_folder));
    if (!file.open(QIODevice::WriteOnly))
        throw VException(file.errorString());
    CQrzTextArchive ar(&file, CQrzTextArchive::Store);
    writeLevelsAndPhases(ar);
    // The same counts as in WriteRicalcola, so Elemento-5 belongs to Tipo-2 in both files.
    const int n = m_options.elementi > 0 ? m_options.elementi : 12;
    const int perType = m_options.elementi > 0 ? 50 : 3;
    for (int i = 0; i < n; ++i) {
        const Elemento e = elemento(i, perType);
        const TipoModello &t = kTipiModello[e.tipo];
        // The quoted names in the type's quantities must match the parameter names written for
        // each element below, Lunghezza and Altezza.
        const int k = e.tipoKey;
        // The type: two articles of bank 1, one by dimensions over the
        // element's parameters, one by formula.
        const QString typeText =
            artString({articolo(1, b1[(k * 2) % b1.size()], k % 4, QStringLiteral("1"), QStringLiteral("\"Lunghezza\""),
                                QStringLiteral("\"Altezza\"")),
                       articolo(1, b1[(k * 2 + 1) % b1.size()], 0, {}, {}, {}, {}, QStringLiteral("12,5*2"))},
                      1);
        QString elemText;
        switch (i % 4) {
        case 1: // one own article of the job's list, and the type's
            elemText = artString({articolo(0, b0[i % b0.size()], 0, QStringLiteral("4"))}, 1);
            break;
        case 2: // own articles only, of both data banks
            elemText = artString({articolo(1, b1[(i * 7) % b1.size()], 1, QStringLiteral("1"), QStringLiteral("5,20")),
                                  articolo(2, b2[i % b2.size()], 0, QStringLiteral("2"))},
                                 0);
            break;
        case 3: // an own article priced in another table, and the type's
            elemText = artString({articolo(1, b1[i % b1.size()], 2, QStringLiteral("10"))}, 1);
            break;
        default: // inherits the type's articles only
            break;
        }
        writeLine(ar, QStringLiteral("1"));
        writeLine(ar, QStringLiteral("Elemento-%1").arg(i + 1));
        writeLine(ar, QString::number(200000 + i));
        writeLine(ar, QStringLiteral("%1: %2").arg(QString::fromUtf8(t.famiglia), QString::fromUtf8(t.tipo)));
        writeLine(ar, QString::fromUtf8(t.famiglia));
        writeCategorie(ar, t);
        writeLine(ar, QString::fromUtf8(e.livello->id));
        writeLine(ar, QString::fromUtf8(kFasiModello[e.fase][0]));
        // An empty field between the phase and the workset; leaving the line out would shift all
        // the fields after it.
        writeLine(ar, QString());
        writeLine(ar, QString::fromUtf8(kWorksets[e.tipo % 2][0]));
        // The length grows with i from 1.00 to 5.50 in steps of 0.5 and starts over after ten
        // elements. Odd positions belong to "Lotto B", one of the values listed at the end of the
        // file.
        const QString params[][2] = {{QStringLiteral("Altezza"), QStringLiteral("2,7")},
                                     {QStringLiteral("Lunghezza"), QString::number(1.0 + (i % 10) * 0.5, 'f', 2)},
                                     {QStringLiteral("Lotto"), i % 2 ? QStringLiteral("Lotto B") : QStringLiteral("Lotto A")}};
        for (const auto &p : params) {
            writeLine(ar, QStringLiteral("1"));
            writeLine(ar, p[0]);
            writeLine(ar, p[1]);
        }
        writeLine(ar, QStringLiteral("0"));
        writeLine(ar, QStringLiteral("FALSE"));
        writeLine(ar, QStringLiteral("FALSE"));
        writeLine(ar, elemText);
        // The type's key, name and assignments are repeated with each of its elements; there is no
        // separate list of types in this layout.
        writeLine(ar, QStringLiteral("Tipo-%1").arg(k + 1));
        writeLine(ar, QString::fromUtf8(t.tipo));
        writeLine(ar, typeText);
    }
    writeLine(ar, QStringLiteral("0"));
    for (const auto &w : kWorksets) {
        writeLine(ar, QStringLiteral("1"));
        for (const char *text : w)
            writeLine(ar, QString::fromUtf8(text));
    }
    writeLine(ar, QStringLiteral("0"));
    // One project parameter with its values; the values end with "0".
    writeLine(ar, QStringLiteral("1"));
    writeLine(ar, QStringLiteral("1001"));
    writeLine(ar, QStringLiteral("Lotto"));
    for (const char *v : {"Lotto A", "Lotto B"}) {
        // A value is introduced by "2", so it cannot be taken for the "1" of a further parameter.
        writeLine(ar, QStringLiteral("2"));
        writeLine(ar, QString::fromUtf8(v));
    }
    // This "0" ends the values of the parameter, the next one the list of parameters.
    writeLine(ar, QStringLiteral("0"));
    writeLine(ar, QStringLiteral("0"));
    writeLine(ar, QStringLiteral("Scuola di via Verdi.rvt"));
    ar.Flush();
    if (!file.commit())
        throw VException(file.errorString());
}

// The safety generation's layout: levels, phases, element records, "0".
// Types carry phases of bank 1; every third element one of its own.
void DemoData::WriteSicurezza()
{
    QSaveFile file(SicurezzaFile(m_folder));
    if (!file.open(QIODevice::WriteOnly))
        throw VException(file.errorString());
    CQrzTextArchive ar(&file, CQrzTextArchive::Store);
    writeLevelsAndPhases(ar);
    // Relies on fillSicurezza having added a code for each row of kFasi in table order, so the
    // table's positions can be used directly.
    const QStringList &fasi = m_codiciSicurezza; // G01 F01 R01 D01 F02 ... F03 ... F04 A01
    const int n = m_options.elementi > 0 ? m_options.elementi : 12;
    const int perType = m_options.elementi > 0 ? 50 : 3;
    for (int i = 0; i < n; ++i) {
        const Elemento e = elemento(i, perType);
        const TipoModello &t = kTipiModello[e.tipo];
        // Types in odd rows of the table get F04, the others F03.
        const QString typeText = capString({fasi[(e.tipo % 2) ? 11 : 8]}, 1, 'S', 1);
        // With the default three elements per type, this is the last element of each type. It gets
        // F01 with the inherit flag set; the others write an empty line.
        const QString elemText = i % 3 == 2 ? capString({fasi[1]}, 1, 'S', 1) : QString();
        writeLine(ar, QStringLiteral("1"));
        writeLine(ar, QStringLiteral("Elemento-%1").arg(i + 1));
        writeLine(ar, QStringLiteral("%1: %2").arg(QString::fromUtf8(t.famiglia), QString::fromUtf8(t.tipo)));
        writeLine(ar, QString::fromUtf8(t.famiglia));
        writeCategorie(ar, t);
        writeLine(ar, QString::fromUtf8(e.livello->id));
        writeLine(ar, QString::fromUtf8(kFasiModello[e.fase][0]));
        writeLine(ar, QString());
        // The element's own string comes before the type's key, name and string, in the same order
        // as in the measurement file.
        writeLine(ar, elemText);
        writeLine(ar, QStringLiteral("Tipo-%1").arg(e.tipoKey + 1));
        writeLine(ar, QString::fromUtf8(t.tipo));
        writeLine(ar, typeText);
    }
    writeLine(ar, QStringLiteral("0"));
    ar.Flush();
    if (!file.commit())
        throw VException(file.errorString());
}

// --- the item lists of the specification and maintenance generations ------

QString DemoData::CapitolatiListFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("capitolati.txt"));
}

QString DemoData::ManutenzioneListFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("manutenzione.txt"));
}

namespace {
// The add-in's item list: "1", the data bank, the item's internal code; "0" ends it.
void writeItemList(const QString &path, int bank, const QStringList &codes)
{
    // An empty list of codes still gives a valid file that contains only the closing "0".
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw VException(file.errorString());
    CQrzTextArchive ar(&file, CQrzTextArchive::Store);
    for (const QString &code : codes) {
        writeLine(ar, QStringLiteral("1"));
        writeLine(ar, QString::number(bank));
        writeLine(ar, code);
    }
    writeLine(ar, QStringLiteral("0"));
    ar.Flush();
    if (!file.commit())
        throw VException(file.errorString());
}
} // namespace

void DemoData::WriteItemLists()
{
    // Every specification article of the maker's bank; the technological
    // units of its maintenance plan (the nodes of the third level).
    writeItemList(CapitolatiListFile(m_folder), 1, m_codiciCapitolati[1]);
    QStringList unita;
    // Codes and kNodi run in parallel, since fillManutenzione appends one code for each node. Two
    // nodes have type 2, "Pilastri" and "Intonaci esterni", so the list has two records. The
    // double bound keeps the index within both.
    for (qsizetype i = 0; i < m_codiciManutenzione.size() && i < qsizetype(std::size(kNodi)); ++i)
        if (kNodi[i].tipologia == 2)
            unita << m_codiciManutenzione.at(i);
    writeItemList(ManutenzioneListFile(m_folder), 1, unita);
}

// --- the assign-data dialog's exchange file -------------------------------

void DemoData::WriteAssignFile(const QString &path, const CAssignDataContent &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw VException(file.errorString());
    CQrzTextArchive ar(&file, CQrzTextArchive::Store);
    content.livelli.Write(ar);
    content.fasi.Write(ar);
    // Writes four lines, one for each family of assignments, even when a family is empty. It
    // serves for the element and then for its type, so the two blocks have the same form.
    auto assignments = [&ar](const CQrzElemInfo &record) {
        writeLine(ar, record.GetArtInfosString(true));
        writeLine(ar, record.GetCapInfosString());
        writeLine(ar, record.GetSicInfosString());
        writeLine(ar, record.GetManInfosString());
    };
    // Stands in for a type that is not found, so its four assignment lines are still written and
    // the record keeps its length.
    const CQrzElemInfo none;
    for (const CQrzElemInfo &e : content.elementi) {
        writeLine(ar, QStringLiteral("1"));
        for (const QString *text : {&e.elemKey, &e.elemNumber, &e.name.toString(), &e.family.toString()})
            writeLine(ar, *text);
        e.WriteRevitCatInfos(ar);
        for (const CQrzSharedText *text : {&e.levelId, &e.creationPhaseId, &e.demolitionPhaseId, &e.workset})
            writeLine(ar, *text);
        // These are the text parameters; the numeric ones follow in a second list after the
        // materials. Each list has its own closing "0", even when empty.
        for (const CQrzElemInfo::CQrzElmParInfo &p : e.elmParams) {
            writeLine(ar, QStringLiteral("1"));
            writeLine(ar, p.name);
            writeLine(ar, p.value);
        }
        writeLine(ar, QStringLiteral("0"));
        // All materials share one line, separated by semicolons, unlike the parameters with their
        // own records.
        writeLine(ar, e.materials.toList().join(u';'));
        for (const CQrzElemInfo::CQrzParamInfo &p : e.params) {
            writeLine(ar, QStringLiteral("1"));
            writeLine(ar, p.name);
            // Seventeen significant digits are enough for a double to be read back without change.
            writeLine(ar, QString::number(p.value, 'g', 17));
        }
        writeLine(ar, QStringLiteral("0"));
        assignments(e);
        writeLine(ar, e.typeKey);
        // The result can be null; the name line is then left empty and the empty record supplies
        // the rest.
        const CQrzElemInfo *tipo = content.FindTipo(e);
        writeLine(ar, tipo ? tipo->name.toString() : QString());
        assignments(tipo ? *tipo : none);
    }
    writeLine(ar, QStringLiteral("0"));
    for (const auto &w : content.worksets.infos) {
        writeLine(ar, QStringLiteral("1"));
        for (const QString *text : {&w.key, &w.second, &w.name})
            writeLine(ar, *text);
    }
    writeLine(ar, QStringLiteral("0"));
    // Nested lists: "1" starts a parameter, "2" each of its values, "0" ends the values, and the
    // "0" after the loop ends the parameters.
    for (const auto &p : content.parametri.infos) {
        writeLine(ar, QStringLiteral("1"));
        writeLine(ar, QString::number(p.id));
        writeLine(ar, p.name);
        for (const auto &v : p.values) {
            writeLine(ar, QStringLiteral("2"));
            writeLine(ar, v.text);
        }
        writeLine(ar, QStringLiteral("0"));
    }
    writeLine(ar, QStringLiteral("0"));
    for (const auto &m : content.materiali.infos) {
        writeLine(ar, QStringLiteral("1"));
        for (const QString *text : {&m.key, &m.second, &m.name})
            writeLine(ar, *text);
    }
    writeLine(ar, QStringLiteral("0"));
    ar.Flush();
    if (!file.commit())
        throw VException(file.errorString());
}

// The demo model of the generations with everything the add-in sends the
// assign-data dialog: text parameters, materials, a demolition phase, and
// assignments of every family from the data banks.
void DemoData::WriteElementi()
{
    CAssignDataContent model;
    for (const Livello &l : kLivelli)
        model.livelli.infos.append({QString::fromUtf8(l.id), QString::fromUtf8(l.nome), l.quota, l.quota + 3.0});
    for (const auto &f : kFasiModello)
        model.fasi.infos.append({QString::fromUtf8(f[0]), QString::fromUtf8(f[1])});
    // Only this model has the third phase. Every sixth element refers to it below by its key "3",
    // so the two must agree.
    model.fasi.infos.append({QStringLiteral("3"), QStringLiteral("Demolizioni")});
    for (const auto &w : kWorksets)
        model.worksets.infos.append({QString::fromUtf8(w[0]), QString::fromUtf8(w[1]), QString::fromUtf8(w[2])});
    model.materiali.infos = {{QStringLiteral("M1"), QStringLiteral("0"), QStringLiteral("Calcestruzzo")},
                             {QStringLiteral("M2"), QStringLiteral("0"), QStringLiteral("Laterizio")},
                             {QStringLiteral("M3"), QStringLiteral("0"), QStringLiteral("Acciaio")}};
    CQrzDocParInfos::CQrzDocParInfo lotto;
    // The same id, name and values as the parameter in WriteGenera.
    lotto.id = 1001;
    lotto.name = QStringLiteral("Lotto");
    lotto.values = {{0, QStringLiteral("Lotto A")}, {0, QStringLiteral("Lotto B")}};
    model.parametri.infos.append(lotto);

    const QList<long> &b0 = m_articoli[0];
    const QList<long> &b1 = m_articoli[1];
    const int n = m_options.elementi > 0 ? m_options.elementi : 12;
    const int perType = m_options.elementi > 0 ? 50 : 3;
    for (int i = 0; i < n; ++i) {
        const Elemento el = elemento(i, perType);
        const TipoModello &t = kTipiModello[el.tipo];
        CQrzElemInfo e;
        e.elemKey = QStringLiteral("Elemento-%1").arg(i + 1);
        e.elemNumber = QString::number(200000 + i);
        e.name = QStringLiteral("%1: %2").arg(QString::fromUtf8(t.famiglia), QString::fromUtf8(t.tipo));
        e.family = QString::fromUtf8(t.famiglia);
        for (const Categoria &c : t.categorie) {
            // Skips the unused second place of the type and turns the id from text into a number,
            // as this record stores it.
            if (c.id)
                e.revitCats.append({QString::fromUtf8(c.id).toInt(), QString::fromUtf8(c.nome)});
        }
        e.levelId = QString::fromUtf8(el.livello->id);
        e.creationPhaseId = QString::fromUtf8(kFasiModello[el.fase][0]);
        // Applies to i = 5, 11 and so on, two of the default twelve elements; the others keep an
        // empty demolition phase.
        if (i % 6 == 5)
            e.demolitionPhaseId = QStringLiteral("3");
        e.workset = QString::fromUtf8(kWorksets[el.tipo % 2][0]);
        const QString lottoValue = i % 2 ? QStringLiteral("Lotto B") : QStringLiteral("Lotto A");
        e.elmParams.insert(QStringLiteral("Commenti"), {QStringLiteral("Commenti"), i % 3 ? QString() : QStringLiteral("Da verificare")});
        e.elmParams.insert(QStringLiteral("Lotto"), {QStringLiteral("Lotto"), lottoValue});
        e.materials = el.tipo == 0 ? QStringList{QStringLiteral("M1"), QStringLiteral("M2")} : QStringList{QStringLiteral("M1")};
        e.params = {{}, {}, {}};
        e.params[0].name = QStringLiteral("Altezza");
        e.params[0].value = 2.7;
        e.params[1].name = QStringLiteral("Area");
        // The area is the height times the same length that is stored in the next parameter: i = 3
        // gives 2.7 * 2.5 = 6.75.
        e.params[1].value = 2.7 * (1.0 + (i % 10) * 0.5);
        e.params[2].name = QStringLiteral("Lunghezza");
        e.params[2].value = 1.0 + (i % 10) * 0.5;
        switch (i % 4) {
        case 1: // one own article of the job's list, and the type's
            e.artInfos = {articolo(0, b0[i % b0.size()], 0, QStringLiteral("4"))};
            break;
        case 2: // an own article by the element's dimensions, instead of the type's
            e.artInfos = {articolo(1, b1[(i * 7) % b1.size()], 1, QStringLiteral("1"), QStringLiteral("\"Lunghezza\""),
                                   {}, QStringLiteral("\"Altezza\""))};
            // Without this the element would receive the type's articles as well as its own. The
            // other cases leave the flag at its default.
            e.inheritArt = 0;
            break;
        default: // the type's articles only
            break;
        }
        // Gives every third element, from the second on, one empty entry that is filled just
        // below.
        if (i % 3 == 1)
            e.capInfos = {{}};
        if (!e.capInfos.isEmpty()) {
            e.capInfos[0].bancaDati = 1;
            // Goes through the specification codes of bank 1 by element position; i = 4 takes the
            // code of "2.1 Murature".
            e.capInfos[0].codeInternal = m_codiciCapitolati[1].value(i % m_codiciCapitolati[1].size());
        }
        e.typeKey = QStringLiteral("Tipo-%1").arg(el.tipoKey + 1);
        // A type is built when its first element comes up and is then shared through the key.
        // Later elements of the type only repeat that key, and WriteAssignFile finds the record
        // again with FindTipo.
        if (!model.tipi.contains(e.typeKey)) {
            CQrzElemInfo tipo;
            tipo.elemKey = e.typeKey;
            tipo.name = QString::fromUtf8(t.tipo);
            tipo.family = e.family;
            const int k = el.tipoKey;
            tipo.artInfos = {articolo(1, b1[(k * 2) % b1.size()], k % 4, QStringLiteral("1"), QStringLiteral("\"Lunghezza\""),
                                      {}, QStringLiteral("\"Altezza\"")),
                             articolo(1, b1[(k * 2 + 1) % b1.size()], 0, {}, {}, {}, {}, QStringLiteral("12,5*2"))};
            // Types in even rows of kTipiModello get a node of the maintenance plan and those in
            // odd rows a safety phase, so no type has both. The node follows the type's number:
            // type index 2 gets "Pilastri".
            if (!m_codiciManutenzione.isEmpty() && el.tipo % 2 == 0) {
                CQrzElemInfo::CQrzManInfo man;
                man.bancaDati = 1;
                man.codeInternal = m_codiciManutenzione.value(k % m_codiciManutenzione.size());
                tipo.manInfos = {man};
            }
            if (!m_codiciSicurezza.isEmpty() && el.tipo % 2 == 1) {
                CQrzElemInfo::CQrzSicInfo sic;
                sic.bancaDati = 1;
                // Place 8 is F03, the excavation phase; value returns an empty code and does not
                // fail if the list is shorter.
                sic.codeInternal = m_codiciSicurezza.value(8);
                tipo.sicInfos = {sic};
            }
            model.tipi.insert(e.typeKey, tipo);
        }
        model.elementi.append(e);
    }
    WriteAssignFile(ElementiFile(m_folder), model);
    // The quick set input is made from the same model as the element file. It has to be written
    // before the last call, which is given its path as the source.
    WriteQuickSetInput(QuickSetInputFile(m_folder), model);
    WriteQuickSet(QuickSetInputFile(m_folder), QuickSetFile(m_folder));
}
