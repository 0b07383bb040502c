#include "VElenco.h"
#include "VElencoCapitoliTable.h"
#include "VElencoPrezziTable.h"
#include "VElencoTable.h"
#include "VElencoTipologieTable.h"

#include "VdbDatabase.h"

namespace {
int s_openCount = 0;
} // namespace

VElenco::VElenco() = default;

int VElenco::GetOpenCount()
{
    return s_openCount;
}

VElenco::~VElenco()
{
    CloseTables();
}

int VElenco::Import(VArchive &, VdbTableMaps *, VProgress *)
{
    return 0; // the stand-in imports nothing
}

int VElenco::OnOpenArchive()
{
    CloseTables();
    VdbDatabase *db = GetDatabase();
    const long id = GetId();
    QSqlQuery q = db->Query(QStringLiteral("SELECT [NomePrezzi],[IdTipologiaDefault],[FormatoPrezzo],[FormatoQuantita] "
                                           "FROM [ElencoInfo] WHERE [IdArchivio]=?"),
                            {id});
    if (q.next()) {
        m_strNomePrezzi = q.value(0).toString();
        m_idTipologiaDefault = long(q.value(1).toLongLong());
        m_strFormatoPrezzo = q.value(2).toString();
        m_strFormatoQuantita = q.value(3).toString();
    }
    m_articoli = std::make_unique<VElencoTable>(db);
    m_articoli->Open(id);
    m_capitoli = std::make_unique<VElencoCapitoliTable>(db);
    m_capitoli->Open(id);
    m_tipologie = std::make_unique<VElencoTipologieTable>(db);
    m_tipologie->Open(id);
    ++s_openCount;
    return 1;
}

void VElenco::OnCloseArchive()
{
    CloseTables();
}

void VElenco::CloseTables()
{
    m_prezzi.clear();
    m_articoli.reset();
    m_capitoli.reset();
    m_tipologie.reset();
    m_idTipologiaDefault = 0;
    m_strNomePrezzi.clear();
    m_strFormatoPrezzo.clear();
    m_strFormatoQuantita.clear();
}

VElencoPrezziTable *VElenco::GetPrezzoTable(long idTipologia, VProgress *progress)
{
    if (!m_articoli)
        return nullptr;
    if (const auto it = m_prezzi.constFind(idTipologia); it != m_prezzi.cend())
        return it->get();
    if (idTipologia != 0 && m_tipologie->GetBookmark(idTipologia).IsNull())
        return nullptr;
    auto table = std::make_shared<VElencoPrezziTable>(GetDatabase());
    table->Open(GetId(), idTipologia, progress);
    m_prezzi.insert(idTipologia, table);
    return table.get();
}

QString VElenco::GetTipologiaName(long idTipologia) const
{
    if (idTipologia == 0)
        return m_strNomePrezzi;
    QVariant name;
    if (m_tipologie && m_tipologie->GetFieldBufferedValue(m_tipologie->GetBookmark(idTipologia), m_tipologie->SetFieldBuffered(m_tipologie->m_Nome), name))
        return name.toString();
    return {};
}

int VElenco::LoadArticoloData(long idArticolo, QString *codice, QString *sigla, QByteArray *descrizione, QString *unita, void *, void *)
{
    if (!m_articoli || !m_articoli->Move(idArticolo))
        return 0;
    if (codice)
        *codice = m_articoli->m_Codice.GetValue();
    if (sigla)
        *sigla = m_articoli->m_Sigla.GetValue();
    if (descrizione) {
        m_articoli->GetText();
        *descrizione = m_articoli->m_Descrizione.GetValue();
    }
    if (unita)
        *unita = m_articoli->m_UnitaMisura.GetValue();
    return 1;
}
