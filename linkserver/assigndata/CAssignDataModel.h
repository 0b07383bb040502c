#pragma once
#include "lumolink_export.h"
#include "CAssignDataArchivi.h"
#include "CAssignDataArtTexts.h"
#include "CAssignDataContent.h"
#include "CFilterRevitElements.h"
#include "CTreeElemsGroupInfo.h"
#include "CTreeElemsGroupInfoCategoria.h"
#include "CTreeElemsGroupInfoElemento.h"
#include "CTreeElemsGroupInfoFamiglia.h"
#include "CTreeElemsGroupInfoFase.h"
#include "CTreeElemsGroupInfoLivello.h"
#include "CTreeElemsGroupInfoTipo.h"
#include "CTreeElemsItemModel.h"
#include "CTreeElemsTree.h"

#include "CQrzArtAssignedParamsMap.h"
#include "CQrzElemInfoLoadExtraInfo.h"

#include "VArchiviDatabases.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class CAssignDataFileReadAhead;
class CLumoServerApp;
class CQrzSharedPass;

// What the assign-data dialog does, apart from its windows: it reads the
// exchange file whole, groups the elements in a tree, tells the details of
// the selected node and archive, hands the selected element or type to the
// article pages and takes it back, mirrors the selection in the model, and
// on OK writes the result file, on cancel deletes the exchange file.
//
// The exchange file's path is checked again before it is rewritten or
// deleted: only an absolute path to a regular file of this user, not a link.
class LUMOLINK_EXPORT CAssignDataModel : public QObject {
    Q_OBJECT
public:
    using TArchInfo = CAssignDataArchivi::TArchInfo;
    // The grouping choices of the toolbar, in their order.
    enum Grouping { Nessuno = 0, Fasi, Livelli, FasiLivelli, LivelliFasi };
    // Whether the element filters show the element at that index.
    using ElemFilter = std::function<bool(int elemIndex)>;

    // app may be null (no databases: no archives, no archive names).
    CAssignDataModel(CLumoServerApp *app, QString path, QObject *parent = nullptr);
    ~CAssignDataModel() override;

    CLumoServerApp *GetApp() const { return m_pApp; }
    const QString &GetPath() const { return m_strPath; }
    // The content to change: what the file held is kept first, for the
    // change check, and every element's price-list texts are read (a change
    // in place may copy rows anywhere). Readers take the const form, where
    // the texts of an element not yet asked for may still wait.
    CAssignDataContent &GetContent();
    const CAssignDataContent &GetContent() const { return m_content; }
    // The types to change: kept and read as GetContent does, but for the
    // elements' texts.
    CAssignDataContent::TypeMap &GetTipi();
    // Whether the price-list texts of an element (a type) are still to be
    // read (they are read when the record is first asked for).
    bool IsArtTextWaiting(int elemIndex) const { return m_texts.IsWaiting(elemIndex); }
    bool IsArtTextWaiting(const QString &typeKey) const { return m_texts.IsTipoWaiting(typeKey); }
    // The assigned parameters of the rows as the file held them, once the
    // first price list opened; counted when first asked for or before the
    // first change.
    CQrzArtAssignedParamsMap &GetAssignedParams();

    // Reads the exchange file (what cannot be read is said, and what was
    // read stays), then finds the archives of the assigned items and reads
    // the texts the pages show, but for the elements' price-list rows:
    // those are read for an element when it is first asked for, for all
    // when a filter, a change in place or the result file needs them.
    // Meanwhile a second thread builds the element tree of the grouping
    // set, which the next FillElemTree takes when nothing changed since.
    // `waiting` runs on this thread now and then (every tenth of a second)
    // while it waits for the file read ahead.
    bool LoadElemInfos(const std::function<void()> &waiting = {});
    // Starts reading the exchange file on a thread of its own, which the
    // next LoadElemInfos takes when it is the first and the file did not
    // change since (a dialog reads it while its windows are built).
    void ReadAhead();
    // Whether an assignment of an element or a type differs from what the
    // file held: work that a cancel would lose. What only showing a record
    // wrote (a quantity computed from the dimensions) is none.
    bool HasChanges() const;
    // Finds the archives of the assigned items again (a change of the
    // content, as any other after the load).
    void RefreshArchivi();

