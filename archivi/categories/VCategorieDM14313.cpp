/*
 * Answers questions about a fixed classification of categories, destinations and works from tables
 * compiled into the program. Two kinds of number are in use and must not be mixed: a row index,
 * the place of a work or destination in its table, and a node id, the place of a line in the
 * flattened tree that dmTree builds. The GetAssoced functions follow the links from work to
 * destination to category. The Id functions read the tree, and GetIdFromOpera and GetOperaFromId
 * cross between the two numberings. Numbers out of range give -1, 0 or an empty string, not an
 * error.
 */
#include "VCategorieDM14313.h"
#include <QtGlobal>
#include <iterator>
#include <vector>

namespace {
// Table Z-1 of the decree. Strings are UTF-8.
const char *const kDmCategorie[] = {
    "EDILIZIA",
    "STRUTTURE",
    "IMPIANTI",
    "INFRASTRUTTURE PER LA MOBILITA’",
    "IDRAULICA",
    "TECNOLOGIE DELLA INFORMAZIONE E DELLA COMUNICAZIONE",
    "PAESAGGIO, AMBIENTE, NATURALIZZA ZIONE, AGROALIMEN TARE, ZOOTECNICA, RURALITA’, FORESTE",
    "TERRITORIO E URBANISTICA",
};
// A row of the middle level. Its own number is its place in kDmDestinazioni, counted from 0,
// whereas categoria counts from 1, which leaves 0 free to mean no category.
struct dmDestinazione {
    const char *text;
    int categoria; // 1..8
};
// The order is part of the data: dmOpera::destinazione refers to these rows by position, so
// putting in or moving a row means renumbering the works that point at or past it. Rows 0 to 7
// belong to category 1, 8 to 10 to category 2, 11 to 16 to category 3, and so on up to 32 to 34
// for category 8.
const dmDestinazione kDmDestinazioni[] = {
    {"Insediamenti Produttivi Agricoltura - Industria - Artigianato", 1},
    {"Industria Alberghiera, Turismo e Commercio e Servizi per la Mobilità", 1},
    {"Residenza", 1},
    {"Sanità, Istruzione, Ricerca", 1},
    {"Cultura, Vita Sociale, Sport, Culto", 1},
    {"Sedi amministrative, giudiziarie, delle forze dell'ordine", 1},
    {"Arredi, Forniture, Aree esterne pertinenziali allestite", 1},
    {"Edifici e manufatti esistenti", 1},
    {"Strutture, Opere infrastrutturali puntuali, non soggette ad azioni sismiche, ai sensi delle Norme Tecniche per le Costruzioni", 2},
    {"Strutture, Opere infrastrutturali puntuali", 2},
    {"Strutture speciali", 2},
    {"Impianti meccanici a fluido a servizio delle costruzioni", 3},
    {"Impianti elettrici e speciali a servizio delle costruzioni - Singole apparecchiature per laboratori e impianti pilota", 3},
    {"Impianti industriali - Impianti pilota e impianti di depurazione con ridotte problematiche tecniche - Discariche inerti", 3},
    {"Impianti industriali – Impianti pilota e impianti di depurazione complessi - Discariche con trattamenti e termovalorizzatori", 3},
    {"Opere elettriche per reti di trasmissione e distribuzione energia e segnali – Laboratori con ridotte problematiche tecniche", 3},
    {"Impianti per la produzione di energia– Laboratori complessi", 3},
    {"Manutenzione", 4},
    {"Viabilità ordinaria", 4},
    {"Viabilità speciale", 4},
    {"Navigazione", 5},
    {"Opere di bonifica e derivazioni", 5},
    {"Acquedotti e fognature", 5},
    {"Sistemi informativi", 6},
    {"Sistemi e reti di telecomunicazione", 6},
    {"Sistemi elettronici ed automazione", 6},
    {"Interventi di sistemazione naturalistica o paesaggistica", 7},
    {"Interventi del verde e opere per attività ricreativa o sportiva", 7},
    {"Interventi recupero, riqualificazione ambientale", 7},
    {"Interventi di sfruttamento di cave e torbiere", 7},
    {"Interventi di miglioramento e qualificazione della filiera forestale", 7},
    {"Interventi di miglioramento fondiario agrario e rurale; interventi di pianificazione alimentare", 7},
    {"Interventi per la valorizzazione delle filiere produttive agroalimentari e zootecniche; interventi di controllo – vigilanza alimentare", 8},
    {"Interventi per la valorizzazione della filiera naturalistica e faunistica", 8},
    {"Pianificazione", 8},
};
// A work, the lowest level. It names only its destination; the category is reached through that
// row, so the two cannot disagree.
struct dmOpera {
    // Plain ASCII and unique in the table, which GetTipoOperaByCode relies on when it stops at the
    // first match.
    const char *code;
    const char *text;
    // The table's values run from 0.40 (V.01) to 1.55 (E.22), so the 0 that GetOperaGrado gives
    // for an unknown work is never a real value.
    double grado;
    // Row of kDmDestinazioni, counted from 0. E.03 holds 1, and that row's categoria of 1 places
    // the work under EDILIZIA.
    int destinazione;
};
// A work's number is its row here: E.01 is 0, S.01 is 22, IB.04 is 32 and U.03 is 60. The number
// cannot be worked out from the digits of the code, since the prefixes change and IB begins at 04,
// so it has to be looked up. A row put in the middle shifts the number of every later work, and
// the tree ids after it as well.
const dmOpera kDmOpere[] = {
    {"E.01", "Edifici rurali per l'attività agricola con corredi tecnici di tipo semplice (quali tettoie, depositi e ricoveri) - Edifici industriali o artigianali di importanza costruttiva corrente con corredi tecnici di base", 0.65, 0},
    {"E.02", "Edifici rurali per l'attività agricola con corredi tecnici di tipo complesso - Edifici industriali o artigianali con organizzazione e corredi tecnici di tipo complesso", 0.95, 0},
    {"E.03", "Ostelli, Pensioni, Case albergo - Ristoranti - Motel e stazioni di servizio - negozi - mercati coperti di tipo semplice", 0.95, 1},
    {"E.04", "Alberghi, Villaggi turistici - Mercati e Centri commerciali complessi", 1.20, 1},
    {"E.05", "Edifici, pertinenze, autorimesse semplici, senza particolari esigenze tecniche. Edifici provvisori di modesta importanza", 0.65, 2},
    {"E.06", "Edilizia residenziale privata e pubblica di tipo corrente con costi di costruzione nella media di mercato e con tipologie standardizzate", 0.95, 2},
    {"E.07", "Edifici residenziali di tipo pregiato con costi di costruzione eccedenti la media di mercato e con tipologie diversificate", 1.20, 2},
    {"E.08", "Sede Azienda Sanitaria, Distretto sanitario, Ambulatori di base. Asilo Nido, Scuola Materna, Scuola elementare, Scuole secondarie di primo grado fino a 24 classi, Scuole secondarie di secondo grado fino a 25 classi", 0.95, 3},
    {"E.09", "Scuole secondarie di primo grado oltre 24 classi - Istituti scolastici superiori oltre 25 classi - Case di cura", 1.15, 3},
    {"E.10", "Poliambulatori, Ospedali, Istituti di ricerca, Centri di riabilitazione, Poli scolastici, Università, Accademie, Istituti di ricerca universitaria", 1.20, 3},
    {"E.11", "Padiglioni provvisori per esposizioni - Costruzioni relative ad opere cimiteriali di tipo normale (colombari, ossari, loculari, edicole funerarie con caratteristiche costruttive semplici), Case parrocchiali, Oratori - Stabilimenti balneari - Aree ed attrezzature per lo sport all'aperto, Campo sportivo e servizi annessi, di tipo semplice", 0.95, 4},
    {"E.12", "Aree ed attrezzature per lo sport all'aperto, Campo sportivo e servizi annessi, di tipo complesso - Palestre e piscine coperte", 1.15, 4},
    {"E.13", "Biblioteca, Cinema, Teatro, Pinacoteca, Centro Culturale, Sede congressuale, Auditorium, Museo, Galleria d'arte, Discoteca, Studio radiofonico o televisivo o di produzione cinematografica - Opere cimiteriali di tipo monumentale, Monumenti commemorativi, Palasport, Stadio, Chiese", 1.20, 4},
    {"E.14", "Edifici provvisori di modesta importanza a servizio di caserme", 0.65, 5},
    {"E.15", "Caserme con corredi tecnici di importanza corrente", 0.95, 5},
    {"E.16", "Sedi ed Uffici di Società ed Enti, Sedi ed Uffici comunali, Sedi ed Uffici provinciali, Sedi ed Uffici regionali, Sedi ed Uffici ministeriali, Pretura, Tribunale, Palazzo di giustizia, Penitenziari, Caserme con corredi tecnici di importanza maggiore, Questura", 1.20, 5},
    {"E.17", "Verde ed opere di arredo urbano improntate a grande semplicità, pertinenziali agli edifici ed alla viabilità, Campeggi e simili", 0.65, 6},
    {"E.18", "Arredamenti con elementi acquistati dal mercato, Giardini, Parchi gioco, Piazze e spazi pubblici all'aperto", 0.95, 6},
    {"E.19", "Arredamenti con elementi singolari, Parchi urbani, Parchi ludici attrezzati, Giardini e piazze storiche, Opere di riqualificazione paesaggistica e ambientale di aree urbane", 1.20, 6},
    {"E.20", "Interventi di manutenzione straordinaria, ristrutturazione, riqualificazione, su edifici e manufatti esistenti", 0.95, 7},
    {"E.21", "Interventi di manutenzione straordinaria, restauro, ristrutturazione, riqualificazione, su edifici e manufatti di interesse storico artistico non soggetti a tutela ai sensi del D.Lgs 42/2004", 1.20, 7},
    {"E.22", "Interventi di manutenzione, restauro, risanamento conservativo, riqualificazione, su edifici e manufatti di interesse storico artistico soggetti a tutela ai sensi del D.Lgs 42/2004, oppure di particolare importanza", 1.55, 7},
    {"S.01", "Strutture o parti di strutture in cemento armato, non soggette ad azioni sismiche - riparazione o intervento locale - Verifiche strutturali relative - Ponteggi, centinature e strutture provvisionali di durata inferiore a due anni", 0.70, 8},
    {"S.02", "Strutture o parti di strutture in muratura, legno, metallo, non soggette ad azioni sismiche - riparazione o intervento locale - Verifiche strutturali relative", 0.50, 8},
    {"S.03", "Strutture o parti di strutture in cemento armato - Verifiche strutturali relative - Ponteggi, centinature e strutture provvisionali di durata superiore a due anni", 0.95, 9},
    {"S.04", "Strutture o parti di strutture in muratura, legno, metallo - Verifiche strutturali relative - Consolidamento delle opere di fondazione di manufatti dissestati - Ponti, Paratie e tiranti, Consolidamento di pendii e di fronti rocciosi ed opere connesse, di tipo corrente - Verifiche strutturali relative", 0.90, 9},
    {"S.05", "Dighe, Conche, Elevatori, Opere di ritenuta e di difesa, rilevati, colmate. Gallerie, Opere sotterranee e subacquee, Fondazioni speciali", 1.05, 10},
    {"S.06", "Opere strutturali di notevole importanza costruttiva e richiedenti calcolazioni particolari - Verifiche strutturali relative - Strutture con metodologie normative che richiedono modellazione particolare: edifici alti con necessità di valutazioni di secondo ordine", 1.15, 10},
    {"IA.01", "Impianti per l'approvvigionamento, la preparazione e la distribuzione di acqua nell'interno di edifici o per scopi industriali - Impianti sanitari - Impianti di fognatura domestica od industriale ed opere relative al trattamento delle acque di rifiuto - Reti di distribuzione di combustibili liquidi o gassosi - Impianti per la distribuzione dell'aria compressa del vuoto e di gas medicali - Impianti e reti antincendio", 0.75, 11},
    {"IA.02", "Impianti di riscaldamento - Impianto di raffrescamento, climatizzazione, trattamento dell'aria - Impianti meccanici di distribuzione fluidi - Impianto solare termico", 0.85, 11},
    {"IA.03", "Impianti elettrici in genere, impianti di illuminazione, telefonici, di rivelazione incendi, fotovoltaici, a corredo di edifici e costruzioni di importanza corrente - singole apparecchiature per laboratori e impianti pilota di tipo semplice", 1.15, 12},
    {"IA.04", "Impianti elettrici in genere, impianti di illuminazione, telefonici, di sicurezza, di rivelazione incendi, fotovoltaici, a corredo di edifici e costruzioni complessi - cablaggi strutturati - impianti in fibra ottica - singole apparecchiature per laboratori e impianti pilota di tipo complesso", 1.30, 12},
    {"IB.04", "Depositi e discariche senza trattamento dei rifiuti", 0.55, 13},
    {"IB.05", "Impianti per le industrie molitorie, cartarie, alimentari, delle fibre tessili naturali, del legno, del cuoio e simili", 0.70, 13},
    {"IB.06", "Impianti della industria chimica inorganica - Impianti della preparazione e distillazione dei combustibili - Impianti siderurgici - Officine meccaniche e laboratori - Cantieri navali - Fabbriche di cemento, calce, laterizi, vetrerie e ceramiche - Impianti per le industrie della fermentazione, chimico-alimentari e tintorie - Impianti termovalorizzatori e impianti di trattamento dei rifiuti", 0.70, 14},
    {"IB.07", "Impianti della industria chimica organica - Impianti della piccola industria chimica speciale - Impianti di metallurgia (esclusi quelli relativi al ferro) - Impianti per la preparazione ed il concentramento di minerali - Impianti per la produzione di calce, gesso e simili", 0.75, 14},
    {"IB.08", "Impianti di linee e reti per trasmissioni e distribuzione di energia elettrica, telegrafia, telefonia", 0.50, 15},
    {"IB.09", "Centrali idroelettriche ordinarie - Stazioni di trasformazioni e di conversione impianti di trazione elettrica", 0.60, 15},
    {"IB.10", "Impianti termoelettrici - Impianti dell'elettrochimica - Impianti della elettrometallurgia - Laboratori con ridotte problematiche tecniche", 0.75, 15},
    {"IB.11", "Campi fotovoltaici - Parchi eolici", 0.90, 16},
    {"IB.12", "Micro Centrali idroelettriche - Impianti termoelettrici - Impianti della elettrochimica - Impianti della elettrometallurgia - Laboratori complessi", 1.00, 16},
    {"V.01", "Interventi di manutenzione su viabilità ordinaria", 0.40, 17},
    {"V.02", "Strade, linee tramviarie, ferrovie, strade ferrate, di tipo ordinario, escluse le opere d'arte da compensarsi a parte - Piste ciclabili", 0.45, 18},
    {"V.03", "Strade, linee tramviarie, ferrovie, strade ferrate, con particolari difficoltà di studio, escluse le opere d'arte e le stazioni, da compensarsi a parte - Impianti teleferici e funicolari - Piste aeroportuali e simili", 0.75, 19},
    {"D.01", "Opere di navigazione interna e portuali", 0.65, 20},
    {"D.02", "Bonifiche ed irrigazioni a deflusso naturale, sistemazione di corsi d'acqua e di bacini montani", 0.45, 21},
    {"D.03", "Bonifiche ed irrigazioni con sollevamento meccanico di acqua (esclusi i macchinari) - Derivazioni d'acqua per forza motrice e produzione di energia elettrica", 0.55, 21},
    {"D.04", "Impianti per provvista, condotta, distribuzione d'acqua, improntate a grande semplicità - Fognature urbane improntate a grande semplicità - Condotte subacquee in genere, metanodotti e gasdotti, di tipo ordinario", 0.65, 22},
    {"D.05", "Impianti per provvista, condotta, distribuzione d'acqua, con opere di sollevamento e dotati di impianti di potabilizzazione - Fognature urbane con collettori o emissari dotati di impianti di depurazione - Condotte subacquee in genere, metanodotti e gasdotti, con problemi tecnici di tipo speciale", 0.80, 22},
    {"T.01", "Sistemi informativi, gestione elettronica del flusso documentale, dematerializzazione e gestione archivi, ingegnerizzazione dei processi, sistemi di gestione delle attività produttive, Data center, server farm", 0.95, 23},
    {"T.02", "Reti locali e geografiche, cablaggi strutturati, impianti in fibra ottica, Impianti di videosorveglianza, controllo accessi, identificazione targhe di veicoli ecc. Sistemi wireless, reti wifi, ponti radio", 0.70, 24},
    {"T.03", "Elettronica industriale - Sistemi a controllo numerico - Sistemi di automazione - Robotica", 1.20, 25},
    {"P.01", "Opere relative alla sistemazione di ecosistemi naturali o naturalizzati, alle aree naturali protette ed alle aree a rilevanza faunistica. Opere relative al restauro paesaggistico di territori compromessi ed agli interventi su elementi strutturali del paesaggio. Opere di configurazione di assetto paesaggistico", 0.85, 26},
    {"P.02", "Opere a verde sia su piccola scala o grande scala dove la rilevanza dell'opera è prevalente rispetto alle opere di tipo costruttivo", 0.85, 27},
    {"P.03", "Opere di riqualificazione e risanamento di ambiti naturali, rurali e forestali o urbani finalizzati al ripristino delle condizioni originarie, al riassetto delle componenti biotiche ed abiotiche", 0.85, 28},
    {"P.04", "Opere di utilizzazione di bacini estrattivi a parete o a fossa", 0.85, 29},
    {"P.05", "Opere di intervento per la realizzazione di infrastrutture e sistemazioni forestali, elaborazione di piani di gestione forestale", 0.85, 30},
    {"P.06", "Opere di intervento per la realizzazione di infrastrutture e sistemazioni agrarie, di miglioramento fondiario e di pianificazione alimentare", 0.85, 31},
    {"U.01", "Interventi per la valorizzazione delle filiere produttive agroalimentari e zootecniche; interventi di controllo - vigilanza alimentare", 0.90, 32},
    {"U.02", "Interventi per la valorizzazione della filiera naturalistica e faunistica", 0.95, 33},
    {"U.03", "Strumenti di pianificazione generale ed attuativa e di pianificazione di settore", 1.00, 34},
};

// The arrays take their size from their rows, while the bounds tests and loops use the counts of
// the class. These checks stop the build when a row is added or removed without its count. They do
// not look at the links between the tables, which have to be kept right by hand.
static_assert(std::size(kDmCategorie) == VCategorieDM14313::CategorieCount);
static_assert(std::size(kDmDestinazioni) == VCategorieDM14313::DestinazioniCount);
static_assert(std::size(kDmOpere) == VCategorieDM14313::OpereCount);

// One line of the flattened tree. The pointers refer to the literals of the tables above, so a
// node owns nothing and needs no clean-up.
struct dmNodo {
    int opera;        // -1: not a work
    const char *code; // null: none
    const char *text; // null: the end mark
    int level;        // 0 category, 1 destination, 2 work
};

// The numbered tree: node 0 the root, then each category followed by its
// destinations, each followed by its works; the end mark closes it.
const std::vector<dmNodo> &dmTree()
{
    // Built on the first call and kept for the life of the program; the language guarantees that a
    // local static is initialised once, even when several threads arrive together. A node's
    // position in the vector is its id.
    static const std::vector<dmNodo> nodes = [] {
        std::vector<dmNodo> n;
        // The root's text is empty but not null. Null means the end, and GetIdFromOpera, which
        // starts at node 0, would stop there at once.
        n.push_back({-1, nullptr, "", 0});
        for (int c = 0; c < VCategorieDM14313::CategorieCount; ++c) {
            n.push_back({-1, nullptr, kDmCategorie[c], 0});
            for (int d = 0; d < VCategorieDM14313::DestinazioniCount; ++d) {
                // c counts from 0 and categoria from 1. For c = 1 this lets through rows 8, 9 and
                // 10, the destinations of STRUTTURE.
                if (kDmDestinazioni[d].categoria != c + 1)
                    continue;
                n.push_back({-1, nullptr, kDmDestinazioni[d].text, 1});
                // Here both sides count from 0 and are compared directly. The first ids come out
                // as 1 for EDILIZIA, 2 for its first destination, 3 and 4 for E.01 and E.02, 5 for
                // the next destination and 6 for E.03. A work whose destinazione matched no row
                // would be missing from the tree.
                for (int o = 0; o < VCategorieDM14313::OpereCount; ++o)
                    if (kDmOpere[o].destinazione == d)
                        n.push_back({o, kDmOpere[o].code, kDmOpere[o].text, 2});
            }
        }
        // With 8 categories, 35 destinations and 61 works the real nodes are 0 to 104, and this
        // one is 105. Loops over the tree stop at its null text.
        n.push_back({-1, nullptr, nullptr, 0});
        return n;
    }();
    return nodes;
}

// Guards the direct indexing of kDmOpere. It turns down -1, the answer for no work, so a failed
// look-up can be passed on to the other functions without a test in between.
bool dmValidOpera(int opera)
{
    return opera >= 0 && opera < VCategorieDM14313::OpereCount;
}

// Callers index the tree straight after this test with no further bounds check, so NodiCount must
// not exceed the number of nodes built and has to keep step with the tables.
bool dmValidNode(int id)
{
    return id >= 0 && id < VCategorieDM14313::NodiCount;
}

} // namespace

