/*
 * Keeps the one service pointer that Current hands out, falling back to an in-memory service built
 * on first need.
 */
#include "VDataTransfer.h"
#include "VDataTransferHeadless.h"

namespace {
VDataTransfer *s_installed = nullptr;
}

VDataTransfer::~VDataTransfer() = default;

VDataTransfer &VDataTransfer::Current()
{
    if (s_installed)
        return *s_installed;
    static VDataTransferHeadless headless;
    return headless;
}

VDataTransfer *VDataTransfer::Install(VDataTransfer *service)
{
    // Null here means the in-memory service was in use; passing the result back to Install
    // restores that state.
    VDataTransfer *previous = s_installed;
    s_installed = service;
    return previous;
}
