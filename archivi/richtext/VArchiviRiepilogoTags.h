#pragma once
#include "dedezov_export.h"
#include "VArchiviTagInfo_t.h"

#include "VFilterBoolData.h"
#include "VFilterTextData.h"
#include "VFilterTreeData.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>

class VArchiviTable;
class VArchiviTagTable;
class VArchiviLeggiDefTable;
class VdbDatabase;
class VEditorDocument;
class VProgress;
class VSicCantiereTable;
class VSicGruppiOpTable;
struct VArchiviTagSide_p;

// The summary of the laws (or markers) written in the rich texts of one
// database: every span "{legge}TAG{fine legge}" of the nine kinds of text,
// each distinct TAG recorded in the laws database with the elements that use
// it; the list the summary shows, sorted and filtered; the substitution and
// removal of TAGs across the texts. The summary windows sit on top of it.
class DEDEZOV_EXPORT VArchiviRiepilogoTags {
public:
    // Kinds of text.
    enum Kind {
        KindCapitolati = 0, KindManutInterventi, KindManutRequisiti, KindDocumenti, KindElenco, KindElencoCapitoli,
        KindSicGruppiOp, KindSicCantiere, KindSicFasi, KindCount
    };

    virtual ~VArchiviRiepilogoTags();
    VArchiviRiepilogoTags(const VArchiviRiepilogoTags &) = delete;
    VArchiviRiepilogoTags &operator=(const VArchiviRiepilogoTags &) = delete;

    // Folder of the laws and markers databases: the user's data folder
    // unless another is named (empty: back to it).
    static QString GetDatabaseFolder();
    static void SetDatabaseFolder(const QString &folder);
    QString GetDatabasePath() const;

    // Which database is summarised: 0 the current job database, n the data
    // bank n-1. A database given at construction picks its entry.
    void SetDatabaseChoice(int choice) { m_nChoice = choice; }
    int GetDatabaseChoice() const { return m_nChoice; }
    VdbDatabase *GetDatabase() const { return m_pDatabase; }
    // Substitution and removal change only the current job database, open
    // and writable.
    bool IsChangeEnabled() const;

    // Opens (creating it when missing, upgrading it when older) the laws
    // database; reports why when it cannot.
    void InitDatabase();
    bool IsDatabaseValid() const;
    VdbDatabase *GetTagDatabase() const { return m_pTagDatabase.get(); }
    const VArchiviTagSide_p &GetSide() const { return m_side; }
    bool IsLaws() const;
    VArchiviTagTable &GetTable() { return *m_pTable; }
    VArchiviLeggiDefTable &GetDefTable() { return *m_pDefTable; }
    // Null before a refresh found the laws database.
    VArchiviLeggiDefTable *FindDefTable() const { return m_pDefTable.get(); }

    // Rebuilds everything for the chosen database. It deletes no row of the
    // laws database, which other databases share.
    void Refresh(VProgress *progress = nullptr);
    bool IsScanComplete() const { return m_bComplete; }

    // Records the spans of one document (or stored rich text) of an element.
    void AnalizeInDocument(const VEditorDocument &document, long idArchivio, long id, const QString &sezione, int kind);
    void AnalizeInDocument(const QByteArray &rtf, long idArchivio, long id, const QString &sezione, int kind);
    // Deletes the rows of the table that no TAG found refers to, other
    // databases' laws included: the user's own delete, once asked. Nothing
    // after an incomplete scan. Returns the rows deleted.
    int DelElementsWithoutRef(VProgress *progress = nullptr);

    const QList<VArchiviTagInfos_t> &GetFound() const { return m_found; }
    const QList<VArchiviTagInfos_t> &GetShown() const { return m_shown; }
    QString GetTAG(const VArchiviTagInfos_t &entry) const;
    // The catalogue of the database summarised (null before a refresh).
    VArchiviTable *GetCatalogue() const { return m_pCatalogue.get(); }
    // The name of the type of an element's archive: empty when the archive
    // is not in the catalogue, a fixed text when no type has its code.
    QString GetArchiveTypeName(long idArchivio) const;
    // What the element grid shows of an element: its code and text.
    QString GetItemText(int kind, long id) const;
    // The entry's row: its substitution (0 clears it) and repealed flag.
    // Throw on a database failure.
    void SetSubstitution(const VArchiviTagInfos_t &entry, long idSost);
    void SetAbrogato(const VArchiviTagInfos_t &entry, bool repealed);
    // The entry's substitution text; empty when none.
    QString GetSubstitution(const VArchiviTagInfos_t &entry) const;
    int GetAbrogato(const VArchiviTagInfos_t &entry) const;

