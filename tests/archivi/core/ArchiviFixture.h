#pragma once
// Archive kinds, archive objects and databases for the tests of the archive
// object: a module kind whose objects carry the row's note as their data.
#include "FakeArchiviType.h"
#include "VArchivi.h"
#include "VArchiviArchiveDef.h"
#include "VArchiviCreate.h"
#include "VRecycledList.h"

#include "VTestArchiviDatabase.h"
#include "VTestEngine.h"
#include "VdbDatabase.h"
#include "VArchive.h"
#include "VExist.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

// An archive of a fake module: its export is the row's note.
class FakeArchivio : public VArchivi {
public:
    explicit FakeArchivio(int type) : m_type(type) {}
    ~FakeArchivio() override { Close(); }

    int GetType() override { return m_type; }
    int OnOpenArchive() override { return s_refuseOpen || m_type == s_refuseOpenType ? 0 : 1; }
    void OnOpen(int reference) override { m_opened.append(reference); }
    void OnCloseArchive() override { ++m_closed; }
    int Export(VArchive &archive, VProgress *) override
    {
        if (s_refuseExport)
            return 0;
        archive << GetNota();
        return 1;
    }
    int Import(VArchive &archive, VdbTableMaps *, VProgress *) override
    {
        QString nota;
        archive >> nota;
        if (s_refuseImport)
            return 0;
        SetNota(nota);
        return 1;
    }
    int Import(const QString &, VArchiviImportExport *, int, QObject *) override { return s_refuseImport ? 0 : 1; }
    using VArchivi::Export;

    static inline bool s_refuseOpen = false;
    static inline int s_refuseOpenType = -1;
    static inline bool s_refuseExport = false;
    static inline bool s_refuseImport = false;

    int m_type;
    QList<int> m_opened;
    int m_closed = 0;
};

// A fake kind whose objects are FakeArchivio, with the links, recycled
// tables and print outputs a test sets.
class FakeArchiviKind : public FakeArchiviType {
public:
    FakeArchiviKind(int type, QString ext) : FakeArchiviType(type, std::move(ext)) {}

    VArchivi *Create() override { return new FakeArchivio(m_type); }
    QString GetXMLName() override { return QStringLiteral("Xml%1").arg(m_type); }
    int IsMultiArchive() override { return m_multi; }
    void GetSupportedFormat(VExist &formats, VArchiviComponents *) override
    {
        formats.Add(0);
        formats.Add(1);
    }
    void Link(VdbDatabase *, long id, QList<long> &linked) override { linked += m_links.value(id); }
    void GetRecycledList(VRecycledList &list) override
    {
        for (const auto &[table, column] : m_recycled)
            list.Add(table, column);
    }
    void PrintOutput(VArchivi *, VPrinter *printer) override { m_printOutputs.append(printer); }

    int m_multi = 1;
    QHash<long, QList<long>> m_links;
    QList<std::pair<const char *, const char *>> m_recycled;
    QList<VPrinter *> m_printOutputs;
};

// A model file (any bytes: the fake kinds import them) in `dir`; its path.
inline QString fakeModelFile(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("model");
    return path;
}

// A database with the archive schema (a file in a temporary folder, or a
// database of the test server), outside the library's list (so that closing
// archives never frees it).
struct ArchiviDb {
    QTemporaryDir dir;
    VdbDatabase db;

    explicit ArchiviDb(const QStringList &supported = {}, int flags = 0, const QString &name = QStringLiteral("lavori.db"))
    {
        VTestArchiviDatabase::Create(db, dir, name);
        if (flags) {
            db.Close();
            db.Open(db.GetName(), flags);
        }
        for (const QString &ext : supported)
            db.SetProperty(QStringLiteral("archive-") + ext, QStringLiteral("1"));
    }

    long add(const QString &name, int type, long parent = 0, bool lavoro = false, bool unico = false)
    {
        db.Execute(QStringLiteral("INSERT INTO [Dedezov] ([Name],[Type],[IdParent],[Lavoro],[IsUnico]) VALUES (?,?,?,?,?)"),
                   {name, type, parent ? QVariant(qlonglong(parent)) : QVariant(), lavoro ? 1 : 0, unico ? 1 : 0});
        return long(db.GetLastInsertId());
    }
    long count(const QString &table, const QString &condition = QStringLiteral("1=1"), const VdbValues &values = {})
    {
        long n = 0;
        db.Lookup(n, QStringLiteral("COUNT(*)"), table, condition, values);
        return n;
    }
};
