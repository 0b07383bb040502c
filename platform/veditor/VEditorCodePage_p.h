#pragma once
#include <QChar>
#include <array>

// Single-byte code pages of RTF text, as tables of 256 characters built once.
// Windows-1252 is the document default; fonts of other charsets bring theirs.
namespace VEditorCodePage {

using Table = std::array<char16_t, 256>;

// Table of a Windows code page number (1252, 1250, ...); unknown pages give
// the Windows-1252 table.
const Table &table(int codePage);
// Code page of an RTF font charset number, 0 for the document's own page.
int fromCharset(int charset);
// Windows-1252 byte of a character, or -1 when it has none.
int encode1252(char16_t c);

} // namespace VEditorCodePage
