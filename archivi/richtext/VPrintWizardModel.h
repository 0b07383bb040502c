#pragma once
#include "dedezov_export.h"
#include "VArchiviPrintCommands_t.h"
#include <QList>
#include <QString>
#include <functional>

class VArchivi;

// What the print-command picker shows and decides: the sources of commands
// (the built-in list, the archive's own general-data commands, and each
// registered archive type that offers any), the commands of the chosen
// source as a tree, and the command chosen.
class DEDEZOV_EXPORT VPrintWizardModel {
public:
    enum : int { SourceBuiltIn = 17, SourceArchive = 18 };
    enum Kind : int { KindGroup = 0, KindCommand = 1, KindCommandArgs = 3, KindValue = 5 };

    struct Source {
        int id = 0;
        QString name;
    };
    // One item of the tree: the command's index, its text without the
    // leading tabs, its kind and the item it hangs under (-1 at the top).
    struct Item {
        int command = -1;
        QString text;
        int kind = 0;
        int parent = -1;
        int depth = 0;
    };

    VPrintWizardModel(VArchivi &archive, bool valuesOnly);

    // The sources in the order of the combo and the one chosen at start
    // (the archive's own type; -1 when no type of the archive offers any).
    const QList<Source> &GetSources() const { return m_sources; }
    int GetStartSource() const { return m_nStart; }
    // Loads the commands of the source at that index of the list (-1: none).
    // Throws VException for a command more than one level below the
    // deepest item so far.
    void LoadSource(int index);
    const QList<Item> &GetItems() const { return m_items; }
    const VArchiviPrintCommands_t &GetCommands() const { return m_commands; }

    // Whether the item at that index may be chosen (not a group heading).
    bool CanChoose(int item) const;
    // Chooses it; false for a group heading (nothing changes).
    bool Choose(int item);
    int GetChosen() const { return m_nChosen; }
    // The chosen command in braces, and its kind.
    QString GetCommandText() const;
    int GetCommandKind() const;

    // Images: the tree's for an item (open or closed group, else kind + 1),
    // the combo's for a source.
    static int TreeImage(int kind, bool expanded);
    static int SourceImage(int source);
    // The built-in commands, with their leading tabs.
    static const QList<VArchiviPrintCommand_t> &BuiltIn();

private:
    VArchivi &m_archive;
    bool m_bValuesOnly;
    QList<Source> m_sources;
    int m_nStart = -1;
    VArchiviPrintCommands_t m_commands;
    QList<Item> m_items;
    int m_nChosen = -1;
};

// Runs the picker for the archive: on OK command holds the chosen command
// in braces and kind its kind, and 1 comes back; on cancel 0 and both stay.
// The widget library installs the dialog; without it the answer is 0.
DEDEZOV_EXPORT int ArchiviPrintCommand(VArchivi &archive, QString &command, int &kind, bool valuesOnly);
using VPrintWizardRunner = std::function<int(VPrintWizardModel &model)>;
DEDEZOV_EXPORT void VPrintWizardSetRunner(VPrintWizardRunner runner);
