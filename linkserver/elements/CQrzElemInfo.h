#pragma once
#include "lumolink_export.h"
#include "CQrzSharedList.h"
#include "CQrzSharedText.h"
#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <iterator>
#include <optional>

class CQrzTextArchive;
struct QrzValueChunk;

// One element, or one element type, of the building model as the add-in
// describes it in the exchange file. A plain value: every copy is complete
// (the nested records and containers are all held by value).
class LUMOLINK_EXPORT CQrzElemInfo {
public:
    // One price-list article row assigned to an element.
    class CQrzArtInfo {
    public:
        CQrzArtInfo() { Reset(); }
        void Reset();
        // The row as one item of the assignment text (without the item mark).
        QString GetInfoString() const;
        // Whether any of the four dimensions is written: the quantity is
        // then their product, and the formula only holds it as computed.
        bool HasDimension() const;

        quint8 bancaDati;      // data bank 0, 1 or 2
        qint32 idArchivio;     // catalogue id of the price list holding the article
        qint32 idArticolo;     // article id; a row is valid only above 0
        qint32 prezzoTable;    // price table number
        // The texts are held by one pointer each: most rows leave most of
        // them empty, and rows that repeat a text share it (the dialog holds
        // three rows for each of 10^5 elements).
        CQrzSharedText partiUguali;   // expression texts of the dimensions
        CQrzSharedText lunghezza;
        CQrzSharedText larghezza;
        CQrzSharedText altezza;
        CQrzSharedText formula;       // used when no dimension gives a value
        CQrzSharedText qtaFormat;     // number format of the quantity and the expressions
        double quantita;
        CQrzSharedText prezzoFormat;
        double prezzo;
        qint32 spare;          // carried along, never changed
        qint32 sequenza;       // position among the rows of one assignment text, from 1
        CQrzSharedText codice;
        CQrzSharedText descrizione;
        CQrzSharedText unita;
        CQrzSharedText tipologiaName; // price-table name
    };

    // One specification article.
    class CQrzCapInfo {
    public:
        CQrzCapInfo() { Reset(); }
        void Reset();
        QString GetInfoString() const;

        quint8 bancaDati;
        qint32 idArchivio;
        QString codeInternal;  // GUID text
        qint32 hasChildren;
        // Shown texts, left empty by the exchange file: one pointer each.
        CQrzSharedText itemText;
        CQrzSharedText codStampaDesc;
    };

    // One safety phase.
    class CQrzSicInfo {
    public:
        CQrzSicInfo() { Reset(); }
        void Reset();
        QString GetInfoString() const;

        quint8 bancaDati;
        qint32 idArchivio;
        QString codeInternal;
        QString itemText;
        qint32 hasChildren;
        quint8 tipo;
        quint8 marker;
    };

    // One maintenance unit.
    class CQrzManInfo {
    public:
        CQrzManInfo() { Reset(); }
        void Reset();
        QString GetInfoString() const;

        quint8 bancaDati;
        qint32 idArchivio;
        QString codeInternal;
        QString itemText;
        qint32 image;
    };

    // One numeric parameter of the element.
    class CQrzParamInfo {
    public:
        CQrzParamInfo() { Reset(); }
        void Reset()
        {
            name.clear();
            value = 0;
        }
        CQrzSharedText name; // the elements of one kind share their names
        double value;
    };

    // One category of the building model.
    class CQrzRevitCatInfo {
    public:
        qint32 id = 0;
        QString name;
    };

    // One parameter of the element as text.
    class CQrzElmParInfo {
    public:
        QString name;
        QString value;
    };

    // The text parameters by name, in the order of their names. Two sorted
    // arrays rather than a tree: an element has some tens of them and the
    // assign-data dialog holds 10^5 elements, so a node per parameter would
    // cost more than the texts. The elements of one kind carry the same
    // names, so the array of names is shared between the records that
    // carry the same list (ShareNames). The values read from a file stay in
    // the file's blocks of bytes, shared by the copies of a record, and are
    // made into texts as they are asked for; the first change makes the
    // record's own list of them.
    class CQrzElmParMap {
    public:
        // Walks the entries in name order; an entry is made as it is reached.
        class const_iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = CQrzElmParInfo;
            using difference_type = qsizetype;
            using pointer = void;
            using reference = CQrzElmParInfo;

