/*
 * Maintains the parent links of the check tree and picks the image of a row.
 */
#include "VArchiviCheckNode.h"

// A position that is negative or past the end appends. The returned pointer is valid as long as
// the tree keeps the child.
VArchiviCheckNode *VArchiviCheckNode::Add(std::unique_ptr<VArchiviCheckNode> child, int position)
{
    child->parent = this;
    VArchiviCheckNode *raw = child.get();
    if (position < 0 || position > int(children.size()))
        children.push_back(std::move(child));
    else
        children.insert(children.begin() + position, std::move(child));
    return raw;
}

int VArchiviCheckNode::IndexInParent() const
{
    if (!parent)
        return -1;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this)
            return int(i);
    return -1;
}

int VArchiviRowImage(int type, bool lavoro)
{
    // Type 10 gives image 13; type 250 gives 20 or 21.
    if (type == 250)
        return lavoro ? imageJob : imageFolder;
    return type + imageTypeBase;
}
