#pragma once
// The browser list's font as the "FileList" keys store it.
#include <QColor>
#include <QFont>
#include <optional>

#include "config/config_settings.h"

// Name, size (points; the height in pixels when the size is not positive)
// and the four style flags. Sizes are kept within 6-48 points (8-64 pixels).
QFont ListFontOf(const FileListLayout& layout);
// An explicit colour (0x00BBGGRR); none for a system colour (sign bit set).
std::optional<QColor> ListFontColourOf(const FileListLayout& layout);
// Writes name, size, height (negative pixels at 96 dots per inch) and
// style; the character set, colour and pitch stay.
void StoreListFont(const QFont& font, FileListLayout& layout);