// One step up from a work: E.05, number 4, gives destination 2. The failure value is -1 because 0
// is a real destination.
VCategorieDM14313::TipoDestFunz VCategorieDM14313::GetAssocedDestinazioneFunzionale(TipoOpera opera)
{
    return dmValidOpera(opera) ? kDmOpere[opera].destinazione : -1;
}

// Gives 1 to 8, and 0 when the destination is unknown. Destination 17, for example, gives category
// 4.
int VCategorieDM14313::GetAssocedCategoria(TipoDestFunz destinazione)
{
    return destinazione >= 0 && destinazione < DestinazioniCount ? kDmDestinazioni[destinazione].categoria : 0;
}

// Chains the two steps without a test between them: a bad work gives -1, which the second step
// turns into 0. For S.05, number 26, the steps give 10 and then 2.
int VCategorieDM14313::GetAssocedCategoriaOpera(TipoOpera opera)
{
    return GetAssocedCategoria(GetAssocedDestinazioneFunzionale(opera));
}

// The argument counts from 0: 0 is EDILIZIA and 7 is TERRITORIO E URBANISTICA. GetAssocedCategoria
// numbers the same two 1 and 8, so its result is not an index for this function.
QString VCategorieDM14313::GetCategoriaText(int categoria)
{
    return categoria >= 0 && categoria < CategorieCount ? QString::fromUtf8(kDmCategorie[categoria]) : QString();
}

