#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class VdbDatabase;
struct CAssignDataContent;

// Demo data of the program, generated from code: the job database (data
// bank 0), the maker's data bank (1) and the user's data bank (2) as SQLite
// files, each with its catalogue, a recalculation exchange file that
// assigns articles of those banks to elements and types of a model, and the
// exchange files of the measurement and the safety-phase generations over
// the same kind of model, and the assign-data dialog's exchange file of the
// whole model. The job holds an empty target archive of each
// generated kind (measurements, specifications, maintenance, safety).
//
// The small demo holds a price list with chapters, articles, units, four
// price tables and their prices, a specifications archive, a maintenance
// plan and a safety plan of plausible construction items. The size options
// make the price list of bank 1 and the exchange file as large as asked.
class DemoData {
public:
    struct Options {
        int articoli = 0; // articles of the price list of bank 1; 0: the small demo
        int elementi = 0; // elements of the exchange file; 0: the small demo
        bool leggi = true; // a few rich texts cite laws and carry a marker
        // The job database's connection text when it is not the folder's
        // file (a database of a server, made by Create); empty: the file.
        QString job = QString();
    };

    static QString JobFile(const QString &folder);
    // Bank 1 or 2.
    static QString BankFile(const QString &folder, int bank);
    static QString RicalcolaFile(const QString &folder);
    static QString GeneraFile(const QString &folder);
    static QString SicurezzaFile(const QString &folder);
    // The exchange file of the assign-data dialog: the whole model.
    static QString ElementiFile(const QString &folder);
    // The add-in's item lists of the specification articles (GeneraCap) and
    // of the maintenance units (GeneraMan) of the maker's data bank.
    static QString CapitolatiListFile(const QString &folder);
    static QString ManutenzioneListFile(const QString &folder);

    // Writes the model as the add-in writes the assign-data dialog's
    // exchange file: levels, phases, the element records each with its
    // type, worksets, project parameters and materials. Throws VException.
    static void WriteAssignFile(const QString &path, const CAssignDataContent &content);
    // The standard categories of the job: a small tree of works in the
    // first subdivision, some pertinent to the archive with amounts, and
    // three attributes (decimal, list, text), two of them calculated.
    static void FillCategorie(VdbDatabase &db, long idArchivio);
    // The quick sets' export input of the same model: levels, phases and
    // one record per type with its first element. Throws VException.
    static QString QuickSetInputFile(const QString &folder);
    static void WriteQuickSetInput(const QString &path, const CAssignDataContent &content);
    // A quick set of every type of that input with all its assignments, as
    // ExportQS saves it: what ImportQS offers. Throws VException.
    static QString QuickSetFile(const QString &folder);
    static void WriteQuickSet(const QString &input, const QString &path);
    // Every file a demo of the folder is made of, the job's included.
    static QStringList Files(const QString &folder);
    // Removes the demo files of the folder (an incomplete demo is made again).
    static void Remove(const QString &folder);

    explicit DemoData(QString folder);
    DemoData(QString folder, Options options);

    // Writes every file; files already there are an error (nothing is
    // overwritten). Throws VException on failure.
    void Create();
    // Whether every file is there.
    static bool Exists(const QString &folder);
    // Whether every file but the job database's is there: so a demo whose
    // job was made on a server (Options::job) stands.
    static bool ExistsBesideTheJob(const QString &folder);
    // The demo's files that are there (some: a demo of an older build, or
    // one cut short).
    static QStringList FilesThere(const QString &folder);
    // Names the two data banks of the folder in the suite's configuration
    // profile (section "Program", BancaDati1 and BancaDati2).
    static void WriteBankSettings(const QString &folder);
    // Names the folder's job database as the database layer's own database
    // (section "Database" of the program's profile).
    static void WriteJobSettings(const QString &folder);

    // The connection text of the job database Create makes.
    QString Job() const;

    // What Create made (valid afterwards).
    long IdElenco(int bank) const { return m_elenco[bank]; }
    long IdCapitolati(int bank) const { return m_capitolati[bank]; }
    long IdManutenzione() const { return m_manutenzione; }
    long IdSicurezza() const { return m_sicurezza; }
    // The empty target archives of the job (data bank 0).
    long IdMisureLavoro() const { return m_misureLavoro; }
    long IdCapitolatiLavoro() const { return m_capitolatiLavoro; }
    long IdManutenzioneLavoro() const { return m_manutenzioneLavoro; }
    long IdSicurezzaLavoro() const { return m_sicurezzaLavoro; }
    // Internal codes (GUID text) of the data-bank items, in creation order:
    // specification rows of bank 1 or 2, maintenance nodes and safety
    // phases of bank 1.
    const QStringList &CodiciCapitolati(int bank) const { return m_codiciCapitolati[bank]; }
    const QStringList &CodiciManutenzione() const { return m_codiciManutenzione; }
    const QStringList &CodiciSicurezza() const { return m_codiciSicurezza; }
    // Article ids of the price list of a bank, in creation order.
    const QList<long> &Articoli(int bank) const { return m_articoli[bank]; }
    // An article of bank 1 whose price in the archive's own table is 10.
    long IdArticoloDieci() const { return m_articoloDieci; }
    int ElementiScritti() const { return m_elementi; }

private:
    void CreateJob(VdbDatabase &db);
    void CreateBank1(VdbDatabase &db);
    void CreateBank2(VdbDatabase &db);
    void WriteRicalcola() ;
    void WriteGenera();
    void WriteSicurezza();
    void WriteElementi();
    void WriteModels();
    void WriteItemLists();

    QString m_folder;
    Options m_options;
    long m_elenco[3] = {};
    long m_capitolati[3] = {};
    long m_manutenzione = 0;
    long m_sicurezza = 0;
    long m_misureLavoro = 0;
    long m_capitolatiLavoro = 0;
    long m_manutenzioneLavoro = 0;
    long m_sicurezzaLavoro = 0;
    QStringList m_codiciCapitolati[3];
    QStringList m_codiciManutenzione;
    QStringList m_codiciSicurezza;
    QList<long> m_articoli[3];
    long m_articoloDieci = 0;
    int m_elementi = 0;
};
