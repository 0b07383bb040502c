#include "CAssignDataModel.h"
#include "AssignDataTesti_p.h"
#include "CAssignDataDetails.h"
#include "CAssignDataFile.h"
#include "CAssignDataFileReadAhead.h"

#include "CElemQtaParser.h"
#include "CExchangeFilePath.h"
#include "CLumoLog.h"
#include "CLumoMessaging.h"
#include "CLumoServerApp.h"
#include "CQrzElemInfoLoadExtraInfo.h"
#include "CQrzSharedPass.h"
#include "QrzText_p.h"
#include "CalcolaQuantitaArticolo.h"

#include "VArchiviNames.h"
#include "VArchiviTable.h"
#include "VArchiviValues.h"

#include "VException.h"
#include "VProgress.h"
#include "VPrompt.h"
#include "VdbDatabase.h"
#include "VdbException.h"

#include <QFile>
#include <QScopeGuard>
#include <QLoggingCategory>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <latch>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kIsolateCategory = 4009;
constexpr int kIsolateElement = 4010;
constexpr int kResetHideIsolate = 4012;

} // namespace

Q_LOGGING_CATEGORY(lcAssignData, "lumo.assigndata")

CAssignDataModel::CAssignDataModel(CLumoServerApp *app, QString path, QObject *parent)
    : QObject(parent)
    , m_pApp(app)
    , m_strPath(std::move(path))
    , m_tree(&m_content.elementi, &m_content.tipi)
    , m_elemModel(m_tree)
    , m_archivi()
    , m_filtri(m_content)
    , m_texts(app, m_content)
{
}

CAssignDataModel::~CAssignDataModel() = default;

QStringList CAssignDataModel::GroupingNames()
{
    // Qualified: the names of the groupings are this class's too.
    namespace T = AssignDataTesti;
    return {T::Testo(T::Nessuno), T::Testo(T::Fasi), T::Testo(T::Livelli), T::Testo(T::FasiLivelli),
            T::Testo(T::LivelliFasi)};
}

bool CAssignDataModel::LoadElemInfos(const std::function<void()> &waiting)
{
    m_content.elementi.clear();
    m_content.tipi.clear();
    m_texts.Clear();
    m_filtri.ForgetValues();
    const bool read = ReadFile(waiting);
    m_loadedKept = false;
    m_paramsDue = false;
    m_loadedElementi.clear();
    m_loadedTipi.clear();
    m_treeAhead.reset();
    if (read && !m_content.elementi.isEmpty())
        FindArchiviWithTreeAhead();
    return read;
}

void CAssignDataModel::ReadAhead()
{
    m_readAhead = std::make_unique<CAssignDataFileReadAhead>(m_strPath);
}

bool CAssignDataModel::ReadFile(const std::function<void()> &waiting)
{
    std::unique_ptr<VProgress> progress = VProgress::Create();
    progress->SetTitle(AssignDataTesti::Testo(AssignDataTesti::LetturaElementi));
    progress->SetRange(0, QFileInfo(m_strPath).size());
    const auto readAhead = std::move(m_readAhead);
    // Only into a model never loaded: what the file leaves out stays as
    // a new model has it, as a read of its own would leave it.
    const bool first = !m_fileRead;
    m_fileRead = true;
    bool read = false;
    QString why;
    if (readAhead && first
        && readAhead->Take(m_content, read, why, [&progress, &waiting](qint64 bytes) {
               progress->SetPos(bytes);
               if (waiting)
                   waiting();
           })) {
        if (!read)
            VPrompt::Current().MessageBox(why, VPrompt::MB_OK);
        return read;
    }
    return CAssignDataFile::Load(m_strPath, m_content, [&progress](qint64 bytes) {
        progress->SetPos(bytes);
        // Reading runs to the end: the result file must hold every element.
        return true;
    });
}

