#include "vtest.h"

#include "PermissionFixture.h"
#include "VArchiviPermissionXML.h"

#include "VdbGroups.h"
#include "VdbUsers.h"

#include <QDomDocument>
#include <QMap>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QXmlStreamWriter>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// A server's logins, database users and groups as a test sets them.
class pxmlFakeServer : public VdbUsers, public VdbGroups {
public:
    QStringList logins, databaseUsers, groupOrder;
    // Members of each group: logins, and groups in memberGroups.
    QMap<QString, QStringList> members, memberGroups;

    bool IsUser(const QString &name) const override { return logins.contains(name); }
    QStringList GetDatabaseUsers(VdbDatabase &) const override { return databaseUsers; }
    // Like a server: the members that may use the database.
    QStringList GetGroupUsers(VdbDatabase &, const QString &group) const override
    {
        QStringList users;
        for (const QString &m : members.value(group))
            if (databaseUsers.contains(m))
                users << m;
        return users;
    }
    bool IsDatabaseUser(VdbDatabase &, const QString &name) const override { return databaseUsers.contains(name); }
    void AddDatabaseAccess(VdbDatabase &, const QString &name) override { databaseUsers << name; }
    void AddGroupMember(VdbDatabase &, const QString &group, const QString &name) override
    {
        if (!members[group].contains(name))
            members[group] << name;
    }
    void RemoveGroupMember(VdbDatabase &, const QString &group, const QString &name) override { members[group].removeAll(name); }
    QStringList GetGroups(VdbDatabase &) const override { return groupOrder; }
    bool IsGroup(VdbDatabase &, const QString &name) const override { return groupOrder.contains(name); }
    QStringList GetMemberGroups(VdbDatabase &, const QString &group) const override { return memberGroups.value(group); }
    void AddMemberGroup(VdbDatabase &, const QString &group, const QString &member) override
    {
        if (!memberGroups[group].contains(member))
            memberGroups[group] << member;
    }
    void AddGroup(VdbDatabase &, const QString &name) override { groupOrder << name; }
};

// What a save function writes inside an element of the caller's.
template <typename Save>
QString pxmlWrite(const QString &root, Save save)
{
    QString out;
    QXmlStreamWriter xml(&out);
    xml.writeStartElement(root);
    save(xml);
    xml.writeEndElement();
    return out;
}

} // namespace

// Users, groups and their rights on the archive types as XML: written from
// the database, read back into it.
class tst_VArchiviPermissionXML : public QObject {
    Q_OBJECT
private:
    TestFolder m_dir;
    std::vector<std::unique_ptr<FakePermissionType>> m_types;
    std::unique_ptr<PermissionDatabase> m_db;
    pxmlFakeServer m_server;

    QStringList rows()
    {
        QStringList out;
        // The engines sort an empty component apart (first on a file, last
        // on a server): the order names a value.
        QSqlQuery q = m_db->File().Query("SELECT UserName, IsUser, Archive, Permission, COALESCE(Component,0), Access, "
                                         "COALESCE(IdArchivio,0) FROM DatabasePermission ORDER BY UserName, Archive, "
                                         "Permission, COALESCE(Component,0)");
        while (q.next())
            out << QStringLiteral("%1 %2 %3/%4/%5=%6 @%7")
                       .arg(q.value(0).toString(), q.value(1).toInt() ? "U" : "G")
                       .arg(q.value(2).toInt())
                       .arg(q.value(3).toInt())
                       .arg(q.value(4).toInt())
                       .arg(q.value(5).toInt())
                       .arg(q.value(6).toInt());
        return out;
    }

private slots:
    void initTestCase()
    {
        m_types.push_back(std::make_unique<FakePermissionType>(4, QStringLiteral("mis"), 0, QList<int>{20}));
        m_types.push_back(std::make_unique<FakePermissionType>(250, QStringLiteral("dir"), 0));
    }
    void cleanupTestCase() { m_types.clear(); }
    void init()
    {
        m_db = std::make_unique<PermissionDatabase>(m_dir.FilePath("Lavori.db"));
        m_server = pxmlFakeServer();
        m_server.logins = {"anna", "bruno"};
        m_server.databaseUsers = {"anna"};
        m_server.groupOrder = {"staff"};
        m_server.members["staff"] = {"anna"};
        m_server.memberGroups["staff"] = {"capi"};
    }
    void cleanup() { m_db.reset(); }