    // Criteria of the TAG list's filters, in the pane's order; the section
    // filter's ids are positions in GetSections().
    VFilterTextData &TagFilter() { return m_tagFilter; }
    VFilterTextData &SostFilter() { return m_sostFilter; }
    VFilterBoolData &RepealedFilter() { return m_repealedFilter; }
    VFilterTreeData &TypeFilter() { return m_typeFilter; }
    VFilterTreeData &ArchiveFilter() { return m_archiveFilter; }
    VFilterTreeData &SectionFilter() { return m_sectionFilter; }
    const QStringList &GetSections() const { return m_sections; }
    void ResetFilters();
    // Rebuilds the shown list from the found list and the filters.
    void FillTags();
    // Whether an element passes the archive-type, archive and section
    // filters (an element of an archive not in the catalogue never does).
    bool ElementPasses(const VArchiviTagInfo_t &element) const;

    // Replaces, in the texts of the current database, the TAGs of the shown
    // list that have a substitution by it (remove: every shown TAG by
    // nothing, keys included, when the side allows it), all in one
    // transaction, then refreshes. Returns the elements rewritten, -1 after
    // a failure (reported; every text then as it was).
    int Substitute(bool remove, VProgress *progress = nullptr);

    // Rewrites the spans of old in a document: "{key}" new "{fine key}"
    // (nothing at all when new is empty and the side removes spans).
    static void Replace(const VArchiviTagSide_p &side, VEditorDocument &document, const QString &oldText,
                        const QString &newText);
    // The display text of a rewritten text: keys left out, tabs as three
    // blanks, at most 255 characters.
    static QString AnalizeDescrizione(const QString &text);

protected:
    VArchiviRiepilogoTags(const VArchiviTagSide_p &side, VdbDatabase *database);

    const VArchiviTagSide_p &m_side;

private:
    void Record(const QString &tag, const VArchiviTagInfo_t &element);
    void ScanQuery(int kind, const char *table, const char *sql, int idColumn, int archiveColumn,
                   const QList<std::pair<int, QString>> &texts, int title, int status, VProgress *progress);
    template <typename Table>
    void ScanTree(Table &table, int kind, const QString &sezione, int status, VProgress *progress);
    void BuildSections();
    void Rewrite(const VArchiviTagInfo_t &element, const QString &oldText, const QString &newText);
    void RewriteColumn(const VArchiviTagInfo_t &element, const QString &table, const QString &textColumn,
                       const QString &viewColumn, const QString &idColumn, const QString &oldText,
                       const QString &newText);
    template <typename Table>
    QString TreeItemText(Table *table, long id) const;
    QString RowText(const char *table, const char *idColumn, long id, bool withCode) const;
    template <typename Table>
    void RewriteTree(Table &table, const VArchiviTagInfo_t &element, const QString &oldText, const QString &newText,
                     bool cantiere);

    VdbDatabase *m_pDatabase = nullptr;
    int m_nChoice = 0;
    std::unique_ptr<VArchiviTable> m_pCatalogue;
    std::unique_ptr<VdbDatabase> m_pTagDatabase;
    std::unique_ptr<VArchiviTagTable> m_pTable;
    std::unique_ptr<VArchiviLeggiDefTable> m_pDefTable;
    std::unique_ptr<VSicGruppiOpTable> m_pGruppiOp;
    std::unique_ptr<VSicCantiereTable> m_pCantiere;

    QList<VArchiviTagInfos_t> m_found;
    QHash<QString, int> m_foundIndex;          // TAG -> entry of m_found
    QList<QSet<QString>> m_foundKeys;          // per entry: its elements' keys
    QHash<QString, VdbBookmark> m_tableIndex;  // TAG -> first row of the table
    QList<VArchiviTagInfos_t> m_shown;
    QStringList m_sections;
    bool m_bComplete = false;

    VFilterTextData m_tagFilter;
    VFilterTextData m_sostFilter;
    VFilterBoolData m_repealedFilter;
    VFilterTreeData m_typeFilter;
    VFilterTreeData m_archiveFilter;
    VFilterTreeData m_sectionFilter;
};
