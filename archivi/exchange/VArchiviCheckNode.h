#pragma once
#include "dedezov_export.h"

#include <QString>
#include <memory>
#include <vector>

// A tree with a check box on each line, as the export and import wizards
// show it: the logic decides the check states, a widget mirrors them.
struct DEDEZOV_EXPORT VArchiviCheckNode {
    long id = 0;      // catalogue id (0 for lines that are no row)
    QString name;     // text shown
    int type = 255;   // archive type code (250 folder or job)
    int image = 0;    // image index: type + 3, 20 job, 21 folder, 0 disk folder, 2 database
    bool lavoro = false;
    int bank = 0;     // data bank of a destination line
    bool bold = false;
    bool checked = false;
    QString path;     // a file's full path (import sources)
    VArchiviCheckNode *parent = nullptr;
    std::vector<std::unique_ptr<VArchiviCheckNode>> children;

    VArchiviCheckNode *Add(std::unique_ptr<VArchiviCheckNode> child, int position = -1);
    bool HasChildren() const { return !children.empty(); }
    bool IsFolderRow() const { return image == 20 || image == 21; }
    int IndexInParent() const;
    // Every line below, depth first.
    template<typename F> void ForEachBelow(F &&f)
    {
        for (auto &c : children) {
            f(c.get());
            c->ForEachBelow(f);
        }
    }
};

// Image indexes of the lists (the images of the library's bitmap first).
enum VArchiviCheckImage : int {
    imageDiskFolder = 0,
    imageDatabase = 2,
    imageTypeBase = 3,
    imageJob = 20,
    imageFolder = 21,
};

// The image of a catalogue row.
DEDEZOV_EXPORT int VArchiviRowImage(int type, bool lavoro);