            const_iterator() = default;
            const_iterator(const CQrzElmParMap *map, qsizetype at) : m_map(map), m_at(at) {}
            CQrzElmParInfo operator*() const { return {m_map->m_names.at(m_at), m_map->ValueAt(m_at)}; }
            const_iterator &operator++()
            {
                ++m_at;
                return *this;
            }
            const_iterator operator++(int)
            {
                const_iterator before = *this;
                ++m_at;
                return before;
            }
            bool operator==(const const_iterator &other) const { return m_at == other.m_at; }

        private:
            const CQrzElmParMap *m_map = nullptr;
            qsizetype m_at = 0;
        };
        // One entry in place: its value can be set.
        struct Entry {
            const QString &name;
            QString &value;
        };

        CQrzElmParMap();
        CQrzElmParMap(const CQrzElmParMap &other);
        CQrzElmParMap(CQrzElmParMap &&other) noexcept;
        CQrzElmParMap &operator=(const CQrzElmParMap &other);
        CQrzElmParMap &operator=(CQrzElmParMap &&other) noexcept;
        ~CQrzElmParMap();

        // An entry's name is its key. Sets the value of the entry of `key`,
        // replacing the value an entry of that name had.
        void insert(const QString &key, const CQrzElmParInfo &value);
        // The entry of `key`, made with an empty value when missing.
        Entry operator[](const QString &key);
        // A copy of the entry of `key`; an empty one when missing.
        CQrzElmParInfo value(const QString &key) const;
        // The entry of `key`; none when missing.
        std::optional<CQrzElmParInfo> find(const QString &key) const;

