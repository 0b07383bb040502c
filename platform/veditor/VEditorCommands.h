#pragma once

// Command ids of the rich-text editor: what its view runs and what menus,
// toolbars and ribbon groups offer. The standard editing commands keep the
// ids every program gives them.
namespace VEditorCommands {
enum : int {
    AlignCenter = 49100,
    Bold = 49101,
    Underline = 49102,
    Italic = 49103,
    Strike = 49104,
    AlignLeft = 49105,
    AlignJustify = 49106,
    AlignRight = 49107,
    TextColor = 49108,
    Paragraph = 49110,
    IndentMore = 49113,
    FirstIndentMore = 49114,
    IndentLess = 49115,
    FirstIndentLess = 49116,
    SelectWord = 49117,
    ParagraphBackground = 49121,
    SelectParagraph = 49123,
    Font = 49130,
    Highlight = 49131,
    NextKey = 49243,
    FontBigger = 49613,
    FontSmaller = 49614,
    Clear = 57632,
    Copy = 57634,
    Cut = 57635,
    Find = 57636,
    Paste = 57637,
    PasteSpecial = 57639,
    Repeat = 57640,
    Replace = 57641,
    SelectAll = 57642,
    Undo = 57643,
    Redo = 57644,
};
} // namespace VEditorCommands
