#pragma once
class QTreeView;
class QWidget;

// Lays out a filter pane beside the grid it filters, sharing the width by
// what the pane's names and the grid's columns need (the pane never below
// paneWidth), and gives the grid the focus.
void DemoFilterSplit(QWidget *owner, QTreeView *pane, QTreeView *grid, int paneWidth);