CAssignDataContent &CAssignDataModel::GetContent()
{
    m_treeAhead.reset();
    ReadAllArtTexts();
    KeepLoaded();
    return m_content;
}

CAssignDataContent::TypeMap &CAssignDataModel::GetTipi()
{
    m_treeAhead.reset();
    m_texts.ReadAllTipi();
    KeepLoaded();
    return m_content.tipi;
}

CQrzArtAssignedParamsMap &CAssignDataModel::GetAssignedParams()
{
    UpdateAssignedParams();
    return m_params;
}

void CAssignDataModel::KeepLoaded()
{
    // The parameters are those of the rows as read, before any change.
    UpdateAssignedParams();
    if (m_loadedKept)
        return;
    m_loadedKept = true;
    m_loadedElementi.reserve(m_content.elementi.size());
    for (const CQrzElemInfo &elem : std::as_const(m_content.elementi))
        m_loadedElementi.emplace_back(elem);
    m_loadedTipi = TypeAssignments();
}

namespace {

// The same list: one block of rows (or both empty). While another list
// shares a block, nobody can change it in place.
template <typename T>
bool sameBlock(const CQrzSharedList<T> &a, const CQrzSharedList<T> &b)
{
    return a.isSharedWith(b) || (a.size() == b.size() && (a.isEmpty() || a.constData() == b.constData()));
}

} // namespace

CAssignDataModel::LoadedElem::LoadedElem(const CQrzElemInfo &record)
    : artInfos(record.artInfos)
    , typeArtInfos(record.typeArtInfos)
    , capInfos(record.capInfos)
    , sicInfos(record.sicInfos)
    , manInfos(record.manInfos)
    , inheritArt(record.inheritArt)
    , inheritCap(record.inheritCap)
    , inheritSic(record.inheritSic)
    , inheritMan(record.inheritMan)
{
}

bool CAssignDataModel::LoadedElem::IsSharedBy(const CQrzElemInfo &record) const
{
    return inheritArt == record.inheritArt && inheritCap == record.inheritCap && inheritSic == record.inheritSic
        && inheritMan == record.inheritMan && sameBlock(artInfos, record.artInfos)
        && sameBlock(typeArtInfos, record.typeArtInfos) && sameBlock(capInfos, record.capInfos)
        && sameBlock(sicInfos, record.sicInfos) && sameBlock(manInfos, record.manInfos);
}

QString CAssignDataModel::LoadedElem::GetInfosString(const QList<CQrzElemInfo::CQrzParamInfo> &params) const
{
    CQrzElemInfo record;
    record.artInfos = artInfos;
    record.typeArtInfos = typeArtInfos;
    record.capInfos = capInfos;
    record.sicInfos = sicInfos;
    record.manInfos = manInfos;
    record.inheritArt = inheritArt;
    record.inheritCap = inheritCap;
    record.inheritSic = inheritSic;
    record.inheritMan = inheritMan;
    return ChosenAssignments(std::move(record), params);
}

QString CAssignDataModel::ChosenAssignments(CQrzElemInfo record, const QList<CQrzElemInfo::CQrzParamInfo> &params)
{
    CElemQtaParser parser;
    parser.SetSyntaxCheck(0);
    parser.SetParams(&params);
    const auto computed = [&parser](const CQrzElemInfo::CQrzArtInfo &row) {
        double quantita = 0;
        return row.HasDimension() && !row.formula.isEmpty() && row.formula == FormulaDelleDimensioni(row, parser, quantita);
    };
    // Only rows that hold such a formula are copied.
    for (qsizetype i = 0; i < record.artInfos.size(); ++i) {
        if (computed(record.artInfos.at(i)))
            record.artInfos[i].formula.clear();
    }
    return record.GetInfosString();
}

QStringList CAssignDataModel::TypeAssignments() const
{
    QStringList texts;
    texts.reserve(m_content.tipi.size() * 2);
    QStringList keys = m_content.tipi.keys();
    keys.sort();
    for (const QString &key : keys)
        texts << key << m_content.tipi.value(key).GetInfosString();
    return texts;
}