QString VCategorieDM14313::GetDestinazioneFunzionaleText(TipoDestFunz destinazione)
{
    return destinazione >= 0 && destinazione < DestinazioniCount ? QString::fromUtf8(kDmDestinazioni[destinazione].text)
                                                                 : QString();
}

// An unknown work becomes destination -1, for which the text is empty.
QString VCategorieDM14313::GetDestinazioneFunzionaleTextOpera(TipoOpera opera)
{
    return GetDestinazioneFunzionaleText(GetAssocedDestinazioneFunzionale(opera));
}

QString VCategorieDM14313::GetOperaCode(TipoOpera opera)
{
    return dmValidOpera(opera) ? QString::fromUtf8(kDmOpere[opera].code) : QString();
}

QString VCategorieDM14313::GetOperaText(TipoOpera opera)
{
    return dmValidOpera(opera) ? QString::fromUtf8(kDmOpere[opera].text) : QString();
}

double VCategorieDM14313::GetOperaGrado(TipoOpera opera)
{
    return dmValidOpera(opera) ? kDmOpere[opera].grado : 0;
}

// The whole code must match, though not its case: "ib.04" gives 32, while "E.1" or a code with a
// space around it gives -1. An empty string matches nothing, as each row has a code.
VCategorieDM14313::TipoOpera VCategorieDM14313::GetTipoOperaByCode(const QString &code)
{
    for (int o = 0; o < OpereCount; ++o)
        if (code.compare(QLatin1String(kDmOpere[o].code), Qt::CaseInsensitive) == 0)
            return o;
    return -1;
}

