/*
 * Tests the tree of items that makes up a menu resource and the registry that keeps such menus per
 * module. Both tree tests read the same sample menu, with a command nested two popups deep and
 * another without an English text. The registry is static, so what a test registers stays there
 * until its module is unregistered.
 */
#include "vtest.h"

#include "VMenuResource.h"
#include "VMenuResources.h"
#include <QtTest>
#include <typeinfo>

namespace {

VMenuResource sampleMenu()
{
    // The top level has a popup at position 0 and a plain command at position 1, which lets the
    // sub-menu test try both kinds as well as positions outside.
    return VMenuResource(700, {
        VMenuItem::MakePopup(QStringLiteral("&File"), QStringLiteral("&File"), {
            VMenuItem::MakeCommand(1, QStringLiteral("Apri\tCtrl+A"), QStringLiteral("Open\tCtrl+O")),
            VMenuItem::MakeSeparator(),
            VMenuItem::MakePopup(QStringLiteral("Recenti"), QStringLiteral("Recent"), {
                VMenuItem::MakeCommand(2, QStringLiteral("Primo"), QStringLiteral("First")),
            }),
        }),
        VMenuItem::MakeCommand(3, QStringLiteral("Esci"), QString()),
    });
}

// Stand-ins for the resource-language objects of three modules: the registry
// only tells them apart.
const auto *moduleA = reinterpret_cast<const VResourceLanguage *>(&typeid(int));
// int and long are different types even where they have the same size, so the two addresses
// differ.
const auto *moduleB = reinterpret_cast<const VResourceLanguage *>(&typeid(long));

} // namespace

class tst_VMenuResource : public QObject {
    Q_OBJECT
private slots:
    void commandsAreFoundAtAnyDepth()
    {
        const VMenuResource menu = sampleMenu();
        QCOMPARE(menu.GetMenuString(1), QStringLiteral("Apri\tCtrl+A"));
        QCOMPARE(menu.GetMenuString(2), QStringLiteral("Primo"));
        QCOMPARE(menu.GetMenuString(3), QStringLiteral("Esci"));
        // An unknown id gives an empty string, not an error.
        QVERIFY(menu.GetMenuString(4).isEmpty());
        // Passing true asks for the English text; GetMenuString above gives the Italian one.
        QCOMPARE(menu.FindCommand(2)->GetText(true), QStringLiteral("First"));
        // Without an English text the Italian one stands.
        QCOMPARE(menu.FindCommand(3)->GetText(true), QStringLiteral("Esci"));
    }

    void subMenusArePopupsOnly()
    {
        const VMenuResource menu = sampleMenu();
        QVERIFY(menu.GetSubMenu(0));
        // The separator counts as an item: command, separator and popup make 3.
        QCOMPARE(menu.GetSubMenu(0)->GetItemCount(), 3);
        QVERIFY(menu.GetSubMenu(0)->GetItems().at(1).IsSeparator());
        QVERIFY(!menu.GetSubMenu(1)); // a command
        QVERIFY(!menu.GetSubMenu(2)); // outside
        QVERIFY(!menu.GetSubMenu(-1));
        QCOMPARE(menu.GetTopLevelString(0), QStringLiteral("&File"));
        QVERIFY(menu.GetTopLevelString(5).isEmpty());
    }

    void registryFindsMenusPerModule()
    {
        VMenuResources::Register(moduleA, sampleMenu());
        // Both modules use id 700, one with items and one without, so the lookups below show that
        // the module is part of the key.
        VMenuResources::Register(moduleB, VMenuResource(700, {}));
        const VMenuResource *a = VMenuResources::Find(moduleA, 700);
        QVERIFY(a && !a->IsEmpty());
        QVERIFY(VMenuResources::Find(moduleB, 700)->IsEmpty());
        QVERIFY(!VMenuResources::Find(moduleA, 701));
        // A null module matches nothing, even though 700 is registered twice.
        QVERIFY(!VMenuResources::Find(nullptr, 700));
        // More menus may register later without moving the menus found.
        for (int i = 0; i < 50; ++i)
            VMenuResources::Register(moduleB, VMenuResource(i, {}));
        // Compares addresses, not contents: callers may keep the pointer while other menus are
        // registered.
        QCOMPARE(a, VMenuResources::Find(moduleA, 700));
        VMenuResources::Unregister(moduleA);
        QVERIFY(!VMenuResources::Find(moduleA, 700));
        // 49 is the last id the loop registered; removing one module leaves the menus of the other
        // in place.
        QVERIFY(VMenuResources::Find(moduleB, 49));
    }
};
VTEST_CLASS(tst_VMenuResource)
#include "tst_VMenuResource.moc"
