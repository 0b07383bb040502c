#pragma once
class QWidget;

// Lays out a filter pane beside the grid it filters, the grid taking the
// room left, and gives the grid the focus.
void DemoFilterSplit(QWidget *owner, QWidget *pane, QWidget *grid, int paneWidth);