// Scans the tree for the node that carries the work, so work 2 (E.03) gives id 6. The answer 0,
// the root, means not found. An argument of -1 also ends there, because the root itself carries -1
// and is the first node looked at.
int VCategorieDM14313::GetIdFromOpera(TipoOpera opera)
{
    const std::vector<dmNodo> &n = dmTree();
    for (int id = 0; id < int(n.size()) && n[size_t(id)].text; ++id)
        if (n[size_t(id)].opera == opera)
            return id;
    return 0;
}

// The reverse of GetIdFromOpera: id 6 gives work 2. Categories, destinations and the root give -1,
// just as an id out of range does.
VCategorieDM14313::TipoOpera VCategorieDM14313::GetOperaFromId(int id)
{
    return dmValidNode(id) ? dmTree()[size_t(id)].opera : -1;
}

// Tells works from headings, which matters where only a work may be chosen: id 5 is a destination
// and gives false, id 6 is E.03 and gives true.
bool VCategorieDM14313::IsIdOpera(int id)
{
    return id >= 1 && dmValidNode(id) && dmTree()[size_t(id)].opera >= 0;
}

// The tree stores no parent links. Since each node follows its parent and its parent's earlier
// branches, the nearest node before it with a lower level is the parent. Id 35 (S.02, level 2)
// passes over 34, also level 2, and stops at 33, level 1; from 33 the answer is 32, STRUTTURE. A
// category finds no lower level and falls through to 0, the root.
int VCategorieDM14313::GetIdParent(int id)
{
    if (id < 1 || !dmValidNode(id))
        return 0;
    const std::vector<dmNodo> &n = dmTree();
    for (int p = id - 1; p >= 1; --p)
        if (n[size_t(p)].level < n[size_t(id)].level)
            return p;
    return 0;
}