    void writesGroupsMembersAndTypeRights()
    {
        m_db->AddRows({"G staff - 5 - 1 4", "G staff - 1 20 2 4", "U anna - 3 - 1 250", "G staff 3 1 - 2 4"});
        // Attributes in one order, that of the file's description, run after run.
        QCOMPARE(pxmlWrite("rights", [&](QXmlStreamWriter &xml) { VArchiviPermissionSaveXML(m_db->Server(), m_server, m_server, xml, 1); }),
                 QStringLiteral("<rights><group name=\"staff\"><grant type=\"5\" archive=\"4\"/>"
                                "<deny type=\"1\" component=\"20\" archive=\"4\"/><user name=\"anna\"/><group name=\"capi\"/></group></rights>"));
        QCOMPARE(pxmlWrite("users", [&](QXmlStreamWriter &xml) { VArchiviPermissionSaveXML(m_db->Server(), m_server, xml, 1); }),
                 QStringLiteral("<users><user name=\"anna\"><grant type=\"3\" archive=\"250\"/></user></users>"));
    }

    void readsGroupsUsersAndRights()
    {
        m_db->AddRows({"U anna - 5 - 1 4", "G staff 3 1 - 2 4"});
        // Carla may use the database, Dario may not.
        m_server.logins << "carla" << "dario";
        m_server.databaseUsers << "carla";
        m_server.members["staff"] = {"carla", "dario"};
        QDomDocument doc;
        QVERIFY(doc.setContent(QStringLiteral(
            "<rights><group name=\"staff\"><grant type=\"5\" archive=\"4\"/><deny type=\"5\" archive=\"4\"/>"
            "<grant type=\"1\" component=\"20\" archive=\"4\"/><grant type=\"9\" archive=\"4\"/><grant type=\"3\"/>"
            "<user name=\"anna\"/><user name=\"ignoto\"/><group name=\"ospiti\"/></group>"
            "<user name=\"bruno\"><deny type=\"1\" archive=\"4\"/></user></rights>")));
        const QDomElement root = doc.documentElement();
        // Not applied: the rights of no line, the one without "archive", the unknown login.
        QCOMPARE(VArchiviPermissionLoadXML(m_db->Server(), m_server, m_server, root, 1), 3);
        QCOMPARE(VArchiviPermissionLoadXML(m_db->Server(), m_server, root, 1), 0);
        // The group lost its former member among the database's users, and
        // kept the login that may not use it and its member group.
        QCOMPARE(m_server.members["staff"], (QStringList{"dario", "anna"}));
        QCOMPARE(m_server.memberGroups["staff"], (QStringList{"capi", "ospiti"}));
        QCOMPARE(m_server.databaseUsers, (QStringList{"anna", "carla", "bruno"}));
        // Deny wins over a grant of the same line; lines of no list and
        // incomplete elements are ignored; nothing is deleted.
        QCOMPARE(rows(), (QStringList{"anna U 4/5/0=1 @0", "bruno U 4/1/0=2 @0", "staff G 4/1/0=2 @3",
                                      "staff G 4/1/20=1 @0", "staff G 4/5/0=2 @0"}));
    }

    // The rights on the catalogue's folders and jobs (type 250), which no
    // registered kind of archive stands for, go into the file and come back
    // from it as the other types' do.
    void folderRightsRoundTripWithoutAFolderKind()
    {
        const auto folders = std::find_if(m_types.begin(), m_types.end(), [](const auto &t) { return t->GetType() == 250; });
        QVERIFY(folders != m_types.end());
        m_types.erase(folders);
        const auto restore = qScopeGuard([&] { m_types.push_back(std::make_unique<FakePermissionType>(250, QStringLiteral("dir"), 0)); });
        QVERIFY(!VArchiviCreate::Find(250));

        m_db->AddRows({"G staff - 2 - 1 250", "G staff - 5 - 2 250", "G staff - 5 - 1 4", "U anna - 3 - 1 250",
                       "U anna - 4 - 2 250"});
        const QStringList before = rows();
        const QString file = pxmlWrite("rights", [&](QXmlStreamWriter &xml) {
            VArchiviPermissionSaveXML(m_db->Server(), m_server, m_server, xml, 1);
            VArchiviPermissionSaveXML(m_db->Server(), m_server, xml, 1);
        });
        for (const char *right : {"<grant type=\"2\" archive=\"250\"/>", "<deny type=\"5\" archive=\"250\"/>",
                                  "<grant type=\"3\" archive=\"250\"/>", "<deny type=\"4\" archive=\"250\"/>"})
            QVERIFY2(file.contains(QLatin1String(right)), qPrintable(file));

        m_db->ClearRows();
        QDomDocument doc;
        QVERIFY(doc.setContent(file));
        QCOMPARE(VArchiviPermissionLoadXML(m_db->Server(), m_server, m_server, doc.documentElement(), 1), 0);
        QCOMPARE(VArchiviPermissionLoadXML(m_db->Server(), m_server, doc.documentElement(), 1), 0);
        QCOMPARE(rows(), before);
    }
};

VTEST_ENGINE_CLASS(tst_VArchiviPermissionXML)
#include "tst_VArchiviPermissionXML.moc"