    // The element tree.
    static QStringList GroupingNames();
    void SetGrouping(int grouping) { m_grouping = grouping; }
    int GetGrouping() const { return m_grouping; }
    // The element filters; a filter set here replaces them (tests).
    CFilterRevitElements &GetFiltri() { return m_filtri; }
    void SetElemFilter(ElemFilter filter) { m_filter = std::move(filter); }
    // Whether the filters show element elemIndex (a filter on the
    // articles' code or description first reads every element's texts).
    bool IsElemVisible(int elemIndex);
    // A filter changed: the checks taken in, the tree built again.
    void OnFilterChanged();
    // Builds the tree again by the grouping and the filters, and selects
    // its first top-level node.
    void FillElemTree();
    bool IsBuildingTree() const { return m_building; }
    const CTreeElemsTree &GetTree() const { return m_tree; }
    CTreeElemsItemModel *GetElemModel() { return &m_elemModel; }
    const CTreeElemsItemModel *GetElemModel() const { return &m_elemModel; }
    // OK needs elements, shown or not.
    bool CanOk() const { return !m_content.elementi.isEmpty(); }

    // The selected node of the tree (kNone: none).
    void SetSelectedNode(int node) { m_selected = node; }
    int GetSelectedNode() const { return m_selected; }
    // The record of the selected node: the element, the group's first
    // element, or the type record for a type node. False when there is
    // none (no selection, a type node without a type key, an index out of
    // range); kind is then left alone. The element's price-list texts are
    // read first if they wait.
    bool GetSelectedElemInfo(CQrzElemInfo &record, int &kind, int &elemIndex, int &catIndex);
    // Stores a record edited by a page back where the selected node's came
    // from: the type map for a type node (when the type key is not empty),
    // the element array otherwise.
    void SetSelectedElemInfo(const CQrzElemInfo &record);
    // The element numbers below a node (its leaves), each once.
    QList<int> GetLeafElemNumbers(int node) const;

    // Details of the selected node in the detail markup; false (text left
    // alone) when there is no selected record.
    bool GetElemDetails(QString &markup) const;

    // The archive tree.
    void FillArchiviTree();
    CAssignDataArchivi *GetArchivi() { return &m_archivi; }
    const CAssignDataArchivi *GetArchivi() const { return &m_archivi; }
    // Details of an archive; empty for a bank's root or an unknown bank.
    QString GetArchivioDetails(const TArchInfo &info) const;

    // Messages to the model application: select the selected node's
    // elements; isolate or reset by an element command; open an archive.
    void SelectElemsInModel() const;
    static bool IsElementCommand(int command);
    void RunElementCommand(int command, int node) const;
    void OpenArchivioInHost(const TArchInfo &info) const;

    // OK: the result file written whole; false and why when it could not
    // be (the path no longer acceptable, a data bank the rows name that
    // cannot be read now, or writing failed), the file and the work as
    // they were. With `withoutUnread` (the user chose so, told what it
    // costs) a bank that cannot be read leaves its rows' codes and names
    // out instead.
    bool WriteResult(QString *why, bool withoutUnread = false);
    // Whether the last WriteResult wrote nothing only because a data bank
    // could not be read.
    bool RefusedForUnreadBank() const { return m_refusedUnread; }
    // The bank of that refusal as the question names it (the job's
    // database by its name, a reference bank by its own).
    const QString &GetUnreadBankName() const { return m_strUnreadBank; }
    // Cancel: deletes the exchange file when its path is still
    // acceptable; a failure is silent.
    void DeleteExchangeFile();

signals:
    // The assignments of elements or types changed (marks to repaint).
    void elemsChanged();

private:
    // The article ids of the price-list rows one thread made.
    struct ArtRowIds {
        using Ids = CQrzElemInfoLoadExtraInfo::ArticoliIds;
        Ids ids;
        bool made = false; // every row made and its ids kept
        // `other`'s ids added to these; null when either side lacks some.
        ArtRowIds *Merge(ArtRowIds &&other);
    };
    // An element's assignments as the file held them: its lists shared
    // with the record (a record's list is copied only when it is edited),
    // so that taking them costs no text and an unedited element is told
    // unchanged by the lists alone.
    struct LoadedElem {
        CQrzSharedList<CQrzElemInfo::CQrzArtInfo> artInfos;
        CQrzSharedList<CQrzElemInfo::CQrzArtInfo> typeArtInfos;
        CQrzSharedList<CQrzElemInfo::CQrzCapInfo> capInfos;
        CQrzSharedList<CQrzElemInfo::CQrzSicInfo> sicInfos;
        CQrzSharedList<CQrzElemInfo::CQrzManInfo> manInfos;
        // The flags are 0 or 1: one byte each, beside the five pointers.
        qint8 inheritArt = 1, inheritCap = 1, inheritSic = 1, inheritMan = 1;