bool CAssignDataModel::HasChanges() const
{
    if (!m_loadedKept)
        return false;
    if (m_content.elementi.size() != m_loadedElementi.size())
        return true;
    for (qsizetype i = 0; i < m_loadedElementi.size(); ++i) {
        const LoadedElem &loaded = m_loadedElementi.at(i);
        const CQrzElemInfo &elem = m_content.elementi.at(i);
        // A list copied by an edit may still hold the same assignments.
        if (!loaded.IsSharedBy(elem) && loaded.GetInfosString(elem.params) != ChosenAssignments(elem, elem.params))
            return true;
    }
    return TypeAssignments() != m_loadedTipi;
}

void CAssignDataModel::RefreshArchivi()
{
    KeepLoaded();
    // A bank that could not be read may have been put right meanwhile.
    m_texts.ForgetUnreadable();
    FindArchivi();
}

void CAssignDataModel::FindArchivi(CQrzSharedPass *pass, ArtRowIds *ids)
{
    m_texts.Clear();
    if (!m_pApp || m_content.elementi.isEmpty())
        return;
    // Every item's archive and the texts of the other families, for every
    // record; the price lists are only listed.
    CQrzElemInfoLoadExtraInfo extra(m_pApp, &m_content.elementi, &m_content.tipi, nullptr);
    extra.SetErrorSink([this](quint8 bank, const VException &e) { m_texts.ReportBankError(bank, e); });
    extra.SetSharedPass(pass);
    if (ids)
        extra.SetArticoli(std::move(ids->ids));
    extra.Load(nullptr, nullptr, true);
    m_texts.Start(extra.GetArchivi());
    // A row's parameters do not depend on its texts, only on its archive,
    // known now; they count once a price list was opened.
    m_paramsDue = m_texts.AnyOpened();
}

void CAssignDataModel::FindArchiviWithTreeAhead()
{
    if (!m_pApp || m_filter || m_filtri.IsFiltered()) {
        FindArchivi();
        return;
    }
    // The array's own block now: nothing below may move the records while
    // the second thread reads them.
    m_content.elementi.detach();
    const CAssignDataContent::TypeMap tipi = m_content.tipi;
    auto tree = std::make_unique<CTreeElemsTree>(&m_content.elementi, &tipi);
    SetStrategies(*tree);
    const qsizetype count = m_content.elementi.size();
    // Runs of elements taken by whichever thread is free: the two end
    // their share of the rows together however the types weigh.
    std::atomic<qsizetype> nextRows{0};
    std::latch rowsMade(1);
    CQrzSharedPass rowPass;
    // The article ids of the rows, each thread into its own lists as it
    // makes them: the finder then need not go over 10^5 records for them.
    ArtRowIds laneIds, ownIds;
    bool built = false;
    {
        // No thread to be had (no room for its stack): the finder runs
        // alone, and the tree is built when it is shown.
        std::jthread lane;
        try {
            lane = std::jthread([&] {
                const bool typesMade = MakeTypeArtRows(tipi, laneIds.ids);
                laneIds.made = MakeArtRows(nextRows, laneIds.ids) && typesMade;
                // From here on this thread reads no price-list rows: the finder
                // may write them.
                rowsMade.count_down();
                try {
                    tree->Reserve(int(2 * count + 16));
                    for (qsizetype i = 0; i < count; ++i)
                        tree->AddElem(int(i));
                    tree->Finish();
                    built = true;
                } catch (...) {
                    // Built again on this thread, where an error is said.
                }
                // The filter sections' values, from fields the finder does not
                // write either.
                m_filtri.CollectValues();
                // Done with the records: it takes its share of the finder's
                // pass over the elements' rows, if still to come.
                rowPass.Join();
            });
        } catch (const std::system_error &) {
            FindArchivi();
            return;
        }
        // Before the thread is joined, whatever ends the finder.
        const auto closePass = qScopeGuard([&rowPass] { rowPass.Close(); });
        ownIds.made = MakeArtRows(nextRows, ownIds.ids);
        rowsMade.wait();
        FindArchivi(&rowPass, ownIds.Merge(std::move(laneIds)));
    }
    if (!built)
        return;
    tree->SetArrays(&m_content.elementi, &m_content.tipi);
    m_treeAhead = std::move(tree);
    m_treeAheadGrouping = m_grouping;
}

