#pragma once

class QWidget;

// The program's options as the suite's programs show them: the library's
// four pages (advanced, data banks, connection, folders) in one sheet, run
// modally over parent.
void DemoShowOptions(QWidget *parent);
