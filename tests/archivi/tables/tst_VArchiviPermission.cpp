/*
 * Checks the answer to one question: may the current user do this with that archive, 1 for yes and
 * 0 for no. A case writes rights rows, sets the user and the memberships in the fake directory,
 * and then asks through the server-flagged connection. That order matters, because a connection
 * keeps its first answer on whether rights are in use, and rows added later do not change it. The
 * database is new for each case, while the folder and its settings last as long as the class.
 */
#include "vtest.h"
#include "VTestEngine.h"
#include "PermissionFixture.h"

#include "VArchiviResource.h"
#include "VArchiviPermission.h"
#include "VArchiviPermissionInfo.h"

#include "VConfigRegistry.h"
#include "VPromptScript.h"

#include <QtTest>
#include <memory>

class tst_VArchiviPermission : public QObject {
    Q_OBJECT
private:
    TestFolder m_dir;
    // Declared after m_dir, so it is destroyed before the folder that holds its file.
    std::unique_ptr<PermissionDatabase> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<PermissionDatabase>(m_dir.FilePath(QStringLiteral("Lavori.db")));
    }
    void cleanup()
    {
        m_db.reset();
        // The folder outlives the case, so settings written by one case would otherwise still
        // apply in the next.
        QFile::remove(VConfigRegistry().GetFileName());
    }

    // Archive 3 lies in folder 2, which lies in folder 1; archive 3 is
    // owned by "Mario"; rows are "U|G name level permission component access [type]".
    void rules_data()
    {
        // Taken together, the rows fix the order of decision. An administrator or the archive's
        // owner is allowed first; then come the archive's own rows, its folders from the nearest
        // upward, and last the type rows with a NULL level. Within one level a user's own row
        // beats a group's, and among groups a deny beats a grant.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("permission");
        QTest::addColumn<int>("component");
        QTest::addColumn<int>("expected");

        const QStringList none;
        // The table is not empty here, since rules() adds a right for another user, but no row
        // matches anna, and no match means refusal.
        QTest::newRow("nothing found refuses") << none << "anna" << none << 3 << 5 << 0 << 0;
        // The spec reads: user anna, level 3, permission 5, component 0, access 1. Access 1
        // grants, and access 2 in the next row denies.
        QTest::newRow("user grant") << QStringList{"U anna 3 5 0 1"} << "anna" << none << 3 << 5 << 0 << 1;
        QTest::newRow("user deny") << QStringList{"U anna 3 5 0 2"} << "anna" << none << 3 << 5 << 0 << 0;
        QTest::newRow("user names without regard to case") << QStringList{"U Anna 3 5 0 1"} << "ANNA" << none << 3 << 5 << 0 << 1;
        QTest::newRow("user deny over group grant")
            << QStringList{"U anna 3 5 0 2", "G staff 3 5 0 1"} << "anna" << QStringList{"staff"} << 3 << 5 << 0 << 0;
        QTest::newRow("user grant over group deny")
            << QStringList{"U anna 3 5 0 1", "G staff 3 5 0 2"} << "anna" << QStringList{"staff"} << 3 << 5 << 0 << 1;
        QTest::newRow("one group grant") << QStringList{"G staff 3 5 0 1"} << "anna" << QStringList{"staff"} << 3 << 5 << 0 << 1;
        QTest::newRow("group deny over group grant") << QStringList{"G staff 3 5 0 1", "G ospiti 3 5 0 2"} << "anna"
                                                     << QStringList{"staff", "ospiti"} << 3 << 5 << 0 << 0;
        // The directory reports the memberships of every login, so one that belongs to "paolo"
        // must not give anna the rights of the group.
        QTest::newRow("group of someone else") << QStringList{"G staff 3 5 0 1"} << "anna" << QStringList{"paolo:staff"}
                                               << 3 << 5 << 0 << 0;
        // The name alone is not enough: a row with IsUser 1 must not match a group called "staff",
        // and the next row tests the reverse.
        QTest::newRow("user row named like a group") << QStringList{"U staff 3 5 0 1"} << "anna" << QStringList{"staff"}
                                                     << 3 << 5 << 0 << 0;
        QTest::newRow("group row named like the user") << QStringList{"G anna 3 5 0 1"} << "anna" << none << 3 << 5 << 0 << 0;
        QTest::newRow("grant on the parent") << QStringList{"U anna 2 5 0 1"} << "anna" << none << 3 << 5 << 0 << 1;
        QTest::newRow("grant two levels up") << QStringList{"G staff 1 5 0 1"} << "anna" << QStringList{"staff"} << 3 << 5 << 0 << 1;
        // Folder 2 is nearer to archive 3 than folder 1, so the group's grant there wins over the
        // user's own deny higher up. User before group holds within a level, not across levels.
        QTest::newRow("nearest level decides")
            << QStringList{"U anna 1 5 0 2", "G staff 2 5 0 1"} << "anna" << QStringList{"staff"} << 3 << 5 << 0 << 1;
        QTest::newRow("archive deny over parent grant") << QStringList{"U anna 3 5 0 2", "U anna 2 5 0 1"} << "anna" << none
                                                        << 3 << 5 << 0 << 0;
        QTest::newRow("type grant") << QStringList{"U anna - 5 0 1"} << "anna" << none << 3 << 5 << 0 << 1;
        QTest::newRow("group type grant") << QStringList{"G staff - 5 0 1"} << "anna" << QStringList{"staff"} << 3 << 5 << 0 << 1;
        QTest::newRow("parent deny over type grant") << QStringList{"U anna 2 5 0 2", "U anna - 5 0 1"} << "anna" << none
                                                     << 3 << 5 << 0 << 0;
        // The trailing 4 fills the Archive column, while the question is asked for type 0, so the
        // row does not match. The next row shows that this holds for a row on the archive itself
        // too.
        QTest::newRow("type row of another type") << QStringList{"U anna - 5 0 1 4"} << "anna" << none << 3 << 5 << 0 << 0;
        QTest::newRow("archive row of another type") << QStringList{"U anna 3 5 0 1 4"} << "anna" << none << 3 << 5 << 0 << 0;
        QTest::newRow("another permission") << QStringList{"U anna 3 1 0 1"} << "anna" << none << 3 << 5 << 0 << 0;
        // Id 0 names no archive, so there is no level to walk: the deny on archive 3 is not read
        // and the type row answers 1.
        QTest::newRow("id 0 reads type rows only") << QStringList{"U anna - 2 0 1", "U anna 3 2 0 2"} << "anna" << none
                                                   << 0 << 2 << 0 << 1;
        QTest::newRow("id 0 without type rows") << QStringList{"U anna 3 2 0 1"} << "anna" << none << 0 << 2 << 0 << 0;
        // A question for component 0 accepts both NULL and 0 in the Component column, but not 25.
        // A question for component 25 accepts 25 and does not fall back to NULL.
        QTest::newRow("component 0 matches no component") << QStringList{"U anna 3 5 - 1"} << "anna" << none << 3 << 5 << 0 << 1;
        QTest::newRow("component 0 matches 0") << QStringList{"U anna 3 5 0 1"} << "anna" << none << 3 << 5 << 0 << 1;
        QTest::newRow("component 0 ignores 25") << QStringList{"U anna 3 5 25 1"} << "anna" << none << 3 << 5 << 0 << 0;
        QTest::newRow("component 25 matches 25") << QStringList{"U anna 3 5 25 1"} << "anna" << none << 3 << 5 << 25 << 1;
        QTest::newRow("component 25 ignores no component") << QStringList{"U anna 3 5 - 1"} << "anna" << none << 3 << 5 << 25 << 0;
        // NULL and 0 count as the same component here, so both rows sit on one level and the deny
        // wins over the grant.
        QTest::newRow("deny among rows of no component and 0") << QStringList{"U anna 3 5 - 1", "U anna 3 5 0 2"} << "anna"
                                                               << none << 3 << 5 << 0 << 0;
        // This row and the four after it give the user a deny on the very right asked for, so the
        // expected 1 can come from administrator status alone.
        QTest::newRow("administrator login") << QStringList{"U sa 3 5 0 2"} << "sa" << none << 3 << 5 << 0 << 1;
        QTest::newRow("administrator login in capitals") << QStringList{"U SA 3 5 0 2"} << "SA" << none << 3 << 5 << 0 << 1;
        QTest::newRow("member of db_accessadmin")
            << QStringList{"U anna 3 5 0 2"} << "anna" << QStringList{"staff", "DB_AccessAdmin"} << 3 << 5 << 0 << 1;
        QTest::newRow("member of QuarzelAdmin") << QStringList{"U anna 3 3 0 2"} << "anna" << QStringList{"quarzeladmin"} << 3 << 3 << 0 << 1;
        QTest::newRow("mapped to dbo") << QStringList{"U anna 3 5 0 2"} << "anna" << QStringList{"staff=DBO"} << 3 << 5 << 0 << 1;
        // The administrator group belongs to the login "paolo" here, so anna's deny still counts.
        QTest::newRow("another login is the administrator") << QStringList{"U anna 3 5 0 2"} << "anna"
                                                            << QStringList{"paolo:QuarzelAdmin"} << 3 << 5 << 0 << 0;
        QTest::newRow("owner without regard to case") << QStringList{"U mario 3 5 0 2"} << "mario" << none << 3 << 5 << 0 << 1;
        // The question is about folder 2, which has no owner. Owning archive 3 inside it gives no
        // right to the folder, and the trailing 250 makes the deny match the folder's type.
        QTest::newRow("owner not on the parent") << QStringList{"U mario 2 2 0 2 250"} << "mario" << none << 2 << 2 << 0 << 0;
        // The quote and the "--" would break a statement with the name pasted into its text, so
        // the grant is found only if the name is treated as a plain value.
        QTest::newRow("name with quotes") << QStringList{"U O'Brien;-- 3 5 0 1"} << "O'Brien;--" << none << 3 << 5 << 0 << 1;
        QTest::newRow("group with quotes") << QStringList{"G a'b 3 5 0 1"} << "anna" << QStringList{"a'b"} << 3 << 5 << 0 << 1;
        // Archive 4 is its own parent. The walk has to stop there and still go on to the type
        // rows, where the grant gives 1.
        QTest::newRow("parents in a loop end the walk") << QStringList{"U anna - 5 0 1"} << "anna" << none << 4 << 5 << 0 << 1;
    }
    void rules()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, user);
        QFETCH(QStringList, groups);
        QFETCH(int, id);
        QFETCH(int, permission);
        QFETCH(int, component);
        QFETCH(int, expected);

        // With an empty rights table every question would be answered 1, and the rows that expect
        // a refusal would fail.
        m_db->AddRow(QStringLiteral("U zeta - 5 0 1")); // rights are in use
        m_db->AddRows(rows);
        m_db->Users().SetUser(user, groups);
        // Folder 2 is asked for with its own type, 250; the other ids in the data (0, 3 and 4) are
        // asked for as type 0.
        const long type = id == 2 ? 250 : 0;
        QCOMPARE(VArchiviPermission(&m_db->Server(), type, permission, id, component), expected);
    }

    void noDatabaseRefuses() { QCOMPARE(VArchiviPermission(nullptr, 0, 5, 3, 0), 0); }

    void fileDatabaseAllowsEverything()
    {
        if (VTestEngine::IsServer())
            QSKIP("every database of the server is a server's");
        m_db->AddRow(QStringLiteral("U anna 3 5 0 2"));
        m_db->Users().SetUser(QStringLiteral("anna"), {});
        QVERIFY(!VArchiviIsPermissionInUse(&m_db->File()));
        QCOMPARE(VArchiviPermission(&m_db->File(), 0, 5, 3, 0), 1);
        // No call means that the file connection gave its answer without looking up memberships.
        QCOMPARE(m_db->Users().m_calls, 0);
        QVERIFY(VArchiviIsPermissionInUse(&m_db->Server()));
        // The same deny row that the file connection passed over decides here.
        QCOMPARE(VArchiviPermission(&m_db->Server(), 0, 5, 3, 0), 0);
    }

    void inUseIsKeptPerConnection()
    {
        m_db->Users().SetUser(QStringLiteral("anna"), {});
        VdbDatabase &server = m_db->Server();
        // This first question is asked while the table is empty, and the connection keeps the
        // answer "not in use" from here on.
        QVERIFY(!VArchiviIsPermissionInUse(&server));
        QCOMPARE(VArchiviPermission(&server, 0, 5, 3, 0), 1);

        m_db->AddRow(QStringLiteral("U anna 3 5 0 2"));
        QVERIFY(!VArchiviIsPermissionInUse(&server)); // the answer of this connection stays
        QCOMPARE(VArchiviPermission(&server, 0, 5, 3, 0), 1);

        // A new connection has no kept answer, so it finds the row and refuses, while the first
        // one still allows.
        VdbDatabase other;
        other.Open(server.GetName(), VdbDatabase::flagServer);
        QVERIFY(VArchiviIsPermissionInUse(&other)); // never stored in the database
        QCOMPARE(VArchiviPermission(&other, 0, 5, 3, 0), 0);

        // The reset drops the kept answer, so the same connection now sees the row added above.
        VArchiviPermissionInUseReset(&server);
        QVERIFY(VArchiviIsPermissionInUse(&server));
        server.Close();
        // The name comes from the other connection, which is still open while this one is closed.
        server.Open(other.GetName(), VdbDatabase::flagServer);
        QVERIFY(VArchiviIsPermissionInUse(&server));
    }

    void settingsMakeNoAdministrator_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("groups");

        QTest::newRow("own login") << "AdminLogins" << "anna" << QStringList();
        QTest::newRow("own group") << "AdminGroups" << "staff; anna" << QStringList{"staff"};
        QTest::newRow("own database user") << "AdminUsers" << "anna" << QStringList{"staff=anna"};
        // This row replaces the list with a name other than "sa", and "sa" must stay an
        // administrator all the same.
        QTest::newRow("the built-in login taken away") << "AdminLogins" << "nessuno" << QStringList();
    }
    // Only the server says who is an administrator: lists a user may write
    // into his own settings make nobody one, and take it from nobody.
    void settingsMakeNoAdministrator()
    {
        QFETCH(QString, entry);
        QFETCH(QString, value);
        QFETCH(QStringList, groups);

        QVERIFY(VConfigRegistry().WriteProfileString(QStringLiteral("Permission"), entry, value));
        m_db->AddRow(QStringLiteral("U zeta - 5 0 1"));
        // The value "nessuno" marks the one row that logs in as "sa" and expects 1; the other
        // three log in as anna and expect 0. Both go through the same three ways of asking, which
        // have to agree.
        const bool builtIn = value == QLatin1String("nessuno");
        m_db->Users().SetUser(builtIn ? QStringLiteral("sa") : QStringLiteral("anna"), groups);
        const VArchiviPermissionInfo info(&m_db->Server(), 3);
        QCOMPARE(info.IsAdministrator(), builtIn ? 1 : 0);
        QCOMPARE(VArchiviPermission(&m_db->Server(), 0, 5, 3, 0), builtIn ? 1 : 0);
        QCOMPARE(VArchiviPermissionInfo::IsAdministratorUser(m_db->Server()), builtIn);
    }

    void infoOfTheCurrentUser()
    {
        m_db->AddRow(QStringLiteral("U zeta - 5 0 1"));
        // The empty group and the one of login "paolo" must drop out, which leaves "staff" and
        // "ospiti" in the order given. The user's capitals test that the owner "Mario" is matched
        // without regard to case.
        m_db->Users().SetUser(QStringLiteral("MARIO"), {QStringLiteral("staff"), QString(), QStringLiteral("paolo:altri"),
                                                   QStringLiteral("ospiti")});
        const VArchiviPermissionInfo info(&m_db->Server(), 3);
        QCOMPARE(info.GetOwner(), QStringLiteral("Mario"));
        QCOMPARE(info.GetCurUser(), QStringLiteral("MARIO"));
        QCOMPARE(info.IsOwner(), 1);
        QCOMPARE(info.IsAdministrator(), 0);
        QCOMPARE(info.GetGroups(), (QStringList{"staff", "ospiti"}));
        VdbValues values;
        // One placeholder stands for each group, and the names follow as bound values in the same
        // order, so the two must be used together.
        QCOMPARE(info.GetUserNameRoles(values), QStringLiteral("([UserName]=? OR [UserName]=?)"));
        QCOMPARE(values, (VdbValues{"staff", "ospiti"}));

        // Nothing is loaded where rights are not in use.
        if (!VTestEngine::IsServer()) {
            const VArchiviPermissionInfo onFile(&m_db->File(), 3);
            QCOMPARE(onFile.GetOwner(), QString());
            // The same user does own archive 3, yet on a file the owner is not read and IsOwner
            // stays 0.
            QVERIFY(onFile.GetGroups().isEmpty());
            QCOMPARE(onFile.IsOwner(), 0);
        }
    }

    void showMessage_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("tailId");
        // Without an operation the message ends with resource string 15210. A tailId of 0 means
        // that the operation's own text is the ending.
        QTest::newRow("general") << QString() << 15210;
        QTest::newRow("operation") << QStringLiteral("aprire l'archivio.") << 0;
    }
    void showMessage()
    {
        QFETCH(QString, operation);
        QFETCH(int, tailId);
        VPromptScript prompt;
        VArchiviPermissionShowMessage(operation);
        const VResourceLanguage &res = VArchiviResource();
        // Checked first because the expected text below is loaded from the same resource, so a
        // missing string might go unnoticed in the comparison.
        QVERIFY(res.HasString(15209));
        const QString tail = tailId ? res.LoadString(tailId) : operation;
        QCOMPARE(prompt.Texts(), QStringList{res.LoadString(15209) + tail});
        QCOMPARE(prompt.Types(), QList<unsigned>{VPrompt::MB_OK});
    }
};

VTEST_ENGINE_CLASS(tst_VArchiviPermission)
#include "tst_VArchiviPermission.moc"
