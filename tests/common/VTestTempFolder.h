#pragma once

// A temporary folder of the test process's own, made at its start: TMPDIR
// names it, so that every temporary file and folder the test and the
// programs it starts make lies inside. A process of its own removes it
// once the test's process is gone, however it ended: a test that failed,
// crashed or was killed at its time limit leaves nothing in the system's
// temporary folder. Others may pass through it (a test may run a program as
// another user); what lies inside keeps its own rights.
class VTestTempFolder {
public:
    // Makes the folder and sets TMPDIR; before any thread starts (it forks).
    // False, with TMPDIR as it was, when it could not.
    static bool Make();
};