        qsizetype size() const { return m_names.size(); }
        bool isEmpty() const { return m_names.isEmpty(); }
        void clear();
        // Frees the room kept for more entries (names shared with other
        // records stay shared).
        void squeeze();
        // Takes the array `names` when it holds the same names as this map,
        // so that the records keep one copy; true when they are the same.
        bool ShareNames(const CQrzSharedList<QString> &names);
        const CQrzSharedList<QString> &Names() const { return m_names; }
        // Sets every entry at once: `names` sorted and unique, `values` of
        // the same size, the value of each name. For readers that know the
        // whole list before the record takes it: no entry moves, and the
        // two arrays are sized once.
        void Assign(CQrzSharedList<QString> names, QStringList values);
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, m_names.size()}; }

    private:
        friend class CQrzElemInfo;
        // The same with the values in a block of the file's bytes: `run`
        // is where the block holds them (see QrzValueChunk).
        void Assign(CQrzSharedList<QString> names, QExplicitlySharedDataPointer<QrzValueChunk> chunk, quint16 run);
        // Where `key` is or would go.
        qsizetype lowerBound(const QString &key) const;
        QString ValueAt(qsizetype at) const;
        // The values as the record's own list, to be changed.
        void Detach();
        CQrzSharedList<QString> m_names; // sorted, unique; one block for the records of a kind
        // The value of each name, when not in a block: one pointer, as the
        // values read from a file are mostly in a block.
        CQrzSharedList<QString> m_values;
        QExplicitlySharedDataPointer<QrzValueChunk> m_chunk; // null when the values are in m_values
        quint16 m_run = 0;
    };

    CQrzElemInfo() { Reset(); }

    // Back to a fresh record. The material list is left alone: ReadMaterials
    // empties it before filling, so readers that reuse a record stay correct.
    void Reset();

    // Category names in order joined by " - ".
    QString GetRevitCatText() const;
    int GetFlagB() const { return flagB; }

    // Sorts the numeric parameters by name without regard to case; entries
    // with equal names keep their order, so "first wins" survives the sort.
    // Frees the list's room for growth: readers call it once it is complete.
    // True when the list was in order already.
    bool SortParams();
    // First numeric parameter whose name equals `name` without regard to case
    // (no trimming); null when none.
    static const CQrzParamInfo *FindParam(const QList<CQrzParamInfo> &params, QStringView name);
    const CQrzParamInfo *FindParam(QStringView name) const { return FindParam(params, name); }
    // Text parameter by exact name; none when missing.
    std::optional<CQrzElmParInfo> FindElmPar(const QString &name) const;

    // Assignment texts, one per article family, and all four joined.
    QString GetArtInfosString(bool ownFirst = true) const;
    QString GetCapInfosString() const;
    QString GetSicInfosString() const;
    QString GetManInfosString() const;
    QString GetInfosString() const;

    // Parsers of the assignment texts: append what they accept to `list` and
    // set `*inherit` from the header. TRUE for an empty text or when an entry
    // was appended.
    static bool ParseArtInfos(const QString &text, QList<CQrzArtInfo> *list, int *inherit);
    static bool ParseCapInfos(const QString &text, QList<CQrzCapInfo> *list, int *inherit);
    static bool ParseSicInfos(const QString &text, QList<CQrzSicInfo> *list, int *inherit);
    static bool ParseManInfos(const QString &text, QList<CQrzManInfo> *list, int *inherit);
    // The same for the lists of a record. Elements that carry a text met
    // lately share the block of its article rows.
    static bool ParseArtInfos(const QString &text, CQrzSharedList<CQrzArtInfo> *list, int *inherit);
    static bool ParseCapInfos(const QString &text, CQrzSharedList<CQrzCapInfo> *list, int *inherit);
    static bool ParseSicInfos(const QString &text, CQrzSharedList<CQrzSicInfo> *list, int *inherit);
    static bool ParseManInfos(const QString &text, CQrzSharedList<CQrzManInfo> *list, int *inherit);
    // The same for an assignment text's line as read, left in its bytes:
    // `*inherit` is set from the header now, and the rows are parsed when
    // the list is first read (an empty list only; lines met lately give
    // their list, shared).
    static void DeferArtInfos(QByteArrayView line, CQrzSharedList<CQrzArtInfo> *list, int *inherit);
    // Lets go of the lines this thread kept to share lists between records
    // (a whole file's, on a thread that lives on): to call when a read ends.
    static void ForgetDeferredLines();
    // ParseArtInfos without the memo of texts met lately, for callers that
    // keep each text's rows themselves and change them (a row shared with
    // the memo would be copied at the first change). `*header` gets the
    // flag of the last header, and stays when there is none.
    static bool ParseArtRows(const QString &text, QList<CQrzArtInfo> *list, int *header);

    // The assignment text of an element that inherits and has no rows of its
    // own carries its type's rows as its own (the writers do so): true when
    // `own` is such a copy of `type`, rows that would count twice if priced
    // as both.
    static bool OwnRowsAreTheType(const QList<CQrzArtInfo> &own, int inherit, const QList<CQrzArtInfo> &type);

    // Blocks of the exchange file that belong to one element.
    int ReadRevitCatInfos(CQrzTextArchive &ar);
    int WriteRevitCatInfos(CQrzTextArchive &ar) const;
    int ReadElmParInfos(CQrzTextArchive &ar);
    // Archive exceptions reach the caller here, unlike the block readers.
    int ReadMaterials(CQrzTextArchive &ar);

    // The lists that most elements leave empty or short, and the texts that
    // are mostly empty or repeat from element to element (family, level,
    // phases, workset, type key), are held by one pointer each: the
    // assign-data dialog holds 10^5 of these records, and the reader hands
    // the elements that repeat a text one shared block of it.
    qint32 id;
    quint8 flagA;
    quint8 flagB;
    QString elemKey;
    QString elemNumber;
    CQrzSharedText typeKey;
    double ownAmount;
    double typeAmount;
    int inheritArt;
    int inheritCap;
    int inheritSic;
    int inheritMan;
    CQrzSharedList<CQrzArtInfo> artInfos;
    CQrzSharedList<CQrzArtInfo> typeArtInfos;
    CQrzSharedList<CQrzCapInfo> capInfos;
    CQrzSharedList<CQrzSicInfo> sicInfos;
    CQrzSharedList<CQrzManInfo> manInfos;
    // Every element carries its numeric parameters, and the quantities read
    // them by name element after element: a plain list, one step nearer.
    QList<CQrzParamInfo> params;
    CQrzSharedText name;
    CQrzSharedText family;
    CQrzSharedText levelId;
    CQrzSharedText creationPhaseId;
    CQrzSharedText demolitionPhaseId;
    CQrzSharedList<CQrzRevitCatInfo> revitCats;
    CQrzSharedText workset;
    CQrzElmParMap elmParams;
    CQrzSharedList<QString> materials;
};

// Every member is a Qt value that holds its data by pointer: lists of
// records grow by moving the bytes, not by copying each record.
Q_DECLARE_TYPEINFO(CQrzElemInfo::CQrzArtInfo, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(CQrzElemInfo::CQrzCapInfo, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(CQrzElemInfo::CQrzSicInfo, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(CQrzElemInfo::CQrzManInfo, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(CQrzElemInfo::CQrzParamInfo, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(CQrzElemInfo::CQrzRevitCatInfo, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(CQrzElemInfo::CQrzElmParInfo, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(CQrzElemInfo::CQrzElmParMap, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(CQrzElemInfo, Q_RELOCATABLE_TYPE);
