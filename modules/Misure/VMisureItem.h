#pragma once

// Item of a measurement row: its flags (bit 0: locked for accounting).
struct VMisureItem {
    long flags = 0;

    bool IsBloccata() const { return flags & 1; }
};
