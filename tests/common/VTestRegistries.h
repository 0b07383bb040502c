#pragma once
#include <functional>

// The process-wide state a test class can leave behind (installed hooks,
// open databases, language, profile, locale) is put back to its start-up
// value between two classes, so that every class starts alike whether it
// runs alone or after others. Each library's test helpers add their part.
class VTestRegistries {
public:
    using Reset = std::function<void()>;
    // Resets run in the reverse order of their adding (higher layers first).
    static void AddReset(Reset reset);
    static void ResetAll();
};