// Level 0 is given for the root, for categories and for an id out of range, so 0 alone does not
// prove that the id is a category.
int VCategorieDM14313::GetLevelId(int id)
{
    return dmValidNode(id) ? int(dmTree()[size_t(id)].level) : 0;
}

QString VCategorieDM14313::GetTextId(int id)
{
    // The null test covers the end mark, in case its position counts as a valid id; the root
    // passes and gives its empty text.
    return dmValidNode(id) && dmTree()[size_t(id)].text ? QString::fromUtf8(dmTree()[size_t(id)].text) : QString();
}

QString VCategorieDM14313::GetCodeId(int id)
{
    // Just the works have a code, so an empty result also marks a heading, which GetCodeTextId
    // makes use of.
    return dmValidNode(id) && dmTree()[size_t(id)].code ? QString::fromUtf8(dmTree()[size_t(id)].code) : QString();
}

QString VCategorieDM14313::GetCodeTextId(int id)
{
    const QString code = GetCodeId(id);
    // Id 3 becomes "E.01 - " followed by the text of the work, whereas id 32 has no code and is
    // plain "STRUTTURE", without a stray dash.
    return code.isEmpty() ? GetTextId(id) : code + QStringLiteral(" - ") + GetTextId(id);
}

// Hands over the tree line by line in ascending id, so a parent always comes before its children
// and a list or combo box can be filled in one pass. The root is left out by starting at 1. The
// second argument is the node id, not the work's number; the receiver gets the work with
// GetOperaFromId.
void VCategorieDM14313::LoadTree(const std::function<void(const QString &, int)> &add)
{
    const std::vector<dmNodo> &n = dmTree();
    // Depth is shown by leading spaces, four to a level: none for a category, 4 for a destination,
    // 8 for a work. They are part of the string passed on, so GetCodeTextId(id) is the way to the
    // bare text.
    for (int id = 1; id < int(n.size()) && n[size_t(id)].text; ++id)
        add(QString(4 * n[size_t(id)].level, QLatin1Char(' ')) + GetCodeTextId(id), id);
}