namespace {

// False when a list could not be made (the finder says why) or the ids
// could not be kept.
bool makeArtRows(const CQrzElemInfo &record, CQrzElemInfoLoadExtraInfo::ArticoliIds &ids) noexcept
{
    try {
        CQrzElemInfoLoadExtraInfo::CollectArticoli(record, ids);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

CAssignDataModel::ArtRowIds *CAssignDataModel::ArtRowIds::Merge(ArtRowIds &&other)
{
    if (!made || !other.made)
        return nullptr;
    try {
        for (size_t bank = 0; bank < ids.size(); ++bank) {
            ids[bank].append(std::move(other.ids[bank]));
            other.ids[bank] = QList<long>(); // its block, no longer needed
        }
    } catch (...) {
        return nullptr;
    }
    return this;
}

bool CAssignDataModel::MakeArtRows(std::atomic<qsizetype> &next, ArtRowIds::Ids &ids) const noexcept
{
    constexpr qsizetype kRun = 1024;
    const qsizetype count = m_content.elementi.size();
    bool made = true;
    for (qsizetype from; (from = next.fetch_add(kRun)) < count;) {
        for (qsizetype i = from; i < qMin(from + kRun, count); ++i)
            made = makeArtRows(m_content.elementi.at(i), ids) && made;
    }
    return made;
}

bool CAssignDataModel::MakeTypeArtRows(const CAssignDataContent::TypeMap &tipi, ArtRowIds::Ids &ids) noexcept
{
    bool made = true;
    for (const CQrzElemInfo &tipo : tipi)
        made = makeArtRows(tipo, ids) && made;
    return made;
}

void CAssignDataModel::UpdateAssignedParams()
{
    if (!m_paramsDue)
        return;
    m_paramsDue = false;
    m_params.UpdateAll(m_content.elementi, &m_content.tipi);
}

void CAssignDataModel::ReadArtTexts(const QList<int> &elemIndexes)
{
    if (m_texts.WaitingCount() == 0)
        return;
    // A row list the change check shares goes on being shared once read:
    // what the file held is told unchanged without comparing texts.
    QList<CQrzSharedList<CQrzElemInfo::CQrzArtInfo>> before;
    if (m_loadedKept) {
        before.reserve(elemIndexes.size());
        for (int i : elemIndexes)
            before << (i >= 0 && i < m_content.elementi.size() ? m_content.elementi.at(i).artInfos
                                                               : CQrzSharedList<CQrzElemInfo::CQrzArtInfo>());
    }
    m_texts.ReadElems(elemIndexes);
    for (qsizetype k = 0; k < before.size(); ++k) {
        const int i = elemIndexes.at(k);
        if (i >= 0 && i < m_loadedElementi.size() && i < m_content.elementi.size()
            && sameBlock(m_loadedElementi.at(i).artInfos, before.at(k)))
            m_loadedElementi[i].artInfos = m_content.elementi.at(i).artInfos;
    }
}

void CAssignDataModel::ReadAllArtTexts()
{
    if (m_texts.WaitingCount() > 0)
        ReadArtTexts(m_texts.WaitingElems());
    m_texts.ReadAllTipi();
}

bool CAssignDataModel::IsElemVisible(int elemIndex)
{
    if (m_filter)
        return m_filter(elemIndex);
    if (m_filtri.ReadsArtTexts())
        ReadAllArtTexts();
    return m_filtri.IsElemVisible(elemIndex) != 0;
}

void CAssignDataModel::OnFilterChanged()
{
    m_filtri.UpdateApplied();
    FillElemTree();
}

void CAssignDataModel::SetStrategies(CTreeElemsTree &tree)
{
    m_fase.SetList(&m_content.fasi);
    m_livello.SetList(&m_content.livelli);
    QList<CTreeElemsGroupInfo *> &strategies = tree.GetStrategies();
    strategies.clear();
    switch (m_grouping) {
    case Fasi: strategies << &m_fase; break;
    case Livelli: strategies << &m_livello; break;
    case FasiLivelli: strategies << &m_fase << &m_livello; break;
    case LivelliFasi: strategies << &m_livello << &m_fase; break;
    default: break;
    }
    strategies << &m_categoria << &m_famiglia << &m_tipo << &m_elemento;
}

bool CAssignDataModel::TakeTreeAhead()
{
    std::unique_ptr<CTreeElemsTree> ahead = std::move(m_treeAhead);
    if (!ahead || m_treeAheadGrouping != m_grouping || m_filter || m_filtri.IsFiltered())
        return false;
    m_tree.Swap(*ahead);
    return true;
}

void CAssignDataModel::FillElemTree()
{
    m_building = true;
    m_elemModel.BeginRebuild();
    if (!TakeTreeAhead()) {
        m_tree.RemoveAll();
        m_tree.SetArrays(&m_content.elementi, &m_content.tipi);
        SetStrategies(m_tree);
        const int count = int(m_content.elementi.size());
        // Each element is a leaf; its groups are fewer, and mostly shared.
        m_tree.Reserve(2 * count + 16);
        for (int i = 0; i < count; ++i) {
            try {
                if (IsElemVisible(i))
                    m_tree.AddElem(i);
            } catch (const VException &e) {
                // The element stays out of the tree; the others go on.
                e.ReportError();
            }
        }
        m_tree.Finish();
    }
    m_selected = m_tree.GetChild(CTreeElemsTree::kRoot, 0);
    m_elemModel.EndRebuild();
    m_building = false;
}

bool CAssignDataModel::GetSelectedElemInfo(CQrzElemInfo &record, int &kind, int &elemIndex, int &catIndex)
{
    // The pages show the record's rows.
    if (m_tree.IsValid(m_selected) && m_selected != CTreeElemsTree::kRoot) {
        const int index = m_tree.GetInfo(m_selected).elemIndex;
        if (m_tree.GetKind(m_selected) != 5)
            ReadArtTexts({index});
        else if (m_content.IsElemIndex(index))
            m_texts.ReadTipi({m_content.elementi.at(index).typeKey});
    }
    return SelectedRecord(record, kind, elemIndex, catIndex);
}

bool CAssignDataModel::SelectedRecord(CQrzElemInfo &record, int &kind, int &elemIndex, int &catIndex) const
{
    elemIndex = 0;
    catIndex = 0;
    if (!m_tree.IsValid(m_selected) || m_selected == CTreeElemsTree::kRoot)
        return false;
    const CTreeElemsNodeInfo &info = m_tree.GetInfo(m_selected);
    if (!info.strategy)
        return false;
    kind = info.strategy->GetKind();
    elemIndex = info.elemIndex;
    catIndex = info.catIndex;
    if (kind < 1 || kind > 6)
        return false;
    if (!m_content.IsElemIndex(elemIndex))
        return false;
    const CQrzElemInfo &elem = m_content.elementi.at(elemIndex);
    if (kind == 5) {
        if (elem.typeKey.isEmpty())
            return false;
        const auto it = m_content.tipi.constFind(elem.typeKey);
        if (it == m_content.tipi.cend())
            return false;
        record = it.value();
        return true;
    }
    record = elem;
    return true;
}

void CAssignDataModel::SetSelectedElemInfo(const CQrzElemInfo &record)
{
    if (!m_tree.IsValid(m_selected) || m_selected == CTreeElemsTree::kRoot)
        return;
    const int kind = m_tree.GetKind(m_selected);
    const int elemIndex = m_tree.GetInfo(m_selected).elemIndex;
    if (kind < 1 || kind > 6 || !m_content.IsElemIndex(elemIndex))
        return;
    m_treeAhead.reset();
    KeepLoaded();
    if (kind == 5) {
        const QString typeKey = m_content.elementi.at(elemIndex).typeKey;
        if (!typeKey.isEmpty()) {
            m_content.tipi.insert(typeKey, record);
            m_texts.SetTipoRead(typeKey);
        }
    } else {
        m_content.elementi[elemIndex] = record;
        m_texts.SetRead(elemIndex);
    }
    emit elemsChanged();
}

QList<int> CAssignDataModel::GetLeafElemNumbers(int node) const
{
    QList<int> numbers;
    QSet<int> seen;
    if (!m_tree.IsValid(node))
        return numbers;
    std::vector<int> pending;
    for (int c = m_tree.GetLastChild(node); c != CTreeElemsTree::kNone; c = m_tree.GetPrevSibling(c))
        pending.push_back(c);
    while (!pending.empty()) {
        const int n = pending.back();
        pending.pop_back();
        if (m_tree.GetFirstChild(n) == CTreeElemsTree::kNone) {
            if (const CQrzElemInfo *elem = m_tree.GetElem(n)) {
                const int number = QrzText::ToInt(elem->elemNumber);
                if (!seen.contains(number)) {
                    seen.insert(number);
                    numbers << number;
                }
            }
            continue;
        }
        for (int c = m_tree.GetLastChild(n); c != CTreeElemsTree::kNone; c = m_tree.GetPrevSibling(c))
            pending.push_back(c);
    }
    return numbers;
}

bool CAssignDataModel::GetElemDetails(QString &markup) const
{
    CQrzElemInfo record;
    int kind = 0;
    int elemIndex = 0;
    int catIndex = 0;
    if (!SelectedRecord(record, kind, elemIndex, catIndex))
        return false;
    markup = CAssignDataDetails::Markup(AssignDataTesti::Testo(AssignDataTesti::DettagliElemento),
                                        CAssignDataDetails::ElemBodies(m_tree, m_content, m_selected, kind, record));
    return true;
}

void CAssignDataModel::FillArchiviTree()
{
    m_archivi.FillArchiviTree([this](quint8 bank) { return m_pApp ? m_pApp->GetBancaDatiDatabase(bank) : nullptr; });
}

QString CAssignDataModel::GetArchivioDetails(const TArchInfo &info) const
{
    if (info.idArchivio == 0 || !m_pApp)
        return {};
    VdbDatabase *database = m_pApp->GetBancaDatiDatabase(info.bancaDati);
    if (!database)
        return {};
    // The archive's place read here rather than through the catalogue's
    // name lookup, which says "not found" for any failure: a database that
    // cannot be read now says so, with its reason.
    QString path;
    QString nota;
    try {
        VArchiviTable table(database);
        table.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciAll);
        path = VArchiviShownPath(table.VArchiviPathName(info.idArchivio, 0));
        nota = VArchiviGetNota(*database, info.idArchivio);
    } catch (const VException &e) {
        const auto *vdb = dynamic_cast<const VdbException *>(&e);
        const QString reason = vdb ? vdb->userMessage() : e.message();
        qCWarning(lcAssignData).noquote() << QStringLiteral("the details of archive %1 of bank %2 cannot be read:")
                                                 .arg(info.idArchivio)
                                                 .arg(info.bancaDati)
                                          << e.fullMessage();
        path = AssignDataTesti::Testo(AssignDataTesti::ArchivioIlleggibile).arg(QString(reason).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    const QString body = CAssignDataDetails::ArchivioBody(CAssignDataArchivi::BankText(info.bancaDati, database), path,
                                                          VArchiviType(info.tipo), nota);
    return CAssignDataDetails::Markup(AssignDataTesti::Testo(AssignDataTesti::DettagliArchivio), &body);
}

void CAssignDataModel::SelectElemsInModel() const
{
    if (!m_tree.IsValid(m_selected) || m_selected == CTreeElemsTree::kRoot)
        return;
    CLumoMessaging messaging(1);
    if (m_tree.GetKind(m_selected) == 6) {
        if (const CQrzElemInfo *elem = m_tree.GetElem(m_selected))
            messaging.SelectElement(QrzText::ToInt(elem->elemNumber));
        return;
    }
    for (int number : GetLeafElemNumbers(m_selected))
        messaging.AddId(number);
    messaging.SelectElements();
}

bool CAssignDataModel::IsElementCommand(int command)
{
    return command == kIsolateCategory || command == kIsolateElement || command == kResetHideIsolate;
}

void CAssignDataModel::RunElementCommand(int command, int node) const
{
    if (m_tree.GetKind(node) != 6)
        return;
    const CQrzElemInfo *elem = m_tree.GetElem(node);
    if (!elem)
        return;
    const int number = QrzText::ToInt(elem->elemNumber);
    CLumoMessaging messaging(1);
    switch (command) {
    case kIsolateCategory: messaging.IsolateCategoryByElementId(number); break;
    case kIsolateElement: messaging.IsolateElement(number); break;
    case kResetHideIsolate: messaging.ResetHideIsolate(); break;
    default: break;
    }
}

void CAssignDataModel::OpenArchivioInHost(const TArchInfo &info) const
{
    VdbDatabase *database = m_pApp ? m_pApp->GetBancaDatiDatabase(info.bancaDati) : nullptr;
    if (!database)
        return;
    CLumoMessaging messaging(0);
    messaging.OpenArchivio(database->GetName(), QString::number(info.idArchivio));
}

bool CAssignDataModel::WriteResult(QString *why, bool withoutUnread)
{
    m_refusedUnread = false;
    QString reason;
    const QString refusal = CExchangeFilePath::Refusal(m_strPath, uint(::getuid()));
    bool written = false;
    if (!refusal.isEmpty()) {
        reason = AssignDataTesti::Testo(AssignDataTesti::FileRifiutato).arg(refusal);
    } else {
        // The code lines name every element's articles; a bank that could
        // not be read would leave them empty: nothing is written then, and
        // the work stays for an OK once the bank is in reach.
        // What cannot be read now is said once, by the refusal.
        m_texts.SetQuiet(true);
        const auto loud = qScopeGuard([this] { m_texts.SetQuiet(false); });
        ReadAllArtTexts();
        ArchiveNames names;
        if (!withoutUnread) {
            reason = UnreadBanks();
            if (reason.isEmpty()) {
                names = ReadArchiveNames();
                reason = UnreadBanks();
            }
            m_refusedUnread = !reason.isEmpty();
        } else {
            names = ReadArchiveNames();
            qCWarning(lcAssignData) << "OK: written as the user chose, without the codes and names of the banks that cannot be read";
        }
        if (reason.isEmpty())
            written = CAssignDataFile::Save(
                m_strPath, m_content, [&names](quint8 bank, qint32 id) { return names.value({bank, id}); }, &reason);
    }
    if (written)
        qCInfo(lcAssignData).noquote() << QStringLiteral("OK: the assignments of %1 elements written to \"%2\"")
                                              .arg(m_content.elementi.size())
                                              .arg(CLumoLog::Quoted(m_strPath));
    else
        qCWarning(lcAssignData).noquote()
            << QStringLiteral("OK refused: the result file \"%1\" was not written: %2").arg(CLumoLog::Quoted(m_strPath), reason);
    if (why)
        *why = reason;
    return written;
}

namespace {

// Every record the result file writes: each element and the type it names.
template <typename F>
void forEachWritten(const CAssignDataContent &content, F &&f)
{
    for (const CQrzElemInfo &elem : content.elementi) {
        f(elem);
        if (const CQrzElemInfo *tipo = elem.typeKey.isEmpty() ? nullptr : content.FindTipo(elem))
            f(*tipo);
    }
}

} // namespace

QList<quint8> CAssignDataModel::FailedBanks() const
{
    QList<quint8> failed;
    const auto note = [&](quint8 bank) {
        if (bank <= 2 && m_texts.IsUnreadable(bank) && !failed.contains(bank))
            failed << bank;
    };
    forEachWritten(m_content, [&](const CQrzElemInfo &record) {
        for (const CQrzElemInfo::CQrzArtInfo &row : record.artInfos)
            note(row.bancaDati);
        for (const CQrzElemInfo::CQrzCapInfo &item : record.capInfos)
            note(item.bancaDati);
    });
    std::sort(failed.begin(), failed.end());
    return failed;
}

QString CAssignDataModel::UnreadBanks()
{
    if (FailedBanks().isEmpty())
        return {};
    // Perhaps in reach again: read as a refresh reads.
    RefreshArchivi();
    ReadAllArtTexts();
    const QList<quint8> failed = FailedBanks();
    if (failed.isEmpty())
        return {};
    const QStringList text = m_texts.UnreadableText(failed.first());
    qCWarning(lcAssignData).noquote() << QStringLiteral("OK: data bank %1 cannot be read, the result would lack its codes and names")
                                             .arg(failed.first());
    // The job's own database is no data bank to its user: it is named as
    // the job's.
    m_strUnreadBank = failed.first() == 0 ? AssignDataTesti::Testo(AssignDataTesti::DatabaseLavoro).arg(text.value(0)) : text.value(0);
    QString name = m_strUnreadBank;
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return AssignDataTesti::Testo(AssignDataTesti::BancaNonLettaOk).arg(name, text.value(1));
}

CAssignDataModel::ArchiveNames CAssignDataModel::ReadArchiveNames()
{
    ArchiveNames names;
    forEachWritten(m_content, [&](const CQrzElemInfo &record) {
        for (const CQrzElemInfo::CQrzArtInfo &row : record.artInfos) {
            const QPair<quint8, qint32> key(row.bancaDati, row.idArchivio);
            if (names.contains(key))
                continue;
            VdbDatabase *database = m_pApp ? m_pApp->GetBancaDatiDatabase(row.bancaDati) : nullptr;
            if (!database || m_texts.IsUnreadable(row.bancaDati)) {
                names.insert(key, VArchiviName(nullptr, row.idArchivio, 0));
                continue;
            }
            try {
                names.insert(key, VArchiviReadName(*database, row.idArchivio, 0));
            } catch (const VException &e) {
                m_texts.ReportBankError(row.bancaDati, e);
                names.insert(key, VArchiviName(nullptr, row.idArchivio, 0));
            }
        }
    });
    return names;
}

void CAssignDataModel::DeleteExchangeFile()
{
    // Only the file the add-in handed over: never a link put in its place,
    // nor anything that is not a regular file of this user.
    const QString refusal = CExchangeFilePath::Refusal(m_strPath, uint(::getuid()));
    if (refusal.isEmpty() && QFile::remove(m_strPath))
        qCInfo(lcAssignData).noquote() << QStringLiteral("cancel: the exchange file \"%1\" deleted").arg(CLumoLog::Quoted(m_strPath));
    else
        qCInfo(lcAssignData).noquote() << QStringLiteral("cancel: the exchange file \"%1\" left (%2)")
                                              .arg(CLumoLog::Quoted(m_strPath), refusal.isEmpty() ? QStringLiteral("not removable") : refusal);
}
