#pragma once
#include "WizardTestDoubles.h"

#include "FakeArchiviType.h"
#include "VArchiviComponents.h"
#include "VArchiviDatabases.h"
#include "VTestArchiviDatabase.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// An archive type that offers the components 25, 30 and 33.
class OfferingType : public FakeArchiviType {
public:
    OfferingType() : FakeArchiviType(1, QStringLiteral("tst")) {}
    void GetSupportedComponents(VArchiviComponents &components) override
    {
        for (int c : {25, 30, 33})
            components.Add(c);
    }
};

// The archive of the selection wizard: its type offers 25, 30 and 33, and
// the user may not change the components in `denied`.
class SelectArchivio : public TestArchivio {
public:
    OfferingType kind;
    QSet<int> denied;
    VArchiviCreate *GetTypeCreate() override { return &kind; }
    bool IsPermission(int permission, int component) override
    {
        return !(permission == 4 && denied.contains(component));
    }
};

// An archive (id 1) with its documents, as the documents module keeps them:
//   1 "Cartella A" (a folder)
//     2 "Computo"     component 25
//     3 "Verbale"     no component
//   4 "Elenco"        components 30 and 33
//   5 "Vuota"         a folder without documents
//   7 "Libretto"      component 33
// and 6 "Altro", a document of another archive (component 25).
struct ComponentSelectFixture {
    QTemporaryDir dir;
    VdbDatabase *db = nullptr;
    SelectArchivio archive;

    bool Open(const QString &componentsBefore, const QSet<int> &denied)
    {
        VArchiviDatabaseInit();
        db = VTestArchiviDatabase::CreateInLibrary(dir, QStringLiteral("Lavori.db"));
        db->Execute("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES (1, 'A', 1, 0, 0, 0)");
        for (const QString &c : componentsBefore.split(QLatin1Char(','), Qt::SkipEmptyParts))
            db->Execute(QStringLiteral("INSERT INTO ArchiviComponent (IdArchivio, Component) VALUES (1, ?)"), {c.toInt()});
        db->Execute("CREATE TABLE Documenti (Id INTEGER PRIMARY KEY, IdParent INTEGER, IdArchivio INTEGER, "
                    "[Order] INTEGER, Type INTEGER, Name TEXT)");
        db->Execute("CREATE TABLE DocumentiComponenti (IdDocumento INTEGER, Component INTEGER)");
        const struct {
            int id, parent, archive, order, type;
            const char *name;
        } docs[] = {{1, 0, 1, 1, 1, "Cartella A"}, {2, 1, 1, 1, 0, "Computo"}, {3, 1, 1, 2, 0, "Verbale"},
                    {4, 0, 1, 2, 0, "Elenco"},     {5, 0, 1, 3, 1, "Vuota"},    {7, 0, 1, 4, 0, "Libretto"},
                    {6, 0, 2, 1, 0, "Altro"}};
        for (const auto &d : docs)
            db->Execute("INSERT INTO Documenti (Id, IdParent, IdArchivio, [Order], Type, Name) VALUES (?, ?, ?, ?, ?, ?)",
                        {d.id, d.parent, d.archive, d.order, d.type, QString::fromUtf8(d.name)});
        const int links[][2] = {{2, 25}, {4, 30}, {4, 33}, {7, 33}, {6, 25}};
        for (const auto &l : links)
            db->Execute("INSERT INTO DocumentiComponenti (IdDocumento, Component) VALUES (?, ?)", {l[0], l[1]});
        archive.denied = denied;
        return archive.SetOpen(db, 1, 0, 1, QStringLiteral("A"), 0);
    }

    ~ComponentSelectFixture()
    {
        archive.Close();
        VArchiviDatabases::Instance().FreeAll();
    }
};