        explicit LoadedElem(const CQrzElemInfo &record);
        // Whether the record still holds these very lists and flags.
        bool IsSharedBy(const CQrzElemInfo &record) const;
        // The chosen assignment text of what was loaded, the dimensions
        // read over the element's parameters (the dialog never changes them).
        QString GetInfosString(const QList<CQrzElemInfo::CQrzParamInfo> &params) const;
    };
    // An element's assignment text as far as the user chose it, its rows'
    // dimensions read over params: showing a row with dimensions and no
    // formula computes their product and stores it as the formula, which
    // is therefore left out where it is that product.
    static QString ChosenAssignments(CQrzElemInfo record, const QList<CQrzElemInfo::CQrzParamInfo> &params);
    // The assignment texts of every type, by key.
    QStringList TypeAssignments() const;
    // With `pass`, a thread free beside it may take part in the finder's
    // pass over the elements; with `ids`, the article ids of every row,
    // taken.
    void FindArchivi(CQrzSharedPass *pass = nullptr, ArtRowIds *ids = nullptr);
    // The exchange file read into m_content, by the read started ahead
    // when it can be taken.
    bool ReadFile(const std::function<void()> &waiting);
    // FindArchivi, with the element tree built beside it when no filter
    // applies. The second thread first makes the lists of price-list rows
    // of the types, and of elements as both threads take them (the finder
    // reads them all), then builds the tree from fields the finder does
    // not write, and types from a copy of the map (the finder writes every
    // type record back); then it gathers the values of the filter sections,
    // and last takes its share of the finder's pass over the elements'
    // price-list rows when that pass has not ended yet.
    void FindArchiviWithTreeAhead();
    void SetStrategies(CTreeElemsTree &tree);
    // Makes the waiting price-list rows of elements, a run at a time from
    // `next` on, until none is left, and adds their article ids to `ids`;
    // false when a list failed to be made: it is left to the finder, which
    // says why.
    bool MakeArtRows(std::atomic<qsizetype> &next, ArtRowIds::Ids &ids) const noexcept;
    // The same for the types of this map.
    static bool MakeTypeArtRows(const CAssignDataContent::TypeMap &tipi, ArtRowIds::Ids &ids) noexcept;
    // The tree built ahead, when it is still the tree FillElemTree would build.
    bool TakeTreeAhead();
    // The assigned parameters of every price-list row, elements then types,
    // when they are due.
    void UpdateAssignedParams();
    // Reads the waiting price-list texts of these elements (all: every
    // waiting one); the rows kept for the change check follow the rows
    // they were.
    void ReadArtTexts(const QList<int> &elemIndexes);
    void ReadAllArtTexts();
    bool SelectedRecord(CQrzElemInfo &record, int &kind, int &elemIndex, int &catIndex) const;
    // The result file names the articles and items of every row by the
    // texts of its data bank: a bank that could not be read would leave
    // them out. Banks that failed are read again; the text that says which
    // one still cannot be read and why, or empty when every bank the
    // written rows name was read.
    QString UnreadBanks();
    // The banks that failed, among those the written rows name.
    QList<quint8> FailedBanks() const;
    // The names of the archives of the written price-list rows, read now;
    // a bank whose catalogue cannot be read is marked as failed.
    using ArchiveNames = QHash<QPair<quint8, qint32>, QString>;
    ArchiveNames ReadArchiveNames();
    // Keeps the assignments as loaded, once, before the first change:
    // a dialog closed without an edit never pays for it.
    void KeepLoaded();


    // The data banks the dialog reads stay open while it lives, instead of
    // being opened again for every archive read and closed (destroyed last).
    VArchiviDatabases::Keep m_keepBanks;
    CLumoServerApp *m_pApp;
    QString m_strPath;
    CAssignDataContent m_content;
    CQrzArtAssignedParamsMap m_params;
    CTreeElemsGroupInfoFase m_fase;
    CTreeElemsGroupInfoLivello m_livello;
    CTreeElemsGroupInfoCategoria m_categoria;
    CTreeElemsGroupInfoFamiglia m_famiglia;
    CTreeElemsGroupInfoTipo m_tipo;
    CTreeElemsGroupInfoElemento m_elemento;
    CTreeElemsTree m_tree;
    CTreeElemsItemModel m_elemModel;
    CAssignDataArchivi m_archivi;
    CFilterRevitElements m_filtri;
    ElemFilter m_filter;
    CAssignDataArtTexts m_texts;
    int m_grouping = Nessuno;
    int m_selected = CTreeElemsTree::kNone;
    bool m_building = false;
    // What the file held, once the first change comes.
    bool m_loadedKept = false;
    // The assigned parameters wait to be counted.
    bool m_paramsDue = false;
    QList<LoadedElem> m_loadedElementi;
    QStringList m_loadedTipi;
    // Built at load for this grouping; dropped by any change of the content.
    std::unique_ptr<CTreeElemsTree> m_treeAhead;
    bool m_refusedUnread = false;
    QString m_strUnreadBank;
    // Whether the file was read once into m_content.
    bool m_fileRead = false;
    // The file's read started ahead, until the first load takes it.
    std::unique_ptr<CAssignDataFileReadAhead> m_readAhead;
    int m_treeAheadGrouping = Nessuno;
};
